/*
 * Tests how the viewer loads its settings file at start-up and writes it back at close, through
 * ViewerFixture. As used here, the fixture gives a temporary config home, an optional hook that
 * runs with that path before start-up, a fake player that records its calls, and recorded error
 * and info boxes. The local helpers build the settings path and read or write the raw file, so the
 * tests can compare exact bytes. The cases cover defaults, the parsing of stored values, key
 * order, every route of closing, the save reaching disk before the player stops, and the behaviour
 * when writes fail, from a blocked folder to a full disk.
 */
#include "app/TerminationSignals.h"
#include "common/SuperTimer.h"
#include "settings/IniFile.h"
#include "settings/SettingsDir.h"
#include "settings/ViewerSettings.h"
#include "support/DiskFault.h"
#include "support/ViewerFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <csignal>

namespace {

QString settingsFile(const QString& configHome)
{
    return configHome + QStringLiteral("/Quellin/rudo.ini");
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to empty
// contents.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeSettings(const QString& configHome, const QByteArray& text)
{
    // The folder is made first, because the hook runs before the viewer has created it.
    QDir().mkpath(configHome + QStringLiteral("/Quellin"));
    QFile file(settingsFile(configHome));
    // QVERIFY in a void helper returns from the helper only; the failure is still recorded against
    // the test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Starts a viewer whose settings file holds text before start-up.
std::unique_ptr<ViewerFixture> startWith(const QByteArray& text)
{
    return std::make_unique<ViewerFixture>(
        QStringList(), [&text](const QString& configHome) { writeSettings(configHome, text); });
}

// The ways a test closes the viewer; only Signal uses the signal column of the data.
enum class CloseRoute { Close, Exit, WindowManager, Signal };

} // namespace

// This lets CloseRoute be a QTest data column.
Q_DECLARE_METATYPE(CloseRoute)

class TestSettingsLoadSave : public QObject
{
    Q_OBJECT
private slots:
    // The window is handed its folder; the program hands it this one.
    void defaultFolderIsInTheUsersConfigurationFolder()
    {
        QTemporaryDir configHome;
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        // The variable is overridden only around the one call and then restored, so later tests
        // see the environment as it was.
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
        const QString dir = settingsDirPath();
        qputenv("XDG_CONFIG_HOME", before);
        QCOMPARE(dir, configHome.path() + QStringLiteral("/Quellin/"));
    }

    void firstStartCreatesTheFolderAndWritesTop()
    {
        ViewerFixture f;
        const QString dir = f.config.path() + QStringLiteral("/Quellin/");
        QCOMPARE(f.settingsPath(), dir + QStringLiteral("rudo.ini"));
        QVERIFY(QFileInfo(dir).isDir());
        // With no file, these are the designed defaults: top-left 100,100, size 535 by 489 and
        // volume 25.
        QCOMPARE(f.viewer().pos(), QPoint(100, 100));
        QCOMPARE(f.viewer().size(), QSize(535, 489));
        QCOMPARE(f.viewer().toolbar().VolumeBar->value(), 25);
        QCOMPARE(f.player.volumeValue, 25);
        QVERIFY(!f.viewer().menus().AutoplayChunks->isChecked());
        for (const QString* command :
             {&f.features().conversions.templates().mp3, &f.features().conversions.templates().mp4,
              &f.features().conversions.templates().custom})
            QCOMPARE(*command, QStringLiteral("/usr/bin/ffmpeg -y -i \"%1\" \"%2\""));
        // Start-up has already written Top alone, which is why the folder and file exist after a
        // first start.
        QCOMPARE(contents(settingsFile(f.config.path())), QByteArray("[Viewer]\nTop=100\n"));
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void storedValuesLoad_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<int>("volume");
        QTest::addColumn<bool>("autoPlay");
        // This is what rows whose stored position is missing or rejected fall back to.
        const QRect designed(100, 100, 535, 489);
        QTest::newRow("all stored")
            << QByteArray("[Viewer]\nTop=40\nLeft=60\nWidth=700\nHeight=500\nVolume=80\n"
                          "AutoPlayChunks=1\n")
            << QRect(60, 40, 700, 500) << 80 << true;
        QTest::newRow("hexadecimal top")
            << QByteArray("[Viewer]\nTop=0x20\n") << designed.translated(0, -68) << 25 << false;
        QTest::newRow("top with a unit")
            << QByteArray("[Viewer]\nTop=12px\n") << designed << 25 << false;
        QTest::newRow("true is not an integer")
            << QByteArray("[Viewer]\nAutoPlayChunks=true\n") << designed << 25 << false;
        QTest::newRow("any other integer than 0 is true")
            << QByteArray("[Viewer]\nAutoPlayChunks=5\n") << designed << 25 << true;
        QTest::newRow("volume above the bar")
            << QByteArray("[Viewer]\nVolume=150\n") << designed << 100 << false;
        QTest::newRow("volume below the bar")
            << QByteArray("[Viewer]\nVolume=-3\n") << designed << 0 << false;
        QTest::newRow("volume not a number")
            << QByteArray("[Viewer]\nVolume=loud\n") << designed << 25 << false;
    }
    void storedValuesLoad()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QRect, bounds);
        QFETCH(int, volume);
        QFETCH(bool, autoPlay);
        const auto f = startWith(stored);
        QCOMPARE(QRect(f->viewer().pos(), f->viewer().size()), bounds);
        QCOMPARE(f->viewer().toolbar().VolumeBar->value(), volume);
        QCOMPARE(f->player.volumeValue, volume);
        QCOMPARE(f->viewer().menus().AutoplayChunks->isChecked(), autoPlay);
        // The top as loaded is written back at once.
        const IniFile ini(settingsFile(f->config.path()));
        QCOMPARE(ini.readString(QStringLiteral("Viewer"), QStringLiteral("Top"), {}),
                 QString::number(bounds.top()));
    }

