#include "app/ViewerFeatures.h"

#include "player/Player.h"
#include "settings/SettingsDir.h"

#include <algorithm>

ViewerFeatures::ViewerFeatures(Player& player, Dialogs& dialogs, Clock& clock,
                               const QString& settingsDir, WindowParts window)
    : context(player, dialogs, clock), settingsFile(settingsFilePath(settingsDir)),
      resumes(settingsFile), settings(settingsFile), opening(context, tick),
      transport(context, tick), chunks(context, tick, opening), autoStart(context, opening),
      tracker(context, tick, transport, chunks),
      jumpResume(context, tick, transport, resumes, std::move(window.jumpDialogPlace)),
      recentFiles(context, opening, window.recentMenu, resumes),
      deleteRename(context, tick, opening, transport, recentFiles, resumes),
      conversions(context, window.converters), snapshots(context, std::move(window.picturesFolder)),
      tickErrors_(dialogs)
{
    opening.setResumeOffer([this] { jumpResume.ResumeOffer(); });
    opening.setStatusShown([this] { tracker.showStatus(); });
    QObject::connect(&tick, &Tick::ticked, &wiring_,
                     [this] { tickErrors_.run([this] { tracker.SuperTimer1Timer(); }); });
    QObject::connect(&player, &Player::stopEvent, &wiring_, [this] {
        transport.playerStopped();
        jumpResume.VLCstop();
    });
}

ViewerPreferences ViewerFeatures::withPreferences(ViewerPreferences p) const
{
    p.volume = context.model.volume();
    p.autoplayChunks = context.model.autoplayChunks();
    p.mp3Command = conversions.templates().mp3;
    p.mp4Command = conversions.templates().mp4;
    p.customCommand = conversions.templates().custom;
    return p;
}

void ViewerFeatures::applyPreferences(const ViewerPreferences& p)
{
    // A stored volume outside the bar's range is brought into it, so that bar and player agree.
    context.model.setVolume(std::clamp(p.volume, ViewerModel::MinVolume, ViewerModel::MaxVolume));
    context.player.setVolume(context.model.volume());
    context.model.setAutoplayChunks(p.autoplayChunks);
    conversions.templates() = {p.mp3Command, p.mp4Command, p.customCommand};
}

// The place is written first, as the stop would have: a display that goes away can take the
// program with it (the GL driver's shared memory), and one short replace leaves no half of
// the save behind.
void ViewerFeatures::saveSession(const ViewerPreferences& preferences)
{
    settingsFile.writeTogether([this, &preferences] {
        jumpResume.VLCstop(JumpResume::Telling::Quiet);
        settings.save(preferences);
    });
}
