#include "common/RudoError.h"
#include "player/vlc/VlcPlayer.h"
#include "support/BadInput.h"
#include "support/Recordings.h"
#include "support/ScreenColours.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

namespace {

constexpr int startTimeoutMs = 2000;

bool waitForPlaying(const Player& player, bool playing = true, int timeoutMs = startTimeoutMs)
{
    return QTest::qWaitFor([&] { return player.playing() == playing; }, timeoutMs);
}

// How many seconds the position moves in the given wall time.
int advanceOver(const Player& player, int ms)
{
    const int before = player.time();
    QTest::qWait(ms);
    return player.time() - before;
}

void eightTimesFaster(Player& player)
{
    for (int step = 0; step < 3; ++step)
        player.playFaster();
}

// The value of a libvlc option such as "--aout=x", empty when it is not given.
QString optionValue(const QStringList& arguments, const QString& option)
{
    for (const QString& argument : arguments) {
        if (argument.startsWith(option + QLatin1Char('=')))
            return argument.mid(option.size() + 1);
    }
    return {};
}

// libvlc 3 takes every speed the viewer asks for: this one refuses them once told to.
class RateRefusingPlayer : public VlcPlayer
{
public:
    using VlcPlayer::VlcPlayer;
    bool refuse = false;

protected:
    bool setEngineRate(float rate) override { return !refuse && VlcPlayer::setEngineRate(rate); }
};

} // namespace

Q_DECLARE_METATYPE(VlcOutputs)

class TestVlcPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void creationFailsOnAnUnknownOption();
    void outputs_data();
    void outputs();

    void playsAFinishedRecording();
    void shuttle_data();
    void shuttle();
    void speedSteps_data();
    void speedSteps();
    void eightTimesPlaysEightTimesFaster();
    void pauseTogglesAndPlayResumes();
    void stopRaisesTheStopEventBeforeReturning();
    void stopRaisesTheStopEventWhenTheSpeedCannotBeReset();
    void endOfFileRaisesNoStopEvent();
    void autoLoop_data();
    void autoLoop();
    void stopAtTheEndOfALoopEndsIt();
    void playlist_data();
    void playlist();
    void badFiles_data();
    void badFiles();

    void playsThroughTheLiveEdge();
    void stopCancelsAWaitingRead();

    void desktopShowsThePictureInTheWidget();

private:
    bool playFastWhileGrowing(GrowingRecording& recording);

    QTemporaryDir dir_;
    QString long_;  // 30 s
    QString short_; // 3 s
    std::unique_ptr<VlcPlayer> player_;
};

void TestVlcPlayer::initTestCase()
{
    QVERIFY(dir_.isValid());
    long_ = dir_.filePath(QStringLiteral("long.asf"));
    short_ = dir_.filePath(QStringLiteral("short.asf"));
    QString error;
    QVERIFY2(Recordings::makeFinished(long_, 30, &error), qPrintable(error));
    QVERIFY2(Recordings::makeFinished(short_, 3, &error), qPrintable(error));
}

void TestVlcPlayer::init()
{
    player_ = std::make_unique<VlcPlayer>(VlcOutputs::Headless);
}

void TestVlcPlayer::cleanup()
{
    player_.reset();
}

void TestVlcPlayer::creationFailsOnAnUnknownOption()
{
    QVERIFY_THROWS_EXCEPTION(RudoError,
                             VlcPlayer(VlcOutputs::Headless, {QStringLiteral("--no-such-option")}));
}

void TestVlcPlayer::outputs_data()
{
    QTest::addColumn<VlcOutputs>("outputs");
    QTest::addColumn<bool>("soundDevice");
    QTest::addColumn<QString>("vout");
    QTest::addColumn<QString>("aout");

    QTest::newRow("headless") << VlcOutputs::Headless << true << "dummy"
                              << "dummy";
    QTest::newRow("desktop with sound") << VlcOutputs::Desktop << true << ""
                                        << "";
    QTest::newRow("desktop without sound") << VlcOutputs::Desktop << false << ""
                                           << "adummy";
}

void TestVlcPlayer::outputs()
{
    QFETCH(VlcOutputs, outputs);
    QFETCH(bool, soundDevice);
    QFETCH(QString, vout);
    QFETCH(QString, aout);
    const QStringList arguments = vlcArguments(outputs, soundDevice);
    QCOMPARE(optionValue(arguments, QStringLiteral("--vout")), vout);
    QCOMPARE(optionValue(arguments, QStringLiteral("--aout")), aout);
    // libvlc refuses to start on an option it does not know.
    VlcPlayer player(VlcOutputs::Headless, arguments);
}

