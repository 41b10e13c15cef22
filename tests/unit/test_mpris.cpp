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
#include <cmath>
#include <limits>

namespace {

const QString Status = QStringLiteral("PlaybackStatus");

// A service off the bus whose commands only record that they ran, and how.
class ServiceFixture : public FeatureFixture
{
public:
    ServiceFixture() : service(context, tick, commands()) {}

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
        c.nextChunk = [this] { ran << QStringLiteral("next"); };
        c.quit = [this] { ran << QStringLiteral("quit"); };
        c.raise = [this] { ran << QStringLiteral("raise"); };
        c.dialogOpen = [this] { return dialogOpen; };
        c.guarded = [this](const std::function<void()>& handler) {
            ran << QStringLiteral("guarded");
            handler();
        };
        c.total = [this] { return tracker.lastTotal(); };
        return c;
    }

    QString status() { return service.playerProperties().value(Status).toString(); }
    QVariantMap metadata()
    {
        return service.playerProperties().value(QStringLiteral("Metadata")).toMap();
    }
    // What an open leaves behind: the current file, named by the caption.
    QString show(const QString& name)
    {
        state().CurrentFile = makeFile(name);
        context.showFileInCaption(state().CurrentFile);
        return state().CurrentFile;
    }

    QStringList ran;
    bool dialogOpen = false;
    MprisService service;
};

} // namespace

