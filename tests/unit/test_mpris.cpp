#include "app/MprisAdaptors.h"
#include "app/MprisProperties.h"
#include "app/MprisService.h"
#include "common/FileInfo.h"
#include "support/FeatureFixture.h"
#include "support/RecorderWrites.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString Status = QStringLiteral("PlaybackStatus");

// A service off the bus whose commands only record that they ran, and how.
class ServiceFixture : public FeatureFixture
{
public:
    ServiceFixture() : service(context, commands()) {}

    RemoteCommands commands()
    {
        RemoteCommands c;
        c.play = [this] { ran << QStringLiteral("play"); };
        c.pressPause = [this] { ran << QStringLiteral("pressPause"); };
        c.seekTo = [this](int seconds) { ran << QStringLiteral("seekTo(%1)").arg(seconds); };
        c.chooseVolume = [this](int volume) {
            ran << QStringLiteral("chooseVolume(%1)").arg(volume);
        };
        c.openFile = [this](const QString& path) { ran << QStringLiteral("open(%1)").arg(path); };
        c.guarded = [this](const std::function<void()>& handler) {
            ran << QStringLiteral("guarded");
            handler();
        };
        c.total = [this] { return tracker.lastTotal(); };
        return c;
    }

    QString status() { return service.playerProperties().value(Status).toString(); }

    QStringList ran;
    MprisService service;
};

} // namespace

class TestMpris : public QObject
{
    Q_OBJECT
private slots:
    void playbackStatusFollowsTheToggleThenThePlayer()
    {
        QCOMPARE(mprisPlaybackStatus(true, true), QStringLiteral("Paused"));
        QCOMPARE(mprisPlaybackStatus(true, false), QStringLiteral("Paused"));
        QCOMPARE(mprisPlaybackStatus(false, true), QStringLiteral("Playing"));
        QCOMPARE(mprisPlaybackStatus(false, false), QStringLiteral("Stopped"));
    }

