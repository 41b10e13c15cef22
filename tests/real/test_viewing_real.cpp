// The commands beyond the recorder's own, on the real player in a real window: a snapshot of
// the frame on screen, frame by frame, and going live on a recording written in real time.
#include "app/VLCu.h"
#include "common/Clock.h"
#include "common/FileInfo.h"
#include "common/StripStatusBar.h"
#include "player/vlc/VlcPlayer.h"
#include "support/BadInput.h"
#include "support/RealViewer.h"
#include "support/Recordings.h"
#include "support/ScreenColours.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QToolButton>
#include <memory>

namespace {

// The test picture has many colours; a blank or black frame one or two.
constexpr int FrameColours = 20;
constexpr int FrameMs = 40; // 25 frames a second
// Old enough for going live to have some way to go: the live edge is 10 s behind its age.
constexpr int LiveRecordingSeconds = 35;

int ageOf(const QString& path)
{
    return int(FileCreationTime(path).msecsTo(QDateTime::currentDateTime()) / 1000);
}

// A desktop of the test's own: its configuration folder names the pictures folder, as
// user-dirs.dirs does.
struct Desktop
{
    QTemporaryDir folder;
};

// A real viewer on that desktop, showing the picture in its window.
class DesktopViewer : private Desktop, public RealViewer
{
public:
    DesktopViewer() : RealViewer(prepared(folder)) {}

    QString pictures() const { return folder.filePath(QStringLiteral("Pictures")); }
    bool open(const QString& path)
    {
        dialogs.openAnswer = path;
        viewer().menus().Open1->trigger();
        return QTest::qWaitFor([&] { return player().playing() && vlc().timeMs() > 1000; }, 8000);
    }

private:
    // The pictures folder is looked up through XDG_CONFIG_HOME, read as the viewer starts.
    static RealViewerOptions prepared(const QTemporaryDir& desktop)
    {
        qputenv("XDG_CONFIG_HOME", desktop.path().toLocal8Bit());
        BadInput::writeFile(desktop.filePath(QStringLiteral("user-dirs.dirs")),
                            "XDG_PICTURES_DIR=\"" +
                                desktop.filePath(QStringLiteral("Pictures")).toLocal8Bit() +
                                "\"\n");
        RealViewerOptions options;
        options.outputs = VlcOutputs::Desktop;
        options.configHome = desktop.path();
        return options;
    }
};

// Pauses with the first step, as "." does on a playing file, then takes the others; returns
// how far the steps after the pause moved the player's clock, in milliseconds.
qint64 stepFrames(DesktopViewer& v, int steps)
{
    v.viewer().menus().NextFrame1->trigger();
    if (!QTest::qWaitFor([&] { return !v.player().playing(); }, 3000) ||
        !v.context().model.paused())
        return -1;
    QTest::qWait(500);
    const qint64 before = v.vlc().timeMs();
    for (int step = 0; step < steps; ++step) {
        v.viewer().menus().NextFrame1->trigger();
        QTest::qWait(150);
    }
    return v.vlc().timeMs() - before;
}

} // namespace

class TestViewingReal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        QVERIFY(folder.isValid());
        // Started first, so that it has grown old by the last test.
        live = std::make_unique<GrowingRecording>(folder.filePath(QStringLiteral("live.asf")));
        QVERIFY(live->start());
        QString error;
        QVERIFY2(Recordings::makeFinished(finished(), 20, &error), qPrintable(error));
    }
    void cleanupTestCase() { live.reset(); }

    void snapshotHoldsTheFrameOnScreen()
    {
        DesktopViewer v;
        QVERIFY(v.open(finished()));
        v.viewer().toolbar().PauseBtn->click();
        QVERIFY(QTest::qWaitFor([&] { return !v.player().playing(); }, 3000));
        v.viewer().menus().Snapshot1->trigger(); // Shift+S
        const QStringList made = QDir(v.pictures()).entryList({QStringLiteral("*.png")});
        QCOMPARE(made.size(), 1);
        QVERIFY2(made.first().startsWith(QStringLiteral("finished 00-00-0")),
                 qPrintable(made.first()));
        const QImage picture(QDir(v.pictures()).filePath(made.first()));
        QCOMPARE(picture.size(), QSize(320, 240)); // the video's own size, not the window's
        QVERIFY2(sampledColours(picture) > FrameColours,
                 qPrintable(QString::number(sampledColours(picture))));
        QCOMPARE(v.viewer().statusBarStrip()->notice(),
                 QStringLiteral("Saved ") + QDir(v.pictures()).filePath(made.first()));
        v.viewer().menus().Snapshot1->trigger(); // the same place again: a second file
        QCOMPARE(QDir(v.pictures()).entryList({QStringLiteral("*.png")}).size(), 2);
        v.player().stop();
    }

    void frameStepsMoveByFrames()
    {
        DesktopViewer v;
        QVERIFY(v.open(finished()));
        constexpr int Steps = 10;
        const qint64 moved = stepFrames(v, Steps);
        QVERIFY2(moved >= (Steps - 3) * FrameMs && moved <= (Steps + 3) * FrameMs,
                 qPrintable(QString::number(moved)));
        QVERIFY(!v.player().playing());
        QVERIFY(v.context().model.paused());
        QVERIFY(v.viewer().toolbar().PauseBtn->isChecked());
        QTest::qWait(1500); // the status text follows at the next tick
        QCOMPARE(v.viewer().statusBarStrip()->text().left(8),
                 QTime(0, 0).addMSecs(int(v.vlc().timeMs())).toString(QStringLiteral("hh:mm:ss")));
        v.player().stop();
    }

    void goLiveCatchesUpWithTheRecording()
    {
        const QString path = live->path();
        QVERIFY(QTest::qWaitFor([&] { return ageOf(path) >= LiveRecordingSeconds; },
                                LiveRecordingSeconds * 1000 + 5000));
        DesktopViewer v;
        QVERIFY(v.open(path));
        QTest::qWait(1500); // a tick has shown how far behind it is
        QVERIFY2(v.context().model.behindLive() >= LiveRecordingSeconds - 5,
                 qPrintable(QString::number(v.context().model.behindLive())));
        QVERIFY(v.viewer().statusBarStrip()->liveText().startsWith(QStringLiteral("LIVE \u2212")));
        v.viewer().menus().GoLive1->trigger(); // End
        QVERIFY(v.context().model.fastForward());
        QVERIFY(QTest::qWaitFor([&] { return !v.context().model.fastForward(); }, 15000));
        const int behind = ageOf(path) - v.player().time();
        QVERIFY2(behind >= 0 && behind <= 15, qPrintable(QString::number(behind)));
        const int time = v.player().time();
        QTest::qWait(2500);
        QVERIFY(v.player().playing()); // playback goes on
        QVERIFY(v.player().time() >= time + 1);
        // A recording still being written steps frame by frame as a finished file does.
        const qint64 moved = stepFrames(v, 5);
        QVERIFY2(moved >= 2 * FrameMs && moved <= 8 * FrameMs, qPrintable(QString::number(moved)));
        QVERIFY(v.dialogs.infos.isEmpty() && v.dialogs.errors.isEmpty());
        v.player().stop();
    }

private:
    QString finished() const { return folder.filePath(QStringLiteral("finished.asf")); }

    QTemporaryDir folder;
    std::unique_ptr<GrowingRecording> live;
};

QTEST_MAIN(TestViewingReal)
#include "test_viewing_real.moc"
