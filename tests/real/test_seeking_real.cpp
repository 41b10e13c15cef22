#include "common/StripStatusBar.h"
#include "playback/PlaybackState.h"
#include "player/vlc/AsfPackets.h"
#include "player/vlc/VlcPlayer.h"
#include "support/RealViewer.h"
#include "support/Recordings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

constexpr int ToleranceMs = 1000;
constexpr int StartTimeoutMs = 5000;

// Where a seek landed, in milliseconds: libvlc moves its clock at most as fast as the wall
// clock, so the largest time less the wall time since the seek is where playback went on
// from. The first samples may still show the time asked for, not the one reached.
qint64 landing(VlcPlayer& player, const std::function<void()>& seek)
{
    // A move of the clock this far from where playing on would take it is the seek landing; a
    // busy machine may take a second or more to get there.
    constexpr qint64 JumpMs = 2000;
    constexpr int WatchMs = 6000;
    constexpr int SettleMs = 500;
    const qint64 before = player.timeMs();
    QElapsedTimer since;
    seek();
    since.start();
    while (since.elapsed() < WatchMs) {
        QTest::qWait(50);
        const qint64 time = player.timeMs();
        if (qAbs(time - (before + since.elapsed())) > JumpMs) {
            // The first time after a seek by position is the engine's guess from the byte
            // count; the packets' own times follow within a moment.
            QElapsedTimer settling;
            settling.start();
            QTest::qWait(SettleMs);
            return player.timeMs() - settling.elapsed();
        }
    }
    // No jump: a seek to about where it was, or none; where it would have been at the seek.
    return player.timeMs() - since.elapsed();
}

bool playingPast(RealViewer& v, qint64 ms, int timeoutMs)
{
    return QTest::qWaitFor([&] { return v.player().playing() && v.vlc().timeMs() >= ms; },
                           timeoutMs);
}

// The status-bar x of a place in seconds, for a strip spanning total seconds.
int stripX(RealViewer& v, int seconds, int total)
{
    return int(qint64(seconds) * v.viewer().statusBarStrip()->stripSpan() / total);
}

// The second a click at x seeks to, on a strip spanning total seconds.
int secondAt(RealViewer& v, int x, int total)
{
    return int(qint64(x) * total / v.viewer().statusBarStrip()->stripSpan());
}

// Cuts the index off a finished recording, as a writer that could not seek back leaves it.
bool dropIndex(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const std::optional<AsfPackets> packets = AsfPackets::read(file);
    return packets && packets->dataEnd > 0 && packets->dataEnd < file.size() &&
           file.resize(packets->dataEnd);
}

QString landingText(qint64 landed, qint64 targetMs)
{
    return QStringLiteral("landed at %1 s, asked %2 s").arg(landed / 1000.0).arg(targetMs / 1000.0);
}

} // namespace

