/*
 * Exercises the viewer's delete and rename toolbar actions against ViewerFixture's fake player,
 * recorded dialogs and settable clock. Each test builds a Fixture and creates files in its folder.
 * It seeds resume positions through IniFile, then sets a playing, paused, stopped or streaming
 * state with playAt or direct state writes. It then clicks a toolbar button or calls a directly
 * built DeleteRename. The checks read back recorded player calls, confirm, info and save-dialog
 * logs, the tick, the status strip, recent-file menu items and settings; durations are measured on
 * the fixture's clock and so compare as exact milliseconds.
 */
#include "app/ViewerMenus.h"
#include "common/StripStatusBar.h"
#include "common/SuperTimer.h"
#include "files/DeleteRename.h"
#include "files/RecentFiles.h"
#include "files/RecentFilesMenu.h"
#include "playback/FileOpening.h"
#include "playback/Transport.h"
#include "settings/IniFile.h"
#include "support/ImmutableFolder.h"
#include "support/RecentItems.h"
#include "support/ViewerFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QToolButton>

namespace {

// Starts with no player calls recorded: the start-up volume is not what these tests look at.
class Fixture : public ViewerFixture
{
public:
    // Clearing here means a later check such as calls == {"stop"} sees only the calls the test
    // itself caused.
    Fixture() { player.calls.clear(); }
};

// Stores a position in seconds under the Resume section, keyed by the full path, in the same
// settings file the viewer is given.
void writeResume(ViewerFixture& f, const QString& path, int seconds)
{
    IniFile(f.settingsPath()).writeInteger(QStringLiteral("Resume"), path, seconds);
}

// Reads the Resume entry back; def, -1 unless given, comes back when no key exists, so tests can
// tell a missing entry from a stored 0.
int readResume(ViewerFixture& f, const QString& path, int def = -1)
{
    return IniFile(f.settingsPath()).readInteger(QStringLiteral("Resume"), path, def);
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields the marker text "<missing>" rather than empty bytes, so
    // a moved-away file fails a comparison with a readable value.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A file of its own content, so that a mix-up between two files shows.
QString makeNamedFile(ViewerFixture& f, const QString& name)
{
    // The bytes are the name itself, e.g. a.asf holds "a.asf", so contents() shows which original
    // ended up at which path; if the open fails the path is still returned with nothing written.
    const QString path = f.path(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(name.toUtf8());
    return path;
}

// Playing a finished file of 30 s, at the given position, with the tick running.
void playAt(ViewerFixture& f, const QString& path, int position)
{
    // The viewer state and the fake player are set to agree: with position 20 both PlayPosition
    // and the player's time read 20, and a length of 30 rather than 0 keeps the file from counting
    // as streaming.
    f.state().CurrentFile = path;
    f.state().PlayPosition = position;
    f.player.playingValue = true;
    f.player.lengthValue = 30;
    f.player.timeValue = position;
    f.tick().start();
    // A non-empty status text is put in so tests can see an action clear it to an empty string.
    f.context().setStatusText(QStringLiteral("00:02:00 of 00:03:00 | 2 kB"));
}

} // namespace

class TestDeleteRename : public QObject
{
    Q_OBJECT
private slots:
    void deleteOfAPlayingFile()
    {
        Fixture f;
        const QString a = f.makeFile(QStringLiteral("a.asf"));
        const QString b = f.makeFile(QStringLiteral("b.asf"));
        writeResume(f, a, 3);
        writeResume(f, b, 5);
        QFile settings(f.settingsPath());
        QVERIFY(settings.open(QIODevice::Append));
        settings.write(a.toUtf8() + "=40\n"); // a second line of a, only the last item goes
        settings.close();
        // Emitting aboutToShow rebuilds the recent items as an opening of the File menu does,
        // giving the baseline the list after the delete is compared against.
        emit f.viewer().menus().File1->aboutToShow();
        QCOMPARE(recentItems(f.viewer()), (QStringList{"-", b, a, "-", a}));
        playAt(f, a, 0);
        bool askedBeforeStop = false;
        bool presentAtStop = false;
        // This slot runs during the stop, so it captures whether the confirm was already asked and
        // whether the file still existed then; together the checks require confirm, then stop,
        // then removal.
        connect(&f.player, &Player::stopEvent, this, [&] {
            askedBeforeStop = f.dialogs.confirms.size() == 1;
            presentAtStop = QFile::exists(a);
        });

        f.viewer().toolbar().TrashBtn->click();

        QCOMPARE(f.dialogs.confirms, QStringList{"Delete " + a + "?"});
        QVERIFY(askedBeforeStop);
        QVERIFY(presentAtStop);
        QCOMPARE(f.player.calls, QStringList{QStringLiteral("stop")});
        QVERIFY(!QFile::exists(a));
        QCOMPARE(f.dialogs.infos, QStringList{a + QStringLiteral(" deleted")});
        QVERIFY(!f.tick().running());
        QCOMPARE(f.viewer().statusBarStrip()->text(), QString());
        QCOMPARE(recentItems(f.viewer()), (QStringList{"-", b, a, "-"}));
        // CurrentFile still names the deleted path afterwards; the delete does not clear it.
        QCOMPARE(f.state().CurrentFile, a);
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void deleteAnsweredNoDoesNothing()
    {
        Fixture f;
        const QString a = f.makeFile(QStringLiteral("a.asf"));
        playAt(f, a, 0);
        // Declining the confirm must leave the file, the player, the messages and the running tick
        // untouched.
        f.dialogs.confirmAnswer = false;
        f.viewer().toolbar().TrashBtn->click();
        QCOMPARE(f.dialogs.confirms.size(), 1);
        QVERIFY(QFile::exists(a));
        QVERIFY(f.player.calls.isEmpty());
        QVERIFY(f.dialogs.infos.isEmpty());
        QVERIFY(f.tick().running());
    }

    void deleteOrRenameWithoutAFileDoesNothing_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::newRow("delete") << false;
        QTest::newRow("rename") << true;
    }
    // Both buttons stop early when CurrentFile names a path that does not exist, even with the
    // player reporting it is playing: no confirm, save dialog, message or player call follows.
    void deleteOrRenameWithoutAFileDoesNothing()
    {
        QFETCH(bool, rename);
        Fixture f;
        f.state().CurrentFile = f.path(QStringLiteral("gone.asf"));
        f.player.playingValue = true;
        QToolButton* button =
            rename ? f.viewer().toolbar().RenameBtn : f.viewer().toolbar().TrashBtn;
        button->click();
        QVERIFY(f.dialogs.confirms.isEmpty());
        QVERIFY(f.dialogs.saveRequests.isEmpty());
        QVERIFY(f.dialogs.infos.isEmpty());
        QVERIFY(f.player.calls.isEmpty());
    }

    void deleteRetriesForFiveSeconds_data()
    {
        QTest::addColumn<int>("failures"); // -1: every attempt fails
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<int>("elapsedMs");
        // Ceiling division of the retry window by the poll interval gives the attempt count when
        // every removal fails; a 5000 ms window with a 250 ms poll would give (5000 + 249) / 250 =
        // 20.
        const int everyPoll =
            (DeleteRename::DeleteRetrySeconds * 1000 + FilePollMs - 1) / FilePollMs;
        QTest::newRow("first attempt") << 0 << true << 1 << 1;
        // The rows expect 1 ms beyond the poll waits when a removal succeeds, and exactly the
        // whole retry window when none does.
        QTest::newRow("after three failures") << 3 << true << 4 << 3 * FilePollMs + 1;
        QTest::newRow("never") << -1 << false << everyPoll
                               << DeleteRename::DeleteRetrySeconds * 1000;
    }
    void deleteRetriesForFiveSeconds()
    {
        QFETCH(int, failures);
        QFETCH(bool, deleted);
        QFETCH(int, attempts);
        QFETCH(int, elapsedMs);
        Fixture f;
        const QString a = f.makeFile(QStringLiteral("a.asf"));
        writeResume(f, a, 40);
        playAt(f, a, 0);
        int tried = 0;
        const auto remover = [&](const QString& path) {
            // Every call is counted; a call fails until tried exceeds failures, and with failures
            // of -1 the failures >= 0 check fails every call while still counting. Only a passing
            // check reaches QFile::remove.
            return ++tried > failures && failures >= 0 && QFile::remove(path);
        };
        ViewerFeatures& v = f.features();
        // Built from the fixture's features rather than taken from the viewer, so the counting
        // remover can be passed in.
        DeleteRename tools(v.context, v.tick, v.opening, v.transport, v.recentFiles, v.resumes,
                           remover);
        RecentFiles& recent = v.recentFiles;
        // The items this menu holds the list of, as an opening of the File menu makes them.
        recent.RebuildRecentFiles();
        const QDateTime start = f.clock.now();

        tools.TrashBtnClick();

        QCOMPARE(tried, attempts);
        QCOMPARE(start.msecsTo(f.clock.now()), qint64(elapsedMs));
        QCOMPARE(QFile::exists(a), !deleted);
        QCOMPARE(f.player.calls, QStringList{QStringLiteral("stop")});
        const QString message = deleted ? a + QStringLiteral(" deleted")
                                        : QStringLiteral("File was still in use, try again...");
        QCOMPARE(f.dialogs.infos, QStringList{message});
        // A failed delete leaves a in the recent list; a successful one takes it out.
        QCOMPARE(recentItems(f.viewer()), (deleted ? QStringList{"-"} : QStringList{"-", a}));
    }

    // The delete's stop brings the player back to normal speed, and fast forward goes with it:
    // Play afterwards must not step the speed down from normal to 1/8.
    void deleteDuringFastForwardLeavesNormalSpeed()
    {
        Fixture f;
        const QString a = f.makeFile(QStringLiteral("a.asf"));
        playAt(f, a, 20);
        f.player.playlist = QStringList{a};               // what the player has open
        f.viewer().features().tracker.SuperTimer1Timer(); // sets how far fast forward may go
        f.viewer().toolbar().Faster->click();
        // Faster has brought the rate to 8; after the delete's stop and a Play, the rate must be 1
        // and Faster unchecked.
        QCOMPARE(f.player.rate, 8.0);
        ViewerFeatures& v = f.features();
        DeleteRename tools(v.context, v.tick, v.opening, v.transport, v.recentFiles, v.resumes,
                           [](const QString&) { return false; });

        tools.TrashBtnClick();
        f.viewer().toolbar().PlayBtn->click();

        QCOMPARE(f.dialogs.infos,
                 QStringList{QStringLiteral("File was still in use, try again...")});
        QCOMPARE(f.player.rate, 1.0);
        QVERIFY(f.player.playing());
        QVERIFY(!f.viewer().toolbar().Faster->isChecked());
    }

    void deleteInAFolderThatRefusesIt()
    {
        Fixture f;
        const QString a = f.makeFile(QStringLiteral("a.asf"));
        playAt(f, a, 0);
        // ImmutableFolder tries to make the test folder immutable; made() reports whether that
        // worked, and without it the test skips rather than pass on a real removal.
        const ImmutableFolder locked(f.files.path());
        if (!locked.made())
            QSKIP("chattr +i is not available for the test folder here");
        const QDateTime start = f.clock.now();
        f.viewer().toolbar().TrashBtn->click();
        QCOMPARE(f.dialogs.infos,
                 QStringList{QStringLiteral("File was still in use, try again...")});
        // The real removal fails through the whole retry window, the same duration as the never
        // row of deleteRetriesForFiveSeconds.
        QCOMPARE(start.msecsTo(f.clock.now()), qint64(DeleteRename::DeleteRetrySeconds * 1000));
        QVERIFY(QFile::exists(a));
        QCOMPARE(f.player.calls, QStringList{QStringLiteral("stop")});
    }

    void renameOfAStreamingFileIsRefused()
    {
        Fixture f;
        const QString a = f.makeFile(QStringLiteral("a.asf"));
        playAt(f, a, 50);
        // A length of 0 is what marks the file as streaming here; the rename is refused before any
        // stop, so the tick and the status text both remain.
        f.player.lengthValue = 0;
        f.viewer().toolbar().RenameBtn->click();
        QCOMPARE(f.dialogs.infos,
                 QStringList{QStringLiteral("Files cannot be renamed while streaming.")});
        QVERIFY(f.player.calls.isEmpty()); // playback goes on
        QVERIFY(f.dialogs.saveRequests.isEmpty());
        QVERIFY(f.tick().running());
        QVERIFY(!f.viewer().statusBarStrip()->text().isEmpty());
    }

    // A rename never replaces a file: the dialog does not offer it, and the user is told why.
    void renameOntoAnExistingNameIsRefusedForWhatItIs()
    {
        Fixture f;
        const QString a = makeNamedFile(f, QStringLiteral("a.asf"));
        const QString b = makeNamedFile(f, QStringLiteral("b.asf"));
        writeResume(f, a, 120);
        playAt(f, a, 0);
        f.dialogs.saveAnswer = b;
        f.viewer().toolbar().RenameBtn->click();
        // The dialog is asked with mayReplace false, yet the fake still returns b, so the refusal
        // message has to come from the rename itself.
        QVERIFY(!f.dialogs.saveRequests.constFirst().mayReplace);
        QCOMPARE(f.dialogs.infos,
                 QStringList{b + QStringLiteral(" already exists.\r\rChoose another name.")});
        QCOMPARE(contents(a), QByteArray("a.asf"));
        QCOMPARE(contents(b), QByteArray("b.asf"));
        // No resume entry is copied to b, and a keeps its 120.
        QCOMPARE(readResume(f, b), -1);
        QCOMPARE(readResume(f, a), 120);
        QCOMPARE(f.player.calls, QStringList{QStringLiteral("stop")}); // stays stopped
        QVERIFY(!f.tick().running());
        QCOMPARE(f.viewer().statusBarStrip()->text(), QString());
        QCOMPARE(f.state().CurrentFile, a);
    }

    void renameCancelledLeavesPlaybackStopped()
    {
        Fixture f;
        const QString a = f.makeFile(QStringLiteral("a.asf"));
        playAt(f, a, 0);
        f.viewer().toolbar().PauseBtn->setChecked(true);
        // No saveAnswer is set, and the test treats the dialog as cancelled: the stop and cleared
        // status must already have happened, and nothing restarts afterwards.
        f.viewer().toolbar().RenameBtn->click();
        QCOMPARE(f.dialogs.saveRequests.size(), 1);
        const SaveDialogRequest& asked = f.dialogs.saveRequests.constFirst();
        // The request names the file's folder with a trailing slash, a title with the file name,
        // the *.asf suffix, filter 1 and an empty proposed name.
        QCOMPARE(asked.folder, f.files.path() + u'/');
        QCOMPARE(asked.title, QStringLiteral("Rename a.asf"));
        QCOMPARE(asked.defaultSuffix, QStringLiteral("*.asf"));
        QCOMPARE(asked.filterIndex, 1);
        QCOMPARE(asked.fileName, QString());
        QCOMPARE(f.player.calls, QStringList{QStringLiteral("stop")});
        QVERIFY(!f.tick().running());
        QVERIFY(!f.viewer().toolbar().PauseBtn->isChecked()); // the Stop command ran
        QCOMPARE(f.viewer().statusBarStrip()->text(), QString());
        QVERIFY(QFile::exists(a));
    }

    void renameWhileStoppedCopiesTheResumeEntry_data()
    {
        QTest::addColumn<int>("stored"); // -1: no entry
        QTest::addColumn<int>("copied");
        QTest::newRow("no entry gives 0") << -1 << 0;
        QTest::newRow("entry copied") << 754 << 754;
    }
    void renameWhileStoppedCopiesTheResumeEntry()
    {
        QFETCH(int, stored);
        QFETCH(int, copied);
        Fixture f;
        const QString a = makeNamedFile(f, QStringLiteral("a.asf"));
        const QString renamed = f.path(QStringLiteral("new name & more.asf"));
        // With stored -1 no entry is written, and the rename still writes 0 under the new key.
        if (stored >= 0)
            writeResume(f, a, stored);
        f.state().CurrentFile = a;
        // No playAt here: the player is not playing, so the rename takes the stopped path with no
        // player call.
        f.context().setStatusText(QStringLiteral("stopped"));
        f.dialogs.saveAnswer = renamed;
        f.viewer().toolbar().RenameBtn->click();
        QCOMPARE(contents(renamed), QByteArray("a.asf"));
        QVERIFY(!QFile::exists(a));
        QCOMPARE(readResume(f, renamed), copied);
        QCOMPARE(readResume(f, a), stored); // the old key stays until the menu prunes it
        QVERIFY(f.player.calls.isEmpty());  // no reopen
        QCOMPARE(f.state().CurrentFile, renamed);
        QCOMPARE(f.viewer().statusBarStrip()->text(), QString());
        QVERIFY(f.dialogs.infos.isEmpty());
    }

    // Whatever state the file is in, the viewer follows it to its new name, and what is saved
    // of it afterwards goes there.
    void renameFollowsTheFileInEveryState_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<int>("position"); // what the tick last counted; 0 once stopped
        QTest::addColumn<bool>("ticking");
        QTest::newRow("paused") << true << 12 << true;
        QTest::newRow("stopped") << false << 0 << false;
        QTest::newRow("ended") << false << 30 << true;
    }
    void renameFollowsTheFileInEveryState()
    {
        QFETCH(bool, paused);
        QFETCH(int, position);
        QFETCH(bool, ticking);
        Fixture f;
        const QString a = makeNamedFile(f, QStringLiteral("a.asf"));
        const QString renamed = f.path(QStringLiteral("b.asf"));
        writeResume(f, a, 7);
        // playAt starts from a playing state; the next lines turn it into the row's state by
        // marking the player not playing and setting pause and tick from the row.
        playAt(f, a, position);
        f.player.playingValue = false;
        f.viewer().toolbar().PauseBtn->setChecked(paused);
        ticking ? f.tick().start() : f.tick().stop();
        // The caption is set by hand so the windowTitle check shows the rename swapped the file
        // name inside it.
        f.context().setCaption(QStringLiteral("RUDO - a.asf"));
        f.dialogs.saveAnswer = renamed;

        f.viewer().toolbar().RenameBtn->click();

        QCOMPARE(contents(renamed), QByteArray("a.asf"));
        QCOMPARE(f.state().CurrentFile, renamed);
        QCOMPARE(f.viewer().windowTitle(), QStringLiteral("RUDO - b.asf"));
        // UpdateFileHints rebuilds the tool tips from CurrentFile, so both must name the new path.
        f.viewer().UpdateFileHints();
        QCOMPARE(f.viewer().toolbar().TrashBtn->toolTip(), QStringLiteral("Delete ") + renamed);
        QCOMPARE(f.viewer().toolbar().RenameBtn->toolTip(), QStringLiteral("Rename ") + renamed);
        QCOMPARE(f.player.calls, QStringList{}); // the player keeps the file it has open
        QCOMPARE(f.viewer().toolbar().PauseBtn->isChecked(), paused);
        QCOMPARE(readResume(f, renamed), 7);

        f.viewer().toolbar().StopBtn->click();
        // Stop saves the counted position under the new key: 12 for paused, 30 for ended; with 0
        // in the stopped row the copied 7 stays.
        QCOMPARE(readResume(f, renamed), position > 0 ? position : 7);
        QCOMPARE(readResume(f, a), 7); // the old key is left for the menu to prune
    }

    // The settings file cannot hold some names as keys; the rename has still worked.
    void renameToANameTheSettingsCannotHold()
    {
        Fixture f;
        const QString a = makeNamedFile(f, QStringLiteral("a.asf"));
        // A name holding '=' is the case used here that the settings file cannot take as a key.
        const QString renamed = f.path(QStringLiteral("x=y.asf"));
        writeResume(f, a, 7);
        f.state().CurrentFile = a;
        f.dialogs.saveAnswer = renamed;
        // The tick runs while the message is open: it must already see the new name.
        QString currentDuringMessage;
        f.dialogs.onMessage = [&] { currentDuringMessage = f.state().CurrentFile; };
        f.viewer().toolbar().RenameBtn->click();
        QCOMPARE(currentDuringMessage, renamed);
        QCOMPARE(contents(renamed), QByteArray("a.asf"));
        QCOMPARE(f.dialogs.errors, QStringList{});
        // The user gets one info message naming the new path and saying its position is lost, and
        // no error, since the file itself was renamed.
        QCOMPARE(f.dialogs.infos,
                 QStringList{QStringLiteral("Renamed to ") + renamed +
                             QStringLiteral(".\r\rIts position cannot be kept under that name.")});
        QCOMPARE(f.state().CurrentFile, renamed);
    }

    void renameWhilePlayingReopensAndReturns_data()
    {
        // With -1 the fake never reports a length, so after 15 s no seek is made; otherwise the
        // one shuttle(117) call is expected.
        QTest::addColumn<int>("lengthAfterMs"); // -1: the player never reports one
        QTest::addColumn<QString>("seek");
        QTest::addColumn<int>("waitedMs");
        QTest::newRow("length at once") << 0 << "shuttle(117)" << 0;
        QTest::newRow("length after 2 s") << 2000 << "shuttle(117)" << 2000;
        QTest::newRow("no length in 15 s") << -1 << QString() << 15000;
    }
    void renameWhilePlayingReopensAndReturns()
    {
        QFETCH(int, lengthAfterMs);
        QFETCH(QString, seek);
        QFETCH(int, waitedMs);
        Fixture f;
        const QString a = makeNamedFile(f, QStringLiteral("a.asf"));
        const QString renamed = f.path(QStringLiteral("b.asf"));
        writeResume(f, a, 120);
        playAt(f, a, 120);
        f.dialogs.saveAnswer = renamed;
        // The reopened file reports its length once it is known, and plays from 0:03.
        QDateTime openedAt;
        // The stop drops the length to 0 so the reopened file starts with no known length until
        // onPump below sets it.
        connect(&f.player, &Player::stopEvent, this, [&] { f.player.lengthValue = 0; });
        // Runs on each clock pump: it notes when the playlist first holds only the renamed file,
        // and once lengthAfterMs has passed since then, reports a length of 30.
        f.clock.onPump = [&] {
            if (!openedAt.isValid() && f.player.playlist == QStringList{renamed})
                openedAt = f.clock.now();
            if (openedAt.isValid() && lengthAfterMs >= 0 &&
                openedAt.msecsTo(f.clock.now()) >= lengthAfterMs)
                f.player.lengthValue = 30;
        };
        // Every play call sets the player's time to 3 s.
        f.player.onCall = [&](const QString& call) {
            if (call == QLatin1String("play"))
                f.player.timeValue = 3;
        };
        bool skippingDuringOpen = false;
        // SkipResumePrompt must be set while the reopen's stop runs and cleared afterwards, with
        // no jump dialog shown.
        connect(&f.player, &Player::stopEvent, this,
                [&] { skippingDuringOpen |= f.state().SkipResumePrompt; });
        const QDateTime start = f.clock.now();

        f.viewer().toolbar().RenameBtn->click();

        QCOMPARE(readResume(f, renamed), 120);
        QCOMPARE(f.state().CurrentFile, renamed);
        QVERIFY(f.player.calls.contains("addTarget(" + renamed + ")"));
        QVERIFY(skippingDuringOpen);
        QVERIFY(!f.state().SkipResumePrompt);
        QVERIFY(f.dialogs.jumps.isEmpty()); // no resume dialog
        const QStringList seeks = f.player.calls.filter(QStringLiteral("shuttle"));
        QCOMPARE(seeks, seek.isEmpty() ? QStringList{} : QStringList{seek});
        // The open's own one-second wait comes before the wait for the length.
        const qint64 waited = start.msecsTo(f.clock.now()) - 1000;
        // One poll interval of slack is allowed past the expected wait; e.g. for the 2 s row any
        // waited value from 2000 to 2000 + FilePollMs passes.
        QVERIFY2(waited >= waitedMs && waited <= waitedMs + FilePollMs,
                 qPrintable(QString::number(waited)));
        QCOMPARE(f.viewer().statusBarStrip()->text(), QString());
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, each _data slot
// supplying rows to the slot named without that suffix.
QTEST_MAIN(TestDeleteRename)
#include "test_delete_rename.moc"