void TestVlcPlayer::playsAFinishedRecording()
{
    player_->addTarget(long_);
    player_->play();
    QVERIFY(waitForPlaying(*player_));
    QVERIFY2(qAbs(player_->length() - 30) <= 1, qPrintable(QString::number(player_->length())));
    const int advance = advanceOver(*player_, 1500);
    QVERIFY2(advance >= 1 && advance <= 2, qPrintable(QString::number(advance)));
}

void TestVlcPlayer::shuttle_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("expected"); // -1: 15 + seconds

    QTest::newRow("forward") << 10 << -1;
    QTest::newRow("back") << -10 << -1;
    QTest::newRow("before the start") << -100 << 0;
    QTest::newRow("past the end") << 100 << 30;
}

void TestVlcPlayer::shuttle()
{
    QFETCH(int, seconds);
    QFETCH(int, expected);
    player_->addTarget(long_);
    player_->play();
    QVERIFY(waitForPlaying(*player_));
    player_->shuttle(15 - player_->time());
    QTRY_VERIFY(qAbs(player_->time() - 15) <= 1);

    const int before = player_->time();
    player_->shuttle(seconds);
    const int target = expected < 0 ? before + seconds : expected;
    QTRY_VERIFY2(qAbs(player_->time() - target) <= 1,
                 qPrintable(QStringLiteral("at %1, not %2").arg(player_->time()).arg(target)));
    if (target == 30)
        QVERIFY(waitForPlaying(*player_, false));
}

void TestVlcPlayer::speedSteps_data()
{
    QTest::addColumn<int>("faster");
    QTest::addColumn<int>("slower");
    QTest::addColumn<double>("rate");

    QTest::newRow("one step up") << 1 << 0 << 2.0;
    QTest::newRow("three steps up") << 3 << 0 << 8.0;
    QTest::newRow("three up, three down") << 3 << 3 << 1.0;
    QTest::newRow("one step down") << 0 << 1 << 0.5;
    QTest::newRow("beyond 8x: three steps still undo") << 6 << 3 << 1.0;
}

void TestVlcPlayer::speedSteps()
{
    QFETCH(int, faster);
    QFETCH(int, slower);
    QFETCH(double, rate);
    player_->addTarget(long_);
    player_->play();
    QVERIFY(waitForPlaying(*player_));
    for (int step = 0; step < faster; ++step)
        player_->playFaster();
    for (int step = 0; step < slower; ++step)
        player_->playSlower();
    QCOMPARE(player_->rate(), rate);
}

void TestVlcPlayer::eightTimesPlaysEightTimesFaster()
{
    player_->addTarget(long_);
    player_->play();
    QVERIFY(waitForPlaying(*player_));
    eightTimesFaster(*player_);
    QTest::qWait(300);
    // libvlc updates the time about every 300 ms, here 2.4 s of the recording: 16 +- 3 in 2 s.
    const int fast = advanceOver(*player_, 2000);
    QVERIFY2(fast >= 11 && fast <= 20, qPrintable(QString::number(fast)));

    for (int step = 0; step < 3; ++step)
        player_->playSlower();
    QTest::qWait(300);
    const int normal = advanceOver(*player_, 1500);
    QVERIFY2(normal <= 3, qPrintable(QString::number(normal)));
    QVERIFY(player_->playing());
}

void TestVlcPlayer::pauseTogglesAndPlayResumes()
{
    player_->addTarget(long_);
    player_->play();
    QVERIFY(waitForPlaying(*player_));
    QTRY_VERIFY(player_->time() >= 1);

    player_->pause();
    QVERIFY(waitForPlaying(*player_, false));
    const int pausedAt = player_->time();
    QCOMPARE(advanceOver(*player_, 1200), 0);

    player_->play();
    QVERIFY(waitForPlaying(*player_));
    QVERIFY(player_->time() >= pausedAt);
    QVERIFY(advanceOver(*player_, 1500) >= 1);

    player_->pause();
    QVERIFY(waitForPlaying(*player_, false));
    player_->pause();
    QVERIFY(waitForPlaying(*player_));
}

void TestVlcPlayer::stopRaisesTheStopEventBeforeReturning()
{
    int events = 0;
    QThread* thread = nullptr;
    connect(player_.get(), &Player::stopEvent, this, [&] {
        ++events;
        thread = QThread::currentThread();
    });
    player_->addTarget(long_);
    player_->play();
    QVERIFY(waitForPlaying(*player_));
    eightTimesFaster(*player_);

    player_->stop();
    QCOMPARE(events, 1);
    QCOMPARE(thread, QThread::currentThread());
    QVERIFY(!player_->playing());
    QCOMPARE(player_->time(), 0);
    QCOMPARE(player_->length(), 0);
    QCOMPARE(player_->rate(), 1.0);

    // Events handed over by libvlc's threads must not add another.
    QTest::qWait(300);
    QCOMPARE(events, 1);

    player_->play();
    QVERIFY(waitForPlaying(*player_));
    QVERIFY(player_->time() <= 1);
}

