#include "common/FileInfo.h"
#include "common/SuperTimer.h"
#include "player/vlc/VlcPlayer.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "support/FakeDialogs.h"
#include "support/RealViewer.h"
#include "support/Recordings.h"

#include <QAction>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {

// Longer than 16 s, so that the end-of-file check (a position above 15) sees the end.
constexpr int ChunkSeconds = 17;
// A skip on a recording needs the position more than ten seconds behind the file's age; a
// skip of four ticks at 8x catches up 28 s of that.
constexpr int OldRecordingSeconds = 40;

// No message and no jump dialog came up.
bool noDialogs(const FakeDialogs& dialogs)
{
    return dialogs.infos.isEmpty() && dialogs.errors.isEmpty() && dialogs.jumps.isEmpty();
}

// Runs after every tick of the viewer, once its status bar is written.
template <typename Slot> void afterEachTick(RealViewer& v, Slot slot)
{
    QObject::connect(&v.tick(), &Tick::ticked, &v.viewer(), slot);
}

// A viewer started with the given command line.
RealViewerOptions withArguments(const QStringList& arguments)
{
    RealViewerOptions options;
    options.arguments = arguments;
    return options;
}

// Position and total of a status text "hh:mm:ss of hh:mm:ss | size".
struct StatusTimes
{
    int position = -1;
    int total = -1;
};

StatusTimes statusTimes(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d\\d):(\\d\\d):(\\d\\d) of (\\d\\d):(\\d\\d):(\\d\\d) \\| .+ [kM]B$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    const auto seconds = [&m](int first) {
        return m.captured(first).toInt() * 3600 + m.captured(first + 1).toInt() * 60 +
               m.captured(first + 2).toInt();
    };
    return {seconds(1), seconds(4)};
}

int ageOf(const QString& path)
{
    return int(FileCreationTime(path).msecsTo(QDateTime::currentDateTime()) / 1000);
}

} // namespace

