/*
 * Runs each session-end case in a child copy of this test binary, because the behaviour under test
 * ends the process. main sends a run to runChild when it carries the child flag, a case name and a
 * mark path, and otherwise starts the Qt test. runChildCase starts that child, waits for it and
 * reads back four things: its exit code, the elapsed time, its standard error, and whether the
 * mark file appeared. The expected exit code for each case is what tells whether ExitWatchdog or
 * SaveAtExit ended the child, or whether the case ran to its own return or exit.
 */
#include "app/SessionEnd.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdlib>

namespace {

// What a child of this test does, named by its first argument; its exit code tells the rest.
constexpr char ChildFlag[] = "--session-end-child";

// Returns the exit code for one named case, or 99 for an unknown name so a misspelt case fails on
// its code. writeMark reports success only when the file opened and all five bytes were written.
int runChild(const QByteArray& what, const QString& mark)
{
    const auto writeMark = [&mark] {
        QFile file(mark);
        return file.open(QIODevice::WriteOnly) && file.write("saved") == 5;
    };
    if (what == "hung-step") {
        // The 300 ms limit is far below the 30 s sleep, so a passing run never reaches the return
        // below; the test expects code 1 well within 10 s.
        const ExitWatchdog watchdog(std::chrono::milliseconds(300), "the test's step");
        QThread::sleep(30);
        return 0;
    }
    if (what == "finished-step") {
        {
            // The watchdog is destroyed at the end of this block, well inside its limit; code 4
            // then shows the child came back normally.
            const ExitWatchdog watchdog(std::chrono::seconds(30), "the test's step");
        }
        return 4;
    }
    if (what == "exit-while-armed") {
        // std::exit does not destroy automatic objects, so this save is still armed when the
        // process ends; the test expects the mark and code 1, not 3.
        const SaveAtExit save([&writeMark] { return writeMark(); });
        std::exit(3);
    }
    if (what == "exit-after-disarmed") {
        {
            // The save is destroyed before the exit, so the test expects no mark and the plain
            // code 3.
            const SaveAtExit save([&writeMark] { return writeMark(); });
        }
        std::exit(3);
    }
    if (what == "exit-with-nothing-to-save") {
        const SaveAtExit save([] { return false; });
        std::exit(3);
    }
    return 99;
}

// The defaults stay as they are when the child times out or crashes, so every comparison in a test
// then fails.
struct ChildRun
{
    int exitCode = -1;
    qint64 elapsedMs = 0;
    QString standardError;
    bool saved = false;
};

ChildRun runChildCase(const QString& what)
{
    // The mark lives in a fresh temporary folder for each run, so a mark from an earlier case
    // cannot count.
    QTemporaryDir dir;
    const QString mark = dir.filePath(QStringLiteral("mark"));
    QProcess child;
    QElapsedTimer since;
    // The time is measured from before the start, so it includes the child's start-up.
    since.start();
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(ChildFlag), what, mark});
    ChildRun run;
    // A child still running after 20 s, or one that crashed, yields the defaults: exit code -1 and
    // no mark.
    if (!child.waitForFinished(20000) || child.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = child.exitCode();
    run.elapsedMs = since.elapsed();
    run.standardError = QString::fromLocal8Bit(child.readAllStandardError());
    // This is checked while dir is still alive, because its destruction removes the mark.
    run.saved = QFile::exists(mark);
    return run;
}

} // namespace

// Each case runs in a child process, since what is tested ends the process.
class TestSessionEnd : public QObject
{
    Q_OBJECT
private slots:
    void aHungStepEndsTheProgramAfterItsLimit()
    {
        const ChildRun run = runChildCase(QStringLiteral("hung-step"));
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.elapsedMs < 10000, qPrintable(QString::number(run.elapsedMs)));
        QVERIFY2(run.standardError.contains(
                     QStringLiteral("rudo: the test's step did not finish within 0.3 s; ending.")),
                 qPrintable(run.standardError));
    }

    void aFinishedStepLetsTheProgramGoOn()
    {
        const ChildRun run = runChildCase(QStringLiteral("finished-step"));
        QCOMPARE(run.exitCode, 4);
        QVERIFY2(run.elapsedMs < 10000, qPrintable(QString::number(run.elapsedMs)));
        QVERIFY(run.standardError.isEmpty());
    }

    void anExitSavesOnlyWhileTheSaveIsArmed_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("exitCode");
        // Saved, then ended at once as exit(1), whatever code exit() was given.
        QTest::newRow("armed") << QStringLiteral("exit-while-armed") << true << 1;
        QTest::newRow("disarmed") << QStringLiteral("exit-after-disarmed") << false << 3;
        QTest::newRow("nothing to save")
            << QStringLiteral("exit-with-nothing-to-save") << false << 3;
    }

    void anExitSavesOnlyWhileTheSaveIsArmed()
    {
        QFETCH(QString, what);
        QFETCH(bool, saved);
        QFETCH(int, exitCode);
        const ChildRun run = runChildCase(what);
        QCOMPARE(run.saved, saved);
        QCOMPARE(run.exitCode, exitCode);
    }
};

int main(int argc, char* argv[])
{
    // The child is dispatched before any QCoreApplication exists. It needs exactly four arguments:
    // the program, the flag, the case and the mark path.
    if (argc == 4 && qstrcmp(argv[1], ChildFlag) == 0)
        return runChild(QByteArray(argv[2]), QString::fromLocal8Bit(argv[3]));
    QCoreApplication app(argc, argv);
    TestSessionEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_session_end.moc"
