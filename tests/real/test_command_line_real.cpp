#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "support/Recordings.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int RecordingSeconds = 10;
constexpr int WindowWithinMs = 20000;
// The tick has counted well past the first seconds by then.
constexpr int PlayMs = 5000;
constexpr int ConversionWithinMs = 60000;

QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The id of the visible window whose title is exactly title, or empty.
QString windowNamed(const QString& title)
{
    const QString pattern = u'^' + QRegularExpression::escape(title) + u'$';
    return output(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--name"), pattern})
        .section(u'\n', 0, 0);
}

// The built program with its settings in config, started in folder, as from a shell there.
void startViewer(QProcess& viewer, const QTemporaryDir& config, const QTemporaryDir& folder,
                 const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    viewer.setProcessEnvironment(environment);
    viewer.setWorkingDirectory(folder.path());
    viewer.setStandardOutputFile(QProcess::nullDevice());
    viewer.setStandardErrorFile(QProcess::nullDevice());
    viewer.start(QStringLiteral(RUDO_EXECUTABLE), arguments);
}

QString waitForWindow(const QString& title)
{
    const QDeadlineTimer deadline(WindowWithinMs);
    QString id;
    while ((id = windowNamed(title)).isEmpty() && !deadline.hasExpired())
        QTest::qWait(200);
    return id;
}

void keys(const QString& window, const QStringList& names)
{
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    QProcess::execute(
        QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} +
            names);
}

double durationOf(const QString& path)
{
    return output(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                   QStringLiteral("format=duration"), QStringLiteral("-of"),
                   QStringLiteral("default=noprint_wrappers=1:nokey=1"), path})
        .toDouble();
}

} // namespace

// The built program started from the recording's folder with the bare file name, as a user
// types it in a terminal: the converter, which runs in its own folder, still finds the file,
// and the position is remembered under the full path.
class TestCommandLineReal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (const char* tool : {"xdotool", "ffprobe"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
    }

    void bareNameStartedFromTheRecordingsFolder()
    {
        QTemporaryDir config;
        QTemporaryDir folder;
        const QString recording = folder.filePath(QStringLiteral("show.asf"));
        const QString mp3 = folder.filePath(QStringLiteral("show.mp3"));
        QString error;
        QVERIFY2(Recordings::makeFinished(recording, RecordingSeconds, &error), qPrintable(error));
        QProcess viewer;
        startViewer(viewer, config, folder, {QStringLiteral("show.asf")});
        QVERIFY(viewer.waitForStarted());

        const QString window = waitForWindow(QStringLiteral("RUDO - show.asf"));
        QVERIFY2(!window.isEmpty(), "the file did not open");
        QTest::qWait(PlayMs);
        // Tools, then "Extract MP3 audio"; the save dialog proposes the name beside the file.
        keys(window, {QStringLiteral("alt+t"), QStringLiteral("e")});
        const QString dialog = waitForWindow(QStringLiteral("Extract Audio as MP3 File"));
        QVERIFY2(!dialog.isEmpty(), "no save dialog");
        keys(dialog, {QStringLiteral("Return")});
        const QDeadlineTimer deadline(ConversionWithinMs);
        while (qAbs(durationOf(mp3) - RecordingSeconds) > 0.5 && !deadline.hasExpired())
            QTest::qWait(500);
        QVERIFY2(QFileInfo::exists(mp3), "no MP3 beside the recording");
        QVERIFY2(qAbs(durationOf(mp3) - RecordingSeconds) <= 0.5,
                 qPrintable(QString::number(durationOf(mp3))));

        viewer.terminate();
        QVERIFY(viewer.waitForFinished(15000));
        QCOMPARE(viewer.exitCode(), 0);
        const IniFile settings(config.filePath(QStringLiteral("Quellin/rudo.ini")));
        const int position = settings.readInteger(ResumeKeys::Section, recording, -1);
        QVERIFY2(position >= PlayMs / 1000 - 1, qPrintable(QString::number(position)));
        QCOMPARE(settings.readInteger(ResumeKeys::Section, QStringLiteral("show.asf"), -1), -1);
    }

    // After "--" a name that looks like an option is a file, also one of Qt's own options
    // (-reverse would mirror the window): it opens, where it used to give "Opening --" and
    // then "Timed out waiting for --".
    void aNameAfterTheEndOfOptionsOpens()
    {
        QTemporaryDir config;
        QTemporaryDir folder;
        // ffmpeg takes its format from the name: the recording gets its odd name afterwards.
        const QString made = folder.filePath(QStringLiteral("made.asf"));
        QString error;
        QVERIFY2(Recordings::makeFinished(made, RecordingSeconds, &error), qPrintable(error));
        QVERIFY(QFile::rename(made, folder.filePath(QStringLiteral("-reverse"))));
        QProcess viewer;
        startViewer(viewer, config, folder, {QStringLiteral("--"), QStringLiteral("-reverse")});
        QVERIFY(viewer.waitForStarted());
        const QString window = waitForWindow(QStringLiteral("RUDO - -reverse"));
        viewer.terminate();
        QVERIFY(viewer.waitForFinished(15000));
        QVERIFY2(!window.isEmpty(), "the file after -- did not open");
    }
};

QTEST_MAIN(TestCommandLineReal)
#include "test_command_line_real.moc"