    void quotedTemplateIsReadAndSavedWithoutQuotes()
    {
        // Only the outer quotes are stripped on reading; the quotes around %1 and %2.mp4 stay.
        const auto f = startWith("[Convert]\nMP4=\"/opt/ff/ffmpeg -i \"%1\" \"%2.mp4\"\"\n");
        const QString unquoted = QStringLiteral("/opt/ff/ffmpeg -i \"%1\" \"%2.mp4\"");
        QCOMPARE(f->features().conversions.templates().mp4, unquoted);
        f->viewer().close();
        const QByteArray saved = contents(settingsFile(f->config.path()));
        // The leading newline makes this match a whole line, not the tail of another key.
        QVERIFY2(saved.contains("\nMP4=" + unquoted.toUtf8() + "\n"), saved.constData());
    }

    void closeWritesTheNineKeysInOrder()
    {
        ViewerFixture f;
        f.viewer().move(30, 40);
        f.viewer().resize(600, 450);
        f.viewer().toolbar().VolumeBar->setValue(70);
        f.viewer().menus().AutoplayChunks->setChecked(true);
        // Each of the nine keys gets a value that differs from its default, custom an empty one,
        // so the file shows what the close wrote.
        f.features().conversions.templates().mp3 = QStringLiteral("lame \"%1\" \"%2\"");
        f.features().conversions.templates().mp4 =
            QStringLiteral("c:\\ffmpeg\\ffmpeg.exe -i \"%1\" \"%2\"");
        f.features().conversions.templates().custom = QString();
        // The tick is started and the player's calls are cleared, so the asserts below see only
        // what the close did.
        f.tick().start();
        f.player.calls.clear();
        f.viewer().close();
        // The six Viewer keys come first, then the three Convert keys in a fixed order; the empty
        // custom template is still written, as MP5=.
        QCOMPARE(contents(settingsFile(f.config.path())),
                 QByteArray("[Viewer]\nTop=40\nLeft=30\nWidth=600\nHeight=450\nVolume=70\n"
                            "AutoPlayChunks=1\n[Convert]\nMP3=lame \"%1\" \"%2\"\n"
                            "MP4=c:\\ffmpeg\\ffmpeg.exe -i \"%1\" \"%2\"\nMP5=\n"));
        QVERIFY(!f.tick().running());
        QCOMPARE(f.player.calls, QStringList{QStringLiteral("stop")});
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void everyRouteOfClosingSavesThePosition_data()
    {
        QTest::addColumn<CloseRoute>("route");
        QTest::addColumn<int>("signal");
        QTest::newRow("Close") << CloseRoute::Close << 0;
        QTest::newRow("Exit") << CloseRoute::Exit << 0;
        QTest::newRow("window manager") << CloseRoute::WindowManager << 0;
        QTest::newRow("SIGTERM") << CloseRoute::Signal << int(SIGTERM);
        QTest::newRow("SIGINT") << CloseRoute::Signal << int(SIGINT);
        QTest::newRow("SIGHUP") << CloseRoute::Signal << int(SIGHUP);
    }
    void everyRouteOfClosingSavesThePosition()
    {
        QFETCH(CloseRoute, route);
        QFETCH(int, signal);
        ViewerFixture f;
        // The handler turns a termination signal into the same close as the other routes; it is
        // removed again when terminations goes out of scope.
        const TerminationSignals terminations([&f] { f.viewer().close(); });
        f.viewer().show();
        // The window must be exposed for the window manager route to have a real window to close.
        QVERIFY(QTest::qWaitForWindowExposed(&f.viewer()));
        const QString playing = f.makeFile(QStringLiteral("rec 1.asf"));
        f.state().CurrentFile = playing;
        f.state().PlayPosition = 75;
        switch (route) {
        case CloseRoute::Close:
            f.viewer().menus().Close1->trigger();
            break;
        case CloseRoute::Exit:
            f.viewer().toolbar().ExitBtn->click();
            break;
        case CloseRoute::WindowManager:
            f.viewer().windowHandle()->close();
            break;
        case CloseRoute::Signal:
            std::raise(signal);
            break;
        }
        // Polling lets a close that is carried out later from the event loop pass as well.
        QTRY_VERIFY(!f.viewer().isVisible());
        const IniFile ini(settingsFile(f.config.path()));
        // The Resume section is keyed by the playing file's full path.
        QCOMPARE(ini.readInteger(QStringLiteral("Resume"), playing, 0), 75);
        // The sentinel tells a missing key from an empty one, since a template such as MP5 may be
        // saved empty.
        const QString absent = QStringLiteral("<absent>");
        for (const char* key : {"Top", "Left", "Width", "Height", "Volume", "AutoPlayChunks"})
            QVERIFY2(ini.readString(QStringLiteral("Viewer"), QString::fromLatin1(key), absent) !=
                         absent,
                     key);
        for (const char* key : {"MP3", "MP4", "MP5"})
            QVERIFY2(ini.readString(QStringLiteral("Convert"), QString::fromLatin1(key), absent) !=
                         absent,
                     key);
    }

    // Once the display has gone the player may never come back from stopping: by then the
    // place must be on disk. The save for an exit that never closed the window does without
    // the player altogether.
    void thePositionIsOnDiskBeforeThePlayerStops()
    {
        ViewerFixture f;
        const QString path = settingsFile(f.config.path());
        const QString playing = f.makeFile(QStringLiteral("rec 1.asf"));
        f.state().CurrentFile = playing;
        f.state().PlayPosition = 75;
        // This stays -1 if the player is never told to stop.
        int onDiskAtStop = -1;
        // The hook reads the file at the moment of stop; 75 there means the position was already
        // on disk.
        f.player.onCall = [&](const QString& call) {
            if (call == QStringLiteral("stop"))
                onDiskAtStop = IniFile(path).readInteger(QStringLiteral("Resume"), playing, 0);
        };
        f.viewer().close();
        QCOMPARE(onDiskAtStop, 75);

        // A second viewer calls saveSession without closing; it must write both the resume
        // position and the window keys without any call to the player.
        ViewerFixture g;
        g.state().CurrentFile = playing;
        g.state().PlayPosition = 40;
        g.viewer().resize(610, 460);
        g.player.calls.clear();
        g.viewer().saveSession();
        QVERIFY(g.player.calls.isEmpty());
        const IniFile saved(settingsFile(g.config.path()));
        QCOMPARE(saved.readInteger(QStringLiteral("Resume"), playing, 0), 40);
        QCOMPARE(saved.readInteger(QStringLiteral("Viewer"), QStringLiteral("Width"), 0), 610);
        QVERIFY(g.dialogs.errors.isEmpty());
    }

    void firstFailedWriteEndsTheCloseSilently()
    {
        ViewerFixture f;
        const QString path = settingsFile(f.config.path());
        // A folder where the file was cannot be replaced by a file.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        f.state().PlayPosition = 30;
        f.viewer().show(); // so that the close has a window to take away
        f.player.calls.clear();
        f.viewer().close();
        // The close still hides the window, but shows no error box and does not stop the player.
        QVERIFY(!f.viewer().isVisible());
        QVERIFY(f.dialogs.errors.isEmpty());
        QVERIFY(f.player.calls.isEmpty()); // the player is not stopped
    }

    // The save goes to the file in one replace, and leaves it as the writes one by one would:
    // the place, then the keys up to the first that cannot be written (a template with a line
    // break), and the player is not stopped.
    void closeLeavesTheFileAsTheWritesOneByOneWould()
    {
        // The existing Resume entry must survive. MP4 holds a line break, so the Convert section
        // ends after MP3 and neither MP4 nor MP5 is written.
        const auto f = startWith("[Viewer]\nTop=1\n[Resume]\n/rec/old.asf=5\n");
        const QString playing = f->makeFile(QStringLiteral("rec 1.asf"));
        f->state().CurrentFile = playing;
        f->state().PlayPosition = 75;
        f->viewer().move(30, 40);
        f->viewer().resize(600, 450);
        f->features().conversions.templates().mp3 = QStringLiteral("lame");
        f->features().conversions.templates().mp4 = QStringLiteral("a\nb");
        f->player.calls.clear();
        f->viewer().close();
        // The new entry follows the old one under Resume, and the untouched volume and autoplay
        // appear with their defaults, 25 and 0.
        QCOMPARE(contents(settingsFile(f->config.path())),
                 "[Viewer]\nTop=40\nLeft=30\nWidth=600\nHeight=450\nVolume=25\n"
                 "AutoPlayChunks=0\n[Resume]\n/rec/old.asf=5\n" +
                     playing.toUtf8() + "=75\n[Convert]\nMP3=lame\n");
        QVERIFY(f->player.calls.isEmpty());
        QVERIFY(f->dialogs.errors.isEmpty());
    }

    // A write killed between the link and the rename of its new file leaves that file behind.
    void aStartRemovesWhatKilledWritesLeft()
    {
        const auto f =
            std::make_unique<ViewerFixture>(QStringList(), [](const QString& configHome) {
                writeSettings(configHome, "[Viewer]\nTop=40\n");
                // A leftover beside the file, named rudo.ini plus a suffix; start-up must delete
                // it and still load Top from rudo.ini.
                QFile leftover(configHome + QStringLiteral("/Quellin/rudo.ini.Ab12Cd"));
                QVERIFY(leftover.open(QIODevice::WriteOnly));
            });
        const QDir folder(QFileInfo(f->settingsPath()).path());
        QCOMPARE(folder.entryList(QDir::Files), QStringList{QStringLiteral("rudo.ini")});
        QCOMPARE(f->viewer().pos().y(), 40);
    }

    void aFullDiskKeepsTheFileAndIsToldOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("file size limit") << QStringLiteral("size limit");
        QTest::newRow("full file system") << QStringLiteral("small file system");
    }
    // The start-up write says so in the standard error box; a position that cannot be kept is
    // told once for each file; the close says nothing; and the file is never touched.
    void aFullDiskKeepsTheFileAndIsToldOnce()
    {
        QFETCH(QString, kind);
        // Adds resume lines until the file reaches at least 8000 bytes, so it is large when
        // DiskFault is set up with it.
        QByteArray before = "[Viewer]\nTop=40\nLeft=60\n[Resume]\n";
        for (int index = 0; before.size() < 8000; ++index)
            before += QStringLiteral("/rec/chunk %1.asf=%1\n").arg(index).toUtf8();
        std::unique_ptr<DiskFault> fault;
        const auto f =
            std::make_unique<ViewerFixture>(QStringList(), [&](const QString& configHome) {
                // The fault is set up in the hook, so it is in place before the viewer's first
                // write. make returns null when it cannot be set up, and the test is then skipped.
                fault = DiskFault::make(kind, configHome + QStringLiteral("/Quellin"), before);
                if (fault)
                    fault->start();
            });
        if (!fault)
            QSKIP("no small file system can be mounted here (needs root)");
        const QString path = settingsFile(f->config.path());
        // Exactly one error box, from the start-up write.
        QCOMPARE(f->dialogs.errors, QStringList{QStringLiteral("Unable to write to ") + path});
        // The position still loads from the file the fault left untouched.
        QCOMPARE(f->viewer().pos(), QPoint(60, 40));
        const QString a = f->makeFile(QStringLiteral("a.asf"));
        const QString b = f->makeFile(QStringLiteral("b.asf"));
        // Sets the playing file and position, then stops the player, which makes the viewer try to
        // keep that position.
        const auto stopAt = [&f](const QString& file, int position) {
            f->state().CurrentFile = file;
            f->state().PlayPosition = position;
            f->player.stop();
        };
        stopAt(a, 30);
        QCOMPARE(f->state().PlayPosition, 30); // a failed write leaves the position as it was
        // A second failure for a is not told again, so a and b give one info box each, in that
        // order.
        stopAt(a, 31);
        stopAt(b, 40);
        const QString unkept =
            QStringLiteral(" cannot be kept.\r\rUnable to write to ") + path + QStringLiteral(".");
        QCOMPARE(f->dialogs.infos, QStringList({QStringLiteral("The position in ") + a + unkept,
                                                QStringLiteral("The position in ") + b + unkept}));
        // The close while the fault lasts adds no box; both counts below are unchanged.
        f->viewer().show();
        f->viewer().close();
        QVERIFY(!f->viewer().isVisible());
        // The fault is ended before the file is read, and the file must equal before byte for
        // byte.
        fault->end();
        QCOMPARE(f->dialogs.infos.size(), 2);
        QCOMPARE(f->dialogs.errors.size(), 1);
        QCOMPARE(contents(path), before);
    }

