/*
 * Drives a fixture-built viewer to check the routes into the jump dialog and what follows from
 * them. Each test makes its own ViewerFixture and sets the fake player's values and the fake
 * dialogs' answers before it clicks, dispatches a shortcut or triggers a menu, because the fixture
 * answers from those fields when the viewer asks. The dialog fake records each jump it is shown,
 * so counts and placements are read back afterwards.
 */
#include "app/MenuShortcuts.h"
#include "settings/IniFile.h"
#include "support/ViewerFixture.h"

#include <QTest>
#include <QToolButton>

// The jump's rules are the feature tests'; here, that the window's routes reach it, where its
// dialog goes, and that the Fast Forward button follows what it starts.
class TestJumpResume : public QObject
{
    Q_OBJECT
private slots:
    void jumpInAGrowingFilePressesFastForward()
    {
        ViewerFixture f;
        // A length of 0 is the growing file, whose length the player does not tell, and the typed
        // 5:00 lies past the PlayLimit of 90.
        f.player.lengthValue = 0;
        f.state().PlayLimit = 90;
        f.dialogs.jumpTyped = QStringLiteral("5:00");
        f.viewer().toolbar().JumpBtn->click();
        QCOMPARE(f.state().FastForwardTarget, 292);
        QVERIFY(f.viewer().toolbar().Faster->isChecked());
        // The player gets exactly three playFaster calls and nothing else.
        QCOMPARE(f.player.calls, QStringList(3, QStringLiteral("playFaster")));
    }

    void dialogSitsBelowTheJumpButton_data()
    {
        QTest::addColumn<QPoint>("window");
        QTest::newRow("designed place") << QPoint(457, 191);
        QTest::newRow("near the corner") << QPoint(0, 0);
        QTest::newRow("elsewhere") << QPoint(300, 420);
    }
    void dialogSitsBelowTheJumpButton()
    {
        QFETCH(QPoint, window);
        ViewerFixture f;
        f.viewer().move(window);
        // Cancelling the dialog means only its opening is checked, with no jump carried out.
        f.dialogs.jumpAccepted = false;
        f.viewer().toolbar().JumpBtn->click();
        QCOMPARE(f.dialogs.jumps.size(), 1);
        // The offset of 170 by 90 from the window's top-left holds in every row, even with the
        // window at (0, 0).
        QCOMPARE(f.dialogs.jumps[0].topLeft, window + QPoint(150 + 20, 90));
    }

    void everyJumpCommandReachesTheDialog_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("Jump button") << "JumpBtn";
        QTest::newRow("Jump ...") << "Ctrl+J";
        QTest::newRow("Go to ...") << "Ctrl+G";
    }
    void everyJumpCommandReachesTheDialog()
    {
        QFETCH(QString, route);
        ViewerFixture f;
        f.dialogs.jumpAccepted = false;
        if (route == QLatin1String("JumpBtn"))
            f.viewer().toolbar().JumpBtn->click();
        else
            QVERIFY(f.viewer().shortcuts().dispatch(QKeySequence(route)));
        // Each route opens the dialog exactly once.
        QCOMPARE(f.dialogs.jumps.size(), 1);
    }

    // The menu's guard ends the open once the window has closed during the resume question:
    // the remembered place is kept, not the seconds counted meanwhile.
    void closingDuringTheResumeQuestionKeepsTheRememberedPlace()
    {
        ViewerFixture f;
        const QString file = f.makeFile(QStringLiteral("rec.asf"));
        IniFile(f.settingsPath()).writeInteger(QStringLiteral("Resume"), file, 754);
        f.player.lengthValue = 3600;
        // Once play runs, the player reports 2 seconds, so a tick during the question counts time
        // past the open.
        f.player.onCall = [&f](const QString& call) {
            if (call == QLatin1String("play"))
                f.player.timeValue = 2;
        };
        f.dialogs.openAnswer = file;
        f.player.playingValue = true;
        f.dialogs.jumpAccepted = false;
        f.dialogs.onJump = [&] {
            f.viewer().features().tracker.SuperTimer1Timer();
            QCOMPARE(f.state().PlayPosition, 2);
            f.viewer().close();
        };
        f.viewer().menus().Open1->trigger();
        QCOMPARE(f.dialogs.jumps.size(), 1);
        QCOMPARE(IniFile(f.settingsPath()).readInteger(QStringLiteral("Resume"), file, -1), 754);
    }
};

QTEST_MAIN(TestJumpResume)
#include "test_jump_resume.moc"
