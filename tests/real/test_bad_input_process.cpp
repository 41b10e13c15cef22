#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "support/BadInput.h"
#include "support/Recordings.h"
#include "support/SettingsIntegrity.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

// A message box would be up by then; a file that plays has been playing for seconds.
constexpr int SettleMs = 7000;
// The auto-start gives up after 15 seconds, one second after start-up.
constexpr int MessageWithinMs = 40000;
constexpr int ExitWithinMs = 15000;

enum class Settings { Usual, Huge, Garbage, LongLines, HugeWindow, Unwritable, NamedPipe };
enum class Resume { Any, Saved, NotSaved };

// The titles the program gives its message boxes: the information box, and the standard
// error box, which bears the program's title.
const QString Information = QStringLiteral("Information");
const QString ErrorBox = QStringLiteral("rudo");

// One start of the program: its argument, its settings, and what it must show.
struct Case
{
    const char* name;
    QString argument; // relative to the work folder
    Settings settings;
    QString box; // the title of the message box it shows, empty for none
    Resume resume;
    bool withoutOverride = false; // started without root's power to read any file
};

const QList<Case>& cases()
{
    static const QList<Case> all = {
        {"zero bytes", "zero.asf", Settings::Usual, Information, Resume::NotSaved},
        // Its first seconds play.
        {"truncated", "truncated.asf", Settings::Usual, QString(), Resume::Any},
        {"text", "letter.asf", Settings::Usual, Information, Resume::NotSaved},
        {"200 KB of random bytes", "noise.asf", Settings::Usual, Information, Resume::NotSaved},
        {"unreadable", "locked.asf", Settings::Usual, Information, Resume::NotSaved, true},
        {"named pipe", "pipe.asf", Settings::Usual, Information, Resume::NotSaved},
        {"folder", "folder.asf", Settings::Usual, Information, Resume::NotSaved},
        {"5000 characters", QString(BadInput::LongLine, u'n'), Settings::Usual, Information,
         Resume::NotSaved},
        {"blanks, quotes and non-ASCII letters", "rec 'one' \"two\" für Zoë 東京.asf",
         Settings::Usual, QString(), Resume::Saved},
        {"line break", "two\nlines.asf", Settings::Usual, QString(), Resume::NotSaved},
        {"10 MB settings", "good.asf", Settings::Huge, QString(), Resume::Saved},
        {"binary garbage settings", "good.asf", Settings::Garbage, QString(), Resume::Saved},
        {"settings with lines of 5000 characters", "good.asf", Settings::LongLines, QString(),
         Resume::Saved},
        {"window larger than the desktop", "good.asf", Settings::HugeWindow, QString(),
         Resume::Saved},
        // A folder in the settings file's place: start-up cannot write it, says so in the
        // error box, and opens nothing.
        {"settings that cannot be written", "good.asf", Settings::Unwritable, ErrorBox,
         Resume::NotSaved},
        // Reading a named pipe would wait for a writer that never comes.
        {"named pipe for settings", "good.asf", Settings::NamedPipe, ErrorBox, Resume::NotSaved},
    };
    return all;
}

const Case* caseNamed(const QByteArray& name)
{
    for (const Case& c : cases())
        if (name == c.name)
            return &c;
    return nullptr;
}

// The tools print window titles in the locale's character set: a title that it cannot hold
// (the caption of a file named in other letters, under the C locale) would not read as the
// window's. They are given UTF-8, whatever the test's own locale.
QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(5000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The titles of the visible top-level windows of a process besides its main window, whose
// title begins with "RUDO": every other one is a message box.
QStringList messageBoxes(qint64 pid)
{
    static const QRegularExpression windowLine(QStringLiteral("^\\s*(0x[0-9a-f]+) \"(.*)\": \\("),
                                               QRegularExpression::MultilineOption);
    static const QRegularExpression pidLine(QStringLiteral("_NET_WM_PID\\(CARDINAL\\) = (\\d+)"));
    QStringList titles;
    auto windows = windowLine.globalMatch(
        output(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")}));
    while (windows.hasNext()) {
        const QRegularExpressionMatch window = windows.next();
        if (window.captured(2).startsWith(QLatin1String("RUDO")))
            continue;
        const QString id = window.captured(1);
        const QRegularExpressionMatch owner = pidLine.match(output(
            QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_PID")}));
        const bool visible = output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id})
                                 .contains(QStringLiteral("IsViewable"));
        if (visible && owner.hasMatch() && owner.captured(1).toLongLong() == pid)
            titles << window.captured(2);
    }
    return titles;
}

// Root reads every file: the unreadable file must be unreadable for the program too.
QStringList withoutFileOverride(const QStringList& command)
{
    if (::geteuid() != 0)
        return command;
    return QStringList{QStringLiteral("setpriv"), QStringLiteral("--bounding-set"),
                       QStringLiteral("-dac_override,-dac_read_search")} +
           command;
}

bool readableWithoutOverride(const QString& file)
{
    const QStringList test =
        withoutFileOverride({QStringLiteral("test"), QStringLiteral("-r"), file});
    return QProcess::execute(test.first(), test.mid(1)) == 0;
}

struct Run
{
    QTemporaryDir config;
    QByteArray before;
    QString argument;
    QProcess process;
    QElapsedTimer started;

    QString settingsPath() const { return config.filePath(QStringLiteral("Quellin/rudo.ini")); }
};

} // namespace

// The real program, started on files, paths and settings that are not what they should be,
// all at once under the one display: none may crash or hang it, those that wait in vain show
// their information box, each still ends cleanly on SIGTERM, saving its settings, and the
// settings file keeps every entry it had.
class TestBadInputProcess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (const char* tool : {"xwininfo", "xprop"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
        QVERIFY(work_.isValid());
        QVERIFY(makeFiles());
        for (const Case& c : cases())
            QVERIFY2(start(c), c.name);
    }

    void cleanupTestCase()
    {
        for (auto& [name, run] : runs_) {
            run->process.kill();
            run->process.waitForFinished();
        }
    }

    void badInput_data()
    {
        QTest::addColumn<QByteArray>("name");
        for (const Case& c : cases())
            QTest::newRow(c.name) << QByteArray(c.name);
    }

    void badInput()
    {
        QFETCH(QByteArray, name);
        const Case& c = *caseNamed(name);
        Run& run = *runs_.at(name);
        const qint64 pid = run.process.processId();
        QStringList boxes;
        if (!c.box.isEmpty()) {
            const QDeadlineTimer deadline(MessageWithinMs - run.started.elapsed());
            while ((boxes = messageBoxes(pid)).isEmpty() && !deadline.hasExpired() &&
                   run.process.state() == QProcess::Running)
                QTest::qWait(500);
        } else {
            QTest::qWait(int(qMax<qint64>(0, SettleMs - run.started.elapsed())));
            boxes = messageBoxes(pid);
        }
        QVERIFY2(run.process.state() == QProcess::Running, "the program ended by itself");
        QCOMPARE(boxes, c.box.isEmpty() ? QStringList() : QStringList{c.box});

        run.process.terminate();
        QVERIFY2(run.process.waitForFinished(ExitWithinMs), "no exit after SIGTERM");
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 0);
        const QByteArray after = BadInput::readFile(run.settingsPath());
        const QStringList lost = SettingsIntegrity::lostEntries(run.before, after, {run.argument});
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(u'\n')));
        const QString absent = QStringLiteral("<absent>");
        const QString resume =
            IniFile(run.settingsPath()).readString(ResumeKeys::Section, run.argument, absent);
        if (c.resume == Resume::Saved)
            QVERIFY2(resume.toInt() > 0, qPrintable(resume));
        if (c.resume == Resume::NotSaved)
            QCOMPARE(resume, absent);
    }

