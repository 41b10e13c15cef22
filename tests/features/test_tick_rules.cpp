// The once-a-second tick, told by what it leaves in the model, the state and the player's
// calls: the status text and strip, the counted estimate, the end of fast forward and of a file.
#include "common/FileInfo.h"
#include "common/TimeText.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "support/FeatureFixture.h"
#include "support/RecorderWrites.h"

#include <QFile>
#include <QTest>

namespace {

// Expected player calls when fast forward ends: three steps down in speed, one playSlower each, as
// asserted in the rows below that end it.
const QStringList threeSlower{"playSlower", "playSlower", "playSlower"};

// What the player reports by itself about the file it was given.
enum class Report { Error, EndAtOnce, ErrorAfterPlaying, EndAfterPlaying };

// Drives the fake player as if it reported on its own; the two "after playing" kinds first report
// progress and set the time to 5, and that 5 is the resume entry fileThePlayerCannotPlay later
// expects for a file that had played.
void playerReports(FakePlayer& player, Report report)
{
    // Progress must be reported before the error or end, so that the failure arrives for a file
    // that has already shown some playing.
    if (report == Report::ErrorAfterPlaying || report == Report::EndAfterPlaying) {
        player.reportProgress();
        player.timeValue = 5;
    }
    // Error and ErrorAfterPlaying report an error; the other two kinds report an end.
    if (report == Report::Error || report == Report::ErrorAfterPlaying)
        player.reportError();
    else
        player.reportEnd();
}

// Default handed to readString, so a missing resume entry compares unequal to any stored number of
// seconds.
const QString absent = QStringLiteral("<absent>");

// Reads the file's resume entry back from the settings file on disk, so a test sees what a stop
// actually wrote rather than what is held in memory.
QString resumeEntry(FeatureFixture& f, const QString& path)
{
    return IniFile(f.settingsPath()).readString(ResumeKeys::Section, path, absent);
}

} // namespace

// Lets Report be a QTest column type, so the rows of fileThePlayerCannotPlay can carry it through
// addColumn and QFETCH.
Q_DECLARE_METATYPE(Report)

