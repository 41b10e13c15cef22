// The jump command, the resume offer of an open and the stop's save of the place, told by the
// dialogs they ask, the player's calls, the model and the settings file.
#include "common/TimeText.h"
#include "playback/JumpResume.h"
#include "settings/IniFile.h"
#include "support/FeatureFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <limits>

namespace {

// Builds a new IniFile over the fixture's settings path on each call, so every read and write in
// these tests goes through the file whose path the features are given.
IniFile settingsOf(FeatureFixture& f)
{
    return IniFile(f.settingsPath());
}

// Returns the whole file as bytes, or an empty array when it cannot be opened. The stop test
// compares two of these to show that a stop with nothing to save leaves the settings file as it
// was.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the seconds stored under the "Resume" section for a path, or -1 when there is no entry.
// The rows below use -1 to mean "nothing saved".
int resumeEntry(FeatureFixture& f, const QString& path)
{
    return settingsOf(f).readInteger(QStringLiteral("Resume"), path, -1);
}

// An hour-long file remembered at 12:34, the answer of the open dialog; the player's time
// once the open has started it is the given one (the stop before it reads 0). Returns its path.
QString openableAt1234(FeatureFixture& f, int time)
{
    const QString file = f.makeFile(QStringLiteral("rec.asf"));
    // 754 s is 12:34, the place the resume question is expected to show and seek to.
    settingsOf(f).writeInteger(QStringLiteral("Resume"), file, 754);
    // A length above zero makes this a finished file, so an accepted answer is a plain relative
    // shuttle; in these tests a length of 0 is the recording still being written.
    f.player.lengthValue = 3600;
    // The lambda keeps running after this helper returns, so time is captured by value. The
    // fixture is captured by reference, which is fine because the fixture lives for the whole
    // test.
    f.player.onCall = [&f, time](const QString& call) {
        if (call == QLatin1String("play"))
            f.player.timeValue = time;
    };
    // The open dialog answers with this file, so a later Open1Click opens it with no further
    // input.
    f.dialogs.openAnswer = file;
    return file;
}

} // namespace

