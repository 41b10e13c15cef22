/*
 * Exercises opening a file through the viewer's Open menu action and its Open toolbar button. It
 * uses a ViewerFixture whose fake dialogs supply the chosen path and record every message, and
 * whose fake player records each call by name. Each test seeds a fresh fixture's playback state
 * and triggers a handler. It then checks the window title, status strip, tick timer, saved resume
 * positions and the exact sequence of player calls. The fixture's clock moves on during the open,
 * so the wait inside opening is measured rather than slept.
 */
#include "common/StripStatusBar.h"
#include "common/SuperTimer.h"
#include "playback/FileOpening.h"
#include "settings/IniFile.h"
#include "support/ViewerFixture.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

// Opening goes through the toolbar and menu handlers of the window.
class TestOpenFile : public QObject
{
    Q_OBJECT
private slots:
    // A missing file still becomes CurrentFile, with no play limit, and the player only gets a
    // stop; the status text seeded first must be cleared and the title reset to the bare program
    // name.
    void missingPathIsReportedAndBecomesCurrent()
    {
        ViewerFixture f;
        f.context().setStatusText(QStringLiteral("00:00:05 of 00:00:30 | 10 kB"));
        const QString missing = f.path(QStringLiteral("gone.asf"));
        f.dialogs.openAnswer = missing;
        f.viewer().menus().Open1->trigger();
        QCOMPARE(f.dialogs.infos, QStringList{missing + QStringLiteral(" not found")});
        QCOMPARE(f.viewer().windowTitle(), QStringLiteral("RUDO"));
        QCOMPARE(f.viewer().statusBarStrip()->text(), QString());
        QVERIFY(!f.tick().running());
        QCOMPARE(f.state().CurrentFile, missing);
        QCOMPARE(f.state().PlayLimit, PlaybackState::NoLimit);
        QCOMPARE(f.player.calls, QStringList{QStringLiteral("stop")});
        // The hints are refreshed by hand here, so the Trash tooltip is checked as computed from
        // the missing path that is now current.
        f.viewer().UpdateFileHints();
        QCOMPARE(f.viewer().toolbar().TrashBtn->toolTip(), QStringLiteral("Delete ") + missing);
    }

    // A failed open stops what played, saving its position under its own path; nothing of
    // it is ever saved under the missing one.
    void aFailedOpenLeavesNoFileHalfPlaying()
    {
        ViewerFixture f;
        const QString a = f.makeFile(QStringLiteral("a.asf"));
        const QString missing = f.path(QStringLiteral("gone.asf"));
        f.state().CurrentFile = a;
        f.state().PlayPosition = 120;
        // Set up as if a.asf were playing at 120 of its 300, with the tick running, before the
        // failed open.
        f.player.playingValue = true;
        f.player.lengthValue = 300;
        f.player.timeValue = 120;
        f.tick().start();
        f.dialogs.openAnswer = missing;
        f.viewer().menus().Open1->trigger();
        QCOMPARE(f.dialogs.infos, QStringList{missing + QStringLiteral(" not found")});
        QVERIFY(!f.player.playingValue);
        QVERIFY(!f.tick().running());
        // The later Stop, with the missing path now current, must not write a resume entry under
        // it; both reads use -1 as their fallback value.
        f.viewer().toolbar().StopBtn->click();
        IniFile settings(f.settingsPath());
        QCOMPARE(settings.readInteger(QStringLiteral("Resume"), a, -1), 120);
        QCOMPARE(settings.readInteger(QStringLiteral("Resume"), missing, -1), -1);
    }