void TestVlcPlayer::stopRaisesTheStopEventWhenTheSpeedCannotBeReset()
{
    RateRefusingPlayer player(VlcOutputs::Headless);
    QSignalSpy stopEvents(&player, &Player::stopEvent);
    player.addTarget(long_);
    player.play();
    QVERIFY(waitForPlaying(player));
    eightTimesFaster(player);
    QTRY_VERIFY(player.time() >= 2);

    player.refuse = true;
    // The error still reaches the caller, but only after the event has saved the place.
    QVERIFY_THROWS_EXCEPTION(RudoError, player.stop());
    QCOMPARE(stopEvents.count(), 1);
    QVERIFY(!player.playing());

    // Once libvlc takes speeds again, the player plays on.
    player.refuse = false;
    player.play();
    QVERIFY(waitForPlaying(player));
}

void TestVlcPlayer::endOfFileRaisesNoStopEvent()
{
    QSignalSpy stopEvents(player_.get(), &Player::stopEvent);
    player_->addTarget(short_);
    player_->play();
    QVERIFY(waitForPlaying(*player_));
    QVERIFY(waitForPlaying(*player_, false, 5000));
    QVERIFY(player_->time() <= player_->length());
    QTest::qWait(300);
    QCOMPARE(stopEvents.count(), 0);
    QVERIFY(!player_->cannotPlay());

    // play after the end starts the file again
    player_->play();
    QVERIFY(waitForPlaying(*player_));
    QVERIFY(player_->time() <= 1);
}

void TestVlcPlayer::autoLoop_data()
{
    QTest::addColumn<bool>("loop");
    QTest::newRow("off: ends") << false;
    QTest::newRow("on: starts again") << true;
}

void TestVlcPlayer::autoLoop()
{
    QFETCH(bool, loop);
    player_->setAutoLoop(loop);
    player_->addTarget(short_);
    player_->play();
    QVERIFY(waitForPlaying(*player_));
    eightTimesFaster(*player_);
    // Three seconds at 8x end in well under this; a loop keeps playing.
    QTest::qWait(1500);
    QVERIFY(QTest::qWaitFor([&] { return player_->playing() == loop; }, 1000));
    QTest::qWait(500);
    if (loop) {
        // Between two rounds the player opens the file again, which on a busy machine can
        // take a good part of a round.
        QVERIFY(QTest::qWaitFor([&] { return player_->playing(); }, 1000));
    } else {
        QVERIFY(!player_->playing());
    }
}

// The end of a looping file is handed to the main thread, and a stop may come before it is
// handled there: the loop must not start the stopped file again.
void TestVlcPlayer::stopAtTheEndOfALoopEndsIt()
{
    QSignalSpy stopEvents(player_.get(), &Player::stopEvent);
    player_->setAutoLoop(true);
    player_->addTarget(short_);
    player_->play();
    QVERIFY(waitForPlaying(*player_));
    eightTimesFaster(*player_);
    // No events are handled here, so the end stays queued.
    QElapsedTimer sincePlay;
    sincePlay.start();
    while (player_->playing() && sincePlay.elapsed() < 5000)
        QThread::msleep(20);
    QVERIFY(!player_->playing());
    QThread::msleep(300);

    player_->stop();
    QTest::qWait(1000);
    QVERIFY(!player_->playing());
    QCOMPARE(stopEvents.count(), 1);
}

void TestVlcPlayer::playlist_data()
{
    // "clear" clears the playlist, "next" follows the play.
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("length");

    QTest::newRow("single item, next does nothing") << QStringList{"short"} << true << 3;
    QTest::newRow("the last added plays") << QStringList{"long", "short"} << false << 3;
    QTest::newRow("next moves on") << QStringList{"long", "short"} << true << 30;
    QTest::newRow("clear forgets") << QStringList{"long", "clear", "short"} << true << 3;
}

void TestVlcPlayer::playlist()
{
    QFETCH(QStringList, targets);
    QFETCH(bool, next);
    QFETCH(int, length);
    for (const QString& target : targets) {
        if (target == QLatin1String("clear"))
            player_->playlistClear();
        else
            player_->addTarget(target == QLatin1String("long") ? long_ : short_);
    }
    player_->play();
    if (next)
        player_->playlistNext();
    QVERIFY(waitForPlaying(*player_));
    QTRY_VERIFY2(qAbs(player_->length() - length) <= 1,
                 qPrintable(QString::number(player_->length())));
}

