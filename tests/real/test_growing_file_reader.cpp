/*
 * Checks GrowingFileReader, which opens a file that may still be written and serves reads through
 * a Stream: at the end of the data a read waits for more, and returns 0 once the file has gone
 * unwritten for the quiet period, or at once for a recording holding all the data its header
 * names. cancel makes reads at the end fail with -1 until resume; finish makes them end at the
 * data. Each test writes its file in a fresh folder, dating its last write back to set how
 * recently it was written, while other threads append or call the reader during a waiting read.
 */
#include "player/vlc/GrowingFileReader.h"
#include "support/Recordings.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The timing rows are measured against this: 600 ms gives "at once" a bound of 200 ms and "just
// now" a window of 500 to 900 ms.
constexpr std::chrono::milliseconds quietPeriod = 600ms;
const QByteArray firstPart(5000, 'a');

// Writes a file and dates its last write the given time back.
void writeFile(const QString& path, const QByteArray& data, std::chrono::milliseconds age)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    // The time is set after the data is written and closed, so the write itself cannot move it
    // back to now.
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Age 300 ms dates the file 300 ms before now.
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addMSecs(-age.count()),
                             QFileDevice::FileModificationTime));
}

void append(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // Open failures are ignored; the test then sees the missing bytes in its comparison.
    if (file.open(QIODevice::Append))
        file.write(data);
}

// Reads until size bytes arrive or a read returns 0 or -1, and returns only what arrived, so a
// short result shows an early end.
QByteArray readAll(GrowingFileReader::Stream& stream, qint64 size)
{
    QByteArray data(size, '\0');
    qint64 done = 0;
    while (done < size) {
        // A read may return fewer bytes than asked, so the next one continues at done.
        const qint64 got = stream.read(data.data() + done, size - done);
        if (got <= 0)
            break;
        done += got;
    }
    data.truncate(done);
    return data;
}

} // namespace

class TestGrowingFileReader : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void endOfData_data();
    void endOfData();
    void readWaitsForTheWriter();
    void recordingWrittenJustNow_data();
    void recordingWrittenJustNow();
    void cancelFailsAWaitingRead();
    void finishEndsAWaitingReadAtTheData();
    void seekRereads();
    void missingFileDoesNotOpen();

private:
    // Held by pointer so init can replace the folder before each test; the old one is removed as
    // it is destroyed.
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
};

// Runs before each test function and each data row, so every one starts with a new folder and no
// rec.asf.
void TestGrowingFileReader::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    path_ = dir_->filePath(QStringLiteral("rec.asf"));
}

void TestGrowingFileReader::endOfData_data()
{
    QTest::addColumn<int>("ageMs");
    QTest::addColumn<int>("minWaitMs");
    QTest::addColumn<int>("maxWaitMs");

    const int quiet = int(quietPeriod.count());
    // An hour old is far past the quiet period, so the end comes within 200 ms.
    QTest::newRow("written long ago: ends at once") << 3600 * 1000 << 0 << quiet / 3;
    // Just written, the read waits the whole 600 ms, accepted between 500 and 900.
    QTest::newRow("written just now: ends after the quiet period")
        << 0 << quiet - 100 << quiet + 300;
    // 300 ms old, 300 ms of the quiet period remain, accepted between 150 and 600.
    QTest::newRow("written shortly before: waits the rest")
        << quiet / 2 << quiet / 2 - 150 << quiet / 2 + 300;
}

void TestGrowingFileReader::endOfData()
{
    QFETCH(int, ageMs);
    QFETCH(int, minWaitMs);
    QFETCH(int, maxWaitMs);
    writeFile(path_, firstPart, std::chrono::milliseconds(ageMs));

    // The timer starts before open, so the measured wait includes opening and reading the first
    // part.
    GrowingFileReader reader(path_, quietPeriod);
    QElapsedTimer sinceOpen;
    sinceOpen.start();
    auto stream = reader.open();
    QVERIFY(stream);
    QCOMPARE(stream->sizeAtOpen(), firstPart.size());
    QCOMPARE(readAll(*stream, firstPart.size()), firstPart);

    char byte;
    // The read at the end blocks until the reader decides the file is over, then returns 0.
    QCOMPARE(stream->read(&byte, 1), 0);
    QVERIFY2(sinceOpen.elapsed() >= minWaitMs && sinceOpen.elapsed() <= maxWaitMs,
             qPrintable(QStringLiteral("ended after %1 ms").arg(sinceOpen.elapsed())));
}

void TestGrowingFileReader::readWaitsForTheWriter()
{
    writeFile(path_, firstPart, 0ms);
    GrowingFileReader reader(path_, quietPeriod);
    auto stream = reader.open();
    QVERIFY(stream);
    QCOMPARE(readAll(*stream, firstPart.size()), firstPart);

    // Each part comes before the quiet period is over, so together they outlast it.
    const QByteArray later(300, 'b');
    // Three appends of 300 bytes, 300 ms apart: each lands before 600 ms have passed since the
    // previous write.
    std::thread writer([&] {
        for (int part = 0; part < 3; ++part) {
            std::this_thread::sleep_for(quietPeriod / 2);
            append(path_, later);
        }
    });
    QByteArray got;
    char buffer[1000];
    qint64 n;
    // The loop ends only when a read returns 0 or -1, which must not happen between the appends.
    while ((n = stream->read(buffer, sizeof buffer)) > 0)
        got.append(buffer, n);
    writer.join();
    // 0, not -1: the data ended normally rather than failing.
    QCOMPARE(n, 0);
    QCOMPARE(got, later + later + later);
}

