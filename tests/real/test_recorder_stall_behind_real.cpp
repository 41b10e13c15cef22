// A recorder that stalls for half a minute late in a chunk, while playback is seconds behind it:
// playback catches up, waits at the live edge, and goes on from there.
#include "LiveWatching.h"

using namespace LiveWatching;

class TestRecorderStallBehindReal : public QObject
{
    Q_OBJECT

private slots:
    void stallOf30SecondsIsWaitedOut()
    {
        Run run({30, 16, 8});
        QVERIFY(run.watch());
        checkEveryChunkPlayed(run, true);
    }
};

QTEST_MAIN(TestRecorderStallBehindReal)
#include "test_recorder_stall_behind_real.moc"
