/*
 * Tests for the conversion feature, which runs an outside converter program on the current
 * recording. The pure parts come first: splitting a command template into program and arguments,
 * putting the input and output paths in for %1 and %2, and suggesting an output name. The
 * remaining slots trigger the viewer's menu items with real shell scripts as converters. These
 * scripts write down the arguments, name and working folder they got, and the helpers below read
 * those records back. They check that names full of shell characters arrive unchanged, that the
 * program is found as a shell finds it, and that the window shows the output and how it ended.
 * Further slots cover a growing recording and a converter that outlives its window and the viewer.
 */
#include "files/Conversions.h"
#include "files/ConverterWindow.h"
#include "support/FakeConverterLauncher.h"
#include "support/FeatureFixture.h"
#include "support/ViewerFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

namespace {

// Real processes run in these slots, so each polled wait for one to end gives up after ten
// seconds.
constexpr int ConverterTimeoutMs = 10000;

// Reads a record file as UTF-8, one line per item; "a\nb\n" gives {"a","b"}, because the empty
// piece after the last line break is dropped.
QStringList lines(const QString& path)
{
    QFile file(path);
    // A missing file yields "<missing>" rather than an empty list, so a comparison fails showing
    // why.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    QStringList result = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!result.isEmpty() && result.constLast().isEmpty())
        result.removeLast();
    return result;
}

// A converter of the test's own: records its arguments one per line and its working folder,
// writes to both outputs (a progress line overwritten by a carriage return among them) and
// ends with exit code 3.
QString makeRecordingConverter(const QString& folder)
{
    // The blank in the name means a template must quote this path for it to stay one word.
    const QString path = folder + QStringLiteral("/conv tool");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // The folder is pasted into the script inside single quotes. Its output is read back as
    // "converted\nstep 2\nwarning\n": CR LF ends a line, a lone CR lets "step 2" overwrite "step
    // 1", and standard error comes last.
    script.write("#!/bin/sh\n"
                 "printf '%s\\n' \"$@\" > '" +
                 folder.toUtf8() +
                 "/arguments'\n"
                 "pwd > '" +
                 folder.toUtf8() +
                 "/folder'\n"
                 "printf 'converted\\r\\nstep 1\\rstep 2\\n'\n"
                 "echo warning >&2\n"
                 "exit 3\n");
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

// A converter at path that records in record the name it was started by and its working
// folder; executable unless told otherwise.
bool makeWhereConverter(const QString& path, const QString& record, bool executable = true)
{
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    // "$0" is the path the script was started by, and "$(pwd)" is its working folder.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$(pwd)\" > '" + record.toUtf8() + "'\n");
    // A script asked to be not executable counts as made once written, without its permissions
    // being touched.
    return !executable || script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}

// A shell script at path running body; false when it cannot be written.
bool writeScript(const QString& path, const QByteArray& body)
{
    QFile script(path);
    // The script counts as made only if it was opened, got at least one byte and became
    // executable.
    return script.open(QIODevice::WriteOnly) && script.write("#!/bin/sh\n" + body) > 0 &&
           script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}

// Gives null both when no converter window exists and when there are several, so a second window
// fails a test too.
ConverterWindow* onlyWindow(TViewer& viewer)
{
    const QList<ConverterWindow*> windows = viewer.findChildren<ConverterWindow*>();
    return windows.size() == 1 ? windows.constFirst() : nullptr;
}

// Extract MP3 through the given converter script, into out.mp3; its output window.
ConverterWindow* startMp3Converter(ViewerFixture& f, const QString& script)
{
    // The script path is put in unquoted ahead of the two path markers.
    f.features().conversions.templates().mp3 = script + QStringLiteral(" %1 %2");
    f.dialogs.saveAnswer = f.path(QStringLiteral("out.mp3"));
    f.viewer().menus().ConverttoMP31->trigger();
    return onlyWindow(f.viewer());
}

} // namespace

class TestConversions : public QObject
{
    Q_OBJECT
private slots:
    // Rows: a program in double quotes loses its quotes, and the rest splits on blanks. A first
    // ".exe" or ".bat" in any case ends the program, ".exe" looked for first, even when the path
    // is quoted. The character after the extension is dropped, so "/p.exe%1" leaves "1". An empty
    // or blank template, or an empty quoted word, gives no command.
    void templateNamesProgramAndArguments_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("program"); // empty: none
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("default") << "/usr/bin/ffmpeg -y -i \"%1\" \"%2\""
                                 << "/usr/bin/ffmpeg" << QStringList{"-y", "-i", "%1", "%2"};
        QTest::newRow("first word in double quotes")
            << "\"/opt/my tools/conv\" -a %1"
            << "/opt/my tools/conv" << QStringList{"-a", "%1"};
        QTest::newRow("leading blanks") << "   /bin/conv %1"
                                        << "/bin/conv" << QStringList{"%1"};
        QTest::newRow("program alone") << "/bin/conv"
                                       << "/bin/conv" << QStringList{};
        QTest::newRow(".exe keeps its case") << "C:\\Tools\\Conv.EXE %1 %2"
                                             << "C:\\Tools\\Conv.EXE" << QStringList{"%1", "%2"};
        QTest::newRow(".bat") << "/x/conv.Bat -q \"%1\""
                              << "/x/conv.Bat" << QStringList{"-q", "%1"};
        QTest::newRow("split at the first .exe") << "/a.exe/b.exe x"
                                                 << "/a.exe" << QStringList{"b.exe", "x"};
        QTest::newRow(".exe before .bat") << "/x.bat/y.exe a"
                                          << "/x.bat/y.exe" << QStringList{"a"};
        QTest::newRow("quoted .exe path keeps its opening quote")
            << "\"/opt/my tools/conv.exe\" %1"
            << "\"/opt/my tools/conv.exe" << QStringList{"%1"};
        QTest::newRow("character after .exe dropped") << "/p.exe%1 %2"
                                                      << "/p.exe" << QStringList{"1", "%2"};
        // 2000 characters follow the program, but only the first 1024 are kept, as one argument.
        QTest::newRow("arguments cut at 1024 characters")
            << "/p.exe " + QString(2000, u'a') << "/p.exe" << QStringList{QString(1024, u'a')};
        QTest::newRow("empty") << ""
                               << "" << QStringList{};
        QTest::newRow("blank") << "   "
                               << "" << QStringList{};
        QTest::newRow("empty quoted word") << "\"\" -i %1"
                                           << "" << QStringList{};
    }
    void templateNamesProgramAndArguments()
    {
        QFETCH(QString, command);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        const std::optional<ConverterCommand> parsed = ConverterTemplate::parse(command);
        // parse gives no command exactly in the rows whose program column is empty.
        QCOMPARE(parsed.has_value(), !program.isEmpty());
        if (parsed) {
            QCOMPARE(parsed->program, program);
            QCOMPARE(parsed->arguments, arguments);
        }
    }

