// A recorder that stalls for seconds while it is watched live: playback waits at the live edge and goes on
// from the same place, and every chunk after it still plays.
#include "LiveWatching.h"

using namespace LiveWatching;

class TestRecorderStallsReal : public QObject
{
    Q_OBJECT

private slots:
    void stallIsWaitedOut_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("atSecond");
        QTest::addColumn<int>("openAfter");
        QTest::addColumn<bool>("waitsAtTheEdge");
        QTest::newRow("5 s at the live edge, early in the chunk") << 5 << 8 << 2 << true;
        QTest::newRow("5 s while 10 s behind: plays on") << 5 << 12 << 10 << false;
    }
    void stallIsWaitedOut()
    {
        QFETCH(int, seconds);
        QFETCH(int, atSecond);
        QFETCH(int, openAfter);
        QFETCH(bool, waitsAtTheEdge);
        Run run({seconds, atSecond, openAfter});
        QVERIFY(run.watch());
        checkEveryChunkPlayed(run, waitsAtTheEdge);
    }
};

QTEST_MAIN(TestRecorderStallsReal)
#include "test_recorder_stalls_real.moc"
