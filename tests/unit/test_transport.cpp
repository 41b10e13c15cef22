/*
 * Tests the viewer's transport controls: toolbar buttons, hidden menu items, the volume bar and
 * the status bar strip used for seeking. Each test builds a fresh TransportFixture and stops at
 * once unless the window came up at the expected size. It then sets fields of the fixture's player
 * and playback state, fires one control, and compares the commands the player recorded in calls
 * with the expected strings. The seek tests map 540 of the status bar's 560 pixels linearly onto
 * the file, with the player's time at 65 s, so a seek to time T shows as shuttle(T - 65).
 */
#include "common/StripStatusBar.h"
#include "common/SuperTimer.h"
#include "support/ViewerFixture.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTest>
#include <QTime>
#include <QToolButton>
#include <QToolTip>

namespace {

// Starting a fast forward is expected to raise the player's speed in three playFaster steps, and
// ending one to undo them in three playSlower steps.
const QStringList threeFaster{"playFaster", "playFaster", "playFaster"};
const QStringList threeSlower{"playSlower", "playSlower", "playSlower"};

// A shown viewer whose status bar is 560 pixels wide, 540 of them usable for seeking.
class TransportFixture : public ViewerFixture
{
public:
    // The fixed window size is what gives the status bar its 560 pixels. ready stays false if the
    // window is never exposed or the layout yields another width, so each test checks it before
    // relying on pixel arithmetic.
    TransportFixture()
    {
        viewer().resize(560, 489);
        viewer().show();
        ready = QTest::qWaitForWindowExposed(&viewer()) && bar()->width() == 560;
    }

    const ViewerToolbar& toolbar() { return viewer().toolbar(); }
    StripStatusBar* bar() { return viewer().statusBarStrip(); }

    bool ready = false;
};

// Builds a mouse event at (x, 5) in the widget's coordinates and delivers it with sendEvent, so
// the widget's handler has run when this returns. Only a press reports the button as held; a move
// or a release reports no buttons.
void send(QWidget* widget, QEvent::Type type, int x, Qt::MouseButton button)
{
    const QPointF at(x, 5);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Hovering at x shows the time shown (none: no tooltip), and a click there seeks to it.
void showsAndSeeks(TransportFixture& f, int x, const QString& shown)
{
    // Fixed so that the expected shuttle below is the shown time in seconds minus 65.
    f.player.timeValue = 65;
    // Clears any tooltip left from an earlier row, so the check below sees only this hover's text.
    QToolTip::hideText();
    send(f.bar(), QEvent::MouseMove, x, Qt::NoButton);
    // An empty shown means the hover must show no tooltip and the click must send nothing.
    // Otherwise the tooltip text is polled for up to 2000 ms.
    if (shown.isEmpty())
        QVERIFY(!QToolTip::isVisible());
    else
        QVERIFY(QTest::qWaitFor([&] { return QToolTip::text() == shown; }, 2000));
    send(f.bar(), QEvent::MouseButtonRelease, x, Qt::LeftButton);
    // For example "00:15:00" parses to 900000 ms, so the expected call is shuttle(835), the same
    // as a click at 270 pixels in the status bar seek rows.
    const QTime target = QTime::fromString(shown, QStringLiteral("hh:mm:ss"));
    const QStringList seek{
        QStringLiteral("shuttle(%1)").arg(target.msecsSinceStartOfDay() / 1000 - 65)};
    QCOMPARE(f.player.calls, shown.isEmpty() ? QStringList{} : seek);
    QToolTip::hideText();
}

} // namespace

class TestTransport : public QObject
{
    Q_OBJECT
private slots:
    // Both routes reach the skip, and the Fast Forward button follows the fast forward it starts.
    void skipButtonAndMenuItem()
    {
        // Each pass builds its own fixture, so the calls and button state from the first route
        // cannot leak into the second.
        for (bool byMenu : {false, true}) {
            TransportFixture f;
            QVERIFY(f.ready);
            // With no length, the skip is expected to run as a fast forward: three faster steps
            // and a target of 35. That is 30 s past the 5 s that both the position and the
            // estimated time hold here.
            f.player.lengthValue = 0;
            f.state().PlayPosition = 5;
            f.state().PlayLimit = 90;
            f.state().EstimatedTime = 5;
            if (byMenu)
                f.viewer().menus().SkipForward1->trigger(); // Ctrl+S
            else
                f.toolbar().SkipBtn->click();
            QCOMPARE(f.player.calls, threeFaster);
            QCOMPARE(f.state().FastForwardTarget, 35);
            QVERIFY(f.toolbar().Faster->isChecked());
        }
    }