void TestVlcPlayer::badFiles_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("not a recording") << QByteArray("this is not a recording\n").repeated(100);
    QTest::newRow("random bytes") << BadInput::randomBytes(200 * 1024, 5);
    QTest::newRow("truncated in its header") << BadInput::readFile(long_).left(3000);
}

void TestVlcPlayer::badFiles()
{
    QFETCH(QByteArray, content);
    const QString path = dir_.filePath(QStringLiteral("bad.asf"));
    QFile::remove(path);
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // Written long ago, so that it does not count as a recording just started.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    }
    QSignalSpy stopEvents(player_.get(), &Player::stopEvent);

    player_->addTarget(path);
    player_->play();
    QVERIFY(waitForPlaying(*player_, false, 3000));
    QVERIFY(QTest::qWaitFor([&] { return player_->cannotPlay(); }, 3000));
    QTest::qWait(500);
    QVERIFY(!player_->playing());
    QCOMPARE(player_->length(), 0);
    QElapsedTimer stopping;
    stopping.start();
    player_->stop();
    QVERIFY(stopping.elapsed() < 1000);
    QCOMPARE(stopEvents.count(), 1);
    QVERIFY(player_->cannotPlay()); // what the stop handler goes by

    // The player is still good for the next file.
    player_->playlistClear();
    player_->addTarget(short_);
    player_->play();
    QVERIFY(!player_->cannotPlay());
    QVERIFY(waitForPlaying(*player_));
}

// Starts the recording and plays it at 8x as soon as it holds its first data.
bool TestVlcPlayer::playFastWhileGrowing(GrowingRecording& recording)
{
    if (!recording.start() || !recording.waitForSize(50000, 5000))
        return false;
    player_->addTarget(recording.path());
    player_->play();
    // libvlc holds the picture until it has the recording's preroll of about 3 s.
    if (!waitForPlaying(*player_, true, 5000))
        return false;
    eightTimesFaster(*player_);
    return true;
}

void TestVlcPlayer::playsThroughTheLiveEdge()
{
    constexpr int recordSeconds = 8;
    GrowingRecording recording(dir_.filePath(QStringLiteral("growing.asf")), recordSeconds);
    QVERIFY(playFastWhileGrowing(recording));
    while (recording.running()) {
        QTest::qWait(250);
        QVERIFY2(player_->playing(), "ended at the live edge");
        QCOMPARE(player_->length(), 0);
    }
    // A writer that has gone quiet may only have stalled: the picture holds at the live edge.
    QVERIFY(QTest::qWaitFor([&] { return player_->waitingForData(); }, 5000));
    QTest::qWait(1000);
    QVERIFY2(player_->playing(), "ended while the writer might go on");
    QVERIFY(player_->waitingForData());

    // Told that the recording is over, it ends where the data ends.
    QElapsedTimer sinceOver;
    sinceOver.start();
    player_->endRecording();
    QVERIFY(waitForPlaying(*player_, false, 5000));
    qInfo("ended %lld ms after the end of the recording, at %d s", sinceOver.elapsed(),
          player_->time());
    QVERIFY(!player_->waitingForData());
    QVERIFY2(player_->time() >= recordSeconds - 2, qPrintable(QString::number(player_->time())));
}

void TestVlcPlayer::stopCancelsAWaitingRead()
{
    GrowingRecording recording(dir_.filePath(QStringLiteral("stopped.asf")), 4);
    QVERIFY(playFastWhileGrowing(recording));
    QVERIFY(recording.waitForFinished(10000));
    // The writer has just finished: the reader waits in case it goes on.
    QTest::qWait(500);
    QVERIFY(player_->playing());

    QSignalSpy released(player_.get(), &Player::pictureReleased);
    QElapsedTimer stopping;
    stopping.start();
    player_->stop();
    QVERIFY2(stopping.elapsed() < 1000, qPrintable(QString::number(stopping.elapsed())));
    // libvlc's stop ends on a thread of its own, which a read still waiting would hold.
    QTRY_COMPARE_WITH_TIMEOUT(released.count(), 1, 3000);
}

void TestVlcPlayer::desktopShowsThePictureInTheWidget()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    QWidget window;
    window.resize(320, 240);
    auto* video = new QWidget(&window);
    video->setGeometry(0, 0, 320, 240);
    video->setAttribute(Qt::WA_OpaquePaintEvent);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    VlcPlayer player(VlcOutputs::Desktop);
    player.setVideoWindow(video->winId());
    player.addTarget(long_);
    player.play();
    QVERIFY(waitForPlaying(player));
    // The test picture has many colours; an empty video area has one.
    QVERIFY(QTest::qWaitFor([&] { return coloursOnScreen(*video) > 20; }, 3000));
    player.stop();
}

QTEST_MAIN(TestVlcPlayer)
#include "test_vlc_player.moc"
