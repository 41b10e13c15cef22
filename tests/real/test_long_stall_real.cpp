// A recorder that stalls for a minute and a half, early in a chunk, while it is watched at the
// live edge: playback waits, then goes on, and the chunks after it play.
#include "LiveWatching.h"

using namespace LiveWatching;

class TestLongStallReal : public QObject
{
    Q_OBJECT

private slots:
    void stallOf90SecondsIsWaitedOut()
    {
        Run run({90, 9, 2});
        QVERIFY(run.watch());
        checkEveryChunkPlayed(run, true);
    }
};

QTEST_MAIN(TestLongStallReal)
#include "test_long_stall_real.moc"