    // The button and Ctrl+F reach the fast forward, and the button follows what it decides.
    void fastForwardButtonAndMenuItem_data()
    {
        QTest::addColumn<bool>("byMenu"); // Ctrl+F inverts the button itself
        QTest::addColumn<bool>("wasDown");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("downAfter");
        // The limit is 90 in every row.
        QTest::newRow("button on") << false << false << 10 << threeFaster << true;
        // At position 90 the limit is already reached, so no command is sent and the button the
        // click had pressed is released again.
        QTest::newRow("button on at the limit pops back up")
            << false << false << 90 << QStringList{} << false;
        QTest::newRow("Ctrl+F off") << true << true << 10 << threeSlower << false;
    }
    void fastForwardButtonAndMenuItem()
    {
        QFETCH(bool, byMenu);
        QFETCH(bool, wasDown);
        QFETCH(int, position);
        QFETCH(QStringList, calls);
        QFETCH(bool, downAfter);
        TransportFixture f;
        QVERIFY(f.ready);
        // setChecked only presets the button; it does not emit clicked, so no command comes from
        // it.
        f.toolbar().Faster->setChecked(wasDown);
        f.state().PlayPosition = position;
        f.state().PlayLimit = 90;
        if (byMenu)
            f.viewer().menus().FasterForward1->trigger();
        else
            f.toolbar().Faster->click();
        QCOMPARE(f.player.calls, calls);
        QCOMPARE(f.toolbar().Faster->isChecked(), downAfter);
    }

    void playButtonReleasesFastForwardAndPause()
    {
        TransportFixture f;
        QVERIFY(f.ready);
        f.toolbar().Faster->setChecked(true);
        f.toolbar().PauseBtn->setChecked(true);
        // Both buttons were preset down without clicks. One click on Play must send the three
        // slower steps, release both buttons and start the tick timer.
        f.toolbar().PlayBtn->click();
        QCOMPARE(f.player.calls, threeSlower);
        QVERIFY(!f.toolbar().Faster->isChecked());
        QVERIFY(!f.toolbar().PauseBtn->isChecked());
        QVERIFY(f.tick().running());
    }

    void pauseAndStop()
    {
        TransportFixture f;
        QVERIFY(f.ready);
        f.toolbar().PauseBtn->click();
        QCOMPARE(f.player.calls, QStringList{"pause"});
        // Cleared so the check below sees only what Stop sends.
        f.player.calls.clear();
        f.toolbar().Faster->setChecked(true);
        f.tick().start();
        f.state().EstimatedTime = 50;
        f.state().FastForwardTarget = 70;
        f.toolbar().StopBtn->click();
        QCOMPARE(f.player.calls, QStringList{"stop"}); // no speed command
        // Stop zeroes the estimated time but leaves the fast forward target at the 70 set above.
        QCOMPARE(f.state().EstimatedTime, 0);
        QCOMPARE(f.state().FastForwardTarget, 70);
        QVERIFY(!f.tick().running());
        QVERIFY(!f.toolbar().PauseBtn->isChecked());
        QVERIFY(!f.toolbar().Faster->isChecked());
    }

    void backAlwaysGoesTenSeconds()
    {
        TransportFixture f;
        QVERIFY(f.ready);
        f.toolbar().BackBtn->click();
        f.viewer().menus().Skipback1->trigger(); // Ctrl+B
        QCOMPARE(f.player.calls, (QStringList{"shuttle(-10)", "shuttle(-10)"}));
    }

