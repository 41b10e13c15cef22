#include "common/FileInfo.h"
#include "common/StripStatusBar.h"
#include "common/SuperTimer.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "support/RecorderWrites.h"
#include "support/ViewerFixture.h"

#include <QAction>
#include <QImage>
#include <QTest>
#include <QToolButton>

namespace {

const QStringList threeSlower{"playSlower", "playSlower", "playSlower"};

// A shown viewer whose status bar is 560 pixels wide, 540 of them usable by the strip.
class TickFixture : public ViewerFixture
{
public:
    TickFixture()
    {
        viewer().resize(560, 489);
        viewer().show();
        ready = QTest::qWaitForWindowExposed(&viewer()) && bar()->width() == 560;
    }

    StripStatusBar* bar() { return viewer().statusBarStrip(); }
    QToolButton* pause() { return viewer().toolbar().PauseBtn; }
    QToolButton* faster() { return viewer().toolbar().Faster; }
    void runTick() { viewer().features().tracker.SuperTimer1Timer(); }
    // Puts the fake clock that many milliseconds after the creation of a file still being written.
    void ageFile(const QString& file, qint64 ms) { QVERIFY(ageRecording(clock, file, ms)); }

    bool ready = false;
};

QRgb stripPixel(QWidget* bar, int x)
{
    return bar->grab().toImage().pixel(x, 0);
}

// What the player reports by itself about the file it was given.
enum class Report { Error, EndAtOnce, ErrorAfterPlaying, EndAfterPlaying };

void playerReports(FakePlayer& player, Report report)
{
    if (report == Report::ErrorAfterPlaying || report == Report::EndAfterPlaying) {
        player.reportProgress();
        player.timeValue = 5;
    }
    if (report == Report::Error || report == Report::ErrorAfterPlaying)
        player.reportError();
    else
        player.reportEnd();
}

const QString absent = QStringLiteral("<absent>");

QString resumeEntry(ViewerFixture& f, const QString& path)
{
    return IniFile(f.settingsPath()).readString(ResumeKeys::Section, path, absent);
}

} // namespace

Q_DECLARE_METATYPE(Report)