// Back, a click on the strip and Jump, on the real player: each lands within a second of the
// time asked, in finished recordings with and without an index, in one of three hours and in
// one still being written.
class TestSeekingReal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(work_.isValid());
        QString error;
        indexed_ = work_.filePath(QStringLiteral("indexed.asf"));
        QVERIFY2(Recordings::makeFinished(indexed_, 60, &error), qPrintable(error));
        unindexed_ = work_.filePath(QStringLiteral("unindexed.asf"));
        QVERIFY(QFile::copy(indexed_, unindexed_));
        QVERIFY(dropIndex(unindexed_));
        long_ = work_.filePath(QStringLiteral("three hours.asf"));
        QVERIFY2(Recordings::makeLong(long_, 3 * 3600, &error), qPrintable(error));
    }

    void finishedRecordings_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("target");
        QTest::newRow("indexed: click at 25 %") << indexed_ << "click" << 15;
        QTest::newRow("indexed: click at 75 %") << indexed_ << "click" << 45;
        QTest::newRow("indexed: Jump back") << indexed_ << "jump" << 2;
        QTest::newRow("unindexed: click at 25 %") << unindexed_ << "click" << 15;
        QTest::newRow("unindexed: Jump") << unindexed_ << "jump" << 40;
        QTest::newRow("three hours: Jump to 1:30:00") << long_ << "jump" << 5400;
        QTest::newRow("three hours: Jump to 2:45:00") << long_ << "jump" << 9900;
        QTest::newRow("three hours: click at 1:00:00") << long_ << "click" << 3600;
    }
    void finishedRecordings()
    {
        QFETCH(QString, file);
        QFETCH(QString, how);
        QFETCH(int, target);
        RealViewer v;
        v.dialogs.openAnswer = file;
        v.viewer().menus().Open1->trigger();
        QVERIFY(playingPast(v, 1000, StartTimeoutMs));
        const int length = v.player().length();
        QVERIFY(length > 0);
        const qint64 landed = landing(v.vlc(), [&] {
            if (how == QLatin1String("click")) {
                v.viewer().StatusBar1MouseUp(stripX(v, target, length));
            } else {
                v.dialogs.jumpTyped = QString::number(target);
                v.viewer().toolbar().JumpBtn->click();
            }
        });
        // A click lands on the second of its pixel, which may lie a little short of target.
        const qint64 asked =
            1000 * (how == QLatin1String("click") ? secondAt(v, stripX(v, target, length), length)
                                                  : target);
        qInfo("%s: %s", QTest::currentDataTag(), qPrintable(landingText(landed, asked)));
        QVERIFY2(qAbs(landed - asked) <= ToleranceMs, qPrintable(landingText(landed, asked)));
    }

    // Back goes back ten seconds, a click and a Jump backwards reach their time, while the
    // recorder goes on writing.
    void growingRecording()
    {
        // A folder of its own: a later chunk beside it would mean that its recorder moved on.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        GrowingRecording recording(folder.filePath(QStringLiteral("growing.asf")));
        QVERIFY(recording.start());
        QVERIFY(recording.waitForSize(100000, 15000));
        RealViewer v;
        v.dialogs.openAnswer = recording.path();
        v.viewer().menus().Open1->trigger();
        QVERIFY(playingPast(v, 22000, 40000));
        QCOMPARE(v.player().length(), 0);

        // Ten seconds back from the second the status shows.
        const qint64 asked = 1000 * (v.player().time() - 10);
        const qint64 back = landing(v.vlc(), [&] { v.viewer().toolbar().BackBtn->click(); });
        qInfo("Back: %s", qPrintable(landingText(back, asked)));
        QVERIFY2(qAbs(back - asked) <= ToleranceMs, qPrintable(landingText(back, asked)));

        const qint64 jumped = landing(v.vlc(), [&] {
            v.dialogs.jumpTyped = QStringLiteral("0:05");
            v.viewer().toolbar().JumpBtn->click();
        });
        qInfo("Jump back: %s", qPrintable(landingText(jumped, 5000)));
        QVERIFY2(qAbs(jumped - 5000) <= ToleranceMs, qPrintable(landingText(jumped, 5000)));

        QVERIFY(playingPast(v, 8000, 10000));
        // The strip spans the tick's total, the recording's age.
        const int total = v.context().state.PlayLimit + PlaybackState::LiveMargin;
        const int x = stripX(v, total / 2, total);
        const qint64 middle = 1000 * secondAt(v, x, total);
        const qint64 clicked = landing(v.vlc(), [&] { v.viewer().StatusBar1MouseUp(x); });
        qInfo("click at the middle: %s", qPrintable(landingText(clicked, middle)));
        QVERIFY2(qAbs(clicked - middle) <= ToleranceMs, qPrintable(landingText(clicked, middle)));
        QCOMPARE(v.player().length(), 0);
        QVERIFY(v.dialogs.errors.isEmpty());
    }

    // The packet of a time, and what a damaged or foreign file gives: nothing, so that the
    // player seeks by time as before.
    void packetsOfARecording()
    {
        QFile file(indexed_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<AsfPackets> packets = AsfPackets::read(file);
        QVERIFY(packets);
        QVERIFY(!packets->unfinished);
        QCOMPARE(packets->packetAt(file, 0), std::optional<qint64>(packets->dataBegin));
        const qint64 last = packets->dataBegin +
                            ((packets->dataEnd - packets->dataBegin) / packets->packetSize - 1) *
                                packets->packetSize;
        QCOMPARE(packets->packetAt(file, 24 * 3600 * 1000), std::optional<qint64>(last));
        const std::optional<qint64> middle = packets->packetAt(file, 30000);
        QVERIFY(middle && *middle > packets->dataBegin && *middle < last);
        QCOMPARE((*middle - packets->dataBegin) % packets->packetSize, 0);
        // Later times lie in later packets.
        QVERIFY(packets->packetAt(file, 29000) < middle);
        QVERIFY(packets->packetAt(file, 31000) > middle);
    }

    void damagedFilesHaveNoPackets_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QFile file(indexed_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray recording = file.readAll();
        QByteArray hugeHeader = recording.left(4096);
        hugeHeader[16] = char(0xff); // the header's size, far beyond the file
        hugeHeader[20] = char(0x7f);
        // The first object inside the header: a size that runs past the end of any offset.
        QByteArray hugeObject = recording.left(4096);
        for (int i = 46; i < 53; ++i)
            hugeObject[i] = char(0xff);
        hugeObject[53] = char(0x7f);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("not a recording at all, only some text\n");
        QTest::newRow("header cut short") << recording.left(300);
        QTest::newRow("header claims a huge size") << hugeHeader;
        QTest::newRow("an object in the header claims a huge size") << hugeObject;
        QTest::newRow("random bytes") << QByteArray(8192, char(0x5a));
    }
    void damagedFilesHaveNoPackets()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("damaged.asf")));
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.write(bytes);
        QVERIFY(!AsfPackets::read(file));
    }

private:
    QTemporaryDir work_;
    QString indexed_;
    QString unindexed_;
    QString long_;
};

QTEST_MAIN(TestSeekingReal)
#include "test_seeking_real.moc"