class TestTickRules : public QObject
{
    Q_OBJECT
private slots:
    // Columns: the player's length and time, the recording's age, the model's paused and fast
    // forward flags, then the expected status text, strip fraction and PlayLimit; a 2048-byte file
    // shows as 2 kB.
    void tickHandsTheStatusToTheModel_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("time");
        QTest::addColumn<int>("ageMs");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("fast");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("stripPart");
        QTest::addColumn<int>("stripWhole");
        QTest::addColumn<int>("limit");
        // The estimate is 20 before every tick.
        QTest::newRow("30-minute file at 1:05")
            << 1800 << 65 << 0 << false << false << "00:01:05 of 00:30:00 | 2 kB" << 65 << 1800
            << 1800;
        // Time equal to the length gives a full strip, 1800 of 1800.
        QTest::newRow("finished file at its end")
            << 1800 << 1800 << 0 << false << false << "00:30:00 of 00:30:00 | 2 kB" << 1800 << 1800
            << 1800;
        // The clock text wraps every 24 hours: 86401 s is 24 h plus 1 s and shows as 00:00:01, and
        // 90000 s is 25 h and shows as 01:00:00, while the strip keeps the full seconds.
        QTest::newRow("hours wrap after 24")
            << 90000 << 86401 << 0 << false << false << "00:00:01 of 01:00:00 | 2 kB" << 86401
            << 90000 << 90000;
        // The player has no time yet: the counted estimate (20 + 1) stands in.
        QTest::newRow("no time yet") << 1800 << 0 << 0 << false << false
                                     << "00:00:21 of 00:30:00 | 2 kB" << 21 << 1800 << 1800;
        // With no length, the whole comes from the file's age: 600500 ms rounds down to 600 s,
        // shown as 00:10:00, and the limit is 600 − 10 = 590. Playing adds 1 to the estimate, 20
        // to 21.
        QTest::newRow("growing file, counted") << 0 << 0 << 600500 << false << false
                                               << "00:00:21 of 00:10:00 | 2 kB" << 21 << 600 << 590;
        // Paused, the estimate is not counted and stays 20.
        QTest::newRow("growing file, paused") << 0 << 0 << 600500 << true << false
                                              << "00:00:20 of 00:10:00 | 2 kB" << 20 << 600 << 590;
        // Fast forward counts 8 per tick, 20 to 28; 28 is still below the limit of 590, so fast
        // forward stays on.
        QTest::newRow("growing file, fast forward")
            << 0 << 0 << 600500 << false << true << "00:00:28 of 00:10:00 | 2 kB" << 28 << 600
            << 590;
    }
    // One tick over the row's state; the fast forward flag must come out as it went in, and the
    // player must receive no commands, only queries.
    void tickHandsTheStatusToTheModel()
    {
        QFETCH(int, length);
        QFETCH(int, time);
        QFETCH(int, ageMs);
        QFETCH(bool, paused);
        QFETCH(bool, fast);
        QFETCH(QString, status);
        QFETCH(int, stripPart);
        QFETCH(int, stripWhole);
        QFETCH(int, limit);
        FeatureFixture f;
        f.state().CurrentFile = f.makeFile(QStringLiteral("rec.asf"), 2048);
        // The recording is aged on the fixture's clock; QVERIFY stops the row at once if that
        // setup failed.
        QVERIFY(ageRecording(f.clock, f.state().CurrentFile, ageMs));
        f.player.playingValue = true;
        f.player.lengthValue = length;
        f.player.timeValue = time;
        // The preset estimate of 20 is what the expected 21, 20 and 28 are counted from.
        f.state().EstimatedTime = 20;
        f.model().setPaused(paused);
        f.model().setFastForward(fast);
        f.tracker.SuperTimer1Timer();
        QCOMPARE(f.model().statusText(), status);
        QCOMPARE(f.model().strip(), (Fraction{stripPart, stripWhole}));
        QCOMPARE(f.model().fastForward(), fast);
        QCOMPARE(f.state().PlayLimit, limit);
        QVERIFY(f.player.calls.isEmpty());
    }

    // Columns: whether the file still exists, its age, the expected total in seconds and as text,
    // and the expected strip. A strip of 123 of 540 is the preset value, so seeing it again means
    // the tick left the strip alone.
    void recordingWithoutLengthTakesItsAge_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("ageMs");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("totalText");
        QTest::addColumn<int>("stripPart"); // 123: the strip was left alone
        QTest::addColumn<int>("stripWhole");
        QTest::newRow("100 seconds old") << true << 100000 << 100 << "00:01:40" << 1 << 100;
        // 100999 ms still gives 100 s: the part second is dropped.
        QTest::newRow("part seconds round down") << true << 100999 << 100 << "00:01:40" << 1 << 100;
        QTest::newRow("just created") << true << 0 << 0 << "00:00:00" << 123 << 540;
        // A creation time 30 s in the future gives a total of 0, the same as a file created just
        // now.
        QTest::newRow("created in the future") << true << -30000 << 0 << "00:00:00" << 123 << 540;
        QTest::newRow("file cannot be found") << false << 100000 << 0 << "00:00:00" << 123 << 540;
    }
    // No length is given to the player here, so the total is taken from the file's age.
    void recordingWithoutLengthTakesItsAge()
    {
        QFETCH(bool, exists);
        QFETCH(int, ageMs);
        QFETCH(int, total);
        QFETCH(QString, totalText);
        QFETCH(int, stripPart);
        QFETCH(int, stripWhole);
        FeatureFixture f;
        const QString file = f.makeFile(QStringLiteral("growing.asf"), 2048);
        QVERIFY(ageRecording(f.clock, file, ageMs));
        // The file is aged first and removed afterwards, so the tick meets a path that no longer
        // exists.
        if (!exists)
            QVERIFY(QFile::remove(file));
        f.state().CurrentFile = file;
        // Preset strip, so the rows can tell whether the tick replaced it.
        f.model().setStrip({123, 540});
        f.player.playingValue = true;
        f.tracker.SuperTimer1Timer();
        // The limit is the total less 10: 100 gives 90, and a total of 0 gives −10.
        QCOMPARE(f.state().PlayLimit, total - 10);
        // The shown position is the estimate counted once, 00:00:01; a removed file shows 0 kB.
        QCOMPARE(f.model().statusText(),
                 QStringLiteral("00:00:01 of ") + totalText +
                     (exists ? QStringLiteral(" | 2 kB") : QStringLiteral(" | 0 kB")));
        QCOMPARE(f.model().strip(), (Fraction{stripPart, stripWhole}));
        if (exists) {
            // A creation time in the future is replaced by the clock's now; otherwise the file's
            // own creation time is kept.
            const QDateTime expected = ageMs < 0 ? f.clock.now() : FileCreationTime(file);
            QCOMPARE(f.state().FileCreated, expected);
        }
    }

    // Columns: the model flags and the state before the tick, then the estimate, fast forward
    // flag, target and player calls expected after it. Playing adds 1 per tick, fast forward adds
    // 8, and paused adds nothing, even in fast forward.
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
        // 32 + 8 = 40 meets the target of 40, so fast forward ends, the target returns to 0 and
        // the speed is stepped down three times.
        QTest::newRow("reaches the target")
            << false << true << 32 << 40 << 1800 << 40 << false << 0 << threeSlower;
        // 35 + 8 = 43 passes the target and ends the same way; passing counts as well as landing
        // on it.
        QTest::newRow("passes the target")
            << false << true << 35 << 40 << 1800 << 43 << false << 0 << threeSlower;
        QTest::newRow("no target, short of the limit")
            << false << true << 10 << 0 << 1800 << 18 << true << 0 << QStringList{};
        // With no target, the limit set from the length of 100 ends fast forward: 95 + 8 = 103 ≥
        // 100.
        QTest::newRow("no target, reaches the limit")
            << false << true << 95 << 0 << 100 << 103 << false << 0 << threeSlower;
        // A negative target acts as no target and is left at −5, not reset.
        QTest::newRow("negative target is none")
            << false << true << 10 << -5 << 1800 << 18 << true << -5 << QStringList{};
    }
    // With the player giving no time, PlayPosition takes the counted estimate, so it must equal
    // estimateAfter.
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
        FeatureFixture f;
        f.state().CurrentFile = f.makeFile(QStringLiteral("a.asf"));
        f.model().setPaused(paused);
        f.model().setFastForward(fast);
        f.state().EstimatedTime = estimate;
        f.state().FastForwardTarget = target;
        f.player.playingValue = true;
        f.player.lengthValue = length;
        f.tracker.SuperTimer1Timer();
        QCOMPARE(f.state().EstimatedTime, estimateAfter);
        QCOMPARE(f.model().fastForward(), fastAfter);
        QCOMPARE(f.state().FastForwardTarget, targetAfter);
        QCOMPARE(f.player.calls, calls);
        QCOMPARE(f.state().PlayPosition, estimateAfter); // the player has no time
    }

    // Columns: the player's playing flag, the model's paused flag, the stored position, the
    // player's time, autoplay, and the expected outcome: whether the next chunk opens and whether
    // the tick keeps running.
    void endOfFileCheck_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("time"); // 0: the player has none, and the estimate stands in
        QTest::addColumn<bool>("autoplay");
        QTest::addColumn<bool>("nextChunk");
        QTest::addColumn<bool>("ticking");
        // Stopped and not paused after 16 s counts as the end of the file; with autoplay off, the
        // tick stops itself.
        QTest::newRow("ended after 16 s, autoplay off")
            << false << false << 16 << 0 << false << false << false;
        QTest::newRow("ended after 16 s, autoplay on")
            << false << false << 16 << 0 << true << true << true;
        QTest::newRow("ended at the player's 5:00")
            << false << false << 300 << 300 << false << false << false;
        // 15 s or less is not taken as an end, so nothing moves on and the tick keeps running.
        QTest::newRow("15 s is not an end") << false << false << 15 << 0 << true << false << true;
        QTest::newRow("not started yet") << false << false << 0 << 0 << true << false << true;
        // Paused is never an end, whatever the position.
        QTest::newRow("paused") << false << true << 100 << 0 << true << false << true;
        QTest::newRow("paused at the player's 5:00")
            << false << true << 300 << 300 << false << false << true;
        QTest::newRow("still playing") << true << false << 100 << 0 << true << false << true;
    }
    // File a is 500000 bytes, which shows as 488 kB (500000 / 1024 rounded down); b is the chunk
    // the test expects to open next.
    void endOfFileCheck()
    {
        QFETCH(bool, playing);
        QFETCH(bool, paused);
        QFETCH(int, position);
        QFETCH(int, time);
        QFETCH(bool, autoplay);
        QFETCH(bool, nextChunk);
        QFETCH(bool, ticking);
        FeatureFixture f;
        const QString a = f.makeFile(QStringLiteral("a.asf"), 500000);
        const QString b = f.makeFile(QStringLiteral("b.asf"));
        f.state().CurrentFile = a;
        f.model().setAutoplayChunks(autoplay);
        f.model().setPaused(paused);
        f.player.playingValue = playing;
        f.player.lengthValue = 1800;
        f.player.timeValue = time;
        f.state().PlayPosition = position;
        f.state().EstimatedTime = 20;
        f.tick.start();
        // Captures PlayPosition at the first stop call only, since later stops belong to the next
        // file; −1 means stop never came.
        int positionAtStop = -1;
        f.player.onCall = [&](const QString& call) {
            if (call == QLatin1String("stop") && positionAtStop < 0)
                positionAtStop = f.state().PlayPosition;
        };
        f.tracker.SuperTimer1Timer();
        QCOMPARE(f.tick.running(), ticking);
        if (nextChunk) {
            QCOMPARE(positionAtStop, 0); // the finished chunk leaves no resume position
            QVERIFY(f.player.calls.contains("addTarget(" + b + ")"));
            QCOMPARE(f.state().CurrentFile, b);
            // Opening the next chunk reset the estimate; had the tick carried on, it would have
            // counted it up to 1.
            QCOMPARE(f.state().EstimatedTime, 0); // the rest of that tick did not run
            return;
        }
        QVERIFY(f.player.calls.isEmpty());
        QCOMPARE(f.state().CurrentFile, a);
        // One last update of the status text, also when the tick stops itself.
        const int shown = time > 0 ? time : (paused ? 20 : 21);
        QCOMPARE(f.model().statusText(),
                 timeOfDayText(shown) + QStringLiteral(" of 00:30:00 | 488 kB"));
    }

    // Columns: what the player reports, autoplay, and whether the file should be judged
    // unplayable. An error or end before any progress makes it unplayable, whatever the autoplay
    // setting.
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
        FeatureFixture f;
        const QString a = f.makeFile(QStringLiteral("a.asf"), 500000);
        const QString b = f.makeFile(QStringLiteral("b.asf"));
        // An old resume entry for b makes the later check that no resume offer was shown mean
        // something when autoplay moves to b.
        IniFile(f.settingsPath()).writeInteger(ResumeKeys::Section, b, 30);
        f.model().setAutoplayChunks(autoplay);
        f.dialogs.openAnswer = a;
        bool reported = false;
        // The clock's pump runs during opening's one-second wait; the first pump makes the player
        // report and runs a tick inside that wait, and the flag keeps later pumps from repeating
        // it.
        f.clock.onPump = [&] {
            if (reported)
                return;
            reported = true;
            playerReports(f.player, report);
            f.tracker.SuperTimer1Timer();
        };
        f.opening.Open1Click();
        QVERIFY(reported);

        // Only an unplayable file with autoplay on moves on to b.
        const bool movedOn = unplayable && autoplay;
        QCOMPARE(f.dialogs.infos, unplayable
                                      ? QStringList{a + QStringLiteral(" could not be played.")}
                                      : QStringList());
        QCOMPARE(f.state().CurrentFile, movedOn ? b : a);
        // The next chunk opens without the resume offer, as it always does.
        QCOMPARE(f.dialogs.jumps.size(), 0);
        // The tick stops only for an unplayable file with autoplay off, and then the status text
        // is emptied.
        QCOMPARE(f.tick.running(), !unplayable || autoplay);
        if (unplayable && !autoplay)
            QCOMPARE(f.model().statusText(), QString());
        // One more tick while running, then a stop, which is what writes the resume entry: 5 for a
        // file that played, none for an unplayable one.
        if (f.tick.running())
            f.tracker.SuperTimer1Timer();
        f.transport.stop();
        QCOMPARE(resumeEntry(f, a), unplayable ? absent : QStringLiteral("5"));
        // Unplayable files are reported through infos, never through error dialogs.
        QCOMPARE(f.dialogs.errors, QStringList());
    }

    // Known before the offer would come: an entry left from earlier is neither offered nor
    // overwritten with the counted seconds.
    void noResumeOfferForAFileThePlayerGaveUpOn()
    {
        // The stored 40 must come through untouched: no offer to resume at it and no overwrite on
        // stop.
        FeatureFixture f;
        const QString a = f.makeFile(QStringLiteral("a.asf"), 500000);
        IniFile(f.settingsPath()).writeInteger(ResumeKeys::Section, a, 40);
        f.dialogs.openAnswer = a;
        bool reported = false;
        f.clock.onPump = [&] {
            // The error is reported on the first pump of the opening wait, before the resume offer
            // would be made.
            if (!reported)
                f.player.reportError();
            reported = true;
        };
        f.opening.Open1Click();
        QCOMPARE(f.dialogs.jumps.size(), 0);
        // The info about the unplayable file appears on the tick after opening.
        f.tracker.SuperTimer1Timer();
        QCOMPARE(f.dialogs.infos, QStringList{a + QStringLiteral(" could not be played.")});
        f.transport.stop();
        QCOMPARE(resumeEntry(f, a), QStringLiteral("40"));
    }

    // Counts ticks through the Tick::ticked signal; the fake player fails when asked for the
    // length.
    void errorInTheTickIsShownOnceAndTickingGoesOn()
    {
        FeatureFixture f;
        int ticks = 0;
        connect(&f.tick, &Tick::ticked, this, [&] { ++ticks; });
        f.state().CurrentFile = f.makeFile(QStringLiteral("a.asf"));
        f.player.playingValue = true;
        f.player.lengthValue = 1800;
        f.player.timeValue = 7;
        f.player.failOnQuery = QStringLiteral("length");
        // A 5 ms interval lets QTRY_VERIFY see four or more ticks quickly while it spins the event
        // loop.
        f.tick.setInterval(5);
        f.tick.start();
        QTRY_VERIFY(ticks >= 4);
        // Four or more failing ticks still produce a single error dialog.
        QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("player asked")});
        QCOMPARE(f.model().statusText(), QString()); // each failed tick stopped at the length
        QVERIFY(f.tick.running());
        f.player.failOnQuery.clear();
        // After the failure is cleared, ticking carries on and the status text returns; the
        // default file shows as 1 kB, and no second error is added.
        QTRY_COMPARE(f.model().statusText(), QStringLiteral("00:00:07 of 00:30:00 | 1 kB"));
        QCOMPARE(f.dialogs.errors.size(), 1);
    }
};

QTEST_MAIN(TestTickRules)
#include "test_tick_rules.moc"
