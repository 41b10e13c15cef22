/*
 * Tests how the viewer picks and uses its VLC video output under an X server. Plain checks cover
 * readVideoOutputSetting's parsing of a setting string and DisplayGl::softwareRenderer's verdict
 * on GL renderer names. The drawing test plays a 20 s recording into a black native child of a
 * blue window and grabs the screen. It then uses pictureOnScreen and fills to require the picture
 * to cover the child at two sizes, with X11 and with GL. xvfbDrawsGlInSoftware checks that the
 * test's own display draws GL on the CPU.
 */
#include "player/vlc/DisplayGl.h"
#include "player/vlc/VlcPlayer.h"
#include "support/Recordings.h"
#include "support/ScreenColours.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// Applies to each size separately, counted afresh after every resize.
constexpr int PictureWithinMs = 5000;

// The part of the screen under the window that the picture covers: every pixel that is
// neither the window's blue nor the black of an empty video area.
QRect pictureOnScreen(const QWidget& window)
{
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, origin.x(), origin.y(), window.width(), window.height())
                            .toImage();
    QRect covered;
    // Every second pixel in each direction is read, each standing for a 2x2 block, so the result
    // is exact to about two pixels; with no picture pixels the rect stays null.
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
            const QColor c = shot.pixelColor(x, y);
            // The thresholds leave room for colours near pure blue and pure black; any colour
            // outside both classes counts as picture.
            const bool blue = c.red() < 40 && c.green() < 40 && c.blue() > 215;
            const bool black = c.red() < 40 && c.green() < 40 && c.blue() < 40;
            if (!blue && !black)
                covered |= QRect(x, y, 2, 2);
        }
    }
    return covered;
}

// The picture lies inside the area and fills it: the recording has the area's proportions.
bool fills(const QRect& picture, const QRect& area)
{
    // For an area at 20,20 of 320x240, the picture must lie within the rect at 18,18 of 324x244
    // and be at least 288 by 216; the two-pixel margin absorbs the 2x2 sampling.
    return area.adjusted(-2, -2, 2, 2).contains(picture) &&
           picture.width() >= area.width() * 9 / 10 && picture.height() >= area.height() * 9 / 10;
}

} // namespace

// Lets VideoDrawing serve as a QTest data column in pictureFillsTheVideoArea_data.
Q_DECLARE_METATYPE(VideoDrawing)