void TestGrowingFileReader::recordingWrittenJustNow_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("minWaitMs");
    QTest::addColumn<int>("maxWaitMs");

    const int quiet = int(quietPeriod.count());
    QTest::newRow("all its header names: ends at once") << true << 0 << quiet / 3;
    QTest::newRow("the first half of it: waits for the rest")
        << false << quiet - 100 << quiet + 300;
}

// A recording whose writer has filled in its header ends once the file holds the data the
// header names, however recently it was written; short of them, more may still be copied in.
void TestGrowingFileReader::recordingWrittenJustNow()
{
    QFETCH(bool, whole);
    QFETCH(int, minWaitMs);
    QFETCH(int, maxWaitMs);
    QString error;
    QVERIFY2(Recordings::makeFinished(path_, 3, &error), qPrintable(error));
    if (!whole)
        QVERIFY(QFile::resize(path_, QFileInfo(path_).size() / 2));
    const qint64 size = QFileInfo(path_).size();

    GrowingFileReader reader(path_, quietPeriod);
    auto stream = reader.open();
    QVERIFY(stream);
    QCOMPARE(readAll(*stream, size).size(), size);
    QElapsedTimer waited;
    waited.start();
    char byte;
    QCOMPARE(stream->read(&byte, 1), 0);
    QVERIFY2(waited.elapsed() >= minWaitMs && waited.elapsed() <= maxWaitMs,
             qPrintable(QStringLiteral("ended after %1 ms").arg(waited.elapsed())));
}

// A recording known to be over ends where its data ends: a read waiting for more ends at once,
// and one of data still there still gets it. While it waits, the reader says so.
void TestGrowingFileReader::finishEndsAWaitingReadAtTheData()
{
    writeFile(path_, firstPart, 0ms);
    // A 10 s quiet period, so any quick end below comes from finish, not from the write time.
    GrowingFileReader reader(path_, 10s);
    auto stream = reader.open();
    QVERIFY(stream);
    // Leaves 10 bytes unread, so the next read has data and must not wait.
    QCOMPARE(readAll(*stream, firstPart.size() - 10), firstPart.left(firstPart.size() - 10));
    QVERIFY(!reader.waitingAtEnd());

    bool waitingSeen = false;
    std::thread finisher([&] {
        // 300 ms gives the main thread time to reach the waiting read.
        std::this_thread::sleep_for(300ms);
        waitingSeen = reader.waitingAtEnd();
        reader.finish();
    });
    QElapsedTimer waited;
    waited.start();
    char rest[20];
    // Gets the 10 remaining bytes of the 20 asked for, without waiting.
    QCOMPARE(stream->read(rest, sizeof rest), qint64(10));
    // This read waits at the end until finish, then returns 0.
    QCOMPARE(stream->read(rest, sizeof rest), qint64(0));
    finisher.join();
    QVERIFY(waitingSeen);
    QVERIFY(!reader.waitingAtEnd());
    QVERIFY2(waited.elapsed() < 1000, qPrintable(QString::number(waited.elapsed())));
    // After finish, a read at the end returns 0 again.
    QCOMPARE(stream->read(rest, sizeof rest), qint64(0));
}

void TestGrowingFileReader::cancelFailsAWaitingRead()
{
    writeFile(path_, firstPart, 0ms);
    // A 10 s quiet period, so only cancel can end the wait within the 1000 ms checked below.
    GrowingFileReader reader(path_, 10s);
    auto stream = reader.open();
    QVERIFY(stream);
    QCOMPARE(readAll(*stream, firstPart.size()), firstPart);

    std::thread canceller([&] {
        std::this_thread::sleep_for(200ms);
        reader.cancel();
    });
    QElapsedTimer waited;
    waited.start();
    char byte;
    // -1 rather than 0: a cancelled read fails instead of ending.
    QCOMPARE(stream->read(&byte, 1), -1);
    canceller.join();
    QVERIFY2(waited.elapsed() < 1000, qPrintable(QString::number(waited.elapsed())));

    // Until resumed, reads at the end fail at once; then they wait for data again.
    QCOMPARE(stream->read(&byte, 1), -1);
    reader.resume();
    std::thread writer([&] {
        std::this_thread::sleep_for(200ms);
        append(path_, "c");
    });
    // After resume the read waits again and gets the appended byte.
    QCOMPARE(stream->read(&byte, 1), 1);
    writer.join();
    QCOMPARE(byte, 'c');
}

void TestGrowingFileReader::seekRereads()
{
    const QByteArray data = QByteArray("0123456789").repeated(10);
    writeFile(path_, data, 1h);
    GrowingFileReader reader(path_, quietPeriod);
    auto stream = reader.open();
    QVERIFY(stream);
    QCOMPARE(readAll(*stream, data.size()), data);
    // Seeking back over data already read: from 42, five bytes of the repeated digits are 23456.
    QVERIFY(stream->seek(42));
    QCOMPARE(readAll(*stream, 5), data.mid(42, 5));
    QVERIFY(stream->seek(0));
    QCOMPARE(readAll(*stream, data.size()), data);
}

void TestGrowingFileReader::missingFileDoesNotOpen()
{
    GrowingFileReader reader(dir_->filePath(QStringLiteral("missing.asf")), quietPeriod);
    // open gives an empty stream for a file that is not there.
    QVERIFY(!reader.open());
}

QTEST_GUILESS_MAIN(TestGrowingFileReader)
#include "test_growing_file_reader.moc"
