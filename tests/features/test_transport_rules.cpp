// Skip, fast forward and play, told by what they leave in the model, the state and the
// player's calls; the window's buttons and menu items reach these same handlers.
#include "support/FeatureFixture.h"
#include "support/RecorderWrites.h"

#include <QTest>
#include <functional>

namespace {

// Expected player calls when fast forward starts and when it ends: three speed steps up or down.
const QStringList threeFaster{"playFaster", "playFaster", "playFaster"};
const QStringList threeSlower{"playSlower", "playSlower", "playSlower"};

} // namespace

// Lets a fixture action be a QTest column, so each row of everyStopEndsFastForward can carry the
// command that stops.
Q_DECLARE_METATYPE(std::function<void(FeatureFixture&)>)

class TestTransportRules : public QObject
{
    Q_OBJECT
private slots:
    // Columns: the player's length, the fast forward flag, position and limit, then the expected
    // calls, target and flag. With a length, skip shuttles 30 s and leaves the target at 7;
    // without one, it sets the target to the estimate plus 30, 5 + 30 = 35, and fast forwards.
    void skip_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("fast");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("fastAfter");
        // The estimate is 5 and the target left over from before 7 in every row.
        QTest::newRow("length reported")
            << 1800 << false << 60 << 1800 << QStringList{"shuttle(30)"} << 7 << false;
        QTest::newRow("no length: fast forward to 30 s on")
            << 0 << false << 5 << 90 << threeFaster << 35 << true;
        QTest::newRow("already fast forwarding")
            << 0 << true << 5 << 90 << QStringList{} << 7 << true;
        // At or beyond the limit nothing is sent to the player, and fast forward stays off.
        QTest::newRow("position beyond the limit")
            << 1800 << false << 91 << 90 << QStringList{} << 7 << false;
        // Position equal to the limit still sets the target of 35, but fast forward does not
        // start.
        QTest::newRow("position at the limit ends the fast forward at once")
            << 0 << false << 90 << 90 << QStringList{} << 35 << false;
        // Position and limit of 0 behave like the position-at-the-limit row.
        QTest::newRow("before any file") << 0 << false << 0 << 0 << QStringList{} << 35 << false;
    }
    void skip()
    {
        QFETCH(int, length);
        QFETCH(bool, fast);
        QFETCH(int, position);
        QFETCH(int, limit);
        QFETCH(QStringList, calls);
        QFETCH(int, target);
        QFETCH(bool, fastAfter);
        FeatureFixture f;
        f.player.lengthValue = length;
        f.model().setFastForward(fast);
        f.state().PlayPosition = position;
        f.state().PlayLimit = limit;
        f.state().EstimatedTime = 5;
        f.state().FastForwardTarget = 7;
        f.transport.skip();
        QCOMPARE(f.player.calls, calls);
        QCOMPARE(f.state().FastForwardTarget, target);
        QCOMPARE(f.model().fastForward(), fastAfter);
    }

    // A skip in a recording still being written is a fast forward of 30 s, counted by the tick.
    void skipOnAGrowingFileEndsAfterFourTicks()
    {
        FeatureFixture f;
        const QString file = f.makeFile(QStringLiteral("growing.asf"));
        f.state().CurrentFile = file;
        // A recording 100 s old gives a limit of 100 − 10 = 90 on the first tick, and that tick
        // counts the estimate to 1.
        QVERIFY(ageRecording(f.clock, file, 100000));
        f.player.playingValue = true;
        f.tracker.SuperTimer1Timer();
        QCOMPARE(f.state().PlayLimit, 90);
        f.transport.skip();
        // The target is the estimate plus 30: 1 + 30 = 31.
        QCOMPARE(f.state().FastForwardTarget, 31);
        QCOMPARE(f.player.calls, threeFaster);
        f.player.calls.clear();
        QList<int> estimates;
        // Each tick adds 8 while fast forward is on: 9, 17, 25, then 33 passes 31 and ends it. The
        // check runs before each tick, so fast forward must still be on for all four.
        for (int tick = 1; tick <= 4; ++tick) {
            QVERIFY2(f.model().fastForward(), qPrintable(QString::number(tick)));
            f.clock.advance(1000);
            f.tracker.SuperTimer1Timer();
            estimates << f.state().EstimatedTime;
        }
        QCOMPARE(estimates, (QList<int>{9, 17, 25, 33}));
        QVERIFY(!f.model().fastForward());
        QCOMPARE(f.player.calls, threeSlower);
        QCOMPARE(f.state().FastForwardTarget, 0);
        // The clock moved on 4 s, so the age is 104 s and the limit becomes 104 − 10 = 94.
        QCOMPARE(f.state().PlayLimit, 94);
    }

    // The Fast Forward button flips the flag before its handler runs, as the toggle does.
    void fastForward_data()
    {
        // Columns: the flag before the toggle, position and limit, then the expected calls and
        // flag. The toggle flips the flag and then acts on it; at or beyond the limit, or with no
        // file, turning it on sends nothing and leaves it off.
        QTest::addColumn<bool>("wasOn");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("onAfter");
        QTest::newRow("on") << false << 10 << 90 << threeFaster << true;
        QTest::newRow("off") << true << 10 << 90 << threeSlower << false;
        QTest::newRow("on at the limit") << false << 90 << 90 << QStringList{} << false;
        QTest::newRow("on beyond the limit") << false << 95 << 90 << QStringList{} << false;
        QTest::newRow("on before any file") << false << 0 << 0 << QStringList{} << false;
    }
    void fastForward()
    {
        QFETCH(bool, wasOn);
        QFETCH(int, position);
        QFETCH(int, limit);
        QFETCH(QStringList, calls);
        QFETCH(bool, onAfter);
        FeatureFixture f;
        f.model().setFastForward(wasOn);
        f.state().PlayPosition = position;
        f.state().PlayLimit = limit;
        f.state().FastForwardTarget = 12;
        f.transport.toggleFastForward();
        QCOMPARE(f.player.calls, calls);
        QCOMPARE(f.model().fastForward(), onAfter);
        // The toggle leaves the target alone; only the tick ends a fast forward at it.
        QCOMPARE(f.state().FastForwardTarget, 12); // left for the tick
    }

    // Play during fast forward returns to normal speed; it starts the player as well only when
    // nothing plays or is paused, instead of counting on over a stopped picture.
    void play_data()
    {
        // Columns: fast forward, paused, the player's playing flag, and the expected calls.
        // Leaving fast forward sends three playSlower; play is added only when the player is
        // neither playing nor paused.
        QTest::addColumn<bool>("fast");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("normal speed, paused") << false << true << false << QStringList{"play"};
        QTest::newRow("fast forward, paused") << true << true << false << threeSlower;
        QTest::newRow("fast forward, playing") << true << false << true << threeSlower;
        QTest::newRow("fast forward, stopped")
            << true << false << false << threeSlower + QStringList{"play"};
    }
    void play()
    {
        QFETCH(bool, fast);
        QFETCH(bool, paused);
        QFETCH(bool, playing);
        QFETCH(QStringList, calls);
        FeatureFixture f;
        f.player.playingValue = playing;
        f.state().PlayPosition = 10;
        f.state().PlayLimit = 90;
        f.model().setFastForward(fast);
        f.model().setPaused(paused);
        // Whatever the row, play clears both fast forward and paused and starts the tick.
        f.transport.play();
        QCOMPARE(f.player.calls, calls);
        QVERIFY(!f.model().fastForward());
        QVERIFY(!f.model().paused());
        QVERIFY(f.tick.running());
    }

    // Every stop leaves the player at normal speed, so fast forward ends with it, whichever
    // command stopped: Play afterwards must not step the speed down from normal to 1/8.
    void everyStopEndsFastForward_data()
    {
        // Each row is one way of stopping: Stop itself, the next chunk when there is none after
        // it, opening a missing file, and a delete that is refused.
        QTest::addColumn<std::function<void(FeatureFixture&)>>("stopBy");
        QTest::newRow("Stop") << std::function([](FeatureFixture& f) { f.transport.stop(); });
        QTest::newRow("next chunk, none after it")
            << std::function([](FeatureFixture& f) { f.chunks.NextChunk1Click(); });
        QTest::newRow("open of a missing file") << std::function([](FeatureFixture& f) {
            f.opening.OpenFile(f.files.filePath(QStringLiteral("gone.asf")));
        });
        QTest::newRow("delete that the recorder holds up") << std::function([](FeatureFixture& f) {
            // The check passed in returns false for every path, so the delete is refused.
            DeleteRename refused(f.context, f.tick, f.opening, f.transport, f.features.recentFiles,
                                 f.features.resumes, [](const QString&) { return false; });
            refused.TrashBtnClick();
        });
    }
    void everyStopEndsFastForward()
    {
        QFETCH(std::function<void(FeatureFixture&)>, stopBy);
        FeatureFixture f;
        f.state().CurrentFile = f.makeFile(QStringLiteral("a.asf"));
        f.player.playingValue = true;
        f.state().PlayPosition = 20;
        f.state().PlayLimit = 90;
        f.model().setFastForward(true);
        // Applies fast forward at the player, leaving it at 8 times speed before the stop.
        f.transport.applyFastForward();
        QCOMPARE(f.player.rate, 8.0);

        // After the stop, the flag must be off and the rate back at 1, so the Play that follows
        // has no speed to step down and the rate stays at 1.
        stopBy(f);

        QVERIFY(!f.model().fastForward());
        QCOMPARE(f.player.rate, 1.0);
        f.transport.play();
        QCOMPARE(f.player.rate, 1.0);
    }
};

QTEST_MAIN(TestTransportRules)
#include "test_transport_rules.moc"
