// The fake player that the feature and window tests run on answers as libvlc does for what
// those tests read back: playing, length, time and speed, while a file plays and after a stop.
// A fake that kept its length and time through a stop once hid a fault of the real viewer.
#include "player/vlc/VlcPlayer.h"
#include "support/FakePlayer.h"
#include "support/Recordings.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

struct Reading
{
    bool playing = false;
    int length = 0;
    int time = 0;
    double rate = 0;

    bool operator==(const Reading& other) const
    {
        return playing == other.playing && length == other.length && time == other.time &&
               rate == other.rate;
    }
};

Reading readVlc(const VlcPlayer& player)
{
    return {player.playing(), player.length(), player.time(), player.rate()};
}

Reading readFake(const FakePlayer& player)
{
    return {player.playing(), player.length(), player.time(), player.rate};
}

QString describe(const Reading& r)
{
    return QStringLiteral("playing %1, length %2, time %3, rate %4")
        .arg(r.playing)
        .arg(r.length)
        .arg(r.time)
        .arg(r.rate);
}

// What the tests script for the fake, as libvlc tells it a few seconds into a 30 s file.
void scriptProgress(FakePlayer& fake, const VlcPlayer& vlc)
{
    fake.lengthValue = vlc.length();
    fake.timeValue = vlc.time();
}

} // namespace

namespace QTest {
template <> char* toString(const Reading& reading)
{
    return QTest::toString(describe(reading));
}
} // namespace QTest

class TestFakePlayerContract : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        recording_ = dir_.filePath(QStringLiteral("a.asf"));
        QString error;
        QVERIFY2(Recordings::makeFinished(recording_, 30, &error), qPrintable(error));
    }

    // Both players are driven through the same steps and read after each.
    void fakeReadsAsLibvlcDoes()
    {
        VlcPlayer vlc(VlcOutputs::Headless);
        FakePlayer fake;
        const auto both = [&](const std::function<void(Player&)>& step) {
            step(vlc);
            step(fake);
        };
        both([this](Player& p) {
            p.addTarget(recording_);
            p.play();
        });
        QVERIFY(QTest::qWaitFor([&] { return vlc.playing() && vlc.time() >= 2; }, 5000));
        scriptProgress(fake, vlc);
        QCOMPARE(readFake(fake), readVlc(vlc));

        // Beyond eight times the speed steps change nothing.
        for (int step = 0; step < 5; ++step)
            both([](Player& p) { p.playFaster(); });
        QCOMPARE(readVlc(vlc).rate, 8.0);
        QCOMPARE(readFake(fake).rate, readVlc(vlc).rate);

        both([](Player& p) { p.stop(); });
        const Reading stopped = readVlc(vlc);
        QCOMPARE(stopped, (Reading{false, 0, 0, 1}));
        QCOMPARE(readFake(fake), stopped);

        // Played again, the file starts at its beginning, at normal speed.
        both([](Player& p) { p.play(); });
        QVERIFY(QTest::qWaitFor([&] { return vlc.playing(); }, 5000));
        const Reading restarted = readVlc(vlc);
        QVERIFY2(restarted.time <= 1, qPrintable(describe(restarted)));
        QCOMPARE(restarted.rate, 1.0);
        QCOMPARE(readFake(fake).playing, restarted.playing);
        QCOMPARE(readFake(fake).time, 0);
        QCOMPARE(readFake(fake).rate, restarted.rate);
        vlc.stop();
    }

private:
    QTemporaryDir dir_;
    QString recording_;
};

QTEST_MAIN(TestFakePlayerContract)
#include "test_fake_player_contract.moc"