class TestPlaybackReal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        // Started first, so that it is old enough once the skip test comes.
        oldRecording = std::make_unique<GrowingRecording>(folder.filePath("old/old.asf"));
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("old")));
        QVERIFY(oldRecording->start());
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("chunks")));
        for (const char* name : {"rec1.asf", "rec2.asf", "rec3.asf"}) {
            QString error;
            const QString path = folder.filePath(QStringLiteral("chunks/") + name);
            QVERIFY2(Recordings::makeFinished(path, ChunkSeconds, &error), qPrintable(error));
            chunks << path;
        }
    }

    void cleanupTestCase() { oldRecording.reset(); }

    void autoplayPlaysTheChunksOneAfterAnother()
    {
        RealViewer v;
        // Resume entries that the chunks after the first must not offer.
        IniFile ini(v.settingsPath());
        ini.writeInteger(ResumeKeys::Section, chunks[1], 5);
        ini.writeInteger(ResumeKeys::Section, chunks[2], 5);
        v.viewer().menus().AutoplayChunks->trigger();
        QStringList titles, currents;
        QList<qint64> changedAt;
        QElapsedTimer since;
        since.start();
        QObject::connect(&v.viewer(), &QWidget::windowTitleChanged, &v.viewer(),
                         [&](const QString& title) {
                             titles << title;
                             currents << v.context().state.CurrentFile;
                             changedAt << since.elapsed();
                         });
        v.dialogs.openAnswer = chunks[0];
        v.viewer().menus().Open1->trigger();
        QVERIFY(QTest::qWaitFor([&] { return titles.size() >= 4; }, 3 * (ChunkSeconds + 5) * 1000));
        QCOMPARE(titles,
                 (QStringList{"RUDO - rec1.asf", "RUDO - rec2.asf", "RUDO - rec3.asf", "RUDO - "}));
        QCOMPARE(currents.mid(0, 3), chunks);
        for (int chunk = 1; chunk < 4; ++chunk) {
            const qint64 played = changedAt[chunk] - changedAt[chunk - 1];
            QVERIFY2(played >= (ChunkSeconds - 1) * 1000 && played <= (ChunkSeconds + 4) * 1000,
                     qPrintable(QString::number(played)));
        }
        QVERIFY(noDialogs(v.dialogs));
        QCOMPARE(v.context().state.CurrentFile, chunks[2]);
        QVERIFY(!v.player().playing());
    }

    void commandLineFileOpensOnceItHoldsEnoughData()
    {
        const QString path = folder.filePath(QStringLiteral("live.asf"));
        GrowingRecording recording(path);
        QElapsedTimer since;
        since.start();
        RealViewer v(withArguments({path}));
        QCOMPARE(v.status(), QStringLiteral("Opening live.asf"));
        // The writer's start is known between the call and its return, which a busy machine
        // may delay by more than a second.
        qint64 startingMs = -1, startedMs = -1, bornMs = -1, enoughMs = -1, openedMs = -1;
        // A file's age is told by the wall clock, which a virtual machine may step by seconds
        // in the middle of a run; the bounds on it are measured by that same clock.
        qint64 startingWallMs = -1, bornWallMs = -1;
        QTimer::singleShot(3000, Qt::PreciseTimer, &v.viewer(), [&] {
            startingMs = since.elapsed();
            startingWallMs = QDateTime::currentMSecsSinceEpoch();
            if (recording.start())
                startedMs = since.elapsed();
        });
        QTimer sizeWatch;
        sizeWatch.setInterval(10);
        QObject::connect(&sizeWatch, &QTimer::timeout, &v.viewer(), [&] {
            if (bornMs < 0 && fileExists(path)) {
                bornMs = since.elapsed();
                bornWallMs = QDateTime::currentMSecsSinceEpoch();
            }
            if (enoughMs < 0 && FileSize64(path) >= 100000)
                enoughMs = since.elapsed();
        });
        sizeWatch.start();
        QObject::connect(&v.viewer(), &QWidget::windowTitleChanged, &v.viewer(),
                         [&] { openedMs = since.elapsed(); });
        QVERIFY(QTest::qWaitFor([&] { return openedMs >= 0; }, 15000));
        QVERIFY2(
            startingMs >= 3000 && startedMs >= startingMs && enoughMs > startedMs,
            qPrintable(QStringLiteral("%1 %2 %3").arg(startingMs).arg(startedMs).arg(enoughMs)));
        // Opened on the poll that saw 100,000 bytes.
        QVERIFY2(openedMs >= enoughMs - 20 && openedMs <= enoughMs + 250,
                 qPrintable(QStringLiteral("%1 %2").arg(enoughMs).arg(openedMs)));
        QCOMPARE(v.context().state.CurrentFile, path);

        QList<StatusTimes> shown;
        QList<int> ages;
        QList<qint64> sinceStarting, sinceBorn;
        afterEachTick(v, [&] {
            shown << statusTimes(v.status());
            ages << ageOf(path);
            const qint64 nowWallMs = QDateTime::currentMSecsSinceEpoch();
            sinceStarting << nowWallMs - startingWallMs;
            sinceBorn << nowWallMs - bornWallMs;
        });
        QVERIFY(QTest::qWaitFor([&] { return shown.size() >= 7; }, 10000));
        for (int tick = 0; tick < shown.size(); ++tick) {
            const QString at =
                QStringLiteral(
                    "tick %1: %2 of %3, age %4, file seen %5 ms ago, writer started %6 ms ago")
                    .arg(tick)
                    .arg(shown[tick].position)
                    .arg(shown[tick].total)
                    .arg(ages[tick])
                    .arg(sinceBorn[tick])
                    .arg(sinceStarting[tick]);
            QVERIFY2(shown[tick].position > 0, qPrintable(at));
            // The age may pass a whole second between the tick and this look.
            QVERIFY2(ages[tick] - shown[tick].total >= 0 && ages[tick] - shown[tick].total <= 1,
                     qPrintable(at));
            // The age counts from the file's birth: not from before the writer was asked to
            // start (the file's time stamp may lag the clock by a tick), and not from later
            // than the file was first seen, less the age's whole second. A busy machine may
            // take seconds to start the writer, so its start bounds only the first.
            QVERIFY2(shown[tick].total * 1000 <= sinceStarting[tick] + 100, qPrintable(at));
            QVERIFY2(shown[tick].total * 1000 >= sinceBorn[tick] - 1100, qPrintable(at));
        }
        // The first ticks show the counted estimate until the player tells its time; from
        // then on the position counts with the player.
        for (int tick = shown.size() - 3; tick < shown.size(); ++tick) {
            const int step = shown[tick].position - shown[tick - 1].position;
            QVERIFY2(step >= 0 && step <= 2, qPrintable(QString::number(step)));
        }
        QVERIFY(shown.last().position >= shown[shown.size() - 4].position + 2);
        QCOMPARE(v.context().state.PlayLimit, shown.last().total - 10);
        QVERIFY(noDialogs(v.dialogs));
    }

    void skipOnARecordingFastForwardsAndStopsOnItsOwn()
    {
        const QString path = oldRecording->path();
        QVERIFY(QTest::qWaitFor([&] { return ageOf(path) >= OldRecordingSeconds; },
                                OldRecordingSeconds * 1000 + 5000));
        RealViewer v;
        v.dialogs.openAnswer = path;
        v.viewer().menus().Open1->trigger();
        QToolButton* faster = v.viewer().toolbar().Faster;
        struct Tick
        {
            bool fast;
            double rate;
            int position;
            int total;
            int time;
        };
        QList<Tick> ticks;
        afterEachTick(v, [&] {
            ticks << Tick{faster->isChecked(), v.vlc().rate(), v.context().state.PlayPosition,
                          statusTimes(v.status()).total, v.player().time()};
        });
        QVERIFY(QTest::qWaitFor([&] { return ticks.size() >= 2; }, 4000));
        QVERIFY(v.context().state.PlayLimit > v.context().state.PlayPosition + 20);
        const int timeBefore = v.player().time();
        const int ticksBefore = ticks.size();
        v.viewer().toolbar().SkipBtn->click();
        QVERIFY(faster->isChecked());
        QCOMPARE(v.vlc().rate(), 8.0);
        QVERIFY(QTest::qWaitFor([&] { return !faster->isChecked(); }, 8000));
        const int fastTicks = ticks.size() - ticksBefore;
        QCOMPARE(fastTicks, 4); // 8 + 8 + 8 + 8 reaches the 30 s target
        QCOMPARE(v.vlc().rate(), 1.0);
        const int gained = v.player().time() - timeBefore;
        QVERIFY2(gained >= 20 && gained <= 36, qPrintable(QString::number(gained)));
        QVERIFY(QTest::qWaitFor([&] { return ticks.size() >= ticksBefore + fastTicks + 4; }, 6000));
        for (int tick = ticksBefore; tick < ticks.size(); ++tick) {
            const Tick& t = ticks[tick];
            const QString at = QStringLiteral("tick %1: %2 of %3, rate %4")
                                   .arg(tick)
                                   .arg(t.position)
                                   .arg(t.total)
                                   .arg(t.rate);
            QVERIFY2(t.position <= t.total - 10, qPrintable(at));
            const bool fast = tick < ticksBefore + fastTicks - 1;
            QVERIFY2(t.fast == fast && t.rate == (fast ? 8.0 : 1.0), qPrintable(at));
        }
        QVERIFY(noDialogs(v.dialogs));
    }

    void pathThatNeverAppearsTimesOut()
    {
        const QString path = folder.filePath(QStringLiteral("never.asf"));
        QElapsedTimer since;
        since.start();
        RealViewer v(withArguments({path}));
        qint64 shownMs = -1;
        v.dialogs.onMessage = [&] { shownMs = since.elapsed(); };
        QVERIFY(QTest::qWaitFor([&] { return shownMs >= 0; }, 20000));
        QCOMPARE(v.dialogs.infos, QStringList{QStringLiteral("Timed out waiting for ") + path});
        QVERIFY2(shownMs >= 15900 && shownMs <= 17000, qPrintable(QString::number(shownMs)));
        QCOMPARE(v.status(), QString());
        QCOMPARE(v.viewer().windowTitle(), QStringLiteral("RUDO"));
    }

private:
    QTemporaryDir folder;
    std::unique_ptr<GrowingRecording> oldRecording;
    QStringList chunks;
};

QTEST_MAIN(TestPlaybackReal)
#include "test_playback_real.moc"
