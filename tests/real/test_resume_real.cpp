/*
 * Runs the real rudo program on a generated 60-second recording, with its settings kept in a
 * temporary folder, and stops it with SIGTERM after about twenty seconds of play. The test then
 * reads the saved resume position from the settings file and checks that the viewer and convert
 * keys were written as well. Next, an in-process viewer using the same settings folder opens the
 * file and must offer that position and play from it. initTestCase must run first, because it
 * makes the recording.
 */
#include "common/TimeText.h"
#include "settings/IniFile.h"
#include "support/RealViewer.h"
#include "support/Recordings.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// With ToleranceSeconds, a saved position from 18 to 22 passes.
constexpr int PlaySeconds = 20;
constexpr int ToleranceSeconds = 2;
// The command-line file starts playing about two seconds after start-up.
constexpr int AutoStartMs = 2000;

QString settingsFile(const QString& configHome)
{
    // rudo is started with XDG_CONFIG_HOME set to configHome, so this path must match where it
    // writes its settings.
    return configHome + QStringLiteral("/Quellin/rudo.ini");
}

} // namespace

// The real program on a real recording: a SIGTERM saves where it played, and opening the
// file again offers to continue there.
class TestResumeReal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(work_.isValid());
        recording_ = work_.filePath(QStringLiteral("rec 1.asf"));
        QString error;
        QVERIFY2(Recordings::makeFinished(recording_, 60, &error), qPrintable(error));
    }

    void sigtermSavesThePositionThatReopeningOffers()
    {
        // A fresh settings folder holds no resume entries from earlier runs, and both the child
        // process and the viewer use it.
        QTemporaryDir config;
        const int saved = playThenTerminate(config.path());
        QVERIFY2(qAbs(saved - PlaySeconds) <= ToleranceSeconds, qPrintable(QString::number(saved)));
        verifyViewerKeys(config.path());

        RealViewerOptions options;
        options.configHome = config.path();
        options.show = false;
        RealViewer v(options);
        v.dialogs.openAnswer = recording_;
        v.viewer().menus().Open1->trigger();
        // Exactly one jump dialog must appear, carrying the saved time.
        QCOMPARE(v.dialogs.jumps.size(), 1);
        QCOMPARE(v.dialogs.jumps[0].caption, QStringLiteral("Resume play from ..."));
        QCOMPARE(v.dialogs.jumps[0].text, timeText(saved));
        QVERIFY(v.player().playing());
        const int time = v.player().time();
        QVERIFY2(time >= saved - 1 && time <= saved + 1, qPrintable(QString::number(time)));
        QVERIFY(v.dialogs.errors.isEmpty());
    }

private:
    // Runs rudo on the recording for about PlaySeconds, ends it with SIGTERM, and returns the
    // resume position it saved (-1: none).
    int playThenTerminate(const QString& configHome)
    {
        QProcess rudo;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        rudo.setProcessEnvironment(environment);
        rudo.setStandardOutputFile(QProcess::nullDevice());
        rudo.setStandardErrorFile(QProcess::nullDevice());
        rudo.start(QStringLiteral(RUDO_EXECUTABLE), {recording_});
        if (!rudo.waitForStarted())
            return -1;
        // The wait is 22,000 ms: 2,000 ms for the file to start playing, then 20,000 ms of play.
        QTest::qWait(AutoStartMs + PlaySeconds * 1000);
        rudo.terminate();
        // A process that ignores SIGTERM for ten seconds, or crashes, is killed, and -1 makes the
        // tolerance check fail.
        if (!rudo.waitForFinished(10000) || rudo.exitStatus() != QProcess::NormalExit) {
            rudo.kill();
            rudo.waitForFinished();
            return -1;
        }
        // The key is the recording's full path in the Resume section, and -1 means no entry was
        // saved.
        return IniFile(settingsFile(configHome))
            .readInteger(QStringLiteral("Resume"), recording_, -1);
    }

    static void verifyViewerKeys(const QString& configHome)
    {
        const IniFile ini(settingsFile(configHome));
        // Any stored value, even an empty one, differs from this marker, so only a missing key
        // fails.
        const QString absent = QStringLiteral("<absent>");
        const QList<std::pair<const char*, const char*>> keys = {
            {"Viewer", "Top"},    {"Viewer", "Left"},   {"Viewer", "Width"},
            {"Viewer", "Height"}, {"Viewer", "Volume"}, {"Viewer", "AutoPlayChunks"},
            {"Convert", "MP3"},   {"Convert", "MP4"},   {"Convert", "MP5"}};
        for (const auto& [section, key] : keys)
            QVERIFY2(ini.readString(QString::fromLatin1(section), QString::fromLatin1(key),
                                    absent) != absent,
                     key);
    }

    QTemporaryDir work_;
    QString recording_;
};

QTEST_MAIN(TestResumeReal)
#include "test_resume_real.moc"
