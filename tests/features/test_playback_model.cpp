// The playback features told by what they leave in the model, with no window at all.
#include "common/FileInfo.h"
#include "common/TimeText.h"
#include "playback/Snapshots.h"
#include "support/FeatureFixture.h"
#include "support/RecorderWrites.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// Three playFaster calls are the steps one Fast Forward makes; threeSlower holds the three steps
// back that end it.
const QStringList threeFaster{"playFaster", "playFaster", "playFaster"};
const QStringList threeSlower{"playSlower", "playSlower", "playSlower"};

} // namespace

class TestPlaybackModel : public QObject
{
    Q_OBJECT
private slots:
    // Each setter emits its signal only when the value changes. A repeated paused, the starting
    // volume and a repeated strip each emit nothing.
    void modelSignalsOnlyRealChanges()
    {
        ViewerModel model;
        QSignalSpy paused(&model, &ViewerModel::pausedChanged);
        QSignalSpy volume(&model, &ViewerModel::volumeChanged);
        QSignalSpy strip(&model, &ViewerModel::stripChanged);
        model.setPaused(true);
        model.setPaused(true);
        model.setVolume(ViewerModel::DefaultVolume); // the value it starts with
        model.setVolume(40);
        model.setStrip({3, 9});
        model.setStrip({3, 9});
        model.clearStrip();
        // One pause change, one volume change (to 40), and two strip changes: the first set and
        // the clear.
        QCOMPARE(paused.count(), 1);
        QCOMPARE(volume.count(), 1);
        QCOMPARE(strip.count(), 2);
        // clearStrip leaves a part of 0.
        QCOMPARE(model.strip().part, 0);
    }