    // %1 becomes the input and %2 the output, anywhere inside an argument and every time they
    // occur. Each argument stays one list entry, whatever blanks or quotes the paths hold. An
    // inserted path is not searched again, so "/r/100%2.asf" keeps its "%2". "%%1" is no escape
    // and becomes "%/a".
    void namesReplacedInsideEachArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("expected");
        const QString out = QStringLiteral("/r/o.mp3");
        QTest::newRow("whole arguments") << QStringList{"-i", "%1", "%2"} << "/r/a b.asf"
                                         << QStringList{"-i", "/r/a b.asf", out};
        QTest::newRow("inside an argument")
            << QStringList{"in=%1,out=%2"} << "/r/a.asf" << QStringList{"in=/r/a.asf,out=" + out};
        QTest::newRow("every occurrence")
            << QStringList{"%1%1", "%2"} << "/a" << QStringList{"/a/a", out};
        QTest::newRow("a name holding %2 is not searched again")
            << QStringList{"%1"} << "/r/100%2.asf" << QStringList{"/r/100%2.asf"};
        QTest::newRow("other markers stay")
            << QStringList{"%3", "%%1", "%"} << "/a" << QStringList{"%3", "%/a", "%"};
        QTest::newRow("quotes and blanks stay one argument")
            << QStringList{"%1"} << "/r/say \"hi\"; $(rm x).asf"
            << QStringList{"/r/say \"hi\"; $(rm x).asf"};
    }
    void namesReplacedInsideEachArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, input);
        QFETCH(QStringList, expected);
        QCOMPARE(ConverterTemplate::substituted(arguments, input, QStringLiteral("/r/o.mp3")),
                 expected);
    }

    // Only the last extension is replaced; a dot in a folder name is no extension, and an empty
    // path gives just ".mp3".
    void suggestedOutputName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("extension replaced") << "/rec/Show1.asf"
                                            << "/rec/Show1.mp3";
        QTest::newRow("last extension only") << "/rec/show.1.asf"
                                             << "/rec/show.1.mp3";
        QTest::newRow("no extension") << "/rec.d/show"
                                      << "/rec.d/show.mp3";
        QTest::newRow("no file") << ""
                                 << ".mp3";
    }
    void suggestedOutputName()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(ConverterTemplate::withExtension(path, QStringLiteral(".mp3")), expected);
    }

    void converterGetsExactlyItsArguments_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "show.asf";
        QTest::newRow("blanks") << "my  show 1.asf";
        QTest::newRow("double quotes") << "say \"hi\" \".asf";
        QTest::newRow("command substitution") << "$(touch pwned) `touch pwned`.asf";
        QTest::newRow("semicolon and quote") << "a; touch pwned; it's.asf";
        QTest::newRow("percent markers") << "100%2 %1.asf";
    }
    // Each file name is full of shell characters. The converter must still get exactly four
    // arguments and run in its own folder, and no "pwned" file may appear anywhere, which shows no
    // shell read the names.
    void converterGetsExactlyItsArguments()
    {
        QFETCH(QString, name);
        ViewerFixture f;
        const QString folder = f.files.path();
        const QString converter = makeRecordingConverter(folder);
        // The converter's path holds a blank, so the template quotes it.
        f.features().conversions.templates().mp3 =
            '"' + converter + QStringLiteral("\" -y -i \"%1\" \"%2\"");
        const QString input = f.makeFile(name);
        // The output name carries the same kinds of characters as the input.
        const QString output = f.path(QStringLiteral("out; $(touch pwned) \"q\".mp3"));
        f.state().CurrentFile = input;
        f.dialogs.saveAnswer = output;

        f.viewer().menus().ConverttoMP31->trigger();

        ConverterWindow* window = onlyWindow(f.viewer());
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        // The window does not block the viewer: it is not modal, and no other modal widget is up.
        QVERIFY(!QApplication::activeModalWidget());
        // Polls, keeping the event loop running, until the process has ended or ten seconds have
        // passed.
        QTRY_VERIFY_WITH_TIMEOUT(window->ended(), ConverterTimeoutMs);
        QCOMPARE(lines(folder + QStringLiteral("/arguments")),
                 (QStringList{"-y", "-i", input, output}));
        QCOMPARE(lines(folder + QStringLiteral("/folder")), QStringList{folder});
        QVERIFY(!QFile::exists(folder + QStringLiteral("/pwned")));
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("pwned"))));
        // The command line shown is the one displayCommand builds from the same program, arguments
        // and input.
        QCOMPARE(window->commandLine(),
                 ConverterWindow::displayCommand({converter, {"-y", "-i", input, output}, input}));
        // Exit code 3 is reported in the window only: no message box comes up for it.
        QCOMPARE(window->output(), QStringLiteral("converted\nstep 2\nwarning\n"));
        QCOMPARE(window->outcome(), QStringLiteral("Finished with exit code 3"));
        QVERIFY(f.dialogs.plains.isEmpty());
        const QString logFolder = window->logFolder();
        QVERIFY(QFileInfo(logFolder).isDir());
        window->close();
        QTRY_VERIFY(!QFileInfo::exists(logFolder)); // an ended converter leaves nothing behind
    }

    // Item is the object name of the menu action. The suggested name is the current file with its
    // extension swapped, and the filter index is 2 for MP3 and 1 for the others; the custom title
    // names the current file.
    void saveDialogPreparedPerItem_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("defaultSuffix");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("title");
        QTest::newRow("mp3") << "ConverttoMP31"
                             << "Show 1.mp3"
                             << "*.mp3" << 2 << "Extract Audio as MP3 File";
        QTest::newRow("mp4") << "ConverttoMP41"
                             << "Show 1.mp4"
                             << "*.mp4" << 1 << "Convert current video to MP4 File";
        QTest::newRow("custom") << "Custom1"
                                << "Show 1.avi"
                                << "*.avi" << 1 << "Convert Show 1.asf";
    }
    void saveDialogPreparedPerItem()
    {
        QFETCH(QString, item);
        QFETCH(QString, fileName);
        QFETCH(QString, defaultSuffix);
        QFETCH(int, filterIndex);
        QFETCH(QString, title);
        ViewerFixture f;
        const QString converter = makeRecordingConverter(f.files.path());
        f.features().conversions.templates().mp3 = f.features().conversions.templates().mp4 =
            f.features().conversions.templates().custom =
                '"' + converter + QStringLiteral("\" %1 %2");
        f.state().CurrentFile = f.path(QStringLiteral("Show 1.asf")); // need not exist
        f.viewer().findChild<QAction*>(item)->trigger();
        // No answer is set, so the dialog counts as cancelled after this one request.
        QCOMPARE(f.dialogs.saveRequests.size(), 1);
        const SaveDialogRequest& asked = f.dialogs.saveRequests.constFirst();
        QCOMPARE(asked.fileName, f.path(fileName));
        QCOMPARE(asked.defaultSuffix, defaultSuffix);
        QCOMPARE(asked.filterIndex, filterIndex);
        QCOMPARE(asked.title, title);
        QCOMPARE(asked.folder, QString()); // the dialog keeps its last folder
        QVERIFY(!onlyWindow(f.viewer()));  // cancelled: nothing runs
    }

    // Without a window: what the launcher is handed is the whole of what runs.
    void launcherGetsTheProgramFoundItsArgumentsAndItsFolder()
    {
        // Works without a viewer window: the fake launcher records each launch rather than
        // starting a process.
        FeatureFixture f;
        const FakeConverterLauncher& launcher = f.converters;
        Conversions& conversions = f.features.conversions;
        const QString converter = makeRecordingConverter(f.files.path());
        // "-o%2" puts the output inside an argument, so it arrives as "-o" joined to the output
        // path.
        conversions.templates().mp4 = '"' + converter + QStringLiteral("\" -i \"%1\" -o%2 \"%2\"");
        f.state().CurrentFile = f.makeFile(QStringLiteral("we ird.asf"));
        f.dialogs.saveAnswer = f.files.filePath(QStringLiteral("out put.mp4"));
        conversions.ConverttoMP41Click();
        QCOMPARE(launcher.launches.size(), 1);
        const FakeConverterLauncher::Launch& launched = launcher.launches.constFirst();
        QCOMPARE(launched.command.program, converter);
        QCOMPARE(launched.command.arguments,
                 (QStringList{"-i", f.state().CurrentFile, "-o" + f.dialogs.saveAnswer,
                              f.dialogs.saveAnswer}));
        // The converter runs in the folder that holds it.
        QCOMPARE(launched.workingFolder, QFileInfo(converter).absolutePath());

        f.dialogs.saveAnswer.clear(); // cancelled: nothing is started
        conversions.ConverttoMP41Click();
        QCOMPARE(launcher.launches.size(), 1);
    }

    // The message starts with the program part of the template, so an empty one leaves only "\r
    // must be bat or exe file" and a blank one keeps its two blanks. A folder is no program.
    // "/opt/x.exe.d/conv" is cut after the first ".exe", and a quoted ".EXE" path keeps its
    // opening quote.
    void templatesThatCannotRunAreReported_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "\r must be bat or exe file";
        QTest::newRow("blank") << "  "
                               << "  \r must be bat or exe file";
        QTest::newRow("missing program") << "/nowhere/conv -i \"%1\" \"%2\""
                                         << "/nowhere/conv not found!";
        QTest::newRow("a folder is no program") << "/tmp -i %1"
                                                << "/tmp not found!";
        QTest::newRow(".exe inside a folder name") << "/opt/x.exe.d/conv %1"
                                                   << "/opt/x.exe not found!";
        QTest::newRow("quoted .exe path") << "\"/opt/Conv.EXE\" %1"
                                          << "\"/opt/Conv.EXE not found!";
    }
    void templatesThatCannotRunAreReported()
    {
        QFETCH(QString, command);
        QFETCH(QString, message);
        ViewerFixture f;
        f.features().conversions.templates().mp4 = command;
        f.state().CurrentFile = f.makeFile(QStringLiteral("a.asf"));
        f.dialogs.saveAnswer = f.path(QStringLiteral("a.mp4"));
        f.viewer().menus().ConverttoMP41->trigger();
        // The template is checked before the save dialog comes up, so a bad one shows its message
        // and asks for no file.
        QCOMPARE(f.dialogs.plains, QStringList{message});
        QVERIFY(f.dialogs.saveRequests.isEmpty());
        QVERIFY(!onlyWindow(f.viewer()));
        QCOMPARE(f.features().conversions.templates().mp4, command); // kept as typed, case included
    }

    // The repeated words make a line of 12 × 37 = 444 characters with blanks, and the path makes
    // 315 characters with no blank in them. The other rows redraw that long line with lone
    // carriage returns, or end on it without a line break.
    void longOutputLinesWrap_data()
    {
        QTest::addColumn<QByteArray>("output");
        const QByteArray words = QByteArray("frame= 100 fps= 25 q=2.0 size= 512kB ").repeated(12);
        const QByteArray path = "/media/rec/" + QByteArray(300, 'x') + ".asf";
        QTest::newRow("long line") << words + "\n";
        QTest::newRow("long name without blanks") << "Input #0, asf, from '" + path + "':\n";
        QTest::newRow("progress line redrawn") << words + "\r" + words + "\r" + words + "\n";
        QTest::newRow("long last line, no line break") << "short\n" + words;
    }
    // The window ends with every line shown from its start, not scrolled sideways.
    void longOutputLinesWrap()
    {
        QFETCH(QByteArray, output);
        ViewerFixture f;
        const QString text = f.path(QStringLiteral("output.txt"));
        const QString script = f.path(QStringLiteral("talker"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(output);
        file.close();
        // As a converter does, it writes while the window already shows what came before.
        QVERIFY(writeScript(script, "echo Starting\nsleep 0.5\ncat '" + text.toUtf8() + "'\n"));
        ConverterWindow* window = startMp3Converter(f, script);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window->ended(), ConverterTimeoutMs);
        // Comparing only the last 40 bytes works for all rows, since a redrawn line ends with the
        // same words.
        QVERIFY(window->output().endsWith(QString::fromUtf8(output.right(40))));
        auto* shown = window->findChild<QPlainTextEdit*>(QStringLiteral("output"));
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        // A horizontal scroll bar whose maximum is 0 cannot scroll at all, so every line, even the
        // 315-character name, wraps.
        QCOMPARE(shown->horizontalScrollBar()->value(), 0);
        QCOMPARE(shown->horizontalScrollBar()->maximum(), 0);
    }

    // Rows: a bare name, quoted or not, is looked up on PATH only, never in the working folder,
    // and a file there that is not executable is passed over. A relative path with a folder, or
    // one starting "./", is taken from the working folder. An absolute path is used as it stands.
    void programFoundTheWayAShellFindsIt_data()
    {
        // "@" stands for the test's folder, which is also the working folder; its "bin" is
        // first on PATH.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("program"); // the one run; empty when none is
        QTest::addColumn<QString>("message");
        QTest::newRow("bare name on PATH") << "rudo-test-conv -y -i \"%1\" \"%2\""
                                           << "@/bin/rudo-test-conv" << QString();
        QTest::newRow("quoted bare name on PATH") << "\"rudo test conv\" -i \"%1\""
                                                  << "@/bin/rudo test conv" << QString();
        QTest::newRow("bare name not on PATH")
            << "rudo-test-missing -i %1" << QString() << "rudo-test-missing not found!";
        QTest::newRow("working folder not searched")
            << "rudo-test-local %1" << QString() << "rudo-test-local not found!";
        QTest::newRow("not executable on PATH")
            << "rudo-test-plain %1" << QString() << "rudo-test-plain not found!";
        QTest::newRow("absolute path") << "@/tools/rudo-test-conv %1 %2"
                                       << "@/tools/rudo-test-conv" << QString();
        QTest::newRow("relative path with a folder, not from PATH")
            << "tools/rudo-test-conv %1"
            << "@/tools/rudo-test-conv" << QString();
        QTest::newRow("from the working folder by ./") << "./rudo-test-local %1"
                                                       << "@/rudo-test-local" << QString();
        QTest::newRow("absolute path missing") << "@/tools/rudo-test-missing %1" << QString()
                                               << "@/tools/rudo-test-missing not found!";
    }
    void programFoundTheWayAShellFindsIt()
    {
        QFETCH(QString, command);
        QFETCH(QString, program);
        QFETCH(QString, message);
        ViewerFixture f;
        const QString folder = f.files.path();
        const QString record = folder + QStringLiteral("/record");
        QVERIFY(QDir(folder).mkpath(QStringLiteral("bin")));
        QVERIFY(QDir(folder).mkpath(QStringLiteral("tools")));
        // Three of these can be found on PATH or by path; "rudo-test-local" lies only in the
        // working folder.
        for (const char* name : {"bin/rudo-test-conv", "bin/rudo test conv", "tools/rudo-test-conv",
                                 "rudo-test-local"})
            QVERIFY(makeWhereConverter(folder + u'/' + QLatin1String(name), record));
        QVERIFY(makeWhereConverter(folder + QStringLiteral("/bin/rudo-test-plain"), record, false));
        const QByteArray path = qgetenv("PATH");
        const QString workingFolder = QDir::currentPath();
        // PATH and the working folder are put back when the slot returns, even early, so later
        // slots are not run in the test folder.
        const auto restore = qScopeGuard([&] {
            qputenv("PATH", path);
            QDir::setCurrent(workingFolder);
        });
        // The test's "bin" folder goes ahead of the PATH that was there before.
        qputenv("PATH", QFile::encodeName(folder + QStringLiteral("/bin:")) + path);
        QVERIFY(QDir::setCurrent(folder));
        // The "@" markers become the real folder in all three columns.
        command.replace(u'@', folder);
        program.replace(u'@', folder);
        message.replace(u'@', folder);
        f.features().conversions.templates().mp3 = command;
        f.state().CurrentFile = f.makeFile(QStringLiteral("a.asf"));
        f.dialogs.saveAnswer = f.path(QStringLiteral("a.mp3"));

        f.viewer().menus().ConverttoMP31->trigger();

        QCOMPARE(f.features().conversions.templates().mp3,
                 command); // never rewritten with the place found
        if (program.isEmpty()) {
            QCOMPARE(f.dialogs.plains, QStringList{message});
            QVERIFY(f.dialogs.saveRequests.isEmpty());
            QVERIFY(!onlyWindow(f.viewer()));
            return;
        }
        QVERIFY(f.dialogs.plains.isEmpty());
        ConverterWindow* window = onlyWindow(f.viewer());
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window->ended(), ConverterTimeoutMs);
        QCOMPARE(window->outcome(), QStringLiteral("Finished with exit code 0"));
        // The record's two lines are the path the script was started by and its working folder, so
        // the program is run by the full path found and from the folder that holds it.
        QCOMPARE(lines(record), (QStringList{program, QFileInfo(program).path()}));
    }

    // The recorder writes on while the converter reads: the window says that the output is
    // only a part. A finished recording gets no such word.
    void recordingStillBeingWrittenIsNoticed_data()
    {
        QTest::addColumn<bool>("growing");
        QTest::newRow("still being written") << true;
        QTest::newRow("finished") << false;
    }
    void recordingStillBeingWrittenIsNoticed()
    {
        QFETCH(bool, growing);
        // The script waits until "go" exists, so the converter is still running while the
        // recording may grow.
        ViewerFixture f;
        const QString recording = f.path(QStringLiteral("rec.asf"));
        QFile file(recording);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(1000, 'x')) == 1000);
        file.flush();
        f.state().CurrentFile = recording;
        const QString go = f.path(QStringLiteral("go"));
        const QString script = f.path(QStringLiteral("waits"));
        QVERIFY(writeScript(script, "while [ ! -e '" + go.toUtf8() + "' ]; do sleep 0.05; done\n"));
        ConverterWindow* window = startMp3Converter(f, script);
        QVERIFY(window);
        if (growing) {
            file.write(QByteArray(1000, 'y'));
            file.flush();
        }
        // Waiting two follow intervals lets the window check the file's size at least once after
        // it grew.
        QTest::qWait(2 * ConverterWindow::FollowIntervalMs);
        QVERIFY(QFile(go).open(QIODevice::WriteOnly));
        QTRY_VERIFY_WITH_TIMEOUT(window->ended(), ConverterTimeoutMs);
        QCOMPARE(window->outcome(), QStringLiteral("Finished with exit code 0"));
        // The notice starts with this warning only when the recording grew while the converter
        // ran.
        QCOMPARE(
            window->notice().startsWith(QStringLiteral("The recording is still being written")),
            growing);
    }

    void converterWhoseShellIsKilledEndsWithoutACode()
    {
        ViewerFixture f;
        const QString script = f.path(QStringLiteral("killer"));
        // The script kills its parent shell with a signal that cannot be caught, once it has
        // printed its first line.
        QVERIFY(writeScript(script, "echo before\nkill -KILL $PPID\n"));
        ConverterWindow* window = startMp3Converter(f, script);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window->ended(), ConverterTimeoutMs);
        // A shell killed by a signal has no exit code to report, and the output printed before it
        // stays in the window.
        QCOMPARE(window->outcome(), QStringLiteral("Ended without an exit code"));
        QCOMPARE(window->output(), QStringLiteral("before\n"));
    }

    // The script waits for its input "$1" and only then writes "finished" to its output "$2".
    void converterOutlivesItsWindowAndTheViewer()
    {
        QTemporaryDir folder;
        const QString go = folder.filePath(QStringLiteral("go"));
        const QString done = folder.filePath(QStringLiteral("done"));
        const QString script = folder.filePath(QStringLiteral("slow"));
        QString logFolder;
        QVERIFY(writeScript(script, "while [ ! -e \"$1\" ]; do sleep 0.05; done\n"
                                    "echo still writing\n"
                                    "echo finished > \"$2\"\n"));
        {
            // The viewer is destroyed at the end of this block, while the converter still waits
            // for "go".
            ViewerFixture f;
            f.features().conversions.templates().custom = script + QStringLiteral(" \"%1\" \"%2\"");
            f.state().CurrentFile = go;
            f.dialogs.saveAnswer = done;
            f.viewer().menus().Custom1->trigger();
            ConverterWindow* window = onlyWindow(f.viewer());
            QVERIFY(window);
            QVERIFY(!window->ended());
            logFolder = window->logFolder();
            window->close();
            // After closing, the window is either gone or no longer visible.
            QVERIFY(!onlyWindow(f.viewer()) || !onlyWindow(f.viewer())->isVisible());
        }
        // "go" is made only once the viewer is gone, so "done" can appear only if the converter
        // kept running.
        QFile(go).open(QIODevice::WriteOnly);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(done), ConverterTimeoutMs);
        QTRY_COMPARE(lines(done), QStringList{QStringLiteral("finished")});
        // Nobody follows it any more, so the converter's shell removes the folder of its output.
        QTRY_VERIFY(!QFileInfo::exists(logFolder));
    }
};

QTEST_MAIN(TestConversions)
#include "test_conversions.moc"