// The video outputs the viewer allows, on the display of the test's own X server, where GL is
// drawn by Mesa on the CPU as in virtual machines and remote desktops.
class TestVideoOutputReal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        QVERIFY(work_.isValid());
        // Twenty seconds outlasts both waits of up to PictureWithinMs each.
        QVERIFY(Recordings::makeFinished(recording(), 20));
    }

    void settingChoosesTheDrawing_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("drawing"); // -1: the display decides
        QTest::addColumn<bool>("known");
        QTest::newRow("gl") << "gl" << int(VideoDrawing::Gl) << true;
        QTest::newRow("GL with blanks") << " GL " << int(VideoDrawing::Gl) << true;
        QTest::newRow("x11") << "x11" << int(VideoDrawing::X11) << true;
        QTest::newRow("X11") << "X11" << int(VideoDrawing::X11) << true;
        QTest::newRow("auto") << "auto" << -1 << true;
        QTest::newRow("no value") << "" << -1 << true;
        QTest::newRow("a terminal output") << "caca" << -1 << false;
        QTest::newRow("a name close to one") << "glx" << -1 << false;
    }
    void settingChoosesTheDrawing()
    {
        QFETCH(QString, value);
        QFETCH(int, drawing);
        QFETCH(bool, known);
        // The rows show that blanks and letter case are ignored, that "auto" and an empty value
        // leave drawing unset yet known, and that an unrecognised name, even a near one, is unset
        // and not known.
        const VideoOutputSetting setting = readVideoOutputSetting(value);
        QCOMPARE(setting.drawing ? int(*setting.drawing) : -1, drawing);
        QCOMPARE(setting.known, known);
    }

    void softwareRenderersAreTold_data()
    {
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("llvmpipe") << "llvmpipe (LLVM 15.0.6, 256 bits)" << true;
        QTest::newRow("softpipe") << "softpipe" << true;
        QTest::newRow("swrast") << "Software Rasterizer" << true;
        QTest::newRow("zink on lavapipe") << "zink (llvmpipe (LLVM 15.0.6, 256 bits))" << true;
        QTest::newRow("WSL without a GPU") << "D3D12 (Microsoft Basic Render Driver)" << true;
        // Only names of CPU renderers or of a driver without a GPU count as software; a real or
        // virtual GPU does not.
        QTest::newRow("Intel") << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << false;
        // Mesa names the compiler of a hardware driver too.
        QTest::newRow("AMD") << "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)"
                             << false;
        QTest::newRow("NVIDIA") << "NVIDIA GeForce GTX 1060/PCIe/SSE2" << false;
        QTest::newRow("a virtual GPU drawing on the host's")
            << "virgl (AMD Radeon RX 6600)" << false;
    }
    void softwareRenderersAreTold()
    {
        QFETCH(QString, renderer);
        QFETCH(bool, software);
        QCOMPARE(DisplayGl::softwareRenderer(renderer), software);
    }

    // In both, the picture is drawn inside the video area and follows its size.
    void pictureFillsTheVideoArea_data()
    {
        QTest::addColumn<VideoDrawing>("drawing");
        QTest::newRow("X11") << VideoDrawing::X11;
        QTest::newRow("GL") << VideoDrawing::Gl;
    }
    void pictureFillsTheVideoArea()
    {
        QFETCH(VideoDrawing, drawing);
        QWidget window;
        window.setPalette(QPalette(Qt::blue));
        window.setAutoFillBackground(true);
        window.resize(700, 560);
        auto* video = new QWidget(&window);
        // A native window gives the child its own winId for VLC to draw into; the blue and black
        // backgrounds match the two classes pictureOnScreen ignores.
        video->setAttribute(Qt::WA_NativeWindow);
        video->setAttribute(Qt::WA_OpaquePaintEvent);
        video->setPalette(QPalette(Qt::black));
        video->setAutoFillBackground(true);
        video->setGeometry(20, 20, 320, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        VlcPlayer player(VlcOutputs::Desktop, videoOutputArguments(drawing));
        player.setVideoWindow(video->winId());
        player.addTarget(recording());
        player.play();
        // The second size, 640x480 at 20,20, still fits inside the 700x560 window, so the grab
        // sees the whole area after the resize.
        for (const QSize size : {QSize(320, 240), QSize(640, 480)}) {
            video->resize(size);
            QRect picture;
            // The check below says where the picture was when the wait gave up.
            static_cast<void>(QTest::qWaitFor(
                [&] { return fills(picture = pictureOnScreen(window), video->geometry()); },
                PictureWithinMs));
            QVERIFY2(fills(picture, video->geometry()),
                     qPrintable(QStringLiteral("the picture covers %1,%2 %3x%4 of a video area "
                                               "at %5,%6 %7x%8")
                                    .arg(picture.x())
                                    .arg(picture.y())
                                    .arg(picture.width())
                                    .arg(picture.height())
                                    .arg(video->x())
                                    .arg(video->y())
                                    .arg(video->width())
                                    .arg(video->height())));
        }
        player.stop();
    }

    // Last: asking loads the GL driver into this process.
    void xvfbDrawsGlInSoftware()
    {
        const QString renderer = DisplayGl::rendererName();
        QVERIFY2(DisplayGl::softwareRenderer(renderer), qPrintable(renderer));
        // Both the verdict on the renderer's name and the process-wide verdict must report
        // software drawing on this display.
        QVERIFY(DisplayGl::drawnInSoftware());
    }

private:
    QString recording() const { return work_.filePath(QStringLiteral("picture.asf")); }

    QTemporaryDir work_;
};

QTEST_MAIN(TestVideoOutputReal)
#include "test_video_output_real.moc"
