/*
 * Unit tests for the shared helpers: whole-number parsing, file size texts, path splitting, error
 * box texts, timed waits and the two ways of running a step that may throw. Each slot stands alone
 * except for the default locale. initTestCase sets it to US English, and germanSeparators sets
 * German and then English again, because the expected size texts depend on its separators. Waits
 * run on a FakeClock, which moves its time by stepMs at each pump and counts the pumps. Shown
 * errors are read back from what FakeDialogs records.
 */
#include "common/Clock.h"
#include "common/FileInfo.h"
#include "common/Guarded.h"
#include "common/MessageBoxes.h"
#include "common/Paths.h"
#include "common/RudoError.h"
#include "common/WholeNumber.h"
#include "support/FakeClock.h"
#include "support/FakeDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The default the table passes. No text in it parses to this, so a text the conversion rejects
// cannot pass for one it parsed, nor one it parsed for one it rejected.
constexpr int Rejected = 4242;

} // namespace

class TestCommon : public QObject
{
    Q_OBJECT
private slots:
    // US English gives "," as the thousands separator and "." as the decimal point, which every
    // expected size text below uses.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Decimal text must fit in int or it is rejected. Hex text, with "$", "x", "X", "0x" or "0X",
    // is read as up to 32 bits and then taken as int, so it can come out negative. Blanks may lead
    // but not trail, a tab is no blank, and a sign before hex is rejected.
    void wholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("decimal") << "123" << 123;
        QTest::newRow("leading blanks") << "   42" << 42;
        QTest::newRow("plus") << "+7" << 7;
        QTest::newRow("minus") << "-15" << -15;
        QTest::newRow("minus one") << "-1" << -1;
        QTest::newRow("int max") << "2147483647" << 2147483647;
        // The literal 2147483648 does not fit in int, so INT_MIN is built from a long long and
        // cast.
        QTest::newRow("int min") << "-2147483648" << int(-2147483648LL);
        QTest::newRow("above int max") << "2147483648" << Rejected;
        QTest::newRow("below int min") << "-2147483649" << Rejected;
        QTest::newRow("many digits") << "99999999999999999999" << Rejected;
        QTest::newRow("dollar hex") << "$1F" << 31;
        QTest::newRow("x hex") << "x20" << 32;
        QTest::newRow("X hex") << "X20" << 32;
        QTest::newRow("0x hex") << "0x20" << 32;
        QTest::newRow("0X hex") << "0XfF" << 255;
        // 0x80000000 is 2147483648 as unsigned; cast to int it becomes INT_MIN, where decimal
        // "2147483648" is rejected.
        QTest::newRow("hex wraps negative") << "$80000000" << int(0x80000000u);
        QTest::newRow("hex all ones") << "0xFFFFFFFF" << -1;
        // Nine hex digits need more than 32 bits, so this is rejected and not cut down to 0.
        QTest::newRow("hex too long") << "$100000000" << Rejected;
        QTest::newRow("hex no digits") << "0x" << Rejected;
        QTest::newRow("signed hex") << "-$10" << Rejected;
        QTest::newRow("trailing blank") << "12 " << Rejected;
        QTest::newRow("unit") << "12px" << Rejected;
        QTest::newRow("empty") << "" << Rejected;
        QTest::newRow("blanks only") << "   " << Rejected;
        QTest::newRow("sign only") << "-" << Rejected;
        QTest::newRow("tab is not a blank") << "\t5" << Rejected;
        QTest::newRow("word") << "true" << Rejected;
        QTest::newRow("leading zeros") << "007" << 7;
    }
    void wholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        // Rejected is passed as the default, so any text the conversion refuses comes back as
        // 4242.
        QCOMPARE(strToIntDef(text, Rejected), expected);
    }

    // Sizes in kB are bytes divided by 1024: 500000 / 1024 = 488.3 gives "488 kB" and 1024000 /
    // 1024 = exactly 1000 gives "1,000 kB". One more kB, 1025024, already switches to MB with one
    // decimal: 1025024 / 1048576 = 0.98 gives "1.0 MB". A full GiB is 1024 MB and shows no
    // decimal.
    void fileSizeText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("500,000") << qint64(500000) << "488 kB";
        QTest::newRow("1,024,000") << qint64(1024000) << "1,000 kB";
        QTest::newRow("1,025,024") << qint64(1025024) << "1.0 MB";
        QTest::newRow("1,500,000") << qint64(1500000) << "1.4 MB";
        QTest::newRow("104,857,600") << qint64(104857600) << "100.0 MB";
        QTest::newRow("1 GiB") << qint64(1073741824) << "1,024 MB";
        QTest::newRow("empty file") << qint64(0) << "0 kB";
    }
    void fileSizeText()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("f.asf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(bytes)); // sparse: no real gigabyte written
        file.close();
        QCOMPARE(FileSizeText(file.fileName()), expected);
        // The exact byte count comes back as well, including 0 for the empty file.
        QCOMPARE(FileSize64(file.fileName()), bytes);
    }

    // A missing file reports size -1, but its text is "0 kB", the same as an empty file.
    void missingFile()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("gone.asf"));
        QCOMPARE(FileSize64(missing), qint64(-1));
        QCOMPARE(FileSizeText(missing), QStringLiteral("0 kB"));
        QVERIFY(!FileCreationTime(missing).isValid());
        QVERIFY(!fileExists(missing));
        QVERIFY(!fileExists(dir.path())); // a folder is no file
    }

    void creationTimeIsRecent()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("new.asf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const qint64 age = FileCreationTime(file.fileName()).secsTo(QDateTime::currentDateTime());
        // The file was just made, so its creation time must lie 0 to 4 seconds in the past; on
        // failure the message gives the age found.
        QVERIFY2(age >= 0 && age < 5, qPrintable(QString::number(age)));
    }

    // In German the separators swap: 1.4 MB shows as "1,4 MB" and 1,024 MB as "1.024 MB".
    void germanSeparators()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("f.asf")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(1500000));
        file.close();
        QCOMPARE(FileSizeText(file.fileName()), QStringLiteral("1,4 MB"));
        QVERIFY(file.resize(1073741824));
        QCOMPARE(FileSizeText(file.fileName()), QStringLiteral("1.024 MB"));
        // English is set again so that slots run after this one still see US separators.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The folder part keeps its trailing separator, and a bare name has an empty folder. A path
    // that ends in a separator has an empty name.
    void paths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::newRow("full") << "/rec/a.asf"
                              << "a.asf"
                              << "/rec/";
        QTest::newRow("bare") << "a.asf"
                              << "a.asf"
                              << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("blanks") << "/my rec/show 1.asf"
                                << "show 1.asf"
                                << "/my rec/";
        QTest::newRow("trailing separator") << "/rec/"
                                            << ""
                                            << "/rec/";
    }
    void paths()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QCOMPARE(fileNamePart(path), name);
        QCOMPARE(folderPart(path), folder);
    }

    // A full stop is added only when the last character sorts after '.': a letter or '5' gets one,
    // while '!' sorts before '.' and, like '.' itself, gets none. Empty text stays empty.
    void errorText_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Unable to write to /x"
                                << "Unable to write to /x.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation sorts before") << "Gone!"
                                                  << "Gone!";
        QTest::newRow("digit sorts after") << "code 5"
                                           << "code 5.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorText()
    {
        QFETCH(QString, error);
        QFETCH(QString, shown);
        QCOMPARE(errorBoxText(error), shown);
    }

    // At 100 ms a pump, a one-second wait takes 10 pumps and ends exactly 1000 ms later; waits of
    // zero or negative seconds do not pump at all.
    void waitSecondsPumpsUntilTheDeadline()
    {
        FakeClock clock;
        clock.stepMs = 100;
        const QDateTime start = clock.now();
        WaitSeconds(clock, 1);
        QCOMPARE(start.msecsTo(clock.now()), qint64(1000));
        QCOMPARE(clock.pumps(), 10);

        const int before = clock.pumps();
        WaitSeconds(clock, 0);
        WaitSeconds(clock, -3);
        QCOMPARE(clock.pumps(), before);
    }

    // std::clock counts processor time, so 200 ms of waiting that uses under 50 ms of processor
    // shows the clock sleeps. 190 ms leaves room for a timer that wakes early.
    void systemClockSleepsInsteadOfSpinning()
    {
        SystemClock clock;
        QElapsedTimer elapsed;
        elapsed.start();
        const std::clock_t cpuBefore = std::clock();
        clock.pumpEvents(200);
        const double cpuMs = double(std::clock() - cpuBefore) * 1000 / CLOCKS_PER_SEC;
        QVERIFY(elapsed.elapsed() >= 190);
        QVERIFY2(cpuMs < 50, qPrintable(QString::number(cpuMs)));
    }

    // A repeated failure is shown once, and a run that succeeds lets the next failure be shown
    // again, which makes two errors in all.
    void timerErrorsAreShownOnceUntilAGoodRun()
    {
        FakeDialogs dialogs;
        TimerErrorReporter reporter(dialogs);
        const auto failing = [] { throw RudoError(QStringLiteral("player failed")); };
        reporter.run(failing);
        reporter.run(failing);
        QCOMPARE(dialogs.errors, QStringList{QStringLiteral("player failed")});
        reporter.run([] {});
        reporter.run(failing);
        QCOMPARE(dialogs.errors.size(), 2);
    }

    // runGuarded shows the error, and runSilently swallows it without adding to the count.
    void guardedHandlerReports()
    {
        FakeDialogs dialogs;
        runGuarded(dialogs, [] { throw RudoError(QStringLiteral("Unable to write to /x")); });
        QCOMPARE(dialogs.errors, QStringList{QStringLiteral("Unable to write to /x")});
        runSilently([] { throw RudoError(QStringLiteral("quiet")); });
        QCOMPARE(dialogs.errors.size(), 1);
    }
};

QTEST_MAIN(TestCommon)
#include "test_common.moc"
