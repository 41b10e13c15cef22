#include "app/CommandLine.h"
#include "app/ProgramEntry.h"
#include "common/RudoError.h"
#include "player/Player.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <vector>

class TestProgramEntry : public QObject
{
    Q_OBJECT
private slots:
    // The engine cannot be made: one message, no window, a failing exit code.
    void missingPlayerShowsTheStartUpMessageOnce()
    {
        QStringList shown;
        bool windowSeen = false;
        // Ends, with a code of its own, a message loop that must never start.
        QTimer::singleShot(2000, this, [] { QApplication::exit(99); });
        const int code = runViewer(
            []() -> std::unique_ptr<Player> {
                throw RudoError(QStringLiteral("The VLC engine could not be started"));
            },
            {},
            [&shown, &windowSeen](const QString& text) {
                shown << text;
                for (QWidget* w : QApplication::topLevelWidgets())
                    windowSeen = windowSeen || w->isVisible();
            });
        QCOMPARE(code, 1);
        QCOMPARE(shown,
                 QStringList{QStringLiteral(
                     "VLC ActiveX component is required.\r\r  Please read the Help files.")});
        QVERIFY(!windowSeen);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void factoryReturningNothingCountsAsMissing()
    {
        QStringList shown;
        const int code = runViewer([] { return std::unique_ptr<Player>(); }, {},
                                   [&shown](const QString& text) { shown << text; });
        QCOMPARE(code, 1);
        QCOMPARE(shown.size(), 1);
    }

    // "--" ends the options: Qt is shown only what comes before it, and the file is the first
    // argument after it, whatever it looks like.
    void doubleDashEndsTheOptions_data()
    {
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<int>("optionCount");
        QTest::addColumn<QStringList>("viewerArguments");
        // What Qt leaves of the options is stood in for by the options themselves.
        QTest::newRow("no end of options")
            << QStringList{"rudo", "a.asf"} << 2 << QStringList{"a.asf"};
        QTest::newRow("a name like an option")
            << QStringList{"rudo", "--", "-name.asf"} << 1 << QStringList{"-name.asf"};
        QTest::newRow("Qt's option after it")
            << QStringList{"rudo", "-platform", "xcb", "--", "-reverse"} << 3
            << QStringList{"-reverse"};
        QTest::newRow("a file before it")
            << QStringList{"rudo", "a.asf", "--", "b.asf"} << 2 << QStringList{"b.asf"};
        QTest::newRow("nothing after it") << QStringList{"rudo", "--"} << 1 << QStringList{};
        QTest::newRow("a second one is a name")
            << QStringList{"rudo", "--", "--", "x"} << 1 << QStringList{"--", "x"};
        QTest::newRow("not the program's name") << QStringList{"--"} << 1 << QStringList{};
    }

    void doubleDashEndsTheOptions()
    {
        QFETCH(QStringList, line);
        QFETCH(int, optionCount);
        QFETCH(QStringList, viewerArguments);
        std::vector<QByteArray> bytes;
        for (const QString& argument : line)
            bytes.push_back(argument.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& argument : bytes)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const CommandLine split = splitCommandLine(int(line.size()), argv.data());
        QCOMPARE(split.optionCount, optionCount);
        QCOMPARE(split.viewerArguments(line.mid(1, optionCount - 1)), viewerArguments);
    }
};

QTEST_MAIN(TestProgramEntry)
#include "test_program_entry.moc"
