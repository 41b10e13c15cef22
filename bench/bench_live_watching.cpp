// Live watching in a real window under an X server: a recorder writes chunks in real time (four
// of 60 s by default) and stalls for 20 s a quarter into the second; autoplay is on. Prints which
// chunks played and how far, where playback was before and after the stall, and how long the
// status bar stayed blank at each hand-over.
#include "LiveWatching.h"
#include "common/TimeText.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>

using namespace LiveWatching;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(20, atoi(argv[1])) : 60;
    const int chunks = argc > 2 ? std::max(2, atoi(argv[2])) : 4;
    constexpr int StallSeconds = 20;
    Run run({StallSeconds, seconds + seconds / 4, 2}, {chunks, seconds, VlcOutputs::Desktop});
    if (!run.watch()) {
        std::printf("live watching: timed out\n");
        return 1;
    }
    const QStringList played = run.filesPlayed();
    std::printf("chunks written: %d of %d s\n", chunks, seconds);
    std::printf("chunks played in order: %lld\n", qlonglong(played.size()));
    for (int number = 1; number <= chunks; ++number)
        std::printf("chunk %d played to: %d s%s\n", number, run.furthest(run.chunk(number)),
                    played.value(number - 1) == run.chunk(number) ? "" : " (out of order)");
    std::printf("stall: %d s, %d s into chunk 2\n", StallSeconds, seconds / 4);
    std::printf("position at the stall: %d s\n", run.positionAtStall);
    std::printf("position 3 s after the stall: %d s\n", run.positionAfterStall);
    std::printf("waited at the live edge: %s\n", run.waitedFor(run.chunk(2)) ? "yes" : "no");
    QList<qint64> gaps = run.handOverGaps();
    std::sort(gaps.begin(), gaps.end());
    std::printf("hand-overs: %lld\n", qlonglong(gaps.size()));
    if (!gaps.isEmpty()) {
        std::printf("hand-over blank status, median: %lld ms\n", gaps.at(gaps.size() / 2));
        std::printf("hand-over blank status, worst: %lld ms\n", gaps.last());
        std::printf("hand-over blank status, each: %s ms\n", qPrintable(gapsText(run)));
    }
    return 0;
}
