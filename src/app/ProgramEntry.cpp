#include "app/ProgramEntry.h"

#include "app/QtDialogs.h"
#include "app/RemoteCommandTable.h"
#include "app/SessionEnd.h"
#include "app/TerminationSignals.h"
#include "app/VLCu.h"
#include "app/ViewerStyle.h"
#include "common/Clock.h"
#include "common/Guarded.h"
#include "common/RudoError.h"
#include "common/StartupTrace.h"
#include "player/Player.h"
#include "settings/SettingsDir.h"

#include <QApplication>
#include <QDBusConnection>
#include <QThread>

const QString PlayerMissingMessage =
    QStringLiteral("VLC ActiveX component is required.\r\r  Please read the Help files.");

namespace {

std::unique_ptr<Player> makePlayer(const PlayerFactory& createPlayer)
{
    try {
        return createPlayer();
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

int runViewer(const PlayerFactory& createPlayer, const QStringList& arguments,
              const StartupMessage& startupMessage)
{
    std::unique_ptr<Player> player = makePlayer(createPlayer);
    if (!player) {
        startupMessage(PlayerMissingMessage);
        return 1;
    }
    traceStartup("player");
    QApplication::setStyle(new ViewerStyle);
    QtDialogs dialogs;
    SystemClock clock;
    // A logout or kill closes the window as Exit does, so the settings and position are saved;
    // every event loop then ends, a modal dialog's too (quit() would ask the open dialogs and
    // can be refused). Taken from the start: the window's start-up may already show a message.
    TViewer* running = nullptr;
    bool terminated = false;
    const TerminationSignals terminations([&running, &terminated] {
        terminated = true;
        if (running)
            running->close();
        QCoreApplication::exit(0);
    });
    TViewer viewer(*player, dialogs, clock, settingsDirPath(), arguments);
    // Qt ends the program with exit() when it loses the display: the window never closes.
    const SaveAtExit lastSave([&viewer] {
        // Only the window's own thread may touch it; another that ends the program is no
        // loss of the display.
        if (viewer.closed() || QThread::currentThread() != viewer.thread())
            return false;
        runSilently([&viewer] { viewer.saveSession(); });
        return true;
    });
    dialogs.setViewer(&viewer);
    traceStartup("window");
    if (terminated) {
        viewer.close();
        return 0;
    }
    running = &viewer;
    viewer.show();
    traceStartup("shown");
    // Offers the window's commands to the desktop's remote control on the session bus.
    MprisService remoteControl(viewer.context(), viewer.features().tick, remoteCommandsOf(viewer));
    remoteControl.registerOnBus(QDBusConnection::sessionBus());
    return QApplication::exec();
}