    // A place that cannot be kept under its file's name (a line break in it) is not told at the
    // close: the window is going, and a box would hold the close until its watchdog ends it.
    void aPlaceThatCannotBeKeptIsNotToldAtTheClose()
    {
        ViewerFixture f;
        // A line break in the name means it cannot be a key in the file.
        f.state().CurrentFile = f.makeFile(QStringLiteral("two\nlines.asf"));
        f.state().PlayPosition = 50;
        f.viewer().show();
        f.viewer().close();
        QVERIFY(!f.viewer().isVisible());
        // The player is still stopped at this close, unlike when the file write fails, and no info
        // box appears.
        QVERIFY(f.player.calls.contains(QStringLiteral("stop")));
        QCOMPARE(f.dialogs.infos, QStringList());
    }

    void unwritableSettingsFolderIsShownAndTheCommandLineFileStillStarts()
    {
        QTemporaryDir recordings;
        const QString recording = recordings.filePath(QStringLiteral("rec.asf"));
        QFile file(recording);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(200000, 'x'));
        file.close();
        ViewerFixture f({recording}, [](const QString& configHome) {
            // A file in the way: the folder can be neither created nor written into.
            QFile blocker(configHome + QStringLiteral("/Quellin"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        });
        // One error box names the unreachable file, and the window falls back to the designed
        // top-left.
        QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("Unable to write to ") +
                                               settingsFile(f.config.path())});
        QCOMPARE(f.viewer().pos(), QPoint(100, 100));
        // The command-line recording must still reach the player within 5 s, despite the settings
        // failure.
        QTRY_VERIFY_WITH_TIMEOUT(
            f.player.calls.contains(QStringLiteral("addTarget(%1)").arg(recording)), 5000);
    }
};

QTEST_MAIN(TestSettingsLoadSave)
#include "test_settings_load_save.moc"