    void volumeBar_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("volume");
        // Volume is x * 100 / (width - 1), clamped to 0..100. For example, x 37 on the 101 pixel
        // bar gives 37, x 100 on the 201 pixel bar gives 50, and x 50 on the 51 pixel bar gives
        // 100.
        QTest::newRow("designed bar, left edge") << 101 << 0 << 0;
        QTest::newRow("designed bar, middle") << 101 << 37 << 37;
        QTest::newRow("designed bar, right edge") << 101 << 100 << 100;
        QTest::newRow("beyond the right edge") << 101 << 130 << 100;
        QTest::newRow("left of the bar") << 101 << -4 << 0;
        QTest::newRow("wider bar, middle") << 201 << 100 << 50;
        QTest::newRow("wider bar, right edge") << 201 << 200 << 100;
        QTest::newRow("narrower bar, right edge") << 51 << 50 << 100;
    }
    void volumeBar()
    {
        QFETCH(int, width);
        QFETCH(int, x);
        QFETCH(int, volume);
        TransportFixture f;
        QVERIFY(f.ready);
        QProgressBar* bar = f.toolbar().VolumeBar;
        // Resizing checks the mapping at widths other than the designed 101 pixels; a right button
        // press is enough to set the volume.
        bar->resize(width, bar->height());
        f.toolbar().MuteBtn->setChecked(true); // not consulted: the new volume is heard
        send(bar, QEvent::MouseButtonPress, x, Qt::RightButton);
        QCOMPARE(f.player.calls, QStringList{QStringLiteral("setVolume(%1)").arg(volume)});
        QCOMPARE(bar->value(), volume);
        QCOMPARE(bar->toolTip(), QStringLiteral("Volume %1").arg(volume));
        QVERIFY(f.toolbar().MuteBtn->isChecked());
    }

    void muteSilencesAndRestoresTheBarVolume()
    {
        TransportFixture f;
        QVERIFY(f.ready);
        f.toolbar().VolumeBar->setValue(60);
        // The first click silences the player and the second restores the volume the bar still
        // holds, 60.
        f.toolbar().MuteBtn->click();
        f.toolbar().MuteBtn->click();
        QCOMPARE(f.player.calls, (QStringList{"setVolume(0)", "setVolume(60)"}));
        QCOMPARE(f.toolbar().VolumeBar->value(), 60);
    }

