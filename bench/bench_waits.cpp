// The CPU a one-second wait costs: waits must sleep, not spin.
#include "Figures.h"
#include "common/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    SystemClock clock;
    constexpr int rounds = 5;
    // CPU time is taken around all five waits together, so the figure is an average over them
    // rather than one wait's.
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < rounds; ++i)
        WaitSeconds(clock, 1);
    const double cpu = cpuSeconds() - cpuBefore;
    const double seconds = double(wall.elapsed()) / 1000;
    printFigure("wait_seconds_1_wall", seconds / rounds, "s");
    // The share is CPU over wall time: for example, 0.05 s of CPU over 5 s of waiting prints 1%,
    // while a wait that spins instead of sleeping would print close to 100.
    printFigure("wait_seconds_1_cpu", 100 * cpu / seconds, "% of a core");
    return 0;
}
