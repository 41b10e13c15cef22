// How long the window's thread is held by the player's stop when a playing file is replaced,
// on the desktop outputs into a real window (run under an X server): the longest, the
// median, and how many of the replacements held it more than half a second.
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
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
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
    for (int i = 0; i < rounds; ++i) {
        held.push_back(millisecondsOf([&] { player.stop(); }));
        player.playlistClear();
        player.addTarget(files[i % 2]);
        player.play();
        // Played for a while, as a file that a chunk or the user replaces.
        clock.waitUntil(
            clock.now().addMSecs(1500), [] { return false; }, 50);
    }
    held.erase(held.begin()); // the first stop had nothing to stop
    std::sort(held.begin(), held.end());
    printFigure("stop_held_longest", held.back(), "ms");
    printFigure("stop_held_median", held[held.size() / 2], "ms");
    printFigure("stop_held_over_500ms",
                double(std::count_if(held.begin(), held.end(), [](double ms) { return ms > 500; })),
                "replacements");
    printFigure("stop_replacements", double(held.size()), "replacements");
    return 0;
}