    // While muted, the model keeps the set volume and only the volume sent to the player drops to
    // 0.
    void muteAndVolume_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("mutedBefore");
        QTest::addColumn<bool>("mutedAfter");
        QTest::addColumn<int>("volumeAfter");
        QTest::addColumn<QStringList>("calls");
        // The volume is 40 before every row.
        QTest::newRow("toggle mute on")
            << "toggleMute" << false << true << 40 << QStringList{"setVolume(0)"};
        // Unmuting sends the model's 40 back to the player.
        QTest::newRow("toggle mute off")
            << "toggleMute" << true << false << 40 << QStringList{"setVolume(40)"};
        // applyMute sends the current muted flag to the player without toggling it.
        QTest::newRow("apply a muted flag")
            << "applyMute" << true << true << 40 << QStringList{"setVolume(0)"};
        // A new volume while muted reaches the player, yet muted stays true.
        QTest::newRow("a new volume is heard while muted")
            << "setVolume(70)" << true << true << 70 << QStringList{"setVolume(70)"};
        // 150 is clamped to 100, in both the model and the player call.
        QTest::newRow("volume above the range")
            << "setVolume(150)" << false << false << 100 << QStringList{"setVolume(100)"};
        // -5 is clamped to 0.
        QTest::newRow("volume below the range")
            << "setVolume(-5)" << false << false << 0 << QStringList{"setVolume(0)"};
        // The wheel adds its step to 40, giving 45.
        QTest::newRow("wheel up") << "stepVolume(5)" << false << false << 45
                                  << QStringList{"setVolume(45)"};
        // 40 - 50 stops at 0.
        QTest::newRow("wheel down past 0")
            << "stepVolume(-50)" << false << false << 0 << QStringList{"setVolume(0)"};
    }
    void muteAndVolume()
    {
        QFETCH(QString, action);
        QFETCH(bool, mutedBefore);
        QFETCH(bool, mutedAfter);
        QFETCH(int, volumeAfter);
        QFETCH(QStringList, calls);
        FeatureFixture f;
        f.model().setVolume(40);
        f.model().setMuted(mutedBefore);
        // The number between the parentheses: "setVolume(70)" gives 70 and "stepVolume(-50)" gives
        // -50.
        const int argument = action.section(u'(', 1).chopped(1).toInt();
        if (action == QLatin1String("toggleMute"))
            f.transport.toggleMute();
        else if (action == QLatin1String("applyMute"))
            f.transport.applyMute();
        else if (action.startsWith(QLatin1String("setVolume")))
            f.transport.setVolume(argument);
        else
            f.transport.stepVolume(argument);
        QCOMPARE(f.player.calls, calls);
        QCOMPARE(f.model().muted(), mutedAfter);
        QCOMPARE(f.model().volume(), volumeAfter);
    }

    // The strip fraction part/whole maps to seconds of the length, and the seek is relative to the
    // player's 100 s. For example, 270 of 540 is half of 600, so 300 - 100 = 200.
    void seekToFraction_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("whole");
        QTest::addColumn<QStringList>("calls");
        // The player's time is 100 s in every row.
        QTest::newRow("middle") << 600 << 270 << 540 << QStringList{"shuttle(200)"};
        // 0 of 540 is 0 s, so the seek goes back 100.
        QTest::newRow("left end") << 600 << 0 << 540 << QStringList{"shuttle(-100)"};
        // The right end exactly is the full 600 s, giving a shuttle of 500. Only past the end does
        // the 10 s margin apply: 590 - 100 = 490.
        QTest::newRow("right end") << 600 << 540 << 540 << QStringList{"shuttle(500)"};
        QTest::newRow("beyond the end lands 10 s before it")
            << 600 << 541 << 540 << QStringList{"shuttle(490)"};
        // A negative part is raised to 0.
        QTest::newRow("left of the strip") << 600 << -3 << 540 << QStringList{"shuttle(-100)"};
        // 601 * 1 / 540 is about 1.11, rounded down to 1, so 1 - 100 = -99.
        QTest::newRow("rounded down") << 601 << 1 << 540 << QStringList{"shuttle(-99)"};
        // No seek for a 15 s file, for a growing file with length 0, or for a strip of width 0,
        // where the fraction has no denominator.
        QTest::newRow("file of 15 s") << 15 << 270 << 540 << QStringList{};
        QTest::newRow("growing file") << 0 << 270 << 540 << QStringList{};
        QTest::newRow("strip with no width") << 600 << 0 << 0 << QStringList{};
    }
    void seekToFraction()
    {
        QFETCH(int, length);
        QFETCH(int, part);
        QFETCH(int, whole);
        QFETCH(QStringList, calls);
        FeatureFixture f;
        f.player.lengthValue = length;
        f.player.timeValue = 100;
        f.transport.seekToFraction({part, whole});
        QCOMPARE(f.player.calls, calls);
    }

    void playAndStopResetTheFlags()
    {
        FeatureFixture f;
        f.state().PlayPosition = 10;
        f.state().PlayLimit = 90;
        f.model().setPaused(true);
        f.model().setFastForward(true);
        f.transport.play(); // fast forward ends first, and plays on at 1x
        // Leaving fast forward takes the three steps down before play goes on at 1x.
        QCOMPARE(f.player.calls, threeSlower);
        QVERIFY(!f.model().paused());
        QVERIFY(!f.model().fastForward());
        QVERIFY(f.tick.running());

        // A fast forward with a target sets both the flag and FastForwardTarget.
        f.transport.fastForwardTo(40);
        QVERIFY(f.model().fastForward());
        QCOMPARE(f.state().FastForwardTarget, 40);
        // Cleared so that only the stop's own calls are compared.
        f.player.calls.clear();
        f.state().EstimatedTime = 12;
        f.transport.stop();
        // A single stop call with no slowing steps first, even though fast forward was on.
        QCOMPARE(f.player.calls, QStringList{"stop"});
        QVERIFY(!f.model().fastForward());
        QVERIFY(!f.model().paused());
        QVERIFY(!f.tick.running());
        // The estimate goes back to 0 together with the flags and the tick.
        QCOMPARE(f.state().EstimatedTime, 0);
    }

    // Each tick during fast forward moves the estimate from 20 to 28 to 36, 8 s a tick. The second
    // tick passes the target of 30 and ends fast forward.
    void fastForwardEndsAtItsTarget()
    {
        FeatureFixture f;
        f.state().CurrentFile = f.makeFile(QStringLiteral("rec.asf"));
        // 600000 ms ages the recording 600 s, well past the target.
        QVERIFY(ageRecording(f.clock, f.state().CurrentFile, 600000));
        f.player.playingValue = true;
        f.state().EstimatedTime = 20;
        f.state().PlayLimit = PlaybackState::NoLimit; // as after an open
        f.transport.fastForwardTo(30);
        f.player.calls.clear();
        f.tracker.SuperTimer1Timer();
        QVERIFY(f.model().fastForward()); // 28: not there yet
        f.tracker.SuperTimer1Timer();
        QVERIFY(!f.model().fastForward()); // 36
        QCOMPARE(f.state().FastForwardTarget, 0);
        // The last three calls are the steps down, whatever the ticks called before them.
        QCOMPARE(f.player.calls.mid(f.player.calls.size() - 3), threeSlower);
    }

    // Stepping a frame while playing pauses first; with the player neither playing nor paused, it
    // does nothing.
    void stepFrame_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("playing: paused first")
            << true << false << QStringList{"pause", "nextFrame"};
        QTest::newRow("paused") << false << true << QStringList{"nextFrame"};
        QTest::newRow("stopped or ended") << false << false << QStringList{};
    }
    void stepFrame()
    {
        QFETCH(bool, playing);
        QFETCH(bool, paused);
        QFETCH(QStringList, calls);
        FeatureFixture f;
        f.player.playingValue = playing;
        f.model().setPaused(paused);
        f.transport.stepFrame();
        QCOMPARE(f.player.calls, calls);
        // After the step the model is paused whenever the player was playing or already paused.
        QCOMPARE(f.model().paused(), playing || paused);
    }

    void goLive_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("fast");
        QTest::addColumn<QStringList>("calls");
        // The player's time is 100 s, the tick's target 50 in every row.
        QTest::newRow("finished file: 10 s before the end")
            << 600 << false << QStringList{"shuttle(490)"};
        // 8 - 10 would be -2, which is raised to 0, so the seek goes back 100.
        QTest::newRow("finished file shorter than 10 s")
            << 8 << false << QStringList{"shuttle(-100)"};
        // Length 0 starts a fast forward with no target.
        QTest::newRow("growing file: fast forward with no target") << 0 << false << threeFaster;
        // Already fast forwarding: no new calls are made, and only the old target is dropped.
        QTest::newRow("growing file already in fast forward: its target goes")
            << 0 << true << QStringList{};
    }
    void goLive()
    {
        QFETCH(int, length);
        QFETCH(bool, fast);
        QFETCH(QStringList, calls);
        FeatureFixture f;
        f.player.playingValue = true;
        f.player.lengthValue = length;
        f.player.timeValue = 100;
        f.state().PlayPosition = 100;
        f.state().PlayLimit = 590;
        f.state().FastForwardTarget = 50;
        f.model().setFastForward(fast);
        f.transport.goLive();
        QCOMPARE(f.player.calls, calls);
        // Fast forward is on afterwards exactly for the growing file.
        QCOMPARE(f.model().fastForward(), length == 0);
        // The growing rows clear the target to 0; a finished file keeps the tick's 50.
        QCOMPARE(f.state().FastForwardTarget, length == 0 ? 0 : 50);
    }

    // A recording still being written is over only once its recorder has stopped writing it:
    // moved on to a later chunk, or quiet for two minutes. Until then playback waits at the live
    // edge however long the recorder stalls. Once it is over the file ends where its data ends,
    // and the next chunk follows as soon as the player is done with it, wherever in the chunk.
    void whenAGrowingRecordingIsOver_data()
    {
        QTest::addColumn<bool>("laterChunk");
        QTest::addColumn<int>("quietSeconds");
        QTest::addColumn<bool>("atLiveEdge");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("autoplay");
        QTest::addColumn<int>("position");
        // waits, plays on, ends at its data, next chunk, stops
        QTest::addColumn<QString>("outcome");
        // In most rows, total is the file's age at its last write; for the first row that is 100 -
        // 5 = 95. PlayLimit and the status text are checked against it.
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("live");
        // The file is 100 s old on the clock; 200 s in the rows of long stalls.
        QTest::newRow("stall of 5 s at the live edge")
            << false << 5 << true << true << true << 40 << "waits" << 95 << true;
        // A 30 s stall in a 100 s file puts the last write at 70, so the total is 70.
        QTest::newRow("stall of 30 s, early in the chunk")
            << false << 30 << true << true << true << 3 << "waits" << 70 << true;
        // The 90 s stall runs on the 200 s clock, so the total is 200 - 90 = 110; it still waits.
        QTest::newRow("stall of 90 s")
            << false << 90 << true << true << true << 40 << "waits" << 110 << true;
        QTest::newRow("stall, further behind")
            << false << 30 << false << true << true << 20 << "plays on" << 70 << true;
        // A later chunk exists, but a write 0 s ago keeps the recording open, so it plays on.
        QTest::newRow("being written, a later chunk already there")
            << true << 0 << false << true << true << 40 << "plays on" << 100 << true;
        // A later chunk with a write 10 s ago ends the recording: its total is fixed at 90 and the
        // live indicator goes off.
        QTest::newRow("recorder moved on, playback behind")
            << true << 10 << false << true << true << 40 << "ends at its data" << 90 << false;
        QTest::newRow("recorder moved on, held at the live edge")
            << true << 1 << true << true << true << 40 << "ends at its data" << 100 << false;
        // Played out with a later chunk: the second tick stops the player and opens rec2.asf.
        QTest::newRow("recorder moved on, played out")
            << true << 10 << false << false << true << 40 << "next chunk" << 0 << false;
        QTest::newRow("recorder moved on, played out early in the chunk")
            << true << 10 << false << false << true << 3 << "next chunk" << 0 << false;
        // Position 0 and not playing is a file not yet started, so it is not handed over even
        // though the recording is over.
        QTest::newRow("recorder moved on, just opened and not yet started")
            << true << 10 << false << false << true << 0 << "ends at its data" << 90 << false;
        // 120 s of quiet with no later chunk also counts as over and still hands over; the current
        // file stays rec1.asf, since there is no rec2.asf.
        QTest::newRow("quiet for two minutes, played out")
            << false << 120 << false << false << true << 40 << "next chunk" << 0 << false;
        // Without autoplay a played-out file only stops: the tick ends and no other file is
        // opened.
        QTest::newRow("recorder moved on, played out, no autoplay")
            << true << 10 << false << false << false << 40 << "stops" << 90 << false;
    }
    void whenAGrowingRecordingIsOver()
    {
        QFETCH(bool, laterChunk);
        QFETCH(int, quietSeconds);
        QFETCH(bool, atLiveEdge);
        QFETCH(bool, playing);
        QFETCH(bool, autoplay);
        QFETCH(int, position);
        QFETCH(QString, outcome);
        QFETCH(int, total);
        QFETCH(bool, live);
        FeatureFixture f;
        const QString current = f.makeFile(QStringLiteral("rec1.asf"));
        // The path of rec2.asf, whether or not this row creates the file.
        const QString next = f.files.filePath(QStringLiteral("rec2.asf"));
        if (laterChunk)
            f.makeFile(QStringLiteral("rec2.asf"));
        f.state().CurrentFile = current;
        // Long stalls age the file 200 s, so that a quiet of 90 or 120 s still falls after its
        // creation.
        f.clock.set(FileCreationTime(current).addSecs(quietSeconds >= 90 ? 200 : 100));
        // The last write is placed quietSeconds before the clock's now.
        QVERIFY(markWritten(current, f.clock.now().addSecs(-quietSeconds)));
        f.model().setAutoplayChunks(autoplay);
        f.player.playingValue = playing;
        // A waiting player stands for playback held at the live edge.
        f.player.waitingValue = atLiveEdge;
        f.player.timeValue = position;
        f.state().PlayPosition = position;
        f.tick.start();
        // The first tick of a recording that is over tells the player; the next hands over.
        f.tracker.SuperTimer1Timer();
        // The second tick is the one that acts on the recording being over.
        f.tracker.SuperTimer1Timer();
        // A handover is recognised by its stop call.
        const bool handedOver = f.player.calls.contains(QStringLiteral("stop"));
        QCOMPARE(handedOver, outcome == QStringLiteral("next chunk"));
        const bool over =
            outcome != QStringLiteral("waits") && outcome != QStringLiteral("plays on");
        QCOMPARE(f.player.recordingEnded, over);
        if (handedOver) {
            // The quiet row has no later chunk, so its current file stays rec1.asf.
            QCOMPARE(f.state().CurrentFile, laterChunk ? next : current);
            return;
        }
        QCOMPARE(f.tick.running(), outcome != QStringLiteral("stops"));
        // The limit sits LiveMargin short of the total.
        QCOMPARE(f.state().PlayLimit, total - PlaybackState::LiveMargin);
        // The status text shows the total as a time of day after " of ".
        QVERIFY2(f.model().statusText().contains(QStringLiteral(" of ") + timeOfDayText(total)),
                 qPrintable(f.model().statusText()));
        // The live indicator stays on only while the recording is still being written.
        QCOMPARE(f.model().behindLive() != ViewerModel::NotLive, live);
        // waitingForRecorder is set only in the rows that wait at the live edge.
        QCOMPARE(f.model().waitingForRecorder(), outcome == QStringLiteral("waits"));
    }

    // A file still empty once quiet is no recording being made: the player is told it is over,
    // and gives up on it at once instead of waiting two minutes for a recorder.
    void anEmptyQuietFileIsOver_data()
    {
        QTest::addColumn<int>("quietSeconds");
        QTest::addColumn<bool>("over");
        QTest::newRow("just created") << 1 << false;
        QTest::newRow("quiet for 5 s") << 5 << true;
    }
    void anEmptyQuietFileIsOver()
    {
        QFETCH(int, quietSeconds);
        QFETCH(bool, over);
        FeatureFixture f;
        // A file of size 0.
        f.state().CurrentFile = f.makeFile(QStringLiteral("rec.asf"), 0);
        // The clock is 10 s past the file's creation.
        f.clock.set(FileCreationTime(f.state().CurrentFile).addSecs(10));
        // The last write is quietSeconds before now: 1 s of quiet is not over yet, 5 s is.
        QVERIFY(markWritten(f.state().CurrentFile, f.clock.now().addSecs(-quietSeconds)));
        f.player.playingValue = false;
        f.tracker.SuperTimer1Timer();
        QCOMPARE(f.player.recordingEnded, over);
    }

    // A stopped or ended file plays again first, at normal speed; once the player has it, the
    // tick goes live. Fast forward is never left on over a picture that does not move.
    void goLiveOnAStoppedFilePlaysItFirst_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("afterTick");
        // 590 is 10 s before the 600 s end.
        QTest::newRow("finished file: 10 s before the end") << 600 << QStringList{"shuttle(590)"};
        // A growing file instead takes the three steps up toward the live edge.
        QTest::newRow("growing file: fast forward to the live edge") << 0 << threeFaster;
    }
    void goLiveOnAStoppedFilePlaysItFirst()
    {
        QFETCH(int, length);
        QFETCH(QStringList, afterTick);
        FeatureFixture f;
        f.state().CurrentFile = f.makeFile(QStringLiteral("rec.asf"));
        QVERIFY(ageRecording(f.clock, f.state().CurrentFile, 100000));
        f.player.lengthValue = length;
        f.player.addTarget(f.state().CurrentFile);
        f.transport.stop();
        f.player.calls.clear();
        f.transport.goLive();
        // Only play: no seek and no fast forward until the player has the file again.
        QCOMPARE(f.player.calls, QStringList{"play"});
        QVERIFY(!f.model().fastForward());
        QVERIFY(f.tick.running());
        f.player.calls.clear();
        f.player.playingValue = true; // the player has opened the file again
        // The length is set again, as the reopened file reports it.
        f.player.lengthValue = length;
        f.tracker.SuperTimer1Timer();
        // The go live is carried out by the first tick after the file is playing.
        QCOMPARE(f.player.calls, afterTick);
        f.player.calls.clear();
        // The second tick makes no further seek: the go live runs once.
        f.tracker.SuperTimer1Timer();
        QVERIFY(f.player.calls.filter(QStringLiteral("shuttle")).isEmpty());
    }

    // A Go Live waits for the file it was given; a file opened before the player started that
    // one, even the same file opened again, plays from its start as every open does.
    void goLiveIsDroppedByAnOpenBeforeItCompletes_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("sameFile");
        QTest::newRow("finished file opened again") << 600 << true;
        QTest::newRow("growing file opened again") << 0 << true;
        QTest::newRow("another finished file") << 600 << false;
        QTest::newRow("another growing file") << 0 << false;
    }
    void goLiveIsDroppedByAnOpenBeforeItCompletes()
    {
        QFETCH(int, length);
        QFETCH(bool, sameFile);
        FeatureFixture f;
        const QString first = f.makeFile(QStringLiteral("rec.asf"));
        const QString opened = sameFile ? first : f.makeFile(QStringLiteral("other.asf"));
        f.state().CurrentFile = first;
        QVERIFY(ageRecording(f.clock, first, 100000));
        f.player.addTarget(first);
        f.transport.stop();
        f.player.calls.clear();
        f.transport.goLive();
        QCOMPARE(f.player.calls, QStringList{"play"});
        f.player.calls.clear();
        f.opening.OpenFile(opened); // its wait lets the tick run
        f.player.playingValue = true;
        f.player.lengthValue = length;
        // A tick after the open does not carry out the earlier go live.
        f.tracker.SuperTimer1Timer();
        // The newly opened file is current, and it plays from its start.
        QCOMPARE(f.state().CurrentFile, opened);
        QVERIFY(f.player.calls.filter(QStringLiteral("shuttle")).isEmpty());
        QVERIFY(!f.player.calls.contains(QStringLiteral("playFaster")));
        QVERIFY(!f.model().fastForward());
    }

    // Fast forward with no target ends once the estimate reaches the limit, ten seconds short
    // of the recording's age, which grows a second a tick.
    void goLiveEndsTenSecondsShortOfTheLiveEdge()
    {
        FeatureFixture f;
        f.state().CurrentFile = f.makeFile(QStringLiteral("rec.asf"));
        const QDateTime created = FileCreationTime(f.state().CurrentFile);
        // The recording is 100 s old when the go live starts.
        QVERIFY(ageRecording(f.clock, f.state().CurrentFile, 100000));
        f.player.playingValue = true;
        f.state().PlayLimit = PlaybackState::NoLimit;
        f.transport.goLive();
        int ticks = 0;
        // Each tick moves the clock 1 s and writes the file again, keeping the recording open and
        // its age growing. The cap of 50 ticks catches an end that never comes.
        for (; f.model().fastForward() && ticks < 50; ++ticks) {
            f.clock.advance(1000);
            QVERIFY(markWritten(f.state().CurrentFile, f.clock.now()));
            f.tracker.SuperTimer1Timer();
        }
        const int age = int(created.secsTo(f.clock.now()));
        QVERIFY2(ticks < 50, "fast forward never ended");
        // The estimate ends at or above age - LiveMargin, but by less than one 8 s step.
        QVERIFY2(f.state().EstimatedTime >= age - PlaybackState::LiveMargin &&
                     f.state().EstimatedTime < age - PlaybackState::LiveMargin + 8,
                 qPrintable(QStringLiteral("%1 of %2").arg(f.state().EstimatedTime).arg(age)));
        // behindLive is the recording's age minus the estimate.
        QCOMPARE(f.model().behindLive(), age - f.state().EstimatedTime);
    }

    void liveIndicator_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("behind");
        // The file is 600 s old and the position 20 s (the estimate 19 before the tick).
        QTest::newRow("growing file") << 0 << true << 580;
        // A finished file shows no live indicator.
        QTest::newRow("finished file") << 1800 << true << int(ViewerModel::NotLive);
        // A removed file has no age, so it shows no live indicator either.
        QTest::newRow("missing file has no age") << 0 << false << int(ViewerModel::NotLive);
    }
    void liveIndicator()
    {
        QFETCH(int, length);
        QFETCH(bool, exists);
        QFETCH(int, behind);
        FeatureFixture f;
        f.state().CurrentFile = f.makeFile(QStringLiteral("rec.asf"));
        QVERIFY(ageRecording(f.clock, f.state().CurrentFile, 600000));
        if (!exists)
            QVERIFY(QFile::remove(f.state().CurrentFile));
        f.player.playingValue = true;
        f.player.lengthValue = length;
        // The tick raises the estimate to 20, so the growing row expects 600 - 20 = 580.
        f.state().EstimatedTime = 19;
        f.tracker.SuperTimer1Timer();
        QCOMPARE(f.model().behindLive(), behind);
        // Rows expecting a negative value skip the check that the stop turns the indicator off.
        if (behind < 0)
            return;
        f.player.stop(); // the stop event ends it
        QCOMPARE(f.model().behindLive(), int(ViewerModel::NotLive));
    }

    // The name is the recording's base name without its last suffix, then the time as hh-mm-ss,
    // then a number when the name is taken.
    void snapshotNames_data()
    {
        QTest::addColumn<QString>("recording");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << "/rec/Show 1.asf" << 754 << QStringList{}
                               << "Show 1 00-12-34.png";
        QTest::newRow("taken: never replaced")
            << "/rec/Show 1.asf" << 754 << QStringList{"Show 1 00-12-34.png"}
            << "Show 1 00-12-34 (2).png";
        // Only the last suffix is removed, so "a.b.asf" keeps "a.b". With the plain name and (2)
        // both taken, the next name is (3).
        QTest::newRow("taken twice")
            << "/rec/a.b.asf" << 0 << QStringList{"a.b 00-00-00.png", "a.b 00-00-00 (2).png"}
            << "a.b 00-00-00 (3).png";
        // 90061 s is 25 h 1 min 1 s; the hours wrap at 24, giving 01-01-01.
        QTest::newRow("hours wrap as in the status bar")
            << "/rec/x.asf" << 90061 << QStringList{} << "x 01-01-01.png";
    }
    void snapshotNames()
    {
        QFETCH(QString, recording);
        QFETCH(int, seconds);
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QTemporaryDir pictures;
        // Each name is created as an empty file, so freePath finds it taken.
        for (const QString& taken : existing) {
            QFile file(pictures.filePath(taken));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The expected result is the full path inside the folder.
        QCOMPARE(Snapshots::freePath(pictures.path(), recording, seconds), pictures.filePath(name));
    }

    void snapshotIsSavedAndTold_data()
    {
        QTest::addColumn<bool>("pictureThere");
        QTest::addColumn<QString>("notice");
        QTest::newRow("saved") << true << "Saved {folder}/rec 00-02-05.png";
        QTest::newRow("no picture") << false << "No picture to save";
    }
    void snapshotIsSavedAndTold()
    {
        QFETCH(bool, pictureThere);
        QFETCH(QString, notice);
        FeatureFixture f;
        const QString folder = f.files.filePath(QStringLiteral("Pictures/new")); // made on use
        Snapshots snapshots(f.context, folder);
        QSignalSpy notices(&f.context.model, &ViewerModel::noticeShown);
        // With no current file no call is made, and no notice either: the count below holds a
        // single notice.
        snapshots.takeSnapshot();
        QVERIFY(f.player.calls.isEmpty()); // no current file: nothing to take
        f.state().CurrentFile = f.makeFile(QStringLiteral("rec.asf"));
        // 125 s names the picture 00-02-05.
        f.player.timeValue = 125;
        if (!pictureThere)
            f.player.snapshotBytes.clear();
        snapshots.takeSnapshot();
        const QString path = folder + QStringLiteral("/rec 00-02-05.png");
        // The player is asked to save at the free path inside a folder that did not exist before.
        QCOMPARE(f.player.calls, QStringList{"takeSnapshot(" + path + ")"});
        QCOMPARE(notices.count(), 1);
        // The row's {folder} is replaced by the real folder before comparing.
        QCOMPARE(notices.at(0).at(0).toString(), QString(notice).replace("{folder}", folder));
        // The picture file exists only when the player had a picture to save.
        QCOMPARE(QFile::exists(path), pictureThere);
        QCOMPARE(f.model().statusText(), QString()); // the status text is left alone
    }
};

QTEST_MAIN(TestPlaybackModel)
#include "test_playback_model.moc"
