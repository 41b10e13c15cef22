#include "playback/FileOpening.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/FileInfo.h"
#include "common/StartupTrace.h"
#include "playback/Tick.h"
#include "playback/ViewerContext.h"
#include "player/Player.h"

void FileOpening::OpenFile(const QString& path)
{
    ViewerContext& c = context_;
    const int open = ++c.state.Opens;
    tick_.stop();
    c.state.PlayLimit = PlaybackState::NoLimit;
    if (!fileExists(path)) {
        // What plays is stopped, its position saved under its own path: the missing path
        // becomes the current file, and nothing of the old file may be saved under it.
        c.player.stop();
        c.state.CurrentFile = path;
        c.dialogs.showInfo(path + QStringLiteral(" not found"));
        c.setStatusText({});
        return;
    }
    // The stop event saves the replaced file's position while CurrentFile still names it.
    c.player.stop();
    c.state.CurrentFile = path;
    startPlayer();
    c.model.setPaused(false);
    c.model.setFastForward(false);
    c.showFileInCaption(c.state.CurrentFile);
    c.state.EstimatedTime = 0;
    tick_.start();
    if (showStatus_)
        showStatus_();
    WaitSeconds(c.clock, 1);
    // The tick may have run in the wait: no offer for a file the player gave up on, nor once
    // another file (the next chunk, say) has taken its place.
    if (!c.state.SkipResumePrompt && resumeOffer_ && c.state.Opens == open &&
        !c.player.cannotPlay())
        resumeOffer_();
}

void FileOpening::startPlayer()
{
    Player& player = context_.player;
    player.playlistClear();
    player.addTarget(context_.state.CurrentFile);
    player.setAutoLoop(false);
    player.play();
    player.playlistNext();
    traceStartup("play");
}

void FileOpening::Open1Click()
{
    const QString chosen = context_.dialogs.openFile({});
    if (!chosen.isEmpty())
        OpenFile(chosen);
}

void FileOpening::OpenBtnClick()
{
    const QString& current = context_.state.CurrentFile;
    const QString chosen = context_.dialogs.openFile(fileExists(current) ? current : QString());
    if (!chosen.isEmpty())
        OpenFile(chosen);
}