    // Any path makes a valid object path, one of its own, the same every time.
    void trackIdsAreObjectPathsOfTheirFile()
    {
        const QString odd = QStringLiteral("/tmp/ä b/rec-1 (copy).asf");
        const QString id = mprisTrackId(odd);
        QCOMPARE(QDBusObjectPath(id).path(), id);
        QCOMPARE(mprisTrackId(odd), id);
        QVERIFY(mprisTrackId(QStringLiteral("/tmp/rec-2.asf")) != id);
        QCOMPARE(mprisTrackId({}), QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    }

    void metadataNamesTheFileAndTheTicksTotalForIt()
    {
        FeatureFixture f;
        const QString file = f.makeFile(QStringLiteral("rec 1.asf"));
        f.state().CurrentFile = file;
        const QVariantMap before = mprisMetadata(file, f.tracker.lastTotal());
        QCOMPARE(before.value(QStringLiteral("xesam:url")).toString(),
                 QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
        QVERIFY(before.value(QStringLiteral("xesam:url")).toString().startsWith("file:///"));
        QCOMPARE(before.value(QStringLiteral("xesam:title")).toString(),
                 QStringLiteral("rec 1.asf"));
        QVERIFY(!before.contains(QStringLiteral("mpris:length")));

        // A growing file: the player tells no length, the total is the recording's age.
        QVERIFY(ageRecording(f.clock, file, 90000));
        f.tracker.SuperTimer1Timer();
        QCOMPARE(mprisMetadata(file, f.tracker.lastTotal()).value(QStringLiteral("mpris:length")),
                 QVariant(qlonglong(90) * MicrosecondsPerSecond));

        // The total of the file before says nothing of the next one.
        const QString next = f.makeFile(QStringLiteral("rec 2.asf"));
        QVERIFY(
            !mprisMetadata(next, f.tracker.lastTotal()).contains(QStringLiteral("mpris:length")));
    }

    void volumeAndSeekingFollowTheModelAndThePlayer()
    {
        FeatureFixture f;
        f.model().setVolume(40);
        f.player.lengthValue = 15;
        QVariantMap p = mprisPlayerProperties(f.context, f.tracker.lastTotal());
        QCOMPARE(p.value(QStringLiteral("Volume")).toDouble(), 0.4);
        QCOMPARE(p.value(QStringLiteral("CanSeek")).toBool(), false);
        QCOMPARE(p.value(QStringLiteral("CanPlay")).toBool(), false);
        f.player.lengthValue = 16;
        f.state().CurrentFile = f.makeFile(QStringLiteral("a.asf"));
        p = mprisPlayerProperties(f.context, f.tracker.lastTotal());
        QCOMPARE(p.value(QStringLiteral("CanSeek")).toBool(), true);
        QCOMPARE(p.value(QStringLiteral("CanPlay")).toBool(), true);
    }

    // The call's reply must not wait for a handler that may pump events for seconds.
    void commandsRunGuardedAfterTheCallReturns()
    {
        ServiceFixture f;
        f.service.play();
        f.service.setVolume(0.456);
        QVERIFY(f.ran.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(f.ran, (QStringList{"guarded", "play", "guarded", "chooseVolume(46)"}));
    }

    // Pause and PlayPause press the toggle only while something plays: a press then pauses.
    void pauseAndPlayPauseChooseByWhatPlays()
    {
        ServiceFixture f;
        f.service.pause();
        f.service.playPause();
        QCoreApplication::processEvents();
        QCOMPARE(f.ran, (QStringList{"guarded", "guarded", "play"}));
        f.ran.clear();
        f.player.playingValue = true;
        f.service.playPause();
        f.model().setPaused(true);
        QCoreApplication::processEvents();
        QCOMPARE(f.ran, (QStringList{"guarded", "play"}));
        f.ran.clear();
        f.model().setPaused(false);
        f.service.pause();
        QCoreApplication::processEvents();
        QCOMPARE(f.ran, (QStringList{"guarded", "pressPause"}));
    }

    // Seek is relative to where the player is; SetPosition of another track is stale.
    void seeksGoToThePlaceAlongTheStrip()
    {
        ServiceFixture f;
        f.state().CurrentFile = f.makeFile(QStringLiteral("a.asf"));
        f.player.timeValue = 30;
        f.service.seek(-40 * MicrosecondsPerSecond);
        f.service.seek(15 * MicrosecondsPerSecond);
        f.service.setPosition(QDBusObjectPath(mprisTrackId(QStringLiteral("/other.asf"))), 0);
        f.service.setPosition(QDBusObjectPath(mprisTrackId(f.state().CurrentFile)),
                              -1 * MicrosecondsPerSecond);
        f.service.setPosition(QDBusObjectPath(mprisTrackId(f.state().CurrentFile)),
                              50 * MicrosecondsPerSecond);
        QCoreApplication::processEvents();
        QCOMPARE(f.ran, (QStringList{"guarded", "seekTo(0)", "guarded", "seekTo(45)", "guarded",
                                     "guarded", "guarded", "seekTo(50)"}));
    }

    // A resume leaves the player a moment behind; Stopped is believed from the player's side.
    void onlyThePlayerSideSaysStopped()
    {
        ServiceFixture f;
        f.player.playingValue = true;
        emit f.context.SuperTimer1.OnTimer();
        QCOMPARE(f.status(), QStringLiteral("Playing"));
        f.model().setPaused(true);
        QCOMPARE(f.status(), QStringLiteral("Paused"));
        f.player.playingValue = false;
        f.model().setPaused(false);
        QCOMPARE(f.status(), QStringLiteral("Paused"));
        emit f.context.SuperTimer1.OnTimer();
        QCOMPARE(f.status(), QStringLiteral("Stopped"));
        f.player.playingValue = true;
        f.model().setVolume(30);
        QCOMPARE(f.status(), QStringLiteral("Playing"));
        f.player.stop();
        QCOMPARE(f.status(), QStringLiteral("Stopped"));
    }

    // Playing on moves the position by the time that passed, give or take the count's
    // rounding; anything else in the same file is a jump a remote control must be told of.
    void positionJumpsAreToldFromPlayingOn_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("moving");
        QTest::addColumn<int>("elapsedMs");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("sameFile");
        QTest::addColumn<bool>("jumped");
        QTest::newRow("playing on") << 10 << true << 1000 << 11 << true << false;
        QTest::newRow("a late tick") << 10 << true << 2600 << 12 << true << false;
        QTest::newRow("the count's rounding") << 10 << true << 1000 << 13 << true << false;
        QTest::newRow("Skip") << 10 << true << 1000 << 41 << true << true;
        QTest::newRow("Back") << 40 << true << 1000 << 31 << true << true;
        QTest::newRow("fast forward") << 10 << true << 1000 << 18 << true << true;
        QTest::newRow("paused") << 10 << false << 5000 << 10 << true << false;
        QTest::newRow("a seek while paused") << 10 << false << 1000 << 20 << true << true;
        QTest::newRow("stopped, back to the start") << 40 << false << 1000 << 0 << true << true;
        QTest::newRow("another file") << 10 << true << 1000 << 41 << false << false;
    }

    void positionJumpsAreToldFromPlayingOn()
    {
        QFETCH(int, before);
        QFETCH(bool, moving);
        QFETCH(int, elapsedMs);
        QFETCH(int, after);
        QFETCH(bool, sameFile);
        QFETCH(bool, jumped);
        const QDateTime at(QDate(2026, 6, 1), QTime(12, 0));
        const MprisPositionSample first{QStringLiteral("/rec/a.asf"), before, at, moving};
        const MprisPositionSample second{sameFile ? first.file : QStringLiteral("/rec/b.asf"),
                                         after, at.addMSecs(elapsedMs), moving};
        QCOMPARE(mprisPositionJumped(first, second), jumped);
    }

    // The service tells of a jump at the tick that finds it, whatever made it, and once.
    void aJumpFoundByTheTickIsSeeked()
    {
        ServiceFixture f;
        auto* adaptor = f.service.findChild<MprisPlayerAdaptor*>();
        QVERIFY(adaptor);
        QSignalSpy seeked(adaptor, &MprisPlayerAdaptor::Seeked);
        f.state().CurrentFile = f.makeFile(QStringLiteral("a.asf"));
        f.player.playingValue = true;
        FakeClock& clock = f.clock;
        ViewerContext& context = f.context;
        const auto tickAt = [&clock, &context](int seconds) {
            clock.advance(1000);
            context.state.PlayPosition = seconds;
            emit context.SuperTimer1.OnTimer();
        };
        tickAt(10);
        tickAt(11);
        QCOMPARE(seeked.count(), 0);
        tickAt(42);
        QCOMPARE(seeked.count(), 1);
        QCOMPARE(seeked.takeFirst().value(0).toLongLong(), 42 * MicrosecondsPerSecond);
        tickAt(43);
        tickAt(44);
        QCOMPARE(seeked.count(), 0);
    }

    void openUriTakesLocalFilesOnly()
    {
        ServiceFixture f;
        QVERIFY(!f.service.openUri(QStringLiteral("http://localhost/a.asf")));
        QVERIFY(f.service.openUri(QStringLiteral("file:///tmp/a%20b.asf")));
        QCoreApplication::processEvents();
        QCOMPARE(f.ran, (QStringList{"guarded", "open(/tmp/a b.asf)"}));
    }
};

QTEST_MAIN(TestMpris)
#include "test_mpris.moc"