class TestPositionTracker : public QObject
{
    Q_OBJECT
private slots:
    void finishedFileShowsPositionTotalSizeAndStrip_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("time");
        QTest::addColumn<QString>("times");
        QTest::addColumn<int>("strip");
        QTest::newRow("30-minute file at 1:05") << 1800 << 65 << "00:01:05 of 00:30:00" << 19;
        QTest::newRow("at its end") << 1800 << 1800 << "00:30:00 of 00:30:00" << 540;
        QTest::newRow("hours wrap after 24") << 90000 << 86401 << "00:00:01 of 01:00:00" << 518;
        // The player has no time yet: the counted estimate (41 + 1) stands in.
        QTest::newRow("no time yet") << 1800 << 0 << "00:00:42 of 00:30:00" << 12;
    }
    void finishedFileShowsPositionTotalSizeAndStrip()
    {
        QFETCH(int, length);
        QFETCH(int, time);
        QFETCH(QString, times);
        QFETCH(int, strip);
        TickFixture f;
        QVERIFY(f.ready);
        f.state().CurrentFile = f.makeFile(QStringLiteral("a.asf"), 500000);
        f.state().EstimatedTime = 41;
        f.player.playingValue = true;
        f.player.lengthValue = length;
        f.player.timeValue = time;
        f.runTick();
        QCOMPARE(f.bar()->text(), times + QStringLiteral(" | 488 kB"));
        QCOMPARE(f.state().PlayLimit, length);
        QCOMPARE(f.bar()->stripWidth(), strip);
        // Painted from the kept width, so any repaint shows it again.
        QCOMPARE(stripPixel(f.bar(), 0), qRgb(255, 0, 0));
        QVERIFY(stripPixel(f.bar(), strip + 2) != qRgb(255, 0, 0));
        QVERIFY(f.player.calls.isEmpty());
    }

    void recordingWithoutLengthTakesItsAge_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("ageMs");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("totalText");
        QTest::addColumn<int>("strip"); // 123: the strip was left alone
        QTest::newRow("100 seconds old") << true << 100000 << 100 << "00:01:40" << 5;
        QTest::newRow("part seconds round down") << true << 100999 << 100 << "00:01:40" << 5;
        QTest::newRow("just created") << true << 0 << 0 << "00:00:00" << 123;
        QTest::newRow("created in the future") << true << -30000 << 0 << "00:00:00" << 123;
        QTest::newRow("file cannot be found") << false << 100000 << 0 << "00:00:00" << 123;
    }
    void recordingWithoutLengthTakesItsAge()
    {
        QFETCH(bool, exists);
        QFETCH(int, ageMs);
        QFETCH(int, total);
        QFETCH(QString, totalText);
        QFETCH(int, strip);
        TickFixture f;
        QVERIFY(f.ready);
        const QString file = f.makeFile(QStringLiteral("growing.asf"), 2048);
        f.ageFile(file, ageMs);
        if (!exists)
            QVERIFY(QFile::remove(file));
        f.state().CurrentFile = file;
        f.context().model.setStrip({123, f.bar()->stripSpan()});
        f.player.playingValue = true;
        f.runTick();
        QCOMPARE(f.state().PlayLimit, total - 10);
        QCOMPARE(f.bar()->text(),
                 QStringLiteral("00:00:01 of ") + totalText +
                     (exists ? QStringLiteral(" | 2 kB") : QStringLiteral(" | 0 kB")));
        QCOMPARE(f.bar()->stripWidth(), strip);
        if (exists) {
            const QDateTime expected = ageMs < 0 ? f.clock.now() : FileCreationTime(file);
            QCOMPARE(f.state().FileCreated, expected);
        }
    }

    void estimateCountsAndFastForwardEndsAtItsTarget_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("fast");
        QTest::addColumn<int>("estimate");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("estimateAfter");
        QTest::addColumn<bool>("fastAfter");
        QTest::addColumn<int>("targetAfter");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("playing") << false << false << 10 << 0 << 1800 << 11 << false << 0
                                 << QStringList{};
        QTest::newRow("paused") << true << false << 10 << 0 << 1800 << 10 << false << 0
                                << QStringList{};
        QTest::newRow("paused in fast forward")
            << true << true << 10 << 40 << 1800 << 10 << true << 40 << QStringList{};
        QTest::newRow("short of the target")
            << false << true << 10 << 40 << 1800 << 18 << true << 40 << QStringList{};
        QTest::newRow("reaches the target")
            << false << true << 32 << 40 << 1800 << 40 << false << 0 << threeSlower;
        QTest::newRow("passes the target")
            << false << true << 35 << 40 << 1800 << 43 << false << 0 << threeSlower;
        QTest::newRow("no target, short of the limit")
            << false << true << 10 << 0 << 1800 << 18 << true << 0 << QStringList{};
        QTest::newRow("no target, reaches the limit")
            << false << true << 95 << 0 << 100 << 103 << false << 0 << threeSlower;
        QTest::newRow("negative target is none")
            << false << true << 10 << -5 << 1800 << 18 << true << -5 << QStringList{};
    }
    void estimateCountsAndFastForwardEndsAtItsTarget()
    {
        QFETCH(bool, paused);
        QFETCH(bool, fast);
        QFETCH(int, estimate);
        QFETCH(int, target);
        QFETCH(int, length);
        QFETCH(int, estimateAfter);
        QFETCH(bool, fastAfter);
        QFETCH(int, targetAfter);
        QFETCH(QStringList, calls);
        TickFixture f;
        QVERIFY(f.ready);
        f.state().CurrentFile = f.makeFile(QStringLiteral("a.asf"));
        f.pause()->setChecked(paused);
        f.faster()->setChecked(fast);
        f.state().EstimatedTime = estimate;
        f.state().FastForwardTarget = target;
        f.player.playingValue = true;
        f.player.lengthValue = length;
        f.runTick();
        QCOMPARE(f.state().EstimatedTime, estimateAfter);
        QCOMPARE(f.faster()->isChecked(), fastAfter);
        QCOMPARE(f.state().FastForwardTarget, targetAfter);
        QCOMPARE(f.player.calls, calls);
        QCOMPARE(f.state().PlayPosition, estimateAfter); // the player has no time
    }

    void skipOnAGrowingFileEndsAfterFourTicks()
    {
        TickFixture f;
        QVERIFY(f.ready);
        const QString file = f.makeFile(QStringLiteral("growing.asf"));
        f.state().CurrentFile = file;
        f.ageFile(file, 100000);
        f.player.playingValue = true;
        f.runTick();
        QCOMPARE(f.state().PlayLimit, 90);
        f.viewer().toolbar().SkipBtn->click();
        QCOMPARE(f.state().FastForwardTarget, 31);
        QCOMPARE(f.player.calls, (QStringList{"playFaster", "playFaster", "playFaster"}));
        f.player.calls.clear();
        QList<int> estimates;
        for (int tick = 1; tick <= 4; ++tick) {
            QVERIFY2(f.faster()->isChecked(), qPrintable(QString::number(tick)));
            f.clock.advance(1000);
            f.runTick();
            estimates << f.state().EstimatedTime;
        }
        QCOMPARE(estimates, (QList<int>{9, 17, 25, 33}));
        QVERIFY(!f.faster()->isChecked());
        QCOMPARE(f.player.calls, threeSlower);
        QCOMPARE(f.state().FastForwardTarget, 0);
        QCOMPARE(f.state().PlayLimit, 94);
    }

    void endOfFileCheck_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("autoplay");
        QTest::addColumn<bool>("nextChunk");
        QTest::addColumn<bool>("ticking");
        QTest::newRow("ended after 16 s, autoplay off")
            << false << false << 16 << false << false << false;
        QTest::newRow("ended after 16 s, autoplay on")
            << false << false << 16 << true << true << true;
        QTest::newRow("15 s is not an end") << false << false << 15 << true << false << true;
        QTest::newRow("not started yet") << false << false << 0 << true << false << true;
        QTest::newRow("paused") << false << true << 100 << true << false << true;
        QTest::newRow("still playing") << true << false << 100 << true << false << true;
    }
    void endOfFileCheck()
    {
        QFETCH(bool, playing);
        QFETCH(bool, paused);
        QFETCH(int, position);
        QFETCH(bool, autoplay);
        QFETCH(bool, nextChunk);
        QFETCH(bool, ticking);
        TickFixture f;
        QVERIFY(f.ready);
        const QString a = f.makeFile(QStringLiteral("a.asf"), 500000);
        const QString b = f.makeFile(QStringLiteral("b.asf"));
        f.state().CurrentFile = a;
        if (autoplay)
            f.viewer().menus().AutoplayChunks->trigger();
        QCOMPARE(f.viewer().menus().AutoplayChunks->isChecked(), autoplay);
        f.pause()->setChecked(paused);
        f.player.playingValue = playing;
        f.player.lengthValue = 1800;
        f.state().PlayPosition = position;
        f.state().EstimatedTime = 20;
        f.tick().start();
        int positionAtStop = -1;
        f.player.onCall = [&](const QString& call) {
            if (call == QLatin1String("stop") && positionAtStop < 0)
                positionAtStop = f.state().PlayPosition;
        };
        f.runTick();
        QCOMPARE(f.tick().running(), ticking);
        if (nextChunk) {
            QCOMPARE(positionAtStop, 0); // the finished chunk leaves no resume position
            QVERIFY(f.player.calls.contains("addTarget(" + b + ")"));
            QCOMPARE(f.state().CurrentFile, b);
            QCOMPARE(f.state().EstimatedTime, 0); // the rest of that tick did not run
        } else {
            QVERIFY(f.player.calls.isEmpty());
            QCOMPARE(f.state().CurrentFile, a);
            // One last update of the status bar, also when the tick stops itself.
            QCOMPARE(f.bar()->text(), (paused ? QStringLiteral("00:00:20") : "00:00:21") +
                                          QStringLiteral(" of 00:30:00 | 488 kB"));
        }
    }

    void fileThePlayerCannotPlay_data()
    {
        QTest::addColumn<Report>("report");
        QTest::addColumn<bool>("autoplay");
        QTest::addColumn<bool>("unplayable");
        QTest::newRow("error") << Report::Error << false << true;
        QTest::newRow("ends at once") << Report::EndAtOnce << false << true;
        QTest::newRow("error, autoplay on") << Report::Error << true << true;
        QTest::newRow("ends at once, autoplay on") << Report::EndAtOnce << true << true;
        // Once some of it has played, the file has simply ended and keeps its place.
        QTest::newRow("error after playing") << Report::ErrorAfterPlaying << false << false;
        QTest::newRow("ends after playing") << Report::EndAfterPlaying << true << false;
    }
    // Opened by the user; the player reports during the one-second wait of opening, and the
    // first tick falls into that wait, as with the real player.
    void fileThePlayerCannotPlay()
    {
        QFETCH(Report, report);
        QFETCH(bool, autoplay);
        QFETCH(bool, unplayable);
        TickFixture f;
        QVERIFY(f.ready);
        const QString a = f.makeFile(QStringLiteral("a.asf"), 500000);
        const QString b = f.makeFile(QStringLiteral("b.asf"));
        IniFile(f.settingsPath()).writeInteger(ResumeKeys::Section, b, 30);
        f.viewer().menus().AutoplayChunks->setChecked(autoplay);
        f.dialogs.openAnswer = a;
        bool reported = false;
        f.clock.onPump = [&] {
            if (reported)
                return;
            reported = true;
            playerReports(f.player, report);
            f.runTick();
        };
        f.viewer().menus().Open1->trigger();
        QVERIFY(reported);

        const bool movedOn = unplayable && autoplay;
        QCOMPARE(f.dialogs.infos, unplayable
                                      ? QStringList{a + QStringLiteral(" could not be played.")}
                                      : QStringList());
        QCOMPARE(f.state().CurrentFile, movedOn ? b : a);
        // The next chunk opens without the resume offer, as it always does.
        QCOMPARE(f.dialogs.jumps.size(), 0);
        Tick& timer = f.tick();
        QCOMPARE(timer.running(), !unplayable || autoplay);
        if (unplayable && !autoplay)
            QCOMPARE(f.bar()->text(), QString());
        if (timer.running())
            f.runTick();
        f.viewer().toolbar().StopBtn->click();
        QCOMPARE(resumeEntry(f, a), unplayable ? absent : QStringLiteral("5"));
        QCOMPARE(f.dialogs.errors, QStringList());
    }

    // Known before the offer would come: an entry left from earlier is neither offered nor
    // overwritten with the counted seconds.
    void noResumeOfferForAFileThePlayerGaveUpOn()
    {
        TickFixture f;
        QVERIFY(f.ready);
        const QString a = f.makeFile(QStringLiteral("a.asf"), 500000);
        IniFile(f.settingsPath()).writeInteger(ResumeKeys::Section, a, 40);
        f.dialogs.openAnswer = a;
        bool reported = false;
        f.clock.onPump = [&] {
            if (!reported)
                f.player.reportError();
            reported = true;
        };
        f.viewer().menus().Open1->trigger();
        QCOMPARE(f.dialogs.jumps.size(), 0);
        f.runTick();
        QCOMPARE(f.dialogs.infos, QStringList{a + QStringLiteral(" could not be played.")});
        f.viewer().toolbar().StopBtn->click();
        QCOMPARE(resumeEntry(f, a), QStringLiteral("40"));
    }

    void errorInTheTickIsShownOnceAndTickingGoesOn()
    {
        TickFixture f;
        QVERIFY(f.ready);
        Tick& timer = f.tick();
        int ticks = 0;
        connect(&timer, &Tick::ticked, this, [&] { ++ticks; });
        f.state().CurrentFile = f.makeFile(QStringLiteral("a.asf"));
        f.player.playingValue = true;
        f.player.lengthValue = 1800;
        f.player.timeValue = 7;
        f.player.failOnQuery = QStringLiteral("length");
        timer.setInterval(5);
        timer.start();
        QTRY_VERIFY(ticks >= 4);
        QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("player asked")});
        QCOMPARE(f.bar()->text(), QString()); // each failed tick stopped at the length
        QVERIFY(timer.running());
        f.player.failOnQuery.clear();
        QTRY_COMPARE(f.bar()->text(), QStringLiteral("00:00:07 of 00:30:00 | 1 kB"));
        QCOMPARE(f.dialogs.errors.size(), 1);
    }
};

QTEST_MAIN(TestPositionTracker)
#include "test_position_tracker.moc"
