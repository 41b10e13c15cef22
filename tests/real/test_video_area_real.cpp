/*
 * Checks, on a real viewer under X, what the video area shows once playback has ended in each of
 * four ways. Each row opens the 4 s recording b.asf through the stubbed open dialog, then waits
 * until the area named "VLC" shows more than FrameColours colours. It then ends playback as the
 * row says. Rows other than Pause must see the area fall to EmptyColours or fewer within 2.5 s,
 * while the Pause row waits 2 s and still expects the frame.
 */
#include "support/RealViewer.h"
#include "support/Recordings.h"
#include "support/ScreenColours.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Only Pause is expected to leave the frame on screen; the other three must clear it.
enum class Ending { PlaysToItsEnd, Stop, NextChunkAfterTheLast, Pause };

// A frame on the screen has the test picture's many colours; an empty video area one or two.
constexpr int FrameColours = 20;
// A count from 3 to 20 satisfies neither the frame check nor the empty check, so a half-repainted
// area passes neither.
constexpr int EmptyColours = 2;

} // namespace

// What the video area shows once nothing plays: its own background, never the last frame.
class TestVideoAreaReal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        QVERIFY(folder.isValid());
        QString error;
        // Four seconds keeps the play-to-end row inside its 8000 ms wait.
        QVERIFY2(Recordings::makeFinished(recording(), 4, &error), qPrintable(error));
        // A chunk before it, so that the one played is the last of two.
        QVERIFY(QFile::copy(recording(), folder.filePath(QStringLiteral("a.asf"))));
    }

    void noStaleFrame_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<bool>("frameStays");
        QTest::newRow("played to its end") << Ending::PlaysToItsEnd << false;
        QTest::newRow("stopped") << Ending::Stop << false;
        QTest::newRow("next chunk after the last") << Ending::NextChunkAfterTheLast << false;
        QTest::newRow("paused keeps its frame") << Ending::Pause << true;
    }
    void noStaleFrame()
    {
        QFETCH(Ending, ending);
        QFETCH(bool, frameStays);
        RealViewerOptions options;
        options.outputs = VlcOutputs::Desktop;
        RealViewer v(options);
        QVERIFY(QTest::qWaitForWindowExposed(&v.viewer()));
        v.dialogs.openAnswer = recording();
        v.viewer().menus().Open1->trigger();
        const QWidget& area = *v.viewer().findChild<QWidget*>(QStringLiteral("VLC"));
        QVERIFY(QTest::qWaitFor([&] { return coloursOnScreen(area) > FrameColours; }, 5000));

        switch (ending) {
        case Ending::PlaysToItsEnd:
            QVERIFY(QTest::qWaitFor([&] { return !v.player().playing(); }, 8000));
            break;
        case Ending::Stop:
            v.viewer().toolbar().StopBtn->click();
            break;
        case Ending::NextChunkAfterTheLast:
            v.viewer().menus().NextChunk1->trigger();
            // With b.asf the last of the two chunks, asking for the next one leaves the title with
            // no name after the dash.
            QCOMPARE(v.viewer().windowTitle(), QStringLiteral("RUDO - "));
            break;
        case Ending::Pause:
            v.viewer().toolbar().PauseBtn->click();
            break;
        }
        if (frameStays) {
            QTest::qWait(2000);
            QVERIFY(coloursOnScreen(area) > FrameColours);
        } else {
            QVERIFY(QTest::qWaitFor([&] { return coloursOnScreen(area) <= EmptyColours; }, 2500));
        }
        v.player().stop();
    }

private:
    QString recording() const { return folder.filePath(QStringLiteral("b.asf")); }

    QTemporaryDir folder;
};

QTEST_MAIN(TestVideoAreaReal)
#include "test_video_area_real.moc"
