/*
 * Checks how CreationTimes and FileCreationTime find when a recording file started. The
 * data-driven test replays a series of looks at one path through a stub that reports whichever
 * Look is current. After each look it compares CreationTimes::of with the expected start: the
 * birth time when there is one, else the earliest modification seen, and a fresh start once the
 * file shrinks or vanishes. Other tests check that each path keeps its own start, that a stamp
 * with no times gives the current time, and that a growing file on the real file system keeps its
 * first start.
 */
#include "common/FileInfo.h"
#include "common/FileTimes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Marks a time that was not recorded or, used as a size, a file that is not there; at() turns it
// into a null QDateTime.
constexpr int None = -1;
// Fixed UTC reference that all look times count from, so rows can give times as small second
// offsets.
const QDateTime Base(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);

// One look at the file: its times in seconds after Base (None: not recorded) and its size; a
// file that is not there has a size of None.
struct Look
{
    int birth;
    int modified;
    qint64 size;
    int expected; // seconds after Base; None: no entry
};

QDateTime at(int seconds)
{
    // None gives a null QDateTime, which the stub passes on as a missing birth or modification
    // time; at(40) is Base plus 40 seconds.
    return seconds == None ? QDateTime() : Base.addSecs(seconds);
}

} // namespace

// Lets QList<Look> serve as a QTest data column type.
Q_DECLARE_METATYPE(Look)

class TestFileTimes : public QObject
{
    Q_OBJECT
private slots:
    void startOfARecording_data()
    {
        QTest::addColumn<QList<Look>>("looks");
        // The birth time 0 stays the answer while the modification time and size go up.
        QTest::newRow("birth time kept while the file grows")
            << QList<Look>{{0, 5, 1000, 0}, {0, 6, 2000, 0}, {0, 7, 3000, 0}};
        QTest::newRow("birth time wins over an earlier modification")
            << QList<Look>{{10, 3, 1000, 10}};
        QTest::newRow("no birth time: the modification time") << QList<Look>{{None, 40, 1000, 40}};
        QTest::newRow("no birth time, growing: the first modification seen stays")
            << QList<Look>{{None, 40, 1000, 40},
                           {None, 41, 57000, 40},
                           {None, 42, 113000, 40},
                           {None, 100, 3000000, 40}};
        QTest::newRow("an earlier modification seen later is taken")
            << QList<Look>{{None, 40, 1000, 40}, {None, 20, 1000, 20}, {None, 50, 2000, 20}};
        // The size drops from 95000 to 1000, so this is a new file: the start moves to its
        // modification time, 300, and stays there as it grows.
        QTest::newRow("a file that shrank is another file") << QList<Look>{{None, 40, 90000, 40},
                                                                           {None, 41, 95000, 40},
                                                                           {None, 300, 1000, 300},
                                                                           {None, 301, 2000, 300}};
        // The middle look has size None, so the stub reports no file and no start is expected; the
        // file seen after it starts afresh at 200.
        QTest::newRow("a file that went and came back is another file")
            << QList<Look>{{None, 40, 1000, 40}, {None, None, None, None}, {None, 200, 5000, 200}};
        QTest::newRow("birth time appearing later is taken")
            << QList<Look>{{None, 40, 1000, 40}, {35, 41, 2000, 35}};
    }
    void startOfARecording()
    {
        QFETCH(QList<Look>, looks);
        const QString path = QStringLiteral("/rec/live.asf");
        // Captured by reference in the stub, so each assignment in the loop changes what the next
        // lookup reports.
        Look current{};
        CreationTimes times([&current, &path](const QString& asked) -> std::optional<FileStamp> {
            // Any other path, or a look marked absent, reads as no file at all.
            if (asked != path || current.size == None)
                return std::nullopt;
            return FileStamp{at(current.birth), at(current.modified), current.size};
        });
        for (qsizetype i = 0; i < looks.size(); ++i) {
            current = looks.at(i);
            const QDateTime start = times.of(path);
            QVERIFY2(start == at(current.expected),
                     qPrintable(QStringLiteral("look %1: %2").arg(i).arg(start.toString())));
            // QDateTime equality compares instants and ignores the time spec, so the local-time
            // spec is checked on its own.
            if (start.isValid())
                QCOMPARE(start.timeSpec(), Qt::LocalTime);
        }
    }

    void pathsAreTimedApart()
    {
        // Default-constructed birth times stand for none, so each path's start is its modification
        // time.
        QHash<QString, FileStamp> files{{"/a.asf", {{}, at(10), 1000}},
                                        {"/b.asf", {{}, at(90), 1000}}};
        CreationTimes times([&files](const QString& path) -> std::optional<FileStamp> {
            return files.value(path);
        });
        QCOMPARE(times.of("/a.asf"), at(10));
        QCOMPARE(times.of("/b.asf"), at(90));
        // Both files grow and get later modification times; the starts already found must not
        // move.
        files["/a.asf"] = {{}, at(11), 2000};
        files["/b.asf"] = {{}, at(91), 2000};
        QCOMPARE(times.of("/a.asf"), at(10));
        QCOMPARE(times.of("/b.asf"), at(90));
    }

    void noTimeAtAllCountsAsNow()
    {
        // A stamp with a size but neither time: the start must fall between the two clock readings
        // taken around the call.
        CreationTimes times([](const QString&) { return FileStamp{{}, {}, 1000}; });
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime start = times.of(QStringLiteral("/odd.asf"));
        QVERIFY(start >= before && start <= QDateTime::currentDateTime());
    }

    // The real file system, as the tick reads it: a file written to for a while keeps the
    // start it had, whether the file system records a birth time or not.
    void growingFileKeepsItsStart()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("live.asf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(1000, 'x')) == 1000 && file.flush());
        const QDateTime start = FileCreationTime(file.fileName());
        QVERIFY(start.isValid());
        // Waits over a second so that the second write's modification time is later than the
        // start, as the next check requires.
        QTest::qWait(1100);
        QVERIFY(file.write(QByteArray(1000, 'x')) == 1000 && file.flush());
        QVERIFY(QFileInfo(file.fileName()).lastModified() > start);
        // The start must equal the first answer even though the modification time has moved on.
        QCOMPARE(FileCreationTime(file.fileName()), start);
    }

    void missingFileHasNoStart()
    {
        QTemporaryDir folder;
        QVERIFY(!FileCreationTime(folder.filePath(QStringLiteral("gone.asf"))).isValid());
        // An empty path must give an invalid time as well.
        QVERIFY(!FileCreationTime(QString()).isValid());
    }
};

// Runs the tests without an application object, which none of them needs.
QTEST_APPLESS_MAIN(TestFileTimes)
#include "test_file_times.moc"
