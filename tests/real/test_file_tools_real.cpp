/*
 * Drives a real viewer window, kept hidden, through its file tools on recordings made for each
 * test: renaming a finished file mid-play, refusing to rename one still being written, and
 * extracting MP3 audio with ffmpeg. Each test sets the answers of the open and save dialogs in
 * advance through v.dialogs, triggers the menu action or toolbar button, then reads back the
 * player, the shared state, the resume entries and what the dialogs were asked to show. The MP3
 * test waits on the ConverterWindow that the viewer creates as its child, and checks the result
 * with ffprobe.
 */
#include "files/ConverterWindow.h"
#include "support/RealViewer.h"
#include "support/Recordings.h"

#include <QAction>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

namespace {

// Upper bound for the player to open a file or reach a position; the waits return as soon as their
// condition holds.
constexpr int PlayerTimeoutMs = 15000;

// The tools work on a window that is never shown.
RealViewerOptions hidden()
{
    RealViewerOptions options;
    options.show = false;
    return options;
}

// "key=value" lines of what ffprobe says about a file's format and first stream.
QString probe(const QString& path)
{
    // Runs synchronously; if ffprobe is missing or still running after 30 s, the text is empty or
    // partial, and the callers' contains checks fail with it shown.
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                   QStringLiteral("format=format_name,duration:stream=codec_name"),
                   QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1"), path});
    ffprobe.waitForFinished(30000);
    return QString::fromUtf8(ffprobe.readAllStandardOutput());
}

} // namespace

// Each slot builds its own hidden RealViewer and makes its files under v.path.
class TestFileToolsReal : public QObject
{
    Q_OBJECT
private slots:
    // A 150 s recording is moved near 2:00 before the rename, so the kept place is far from both
    // the start and the default of 0.
    void renamedFileReopensWhereItWas()
    {
        RealViewer v(hidden());
        const QString original = v.path(QStringLiteral("show 1.asf"));
        const QString renamed = v.path(QStringLiteral("show 1 renamed.asf"));
        QString error;
        QVERIFY2(Recordings::makeFinished(original, 150, &error), qPrintable(error));
        v.dialogs.openAnswer = original;
        v.viewer().menus().Open1->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(v.player().length() > 0, PlayerTimeoutMs);
        // Near 2:00; the rename follows a tick at once, before the next one, so the place it
        // keeps is the one the tick has just read. Where the seek lands on a busy machine is not
        // this test's concern, only that it is well before the end.
        v.player().shuttle(117 - v.player().time());
        // PlayPosition is what the viewer's tick records, so waiting for it, not for the player's
        // time, ensures the tick has read the new place.
        QTRY_VERIFY_WITH_TIMEOUT(v.context().state.PlayPosition >= 118, PlayerTimeoutMs);
        const int place = v.context().state.PlayPosition;
        QVERIFY2(place <= 130, qPrintable(QString::number(place)));
        v.dialogs.saveAnswer = renamed;

        // The checks below run right after the click, with no wait, so the stop, move and reopen
        // have all happened within it.
        v.viewer().toolbar().RenameBtn->click();

        QVERIFY(!QFile::exists(original));
        QVERIFY(QFile::exists(renamed));
        QCOMPARE(v.resumeEntry(original), place); // saved by the stop
        QCOMPARE(v.resumeEntry(renamed), place);
        QCOMPARE(v.context().state.CurrentFile, renamed);
        QVERIFY(v.dialogs.jumps.isEmpty()); // reopened without the resume dialog
        QVERIFY(v.player().playing());
        // Allows one second back and three forward from the kept place for the reopen and the
        // playing that follows.
        QVERIFY2(v.player().time() >= place - 1 && v.player().time() <= place + 3,
                 qPrintable(QString::number(v.player().time())));
        QVERIFY(v.dialogs.infos.isEmpty());
        QVERIFY(v.dialogs.errors.isEmpty());
    }