class TestMpris : public QObject
{
    Q_OBJECT
private slots:
    // The toggle pauses only a file the caption names: pressed with nothing loaded (after
    // the last chunk) it pauses nothing.
    void playbackStatusFollowsTheToggleThenThePlayer_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("fileShown");
        QTest::addColumn<QString>("status");
        QTest::newRow("paused") << true << false << true << "Paused";
        QTest::newRow("paused as the player starts") << true << true << true << "Paused";
        QTest::newRow("playing") << false << true << true << "Playing";
        QTest::newRow("stopped") << false << false << true << "Stopped";
        QTest::newRow("nothing loaded") << false << false << false << "Stopped";
        QTest::newRow("the toggle over nothing") << true << false << false << "Stopped";
        QTest::newRow("the last chunk played again") << false << true << false << "Playing";
    }

    void playbackStatusFollowsTheToggleThenThePlayer()
    {
        QFETCH(bool, paused);
        QFETCH(bool, playing);
        QFETCH(bool, fileShown);
        QFETCH(QString, status);
        QCOMPARE(mprisPlaybackStatus(paused, playing, fileShown), status);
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
        f.context.showFileInCaption(f.makeFile(QStringLiteral("a.asf")));
        p = mprisPlayerProperties(f.context, f.tracker.lastTotal());
        QCOMPARE(p.value(QStringLiteral("CanSeek")).toBool(), true);
        QCOMPARE(p.value(QStringLiteral("CanPlay")).toBool(), true);
    }

    // The call's reply must not wait for a handler that may pump events for seconds.
    void commandsRunGuardedAfterTheCallReturns()
    {
        ServiceFixture f;
        f.show(QStringLiteral("a.asf"));
        f.service.play();
        f.service.setVolume(0.456);
        QVERIFY(f.ran.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(f.ran, (QStringList{"guarded", "play", "guarded", "chooseVolume(46)"}));
    }

    // Pause and PlayPause press the toggle only while something plays: a press then pauses.
    // With no file in the caption there is nothing to play (CanPlay is false).
    void pauseAndPlayPauseChooseByWhatPlays()
    {
        ServiceFixture f;
        f.service.pause();
        f.service.playPause();
        f.service.play();
        f.service.next();
        QCoreApplication::processEvents();
        QCOMPARE(f.ran, (QStringList{"guarded", "guarded", "guarded", "guarded"}));
        f.ran.clear();
        f.show(QStringLiteral("a.asf"));
        f.service.playPause();
        QCoreApplication::processEvents();
        QCOMPARE(f.ran, (QStringList{"guarded", "play"}));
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
        f.show(QStringLiteral("a.asf"));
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
        f.show(QStringLiteral("a.asf"));
        f.player.playingValue = true;
        emit f.tick.ticked();
        QCOMPARE(f.status(), QStringLiteral("Playing"));
        f.model().setPaused(true);
        QCOMPARE(f.status(), QStringLiteral("Paused"));
        f.player.playingValue = false;
        f.model().setPaused(false);
        QCOMPARE(f.status(), QStringLiteral("Paused"));
        emit f.tick.ticked();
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
        f.show(QStringLiteral("a.asf"));
        f.player.playingValue = true;
        f.player.lengthValue = 1800;
        const auto tickAt = [&f](int seconds) {
            f.clock.advance(1000);
            f.player.timeValue = seconds;
            emit f.tick.ticked();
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

    // file:///path and file://localhost/path are here; another host's file is not ours.
    void openUriTakesLocalFilesOnly_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("opened");
        QTest::newRow("a local file") << "file:///tmp/a%20b.asf"
                                      << "/tmp/a b.asf";
        QTest::newRow("localhost") << "file://localhost/tmp/a.asf"
                                   << "/tmp/a.asf";
        QTest::newRow("in capitals") << "FILE://LocalHost/tmp/A.asf"
                                     << "/tmp/A.asf";
        QTest::newRow("another host") << "file://otherhost/tmp/a.asf"
                                      << "";
        QTest::newRow("an address beside localhost") << "file://127.0.0.2/tmp/a.asf"
                                                     << "";
        QTest::newRow("another scheme") << "http://localhost/a.asf"
                                        << "";
        QTest::newRow("no address") << ""
                                    << "";
    }

    void openUriTakesLocalFilesOnly()
    {
        QFETCH(QString, uri);
        QFETCH(QString, opened);
        ServiceFixture f;
        QCOMPARE(f.service.openUri(uri), !opened.isEmpty());
        QCoreApplication::processEvents();
        const QStringList expected =
            opened.isEmpty() ? QStringList() : QStringList{"guarded", "open(" + opened + ")"};
        QCOMPARE(f.ran, expected);
    }

    // Not a number is no volume (clamping NaN gives NaN, which became 0 and was saved); below
    // and above the range is its end, as the interface asks.
    void volumesThatAreNoNumberChangeNothing()
    {
        ServiceFixture f;
        for (const double volume : {std::nan(""), std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(), -0.5, 2.0})
            f.service.setVolume(volume);
        QCoreApplication::processEvents();
        QCOMPARE(f.ran,
                 (QStringList{"guarded", "chooseVolume(0)", "guarded", "chooseVolume(100)"}));
    }

    // What the window shows, the remote control says: the file its caption names, not the
    // current file the design keeps behind it.
    void theTrackIsTheFileTheCaptionNames()
    {
        ServiceFixture f;
        const QString a = f.makeFile(QStringLiteral("a.asf"));
        f.state().CurrentFile = f.makeFile(QStringLiteral("b.asf"));
        QCOMPARE(
            f.metadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
            mprisTrackId({}));
        QCOMPARE(f.metadata().size(), 1);

        f.opening.OpenFile(a);
        QCOMPARE(f.metadata().value(QStringLiteral("xesam:title")).toString(),
                 QStringLiteral("a.asf"));
        // A failed open stops the player and leaves the caption: the window still names a.asf.
        const QString missing = f.files.filePath(QStringLiteral("missing.asf"));
        f.opening.OpenFile(missing);
        QCOMPARE(f.state().CurrentFile, missing);
        QCOMPARE(f.metadata().value(QStringLiteral("xesam:title")).toString(),
                 QStringLiteral("a.asf"));
        QCOMPARE(f.status(), QStringLiteral("Stopped"));

        // The next chunk after the last: the caption is "RUDO - ", and no track is named.
        f.opening.OpenFile(f.state().CurrentFile = f.makeFile(QStringLiteral("z.asf")));
        f.chunks.NextChunk1Click();
        QCOMPARE(f.model().caption(), QStringLiteral("RUDO - "));
        QCOMPARE(f.metadata().size(), 1);
        QCOMPARE(f.status(), QStringLiteral("Stopped"));
        // Space then presses the Pause toggle over nothing.
        f.model().setPaused(true);
        emit f.tick.ticked();
        QCOMPARE(f.status(), QStringLiteral("Stopped"));
        QVERIFY(!f.service.playerProperties().value(QStringLiteral("CanPlay")).toBool());

        // Another folder's file of the same name is another track under the same caption.
        QTemporaryDir other;
        const QString same = other.filePath(QStringLiteral("a.asf"));
        QFile(a).copy(same);
        f.opening.OpenFile(a);
        const QVariant first = f.metadata().value(QStringLiteral("xesam:url"));
        f.opening.OpenFile(same);
        QCOMPARE(f.model().caption(), QStringLiteral("RUDO - a.asf"));
        QVERIFY(f.metadata().value(QStringLiteral("xesam:url")) != first);
    }

    // While a dialog waits for an answer a command is refused; one taken before it opened
    // runs once it has been answered, never a second dialog over the first.
    void commandsWaitForAnOpenDialog()
    {
        ServiceFixture f;
        f.show(QStringLiteral("a.asf"));
        QVERIFY(f.service.play());
        f.dialogOpen = true;
        QVERIFY(!f.service.openUri(QStringLiteral("file:///tmp/b.asf")));
        QVERIFY(!f.service.next());
        QVERIFY(!f.service.quit());
        f.service.setVolume(0.5);
        // Raising the window brings the dialog up with it.
        f.service.raise();
        QTest::qWait(300);
        QCOMPARE(f.ran, (QStringList{"guarded", "raise"}));
        f.ran.clear();
        f.dialogOpen = false;
        QTRY_COMPARE(f.ran, (QStringList{"guarded", "play", "guarded", "chooseVolume(50)"}));
    }
};

QTEST_MAIN(TestMpris)
#include "test_mpris.moc"