private:
    QString path(const QString& name) const { return work_.filePath(name); }

    bool makeFiles()
    {
        const QString good = path(QStringLiteral("good.asf"));
        if (!Recordings::makeFinished(good, 60))
            return false;
        const QByteArray recording = BadInput::readFile(good);
        const auto copy = [&](const char* name) {
            return QFile::copy(good, path(QString::fromUtf8(name)));
        };
        const QString locked = path(QStringLiteral("locked.asf"));
        return copy("kept.asf") && copy("rec 'one' \"two\" für Zoë 東京.asf") &&
               copy("two\nlines.asf") && copy("locked.asf") && QFile::setPermissions(locked, {}) &&
               !readableWithoutOverride(locked) &&
               BadInput::writeFile(path(QStringLiteral("zero.asf")), {}) &&
               BadInput::writeFile(path(QStringLiteral("truncated.asf")), recording.left(300000)) &&
               BadInput::writeFile(path(QStringLiteral("letter.asf")),
                                   BadInput::textLines(150000)) &&
               BadInput::writeFile(path(QStringLiteral("noise.asf")),
                                   BadInput::randomBytes(200 * 1024, 5)) &&
               BadInput::makeFifo(path(QStringLiteral("pipe.asf"))) &&
               QDir(work_.path()).mkdir(QStringLiteral("folder.asf"));
    }

    QByteArray settings(Settings kind) const
    {
        const QString kept = path(QStringLiteral("kept.asf"));
        switch (kind) {
        case Settings::Usual:
            return BadInput::usualSettings(kept);
        case Settings::Huge:
            return BadInput::hugeSettings(kept);
        case Settings::Garbage:
            return BadInput::randomBytes(256 * 1024, 6);
        case Settings::LongLines:
            return BadInput::longLineSettings(kept);
        case Settings::HugeWindow:
            return BadInput::usualSettings(kept).replace("Width=600\nHeight=500",
                                                         "Width=40000\nHeight=30000");
        case Settings::Unwritable:
        case Settings::NamedPipe:
            return {};
        }
        return {};
    }

    static bool makeSettings(Settings kind, const Run& run)
    {
        switch (kind) {
        case Settings::Unwritable:
            return QDir().mkpath(run.settingsPath());
        case Settings::NamedPipe:
            return BadInput::makeFifo(run.settingsPath());
        default:
            return BadInput::writeFile(run.settingsPath(), run.before);
        }
    }

    bool start(const Case& c)
    {
        auto run = std::make_unique<Run>();
        run->before = settings(c.settings);
        run->argument = path(c.argument);
        if (!QDir(run->config.path()).mkpath(QStringLiteral("Quellin")))
            return false;
        const bool settingsMade = makeSettings(c.settings, *run);
        if (!settingsMade)
            return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), run->config.path());
        run->process.setProcessEnvironment(environment);
        run->process.setStandardOutputFile(QProcess::nullDevice());
        run->process.setStandardErrorFile(QProcess::nullDevice());
        const QStringList program{QStringLiteral(RUDO_EXECUTABLE), run->argument};
        const QStringList command = c.withoutOverride ? withoutFileOverride(program) : program;
        run->started.start();
        run->process.start(command.first(), command.mid(1));
        if (!run->process.waitForStarted())
            return false;
        runs_[c.name] = std::move(run);
        return true;
    }

    QTemporaryDir work_;
    std::map<QByteArray, std::unique_ptr<Run>> runs_;
};

QTEST_MAIN(TestBadInputProcess)
#include "test_bad_input_process.moc"
