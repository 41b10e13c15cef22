/*
 * Drives the viewer window with real key, mouse, wheel and drag-and-drop events, and checks the
 * player calls and widget state they produce. Most tests first show and activate the window so
 * that keys reach its focus widget. They clear the fake player's call list after start-up, so only
 * the event's own calls are compared. Data-driven tests pair each key or wheel step with the
 * expected call, volume or focus.
 */
#include "support/ViewerFixture.h"

#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

class TestPlayerKeys : public QObject
{
    Q_OBJECT
private:
    // Key clicks reach only an active window's focus widget; a failing QVERIFY here returns from
    // this helper only, and the calling test goes on.
    static void showActive(TViewer& viewer)
    {
        viewer.show();
        viewer.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&viewer));
    }

private slots:
    // Each Space both sends a pause and flips the Pause button's checked state, so two presses
    // give two pause calls and an unchecked button.
    void spaceTogglesPauseAndTheButtonFollows()
    {
        ViewerFixture f;
        showActive(f.viewer());
        f.player.calls.clear(); // start-up sets the volume
        QTest::keyClick(&f.viewer(), Qt::Key_Space);
        QVERIFY(f.viewer().toolbar().PauseBtn->isChecked());
        QTest::keyClick(&f.viewer(), Qt::Key_Space);
        QVERIFY(!f.viewer().toolbar().PauseBtn->isChecked());
        QCOMPARE(f.player.calls, (QStringList{"pause", "pause"}));
    }

    void arrowsGoBackAndSkip_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("call");
        // Left maps to a single shuttle(-10) call and Right to shuttle(30); no other call may
        // follow.
        QTest::newRow("Left") << int(Qt::Key_Left) << "shuttle(-10)";
        QTest::newRow("Right") << int(Qt::Key_Right) << "shuttle(30)";
    }
    void arrowsGoBackAndSkip()
    {
        QFETCH(int, key);
        QFETCH(QString, call);
        ViewerFixture f;
        f.player.lengthValue = 600;
        f.state().PlayLimit = 600;
        showActive(f.viewer());
        f.player.calls.clear();
        QTest::keyClick(&f.viewer(), Qt::Key(key));
        QCOMPARE(f.player.calls, QStringList{call});
    }

    void fullScreenByKeyAndDoubleClick()
    {
        ViewerFixture f;
        showActive(f.viewer());
        // F enters full screen and hides the menu bar; Escape restores both.
        QTest::keyClick(&f.viewer(), Qt::Key_F);
        QVERIFY(f.viewer().isFullScreen());
        QVERIFY(!f.viewer().menuBar()->isVisible());
        QTest::keyClick(&f.viewer(), Qt::Key_Escape);
        QVERIFY(!f.viewer().isFullScreen());
        QVERIFY(f.viewer().menuBar()->isVisible());
        QTest::keyClick(&f.viewer(), Qt::Key_Escape); // not full screen: nothing
        QVERIFY(!f.viewer().isFullScreen());

        // The video area is found by its object name; each double-click on it toggles full screen.
        QWidget* video = f.viewer().findChild<QWidget*>(QStringLiteral("VLC"));
        QTest::mouseDClick(video, Qt::LeftButton);
        QVERIFY(f.viewer().isFullScreen());
        QTest::mouseDClick(video, Qt::LeftButton);
        QVERIFY(!f.viewer().isFullScreen());
    }

    // Tab reaches every toolbar control, from the video area on; a click leaves the focus
    // where it was, so that Space still pauses.
    void toolbarIsReachedByTab()
    {
        ViewerFixture f;
        showActive(f.viewer());
        const ViewerToolbar& t = f.viewer().toolbar();
        // Focus starts on the video area, and clicking Stop must leave it there.
        QCOMPARE(QApplication::focusWidget(), f.viewer().videoArea());
        t.StopBtn->click();
        QCOMPARE(QApplication::focusWidget(), f.viewer().videoArea());
        const QList<QWidget*> order{t.OpenBtn,  t.PlayBtn,   t.PauseBtn, t.StopBtn, t.BackBtn,
                                    t.SkipBtn,  t.JumpBtn,   t.Faster,   t.MuteBtn, t.VolumeBar,
                                    t.TrashBtn, t.RenameBtn, t.ExitBtn};
        // Each Tab moves from the current focus to the next control, so this list fixes the
        // toolbar's tab chain; reordering the toolbar breaks it.
        for (QWidget* control : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control);
        }
    }

    // A focused control takes the keys that would otherwise pause, go back or skip.
    void focusedControlTakesItsKeys_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("volume");
        // The volume column is the bar's value afterwards: 25 is the unchanged start, so Mute
        // sends setVolume(0) yet leaves the bar at 25, while arrows on the bar step it by 5 (25 to
        // 30 or 20).
        QTest::newRow("Space on Stop")
            << "StopBtn" << int(Qt::Key_Space) << QStringList{"stop"} << 25;
        QTest::newRow("Enter on Stop")
            << "StopBtn" << int(Qt::Key_Return) << QStringList{"stop"} << 25;
        QTest::newRow("Space on Mute")
            << "MuteBtn" << int(Qt::Key_Space) << QStringList{"setVolume(0)"} << 25;
        QTest::newRow("Right on the volume")
            << "VolumeBar" << int(Qt::Key_Right) << QStringList{"setVolume(30)"} << 30;
        QTest::newRow("Left on the volume")
            << "VolumeBar" << int(Qt::Key_Left) << QStringList{"setVolume(20)"} << 20;
        QTest::newRow("Up on the volume")
            << "VolumeBar" << int(Qt::Key_Up) << QStringList{"setVolume(30)"} << 30;
    }
    void focusedControlTakesItsKeys()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(QStringList, calls);
        QFETCH(int, volume);
        ViewerFixture f;
        f.player.lengthValue = 600;
        f.state().PlayLimit = 600;
        showActive(f.viewer());
        auto* focused = f.viewer().findChild<QWidget*>(control);
        // Focus is given as if by Tab, the way a keyboard user reaches the control.
        focused->setFocus(Qt::TabFocusReason);
        f.player.calls.clear();
        QTest::keyClick(focused, Qt::Key(key));
        QTRY_COMPARE(f.player.calls, calls); // Enter animates the click
        QCOMPARE(f.viewer().toolbar().VolumeBar->value(), volume);
        // The Pause button stays unchecked, which shows no key here reached the window's pause
        // handling.
        QVERIFY(!f.viewer().toolbar().PauseBtn->isChecked());
    }

    void wheelStepsTheVolumeByFive_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("notches");
        QTest::addColumn<int>("expected");
        QTest::newRow("up") << 25 << 1 << 30;
        QTest::newRow("down twice") << 25 << -2 << 15;
        QTest::newRow("clamped at 100") << 98 << 1 << 100;
        // Steps are 5 per notch, clamped to 0..100: 98+5=103 gives 100, and 3-5=-2 gives 0.
        QTest::newRow("clamped at 0") << 3 << -1 << 0;
    }
    void wheelStepsTheVolumeByFive()
    {
        QFETCH(int, start);
        QFETCH(int, notches);
        QFETCH(int, expected);
        ViewerFixture f;
        QProgressBar* bar = f.viewer().toolbar().VolumeBar;
        bar->setValue(start);
        // 120 units of angle delta make one standard wheel notch, so notches times 120 gives the
        // scroll; the event goes straight to the bar, with no window shown.
        QWheelEvent wheel(QPointF(10, 5), bar->mapToGlobal(QPointF(10, 5)), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(bar, &wheel);
        QCOMPARE(bar->value(), expected);
        // The player's volume must follow the bar's value, clamping included.
        QCOMPARE(f.player.volumeValue, expected);
    }

    void droppedFileIsOpened()
    {
        ViewerFixture f;
        // The space in the name checks that the path survives its round trip through a file URL.
        const QString file = f.makeFile(QStringLiteral("dropped file.asf"));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&f.viewer(), &enter);
        // The drag must be accepted on entering for a local-file URL, or no drop would follow.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&f.viewer(), &drop);
        // QTRY polls, so the open may finish after the drop event has returned.
        QTRY_COMPARE(f.state().CurrentFile, file);
        QVERIFY(f.player.calls.contains("addTarget(" + file + ")"));
    }

    void dropWithoutALocalFileIsRefused()
    {
        ViewerFixture f;
        QMimeData data;
        data.setText(QStringLiteral("not a file"));
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        // Marked refused first, so only the viewer accepting it could make it accepted; plain text
        // with no URL must stay refused.
        enter.setAccepted(false);
        QCoreApplication::sendEvent(&f.viewer(), &enter);
        QVERIFY(!enter.isAccepted());
    }
};

QTEST_MAIN(TestPlayerKeys)
#include "test_player_keys.moc"
