/*
 * Builds the main window on a real libvlc player for a test. It first picks the settings folder,
 * may write rudo.ini into it, then makes the player and the window on that player, in that order.
 * The accessors read back through the window or from the settings file on disk.
 */
#include "support/RealViewer.h"

#include "common/StripStatusBar.h"
#include "player/vlc/VlcPlayer.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "support/BadInput.h"

#include <QDir>

RealViewer::RealViewer(const RealViewerOptions& options) : configHome_(options.configHome)
{
    // An empty configHome gives the fixture a temporary folder of its own. ownConfig_ is declared
    // before viewer_, so the folder is removed only after the window is destroyed.
    if (configHome_.isEmpty())
        configHome_ = ownConfig_.emplace().path();
    if (options.settings) {
        // The settings folder must exist before rudo.ini can be written into it.
        QDir(configHome_).mkpath(QStringLiteral("Quellin"));
        BadInput::writeFile(settingsPath(), *options.settings);
    }
    // The window keeps a reference to the player, and player_ is declared before viewer_, so the
    // player outlives the window.
    player_ = createVlcPlayer(options.outputs);
    viewer_ =
        std::make_unique<TViewer>(*player_, options.dialogs ? *options.dialogs : dialogs,
                                  options.clock ? *options.clock : clock,
                                  configHome_ + QStringLiteral("/Quellin/"), options.arguments);
    if (options.show)
        viewer_->show();
}

VlcPlayer& RealViewer::vlc()
{
    // The cast relies on player_ holding the VlcPlayer that createVlcPlayer made in the
    // constructor.
    return static_cast<VlcPlayer&>(*player_);
}

QString RealViewer::settingsPath() const
{
    return configHome_ + QStringLiteral("/Quellin/rudo.ini");
}

QString RealViewer::status() const
{
    return viewer_->statusBarStrip()->text();
}

int RealViewer::resumeEntry(const QString& file) const
{
    // The file is read afresh on each call, so the result shows only what the viewer has already
    // written to disk.
    return IniFile(settingsPath()).readInteger(ResumeKeys::Section, file, -1);
}

QByteArray RealViewer::closedSettings()
{
    // The file is read only after close returns, so whatever the close writes is included in the
    // bytes returned.
    viewer_->close();
    return BadInput::readFile(settingsPath());
}