    void clickOnTheStatusBarSeeks_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("x");
        QTest::addColumn<QStringList>("calls");
        // The player is at 65 s; 540 pixels are usable.
        QTest::newRow("at 0: the start") << 1800 << 0 << QStringList{"shuttle(-65)"};
        QTest::newRow("middle") << 1800 << 270 << QStringList{"shuttle(835)"};
        QTest::newRow("truncates toward zero") << 1800 << 1 << QStringList{"shuttle(-62)"};
        QTest::newRow("end of the usable width") << 1800 << 540 << QStringList{"shuttle(1735)"};
        QTest::newRow("beyond it: ten seconds before the end")
            << 1800 << 550 << QStringList{"shuttle(1725)"};
        QTest::newRow("16 s file") << 16 << 0 << QStringList{"shuttle(-65)"};
        QTest::newRow("15 s file: nothing") << 15 << 270 << QStringList{};
        QTest::newRow("no length: nothing") << 0 << 270 << QStringList{};
    }
    void clickOnTheStatusBarSeeks()
    {
        QFETCH(int, length);
        QFETCH(int, x);
        QFETCH(QStringList, calls);
        // Releases of the left and the right button are both expected to seek the same way.
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            TransportFixture f;
            QVERIFY(f.ready);
            f.player.lengthValue = length;
            f.player.timeValue = 65;
            send(f.bar(), QEvent::MouseButtonRelease, x, button);
            QCOMPARE(f.player.calls, calls);
        }
    }

    // Hovering shows the time a click at the same place seeks to.
    void timeUnderThePointerIsWhereAClickSeeks_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("shown");
        // 540 of the bar's 560 pixels map onto the file; the player's time is 65 s.
        QTest::newRow("left end") << 1800 << 0 << "00:00:00";
        QTest::newRow("middle") << 1800 << 270 << "00:15:00";
        QTest::newRow("right end of the strip") << 1800 << 540 << "00:30:00";
        // 555 pixels lies in the margin past the usable 540 and shows 00:29:50, the point 10 s
        // before the end that a click there seeks to.
        QTest::newRow("margin: 10 s before the end") << 1800 << 555 << "00:29:50";
        QTest::newRow("growing file: nothing to seek to") << 0 << 270 << "";
    }
    void timeUnderThePointerIsWhereAClickSeeks()
    {
        QFETCH(int, length);
        QFETCH(int, x);
        QFETCH(QString, shown);
        TransportFixture f;
        QVERIFY(f.ready);
        f.player.lengthValue = length;
        showsAndSeeks(f, x, shown);
    }

    // In a recording still being written the strip spans the tick's total, its age: the
    // limit and the live margin.
    void growingRecordingStripSpansItsAge_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("x");
        QTest::addColumn<QString>("shown");
        // A recording 1800 s old has the limit 1790; the player is at 65 s.
        QTest::newRow("start") << 1790 << 0 << "00:00:00";
        QTest::newRow("middle") << 1790 << 270 << "00:15:00";
        QTest::newRow("within the live margin: the limit") << 1790 << 538 << "00:29:50";
        QTest::newRow("15 s old: nothing") << 5 << 270 << "";
        QTest::newRow("before the first tick: nothing") << PlaybackState::NoLimit << 270 << "";
    }
    void growingRecordingStripSpansItsAge()
    {
        QFETCH(int, limit);
        QFETCH(int, x);
        QFETCH(QString, shown);
        TransportFixture f;
        QVERIFY(f.ready);
        f.player.lengthValue = 0;
        f.state().PlayLimit = limit;
        showsAndSeeks(f, x, shown);
    }

    void liveIndicatorAndNotices()
    {
        TransportFixture f;
        QVERIFY(f.ready);
        ViewerModel& m = f.context().model;
        QCOMPARE(f.bar()->liveText(), QString()); // nothing for a finished file, or none
        m.setBehindLive(42);
        // 42 s behind live is written as minutes and seconds after a minus sign (U+2212).
        QCOMPARE(f.bar()->liveText(), QStringLiteral("LIVE \u221200:42"));
        const QColor normal =
            f.bar()->findChild<QLabel*>("Live")->palette().color(QPalette::WindowText);
        // At 10 s behind, the label's text colour must differ from the one it had at 42 s.
        m.setBehindLive(10);
        const QColor near =
            f.bar()->findChild<QLabel*>("Live")->palette().color(QPalette::WindowText);
        QCOMPARE(near, QColor(Qt::red)); // within the margin: the red of the strip
        QVERIFY(normal != near);
        m.setBehindLive(ViewerModel::NotLive);
        QCOMPARE(f.bar()->liveText(), QString());

        // The notice has its own field and leaves the status text alone. It clears by itself after
        // StripStatusBar::NoticeMs, with 2000 ms extra allowed, and the status text is still
        // intact afterwards.
        m.setStatusText(QStringLiteral("00:00:05 of 00:10:00 | 1 kB"));
        m.showNotice(QStringLiteral("Saved /tmp/x.png"));
        QCOMPARE(f.bar()->notice(), QStringLiteral("Saved /tmp/x.png"));
        QCOMPARE(f.bar()->text(), QStringLiteral("00:00:05 of 00:10:00 | 1 kB"));
        QVERIFY(QTest::qWaitFor([&] { return f.bar()->notice().isEmpty(); },
                                StripStatusBar::NoticeMs + 2000));
        QCOMPARE(f.bar()->text(), QStringLiteral("00:00:05 of 00:10:00 | 1 kB"));
    }

    void clickOnATooNarrowStatusBarDoesNothing()
    {
        ViewerFixture f;
        // 20 pixels is exactly what the 560 pixel bar keeps out of its usable 540, so nothing
        // remains to map onto the file. The handler is called directly on the unshown window and
        // must send no command and raise no error dialog.
        f.viewer().statusBarStrip()->resize(20, 21);
        f.player.lengthValue = 1800;
        f.viewer().StatusBar1MouseUp(10);
        QVERIFY(f.player.calls.isEmpty());
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void playerErrorIsShownAndEndsTheCommand()
    {
        TransportFixture f;
        QVERIFY(f.ready);
        // The first playFaster fails: the error reaches the dialogs, and neither that command nor
        // any later step of the fast forward appears in calls.
        f.player.failOn = QStringLiteral("playFaster");
        f.state().PlayLimit = 90;
        f.toolbar().Faster->click();
        QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("player failed")});
        QVERIFY(f.player.calls.isEmpty());
    }
};

QTEST_MAIN(TestTransport)
#include "test_transport.moc"