    // A recording still being written plays with length 0, and the rename must refuse before
    // asking for a new name.
    void growingFileIsNotRenamed()
    {
        RealViewer v(hidden());
        GrowingRecording recording(v.path(QStringLiteral("live.asf")));
        QVERIFY(recording.start());
        // 200000 bytes gives the player enough of the growing file to start playing.
        QVERIFY(recording.waitForSize(200000, PlayerTimeoutMs));
        v.dialogs.openAnswer = recording.path();
        v.viewer().menus().Open1->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(v.player().playing(), PlayerTimeoutMs);
        QCOMPARE(v.player().length(), 0);
        v.dialogs.saveAnswer = v.path(QStringLiteral("other.asf"));

        v.viewer().toolbar().RenameBtn->click();

        QCOMPARE(v.dialogs.infos,
                 QStringList{QStringLiteral("Files cannot be renamed while streaming.")});
        // No save dialog was requested, so the refusal comes before a name is chosen.
        QVERIFY(v.dialogs.saveRequests.isEmpty());
        QVERIFY(v.player().playing());
        QVERIFY(QFile::exists(recording.path()));
        QVERIFY(!QFile::exists(v.path(QStringLiteral("other.asf"))));
    }

    // One row keeps the default template with its absolute ffmpeg path; the other uses a bare name
    // that must be found through PATH.
    void extractMp3WithFfmpeg_data()
    {
        QTest::addColumn<bool>("bareName");
        QTest::newRow("default template") << false;
        QTest::newRow("bare name found on PATH") << true;
    }
    void extractMp3WithFfmpeg()
    {
        QFETCH(bool, bareName);
        RealViewer v(hidden());
        QCOMPARE(v.features().conversions.templates().mp3,
                 QStringLiteral("/usr/bin/ffmpeg -y -i \"%1\" \"%2\""));
        // A folder of its own first on PATH shows that the name was looked up there.
        const QString onPath = v.path(QStringLiteral("bin/ffmpeg"));
        const QByteArray path = qgetenv("PATH");
        // Restores PATH when the slot returns, also when a failed QVERIFY returns early.
        const auto restore = qScopeGuard([&path] { qputenv("PATH", path); });
        if (bareName) {
            QVERIFY(QDir(v.files.path()).mkpath(QStringLiteral("bin")));
            QVERIFY(QFile::link(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")), onPath));
            // Prepends the temporary bin folder, so a lookup of ffmpeg finds the link there before
            // any other: PATH /usr/bin becomes <temp>/bin:/usr/bin.
            qputenv("PATH", QFile::encodeName(QFileInfo(onPath).path()) + ':' + path);
            v.features().conversions.templates().mp3 = QStringLiteral("ffmpeg -y -i \"%1\" \"%2\"");
        }
        const QString recording = v.path(QStringLiteral("my rec 1.asf"));
        const QString mp3 = v.path(QStringLiteral("my rec 1.mp3"));
        QString error;
        QVERIFY2(Recordings::makeFinished(recording, 5, &error), qPrintable(error));
        // Sets the current file directly, without opening it in the player.
        v.context().state.CurrentFile = recording;
        v.dialogs.saveAnswer = mp3;

        v.viewer().menus().ConverttoMP31->trigger();

        QCOMPARE(v.dialogs.saveRequests.size(), 1);
        QCOMPARE(v.dialogs.saveRequests.constFirst().fileName, mp3);
        const QList<ConverterWindow*> windows = v.viewer().findChildren<ConverterWindow*>();
        QCOMPARE(windows.size(), 1);
        ConverterWindow* window = windows.constFirst();
        // Allows up to 60 s for ffmpeg to finish the conversion.
        QTRY_VERIFY_WITH_TIMEOUT(window->ended(), 60000);
        QCOMPARE(window->outcome(), QStringLiteral("Finished with exit code 0"));
        // The command line starts with the link's path only in the bare-name row, showing the name
        // was resolved through PATH before running.
        QCOMPARE(window->commandLine().startsWith(onPath), bareName);
        QVERIFY2(window->output().contains(QStringLiteral("Output #0, mp3")),
                 qPrintable(window->output()));
        const QString probed = probe(mp3);
        QVERIFY2(probed.contains(QStringLiteral("format_name=mp3")), qPrintable(probed));
        QVERIFY2(probed.contains(QStringLiteral("codec_name=mp3")), qPrintable(probed));
        const QRegularExpressionMatch duration =
            QRegularExpression(QStringLiteral("duration=([0-9.]+)")).match(probed);
        QVERIFY2(duration.hasMatch(), qPrintable(probed));
        // The 5 s recording must give an MP3 within half a second of 5 s.
        QVERIFY2(qAbs(duration.captured(1).toDouble() - 5.0) < 0.5, qPrintable(probed));
        QVERIFY(v.dialogs.plains.isEmpty());
    }
};

QTEST_MAIN(TestFileToolsReal)
#include "test_file_tools_real.moc"