    void existingFileIsLoadedAndStarted()
    {
        ViewerFixture f;
        const QString file = f.makeFile(QStringLiteral("show 1.asf"));
        f.viewer().toolbar().PauseBtn->setChecked(true);
        f.viewer().toolbar().Faster->setChecked(true);
        f.state().EstimatedTime = 40;
        f.dialogs.openAnswer = file;
        const QDateTime before = f.clock.now();
        f.viewer().menus().Open1->trigger();
        // The order matters: the old file is stopped and the playlist cleared before the new
        // target is added and played.
        QCOMPARE(f.player.calls, (QStringList{"stop", "playlistClear", "addTarget(" + file + ")",
                                              "setAutoLoop(false)", "play", "playlistNext"}));
        QCOMPARE(f.state().CurrentFile, file);
        QCOMPARE(f.viewer().windowTitle(), QStringLiteral("RUDO - show 1.asf"));
        QVERIFY(!f.viewer().toolbar().PauseBtn->isChecked());
        QVERIFY(!f.viewer().toolbar().Faster->isChecked()); // raised with no speed command
        QCOMPARE(f.state().EstimatedTime, 0);
        QVERIFY(f.tick().running());
        QCOMPARE(before.msecsTo(f.clock.now()), qint64(1000)); // the one-second wait
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // The lambda samples CurrentFile when the player emits stopEvent, so it proves stop runs
    // before CurrentFile is switched to b.
    void stopRunsWhileTheOldFileIsStillCurrent()
    {
        ViewerFixture f;
        const QString a = f.makeFile(QStringLiteral("a.asf"));
        const QString b = f.makeFile(QStringLiteral("b.asf"));
        QString currentAtStop;
        connect(&f.player, &Player::stopEvent, this,
                [&] { currentAtStop = f.state().CurrentFile; });
        f.state().CurrentFile = a;
        f.dialogs.openAnswer = b;
        f.viewer().menus().Open1->trigger();
        QCOMPARE(currentAtStop, a);
    }

    // Three clicks: with no current file, with a missing one, and with an existing one; only the
    // third presets the dialog.
    void openButtonPresetsTheCurrentFileOnlyWhenItExists()
    {
        ViewerFixture f;
        f.viewer().toolbar().OpenBtn->click();
        f.state().CurrentFile = f.path(QStringLiteral("gone.asf"));
        f.viewer().toolbar().OpenBtn->click();
        const QString existing = f.makeFile(QStringLiteral("a.asf"));
        f.state().CurrentFile = existing;
        f.viewer().toolbar().OpenBtn->click();
        QCOMPARE(f.dialogs.openPresets, (QStringList{QString(), QString(), existing}));
        QVERIFY(f.player.calls.isEmpty()); // every dialog was cancelled
    }

    // The tick runs inside the second after opening, by the clock's time as a real timer
    // would: a file the player gives up on in that second is told, and gets no resume offer.
    void theTickRunsInsideTheWaitAfterOpening()
    {
        ViewerFixture f;
        // The tick is fired from the fixture clock's time while the open waits, so the count below
        // is the ticks that fall inside that wait.
        f.clock.drive(f.tick());
        f.clock.stepMs = 250;
        const QString file = f.makeFile(QStringLiteral("a.asf"), 200000);
        // A stored resume position of 40 would normally raise a resume offer; the zero count of
        // jumps below shows the error path skips it.
        IniFile(f.settingsPath()).writeInteger(QStringLiteral("Resume"), file, 40);
        f.dialogs.openAnswer = file;
        bool opening = false;
        int ticksInTheWait = 0;
        connect(&f.tick(), &Tick::ticked, this, [&] {
            if (opening)
                ++ticksInTheWait;
        });
        // On the first pump of the wait the player reports an error, so the failure arrives inside
        // the second after opening.
        f.clock.onPump = [&] {
            if (f.clock.pumps() == 1)
                f.player.reportError();
        };
        opening = true;
        f.viewer().menus().Open1->trigger();
        opening = false;
        QCOMPARE(ticksInTheWait, 1);
        QCOMPARE(f.dialogs.infos, QStringList{file + QStringLiteral(" could not be played.")});
        QCOMPARE(f.dialogs.jumps.size(), 0);
    }

    // Failing addTarget raises a player error; the open must show its text, leave the tick off and
    // keep the title unchanged, here via the toolbar button.
    void playerErrorAbandonsTheOpenWithTheTickOff()
    {
        ViewerFixture f;
        f.player.failOn = QStringLiteral("addTarget");
        f.dialogs.openAnswer = f.makeFile(QStringLiteral("a.asf"));
        auto* open = f.viewer().toolbar().OpenBtn;
        open->click();
        QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("player failed")});
        QVERIFY(!f.tick().running());
        QCOMPARE(f.viewer().windowTitle(), QStringLiteral("RUDO"));
    }
};

QTEST_MAIN(TestOpenFile)
#include "test_open_file.moc"
