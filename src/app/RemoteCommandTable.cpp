#include "app/RemoteCommandTable.h"

#include "app/VLCu.h"
#include "common/Guarded.h"
#include "player/Player.h"

#include <QToolButton>

RemoteCommands remoteCommandsOf(TViewer& viewer)
{
    ViewerFeatures& f = viewer.features();
    RemoteCommands commands;
    commands.play = [&f] { f.transport.play(); };
    commands.pressPause = [&viewer] { viewer.toolbar().PauseBtn->click(); };
    commands.stop = [&f] { f.transport.stop(); };
    commands.nextChunk = [&f] { f.chunks.NextChunk1Click(); };
    // A place given in seconds is that part of the length: the same rules as a click on the
    // strip (nothing in a short or growing file, ten seconds before the end beyond it).
    commands.seekTo = [&f](int seconds) {
        f.transport.seekToFraction({seconds, f.context.player.length()});
    };
    commands.chooseVolume = [&viewer](int volume) { viewer.chooseVolume(volume); };
    commands.openFile = [&f](const QString& path) { f.opening.OpenFile(path); };
    commands.raise = [&viewer] {
        viewer.setWindowState(viewer.windowState() & ~Qt::WindowMinimized);
        viewer.raise();
        viewer.activateWindow();
    };
    commands.quit = [&viewer] { viewer.close(); };
    commands.guarded = [&f](const std::function<void()>& handler) {
        runGuarded(f.context.dialogs, handler);
    };
    commands.total = [&f] { return f.tracker.lastTotal(); };
    return commands;
}
