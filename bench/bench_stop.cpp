// How long the window's thread is held by the player's stop when a playing file is replaced,
// on the desktop outputs into a real window (run under an X server): the longest, the
// median, and how many of the replacements held it more than half a second; and how long the
// stopped engine takes aside to let go of the picture, which stays in the window until then.
#include "Figures.h"
#include "common/Clock.h"
#include "player/vlc/VlcPlayer.h"
#include "support/Recordings.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <vector>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The first stop has nothing to stop, so two rounds give one replacement.
    const int rounds = argc > 1 ? std::max(2, atoi(argv[1])) : 30;
    QTemporaryDir folder;
    const QString files[] = {folder.filePath(QStringLiteral("a.asf")),
                             folder.filePath(QStringLiteral("b.asf"))};
    for (const QString& file : files)
        if (!Recordings::makeFinished(file, 30))
            return 1;
    QWidget window;
    window.resize(640, 480);
    auto* video = new QWidget(&window);
    video->setAttribute(Qt::WA_NativeWindow);
    video->setAttribute(Qt::WA_OpaquePaintEvent);
    video->setGeometry(0, 0, 640, 480);
    window.show();
    SystemClock clock;
    VlcPlayer player(VlcOutputs::Desktop);
    player.setVideoWindow(video->winId());
    std::vector<double> held;
    std::vector<double> released;
    QElapsedTimer sinceStop;
    bool releasing = false;
    QObject::connect(&player, &Player::pictureReleased, [&] {
        if (releasing)
            released.push_back(double(sinceStop.elapsed()));
        releasing = false;
    });
    for (int i = 0; i < rounds; ++i) {
        held.push_back(millisecondsOf([&] { player.stop(); }));
        sinceStop.start();
        releasing = i > 0;
        player.playlistClear();
        player.addTarget(files[i % 2]);
        player.play();
        // Played for a while, as a file that a chunk or the user replaces; the next stop waits
        // for this one's release, so that each release is counted from its own stop.
        clock.waitUntil(
            clock.now().addMSecs(1500), [] { return false; }, 1500);
        clock.waitUntil(clock.now().addSecs(10), [&] { return !releasing; });
    }
    held.erase(held.begin()); // the first stop had nothing to stop
    std::sort(held.begin(), held.end());
    std::sort(released.begin(), released.end());
    printFigure("stop_held_longest", held.back(), "ms");
    printFigure("stop_held_median", held[held.size() / 2], "ms");
    printFigure("stop_held_over_500ms",
                double(std::count_if(held.begin(), held.end(), [](double ms) { return ms > 500; })),
                "replacements");
    printFigure("stop_replacements", double(held.size()), "replacements");
    if (!released.empty()) {
        printFigure("stop_released_longest", released.back(), "ms");
        printFigure("stop_released_median", released[released.size() / 2], "ms");
    }
    printFigure("stop_not_released_in_10s", double(held.size() - released.size()), "replacements");
    return 0;
}