class TestJumpRules : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a count of seconds with its minutes:seconds text; the minutes never roll over
    // into hours.
    void timeText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "00:00";
        QTest::newRow("12:34") << 754 << "12:34";
        QTest::newRow("under a minute") << 59 << "00:59";
        // 6000 s is exactly 100 minutes, so the minute part grows to three digits: "100:00".
        QTest::newRow("a hundred minutes") << 6000 << "100:00";
        // Each part keeps its own sign. -5 is 0 minutes and -5 seconds, giving "00:-05"; -65 is -1
        // minutes and -5 seconds, giving "-01:-05".
        QTest::newRow("negative seconds") << -5 << "00:-05";
        QTest::newRow("negative minutes") << -65 << "-01:-05";
        // INT_MIN, -2147483648, divided by 60 truncates toward zero to -35791394 minutes. That
        // leaves -2147483648 + 2147483640 = -8 seconds.
        QTest::newRow("lowest") << std::numeric_limits<int>::min() << "-35791394:-08";
    }
    void timeText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        // The leading :: reaches the free function, which the slot of the same name would
        // otherwise hide.
        QCOMPARE(::timeText(seconds), text);
    }

    // Turns what is typed into the jump dialog into target seconds. Text with a colon reads as
    // minutes and seconds; text without one reads as plain seconds.
    void parseTimeText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("target");
        QTest::newRow("seconds alone") << "90" << 90;
        QTest::newRow("blanks around") << " 2:05 " << 125;
        // The blank inside the minute part makes that part count as 0, so only the 5 seconds
        // remain.
        QTest::newRow("blank before the colon") << "2 :05" << 5;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("no minutes") << ":30" << 30;
        // Only the first colon splits: minutes are 1 and the seconds part "2:3" reads as 0, so the
        // result is 60.
        QTest::newRow("second colon") << "1:2:3" << 60;
        // A 0x prefix is read as hexadecimal, so the result is 16.
        QTest::newRow("hexadecimal") << "0x10" << 16;
        // -1 minutes plus 30 seconds is -60 + 30 = -30.
        QTest::newRow("negative") << "-1:30" << -30;
        QTest::newRow("tab and line break trimmed") << "\t1:00\n" << 60;
        // 35791395 * 60 = 2147483700, which is 53 past INT_MAX. Wrapping modulo 2^32 gives the
        // expected -2147483596.
        QTest::newRow("wraps, never overflows") << "35791395:0" << -2147483596;
    }
    void parseTimeText()
    {
        QFETCH(QString, typed);
        QFETCH(int, target);
        QCOMPARE(::parseTimeText(typed), target);
    }

    // The player is at 40 s in every row, so each expected shuttle is the clamped target minus 40.
    // For example, "90" gives 90 - 40 = 50.
    void typedTimeSeeksRelativeToTheCurrentTime_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("seek");
        QTest::newRow("90 is 1:30") << "90" << 3600 << "shuttle(50)";
        QTest::newRow("2:05 with blanks") << " 2:05 " << 3600 << "shuttle(85)";
        QTest::newRow("2 :05 is 0:05") << "2 :05" << 3600 << "shuttle(-35)";
        QTest::newRow("abc is 0:00") << "abc" << 3600 << "shuttle(-40)";
        // 5:00 in a 100 s file lands at 98, two seconds short of the length: 98 - 40 = 58.
        QTest::newRow("past the end") << "5:00" << 100 << "shuttle(58)";
        QTest::newRow("before the start") << "-30" << 100 << "shuttle(-40)";
        // In a 1 s file the clamp leaves a target of 0, so the seek goes back the full 40 s.
        QTest::newRow("one second long") << "5:00" << 1 << "shuttle(-40)";
    }
    void typedTimeSeeksRelativeToTheCurrentTime()
    {
        QFETCH(QString, typed);
        QFETCH(int, length);
        QFETCH(QString, seek);
        FeatureFixture f;
        f.player.lengthValue = length;
        f.player.timeValue = 40;
        f.state().PlayPosition = 40;
        // With NoLimit, the dialog's lowering of the position to the limit does not apply, so the
        // dialog starts from 40.
        f.state().PlayLimit = PlaybackState::NoLimit;
        // A leftover target that a jump in a finished file must clear, as checked below.
        f.state().FastForwardTarget = 70;
        f.dialogs.jumpTyped = typed;
        f.jumpResume.JumpBtnClick();
        // Exactly one relative seek and nothing else: a finished file takes no fast forward steps
        // for a jump.
        QCOMPARE(f.player.calls, QStringList{seek});
        QCOMPARE(f.state().FastForwardTarget, 0);
        QVERIFY(!f.model().fastForward());
    }

    // With length 0 the jump sets a fast forward target instead of seeking. In each row the target
    // is the typed seconds minus 8: 300 gives 292, 8 gives 0 and 3 gives -5.
    void growingFileFastForwardsToTheTarget_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("fastForwardTarget");
        QTest::newRow("5:00") << "5:00" << 292;
        QTest::newRow("0:08 has no target") << "0:08" << 0;
        QTest::newRow("0:03 is below") << "3" << -5;
    }
    void growingFileFastForwardsToTheTarget()
    {
        QFETCH(QString, typed);
        QFETCH(int, fastForwardTarget);
        FeatureFixture f;
        f.player.lengthValue = 0;
        // The 90 s limit is below 5:00, yet the first row's target of 292 is not lowered to it.
        f.state().PlayLimit = 90;
        f.dialogs.jumpTyped = typed;
        f.jumpResume.JumpBtnClick();
        QCOMPARE(f.state().FastForwardTarget, fastForwardTarget);
        QVERIFY(f.model().fastForward());
        // Three steps up, the same count that one Fast Forward press makes.
        QCOMPARE(f.player.calls, QStringList(3, QStringLiteral("playFaster")));
    }

    // Cancel makes no player call and clears any pending target, but leaves a running fast forward
    // on.
    void cancelSeeksNothingAndDropsTheTarget()
    {
        FeatureFixture f;
        f.player.lengthValue = 0;
        f.model().setFastForward(true); // a Skip's fast forward
        // A target from before the dialog, which Cancel is expected to drop to 0.
        f.state().FastForwardTarget = 70;
        f.dialogs.jumpAccepted = false;
        // This text would fast forward if accepted, so the empty call list shows that the answer
        // was not used.
        f.dialogs.jumpTyped = QStringLiteral("5:00");
        f.jumpResume.JumpBtnClick();
        QVERIFY(f.player.calls.isEmpty());
        QCOMPARE(f.state().FastForwardTarget, 0);
        QVERIFY(f.model().fastForward());
    }

    // The player seeks back to a place it has played in a recording still being written;
    // ahead of it the counted fast forward goes on as before.
    void growingFileJumpsBackBySeeking_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("calls");
        // The player is at 1:05 of a recording whose limit is 90 s.
        QTest::newRow("back to 0:30") << "0:30" << QStringList{"shuttle(-35)"};
        // 0:00 seeks back the full 65 s of the player's time.
        QTest::newRow("back to the start") << "0:00" << QStringList{"shuttle(-65)"};
        // A target equal to the current time counts as ahead, so it takes the counted fast
        // forward.
        QTest::newRow("where it is: fast forward")
            << "1:05" << QStringList(3, QStringLiteral("playFaster"));
        // A negative target is not sought either; it also fast forwards.
        QTest::newRow("negative: fast forward")
            << "-5" << QStringList(3, QStringLiteral("playFaster"));
    }
    void growingFileJumpsBackBySeeking()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, calls);
        FeatureFixture f;
        f.player.lengthValue = 0;
        f.player.timeValue = 65;
        f.state().PlayLimit = 90;
        f.dialogs.jumpTyped = typed;
        f.jumpResume.JumpBtnClick();
        QCOMPARE(f.player.calls, calls);
        // Fast forward is on exactly when the first call is a playFaster, and stays off after a
        // backward shuttle.
        QCOMPARE(f.model().fastForward(), calls.first() == "playFaster");
    }

    // A jump in a recording still being written presses Fast Forward again: three more steps
    // up, which the player's 8x limit absorbs, so the three steps down at the end of the fast
    // forward bring back normal speed.
    void aJumpDuringFastForwardEndsAtNormalSpeed()
    {
        FeatureFixture f;
        f.player.lengthValue = 0;
        f.state().PlayLimit = 90;
        // The first press already makes three playFaster calls and sets the fast forward flag.
        f.transport.toggleFastForward();
        f.dialogs.jumpTyped = QStringLiteral("5:00");
        f.jumpResume.JumpBtnClick();
        // Six steps up in all, yet the player's rate is held at 8.
        QCOMPARE(f.player.calls, QStringList(6, QStringLiteral("playFaster")));
        QCOMPARE(f.player.rate, 8.0);
        // Ticks until fast forward ends. The cap of 50 turns an end that never comes into a failed
        // check below instead of an endless loop.
        for (int tick = 0; f.model().fastForward() && tick < 50; ++tick)
            f.tracker.SuperTimer1Timer();
        QVERIFY(!f.model().fastForward());
        // Three steps down from the capped 8x reach 1x. That only works because the last three
        // steps up were absorbed by the limit.
        QCOMPARE(f.player.rate, 1.0);
    }

    // The jump dialog's caption and starting text come from PlayPosition, first lowered to
    // PlayLimit. The lowered value is also written back to the state.
    void captionAndTextFollowThePosition_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("positionAfter");
        // Only position 0 gives the plain "Jump to ..." caption; 999999 is a limit no row reaches.
        QTest::newRow("at the start") << 0 << 999999 << "Jump to ..."
                                      << "00:00" << 0;
        QTest::newRow("playing") << 754 << 999999 << "Resume play from ..."
                                 << "12:34" << 754;
        // 100 s is above the 61 s limit, so both the text and the stored position become 61, shown
        // as "01:01".
        QTest::newRow("lowered to the limit") << 100 << 61 << "Resume play from ..."
                                              << "01:01" << 61;
        // A negative limit still lowers the position: 3 becomes -5, shown as "00:-05".
        QTest::newRow("young growing file") << 3 << -5 << "Resume play from ..."
                                            << "00:-05" << -5;
    }
    void captionAndTextFollowThePosition()
    {
        QFETCH(int, position);
        QFETCH(int, limit);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(int, positionAfter);
        FeatureFixture f;
        f.state().PlayPosition = position;
        f.state().PlayLimit = limit;
        // Cancelled, so only the dialog's contents and the position change are measured, with no
        // seek after.
        f.dialogs.jumpAccepted = false;
        f.jumpResume.JumpBtnClick();
        QCOMPARE(f.dialogs.jumps.size(), 1);
        QCOMPARE(f.dialogs.jumps[0].caption, caption);
        QCOMPARE(f.dialogs.jumps[0].text, text);
        QCOMPARE(f.state().PlayPosition, positionAfter);
    }

    void openingOffersTheStoredPosition_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("seeks");
        // OK seeks by 754 - 1 = 753, because the open's play call has put the player at 1 s.
        QTest::newRow("OK continues there") << true << QStringList{"shuttle(753)"};
        // Cancel makes no shuttle call, so playback stays at the start.
        QTest::newRow("Cancel stays at the start") << false << QStringList();
    }
    void openingOffersTheStoredPosition()
    {
        QFETCH(bool, accepted);
        QFETCH(QStringList, seeks);
        FeatureFixture f;
        // A player time of 1 rather than 0 shows that the seek is relative to the current time.
        openableAt1234(f, 1);
        f.dialogs.jumpAccepted = accepted;
        f.opening.Open1Click();
        QCOMPARE(f.dialogs.jumps.size(), 1);
        QCOMPARE(f.dialogs.jumps[0].caption, QStringLiteral("Resume play from ..."));
        QCOMPARE(f.dialogs.jumps[0].text, QStringLiteral("12:34"));
        // Only the shuttle calls are compared; the open also makes other player calls, such as
        // play.
        QCOMPARE(f.player.calls.filter(QStringLiteral("shuttle")), seeks);
    }

    // While the question is open the tick counts from the start; a stop before the answer
    // keeps the remembered place. Once answered, the counted position is what is kept.
    void anUnansweredResumeKeepsTheRememberedPlace_data()
    {
        QTest::addColumn<bool>("stopDuringTheQuestion");
        QTest::addColumn<int>("kept");
        QTest::newRow("stopped during the question") << true << 754;
        QTest::newRow("stopped after Cancel") << false << 2;
    }
    void anUnansweredResumeKeepsTheRememberedPlace()
    {
        QFETCH(bool, stopDuringTheQuestion);
        QFETCH(int, kept);
        FeatureFixture f;
        const QString file = openableAt1234(f, 2);
        // Playing, so a tick inside the dialog takes PlayPosition from the player's time.
        f.player.playingValue = true;
        f.dialogs.jumpAccepted = false;
        // Runs while the resume question is on screen. One tick counts the position up to the
        // player's 2 s, and in the first row the stop comes here, before any answer.
        f.dialogs.onJump = [&] {
            f.tracker.SuperTimer1Timer();
            QCOMPARE(f.state().PlayPosition, 2);
            if (stopDuringTheQuestion)
                f.player.stop();
        };
        f.opening.Open1Click();
        // The Cancel row stops only once the dialog has closed, when the counted 2 s is what the
        // stop saves.
        if (!stopDuringTheQuestion)
            f.player.stop();
        QCOMPARE(f.dialogs.jumps.size(), 1);
        // 754 is left untouched by a stop during the question; a stop after Cancel stores 2.
        QCOMPARE(resumeEntry(f, file), kept);
    }

    // The dialog's answer is for the file it asked about: once another file was opened while
    // it was open (the tick's autoplay moving on to the next chunk, or the user), OK seeks
    // nothing.
    void anAnswerIsDroppedOnceAnotherFileWasOpened_data()
    {
        QTest::addColumn<bool>("resumeQuestion");
        QTest::addColumn<bool>("byAutoplay");
        QTest::newRow("resume question, autoplay moves on") << true << true;
        QTest::newRow("resume question, the user opens another") << true << false;
        QTest::newRow("jump dialog, autoplay moves on") << false << true;
        QTest::newRow("jump dialog, the user opens another") << false << false;
    }
    void anAnswerIsDroppedOnceAnotherFileWasOpened()
    {
        QFETCH(bool, resumeQuestion);
        QFETCH(bool, byAutoplay);
        FeatureFixture f;
        const QString a = openableAt1234(f, 2);
        const QString b = f.makeFile(QStringLiteral("rec2.asf"));
        f.player.playingValue = true;
        f.model().setAutoplayChunks(true);
        // 20:00 lies inside the hour, so an accepted answer would show up as a shuttle or as a
        // fast forward target.
        f.dialogs.jumpTyped = QStringLiteral("20:00");
        // Set on the first run of the hook so that any later run returns at once. The single
        // dialog counted below shows that opening b asked nothing.
        bool movedOn = false;
        f.dialogs.onJump = [&] {
            if (movedOn)
                return;
            movedOn = true;
            if (byAutoplay) {
                // rec.asf ends after a few seconds: the tick opens the next chunk.
                f.player.timeValue = 25;
                // The first tick, still playing, counts the position to 25.
                f.tracker.SuperTimer1Timer();
                // Playback has ended, so the next tick, with chunk autoplay on, opens rec2.asf.
                f.player.playingValue = false;
                f.tracker.SuperTimer1Timer();
            } else {
                f.dialogs.openAnswer = b;
                f.opening.Open1Click();
            }
            // By either route, b is the current file before the dialog returns its answer.
            QCOMPARE(f.state().CurrentFile, b);
        };
        if (resumeQuestion) {
            f.opening.Open1Click();
        } else {
            // The jump path has no open before it, so a is made current by hand and the dialog's
            // answer belongs to a.
            f.state().CurrentFile = a;
            f.jumpResume.JumpBtnClick();
        }
        QVERIFY(movedOn);
        QCOMPARE(f.dialogs.jumps.size(), 1);
        // The answer was OK with 20:00, yet nothing was sought and no target was set, because the
        // file changed while the dialog was up.
        QCOMPARE(f.player.calls.filter(QStringLiteral("shuttle")), QStringList{});
        QCOMPARE(f.state().FastForwardTarget, 0);
        QCOMPARE(f.state().CurrentFile, b);
    }

    // A file with no Resume entry opens with no question and no seek.
    void openingWithoutEntryShowsNoDialog()
    {
        FeatureFixture f;
        f.dialogs.openAnswer = f.makeFile(QStringLiteral("rec.asf"));
        f.opening.Open1Click();
        QVERIFY(f.dialogs.jumps.isEmpty());
        QVERIFY(f.player.calls.filter(QStringLiteral("shuttle")).isEmpty());
    }

    void skippedPromptReadsNoEntry()
    {
        FeatureFixture f;
        const QString file = f.makeFile(QStringLiteral("rec.asf"));
        settingsOf(f).writeInteger(QStringLiteral("Resume"), file, 754);
        // This flag skips the question even though the file has an entry.
        f.state().SkipResumePrompt = true;
        f.dialogs.openAnswer = file;
        f.opening.Open1Click();
        QVERIFY(f.dialogs.jumps.isEmpty());
    }

    // Opening b first saves a's counted position under a's own path; b's stored entry is then what
    // the question offers.
    void openingBSavesAUnderItsOwnPath()
    {
        FeatureFixture f;
        const QString a = f.makeFile(QStringLiteral("a.asf"));
        const QString b = f.makeFile(QStringLiteral("b.asf"));
        settingsOf(f).writeInteger(QStringLiteral("Resume"), b, 300);
        f.state().CurrentFile = a;
        f.state().PlayPosition = 120; // A plays at 2:00
        f.dialogs.jumpAccepted = false;
        f.dialogs.openAnswer = b;
        f.opening.Open1Click();
        // 120 s is written for a. The 300 s entry for b is kept and shown as "05:00" in the one
        // dialog.
        QCOMPARE(resumeEntry(f, a), 120);
        QCOMPARE(resumeEntry(f, b), 300);
        QCOMPARE(f.dialogs.jumps.size(), 1);
        QCOMPARE(f.dialogs.jumps[0].text, QStringLiteral("05:00"));
    }

    // Only a position above 0 is written; at 0:00 no entry is made.
    void stopSavesAPositivePosition_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("entry"); // -1: none
        QTest::newRow("at 0:00 nothing") << 0 << -1;
        QTest::newRow("at 0:01 one second") << 1 << 1;
        QTest::newRow("at 12:34") << 754 << 754;
    }
    void stopSavesAPositivePosition()
    {
        QFETCH(int, position);
        QFETCH(int, entry);
        FeatureFixture f;
        const QString file = f.makeFile(QStringLiteral("rec.asf"));
        f.state().CurrentFile = file;
        f.state().PlayPosition = position;
        // Running tick, status text and strip are the state that a successful save clears.
        f.tick.start();
        f.context.setStatusText(QStringLiteral("00:00:01 of 00:30:00 | 10 kB"));
        f.model().setStrip({40, 540});
        // Another file's entry, so that an untouched settings file has something to keep.
        settingsOf(f).writeInteger(QStringLiteral("Resume"), f.makeFile("other.asf"), 5);
        // The bytes before the stop; the check after it shows that the other file's entry made the
        // file exist.
        const QByteArray before = contents(f.settingsPath());
        QVERIFY(!before.isEmpty());
        f.player.stop();
        QCOMPARE(resumeEntry(f, file), entry);
        // An expected entry of -1 means the row saves nothing.
        const bool saved = entry >= 0;
        // PlayPosition returns to 0 and the strip is cleared in every row, saved or not.
        QCOMPARE(f.state().PlayPosition, 0);
        // On a save the tick stops and the status text is emptied; with nothing to save, both stay
        // as they were.
        QCOMPARE(f.tick.running(), !saved);
        QCOMPARE(f.model().statusText().isEmpty(), saved);
        QCOMPARE(f.model().strip().part, 0);
        // With nothing to save, the settings file is not rewritten: its bytes match those from
        // before the stop.
        if (!saved)
            QCOMPARE(contents(f.settingsPath()), before);
    }

    // When the save cannot write, the stop changes none of the state a save would clear, and no
    // error dialog is shown.
    void failedSaveLeavesEverythingAsItWas()
    {
        FeatureFixture f;
        const QString path = f.settingsPath();
        QVERIFY(!QFile::exists(path)); // the features write it at the first save
        QVERIFY(QDir().mkdir(path));   // cannot be replaced by a file
        f.state().CurrentFile = f.makeFile(QStringLiteral("rec.asf"));
        f.state().PlayPosition = 30;
        f.tick.start();
        f.context.setStatusText(QStringLiteral("status"));
        f.model().setStrip({40, 540});
        f.player.stop();
        QVERIFY(f.dialogs.errors.isEmpty());
        // Position, tick, status text and strip all keep their values from before the stop, the
        // reverse of the successful save above.
        QCOMPARE(f.state().PlayPosition, 30);
        QVERIFY(f.tick.running());
        QCOMPARE(f.model().statusText(), QStringLiteral("status"));
        QCOMPARE(f.model().strip(), (Fraction{40, 540}));
    }
};

QTEST_MAIN(TestJumpRules)
#include "test_jump_rules.moc"
