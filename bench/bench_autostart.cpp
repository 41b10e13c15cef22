// Auto-start latency: from the moment a recording being written reaches 100,000 bytes to the
// moment the viewer has handed it to the player, and to the moment the player plays it.
#include "Figures.h"
#include "app/VLCu.h"
#include "common/Clock.h"
#include "common/FileInfo.h"
#include "player/vlc/VlcPlayer.h"
#include "settings/SettingsDir.h"
#include "support/FakeDialogs.h"
#include "support/Recordings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("live.asf"));

    std::unique_ptr<Player> player = createVlcPlayer(VlcOutputs::Headless);
    FakeDialogs dialogs;
    SystemClock clock;
    TViewer viewer(*player, dialogs, clock, settingsDirPath(), {path});

    QElapsedTimer since;
    since.start();
    qint64 reached = -1;
    qint64 handedOver = -1;
    qint64 playing = -1;
    // Watches closely, so that the moments are known to a few milliseconds.
    QTimer watch;
    watch.setInterval(2);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (reached < 0 && FileSize64(path) >= 100000)
            reached = since.elapsed();
        if (handedOver < 0 && viewer.windowTitle().startsWith(QStringLiteral("RUDO - ")))
            handedOver = since.elapsed();
        if (playing < 0 && player->playing())
            playing = since.elapsed();
    });
    watch.start();

    GrowingRecording recorder(path);
    QTimer::singleShot(500, [&] { recorder.start(); });
    while (playing < 0 && since.elapsed() < 20000)
        clock.pumpEvents(50);
    recorder.stop();
    if (reached < 0 || handedOver < 0 || playing < 0) {
        std::printf("autostart_latency: failed (reached %lld, opened %lld, playing %lld)\n",
                    reached, handedOver, playing);
        return 1;
    }
    printFigure("autostart_latency_to_open", double(handedOver - reached), "ms");
    printFigure("autostart_latency_to_playing", double(playing - reached), "ms");
    return 0;
}
