/*
 * Checks what the viewer's status bar shows after one run of the position tracker's timer handler:
 * the "time of length | size" text and a red progress strip across the bar. TickFixture sizes and
 * shows the window first, so the strip has a known 540-pixel range. It calls the handler directly
 * rather than waiting for a timer. Strip pixels are read back from a grab of the bar.
 */
#include "common/StripStatusBar.h"
#include "support/ViewerFixture.h"

#include <QImage>
#include <QTest>
#include <QToolButton>

namespace {

// A shown viewer whose status bar is 560 pixels wide, 540 of them usable by the strip.
class TickFixture : public ViewerFixture
{
public:
    TickFixture()
    {
        viewer().resize(560, 489);
        viewer().show();
        // Ready only when the window is exposed and the bar really got its 560 width; each test
        // verifies this before relying on strip widths.
        ready = QTest::qWaitForWindowExposed(&viewer()) && bar()->width() == 560;
    }

    StripStatusBar* bar() { return viewer().statusBarStrip(); }
    QToolButton* faster() { return viewer().toolbar().Faster; }
    void runTick() { viewer().features().tracker.SuperTimer1Timer(); }

    bool ready = false;
};

QRgb stripPixel(QWidget* bar, int x)
{
    // Renders the bar into an image and reads row 0 at column x.
    return bar->grab().toImage().pixel(x, 0);
}

} // namespace

// The tick's rules are the feature tests'; here, that the window shows what the tick leaves.
class TestPositionTracker : public QObject
{
    Q_OBJECT
private slots:
    void statusBarShowsTheTicksTextAndStrip_data()
    {
        QTest::addColumn<int>("time");
        QTest::addColumn<QString>("times");
        QTest::addColumn<int>("strip");
        // The strip is 540 * time / length, truncated: 540 * 65 / 1800 = 19.5, so 19; at the end,
        // 540 * 1800 / 1800 = 540.
        QTest::newRow("30-minute file at 1:05") << 65 << "00:01:05 of 00:30:00" << 19;
        QTest::newRow("at its end: the whole strip") << 1800 << "00:30:00 of 00:30:00" << 540;
    }
    void statusBarShowsTheTicksTextAndStrip()
    {
        QFETCH(int, time);
        QFETCH(QString, times);
        QFETCH(int, strip);
        TickFixture f;
        QVERIFY(f.ready);
        f.state().CurrentFile = f.makeFile(QStringLiteral("a.asf"), 500000);
        f.player.playingValue = true;
        f.player.lengthValue = 1800;
        f.player.timeValue = time;
        f.runTick();
        // The 500000-byte file shows as 488 kB: 500000 / 1024 = 488.28, truncated.
        QCOMPARE(f.bar()->text(), times + QStringLiteral(" | 488 kB"));
        QCOMPARE(f.bar()->stripWidth(), strip);
        // Painted from the kept width, so any repaint shows it again.
        QCOMPARE(stripPixel(f.bar(), 0), qRgb(255, 0, 0));
        QCOMPARE(stripPixel(f.bar(), strip - 1), qRgb(255, 0, 0));
        // Two columns past the strip must not be red, checked only when that column lies inside
        // the bar.
        if (strip + 2 < f.bar()->width())
            QVERIFY(stripPixel(f.bar(), strip + 2) != qRgb(255, 0, 0));
    }

    void fastForwardButtonPopsUpWhenTheTickEndsIt()
    {
        TickFixture f;
        QVERIFY(f.ready);
        f.state().CurrentFile = f.makeFile(QStringLiteral("a.asf"));
        // Faster is pressed with an estimate of 32 short of a target of 40; this tick must end the
        // fast forward, popping the button up and slowing the player with three playSlower calls.
        f.faster()->setChecked(true);
        f.state().EstimatedTime = 32;
        f.state().FastForwardTarget = 40;
        f.player.playingValue = true;
        f.player.lengthValue = 1800;
        f.runTick();
        QVERIFY(!f.faster()->isChecked());
        QCOMPARE(f.player.calls, (QStringList{"playSlower", "playSlower", "playSlower"}));
    }
};

QTEST_MAIN(TestPositionTracker)
#include "test_position_tracker.moc"
