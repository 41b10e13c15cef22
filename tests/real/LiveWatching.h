#pragma once

// A recorder writing chunks in real time, watched by the real viewer with autoplay on, and what
// the viewer showed every 50 ms: shared by the tests of stalls short and long.
#include "playback/ViewerContext.h"
#include "player/vlc/VlcOutputs.h"
#include "support/ChunkRecorder.h"
#include "support/RealViewer.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace LiveWatching {

constexpr int ChunkSeconds = 20;
constexpr int Chunks = 3;
constexpr int SampleMs = 50;

struct Sample
{
    qint64 ms = 0;
    QString file;
    QString status;
    QString caption;
    int position = 0;
    bool waiting = false;
};

// What the recorder writes, and where the viewer shows it.
struct Shape
{
    int chunks = Chunks;
    int seconds = ChunkSeconds;
    VlcOutputs outputs = VlcOutputs::Headless;
};

struct Stall
{
    int seconds = 0;
    int atSecond = 0;  // into the first chunk, on the recorder's clock
    int openAfter = 0; // seconds after the recorder started: how far behind playback starts
};

class Run
{
public:
    explicit Run(const Stall& stall, const Shape& shape = {})
        : shape_(shape), stall_(stall), viewer_(viewerOptions(shape)),
          recorder_(viewer_.files.path(), shape.chunks, shape.seconds)
    {
        viewer_.context().model.setAutoplayChunks(true);
        sampler_.setInterval(SampleMs);
        QObject::connect(&sampler_, &QTimer::timeout, [this] { sample(); });
    }

    // Records, stalls and watches until the last chunk plays; false on a time-out.
    bool watch()
    {
        clock_.start();
        if (!recorder_.start())
            return false;
        QTest::qWait(stall_.openAfter * 1000);
        sampler_.start();
        viewer_.dialogs.openAnswer = recorder_.chunk(1);
        viewer_.viewer().menus().Open1->trigger();
        const qint64 stallAt = stall_.atSecond * 1000;
        if (!QTest::qWaitFor([&] { return clock_.elapsed() >= stallAt; }, int(stallAt) + 10000))
            return false;
        positionAtStall = position();
        recorder_.stall();
        QTest::qWait(stall_.seconds * 1000);
        recorder_.goOn();
        QTest::qWait(3000);
        positionAfterStall = position();
        const QString last = recorder_.chunk(shape_.chunks);
        return QTest::qWaitFor(
            [&] { return viewer_.context().state.CurrentFile == last && position() >= 5; },
            (shape_.chunks * shape_.seconds + 30) * 1000);
    }

    QString chunk(int number) const { return recorder_.chunk(number); }
    const std::vector<Sample>& samples() const { return samples_; }

    // The files in the order they were played, each once for each time it became current.
    QStringList filesPlayed() const
    {
        QStringList files;
        for (const Sample& s : samples_)
            if (files.isEmpty() || files.last() != s.file)
                files << s.file;
        return files;
    }
    int furthest(const QString& file) const
    {
        int furthest = 0;
        for (const Sample& s : samples_)
            if (s.file == file)
                furthest = std::max(furthest, s.position);
        return furthest;
    }
    // The least position of file shown from ms on; a hand-over clears the status, and its
    // position, before the next file is current.
    int leastFrom(const QString& file, qint64 ms) const
    {
        int least = INT_MAX;
        for (const Sample& s : samples_)
            if (s.file == file && s.ms >= ms && !s.status.isEmpty())
                least = std::min(least, s.position);
        return least;
    }
    bool waitedFor(const QString& file) const
    {
        return std::any_of(samples_.begin(), samples_.end(),
                           [&](const Sample& s) { return s.file == file && s.waiting; });
    }
    bool endedEarly() const
    {
        return std::any_of(samples_.begin(), samples_.end(),
                           [](const Sample& s) { return s.caption == QStringLiteral("RUDO - "); });
    }
    // How long the status bar stayed blank at each change of file, in milliseconds.
    QList<qint64> handOverGaps() const
    {
        QList<qint64> gaps;
        qint64 blankSince = -1;
        QString file;
        bool changed = false;
        for (const Sample& s : samples_) {
            if (!file.isEmpty() && s.file != file)
                changed = true;
            file = s.file;
            if (s.status.isEmpty()) {
                if (blankSince < 0)
                    blankSince = s.ms;
                continue;
            }
            if (changed && blankSince >= 0)
                gaps << s.ms - blankSince;
            if (changed || blankSince >= 0) {
                changed = false;
                blankSince = -1;
            }
        }
        return gaps;
    }
    qint64 stallStartMs() const { return stall_.atSecond * 1000; }
    qint64 stallEndMs() const { return (stall_.atSecond + stall_.seconds) * 1000; }

    int positionAtStall = -1;
    int positionAfterStall = -1;

private:
    static RealViewerOptions viewerOptions(const Shape& shape)
    {
        RealViewerOptions options;
        options.outputs = shape.outputs;
        return options;
    }
    int position() { return viewer_.context().state.PlayPosition; }
    void sample()
    {
        ViewerContext& c = viewer_.context();
        samples_.push_back({clock_.elapsed(), c.state.CurrentFile, c.model.statusText(),
                            c.model.caption(), c.state.PlayPosition, c.model.waitingForRecorder()});
    }

    Shape shape_;
    Stall stall_;
    RealViewer viewer_;
    ChunkRecorder recorder_;
    QElapsedTimer clock_;
    QTimer sampler_;
    std::vector<Sample> samples_;
};

inline QString gapsText(const Run& run)
{
    QStringList texts;
    for (qint64 gap : run.handOverGaps())
        texts << QString::number(gap);
    return texts.join(QStringLiteral(", "));
}

// Every chunk played, in order and through to its end, the stalled one from where it stalled
// on; says what it saw.
inline void checkEveryChunkPlayed(const Run& run, bool waitsAtTheEdge)
{
    for (const Sample& s : run.samples())
        if (qEnvironmentVariableIsSet("RUDO_LIVE_SAMPLES"))
            qInfo("%lld %s %d %d %s", s.ms, qPrintable(s.file.section(u'/', -1)), s.position,
                  int(s.waiting), qPrintable(s.status));
    QStringList chunks;
    for (int number = 1; number <= Chunks; ++number)
        chunks << run.chunk(number);
    QCOMPARE(run.filesPlayed(), chunks);
    QVERIFY(!run.endedEarly());
    for (int number = 1; number < Chunks; ++number)
        QVERIFY2(run.furthest(run.chunk(number)) >= ChunkSeconds - 3,
                 qPrintable(QString::number(run.furthest(run.chunk(number)))));
    QVERIFY2(run.leastFrom(run.chunk(1), run.stallStartMs()) >= run.positionAtStall - 1,
             "playback went back after the stall");
    QVERIFY(run.positionAfterStall >= run.positionAtStall);
    QCOMPARE(run.waitedFor(run.chunk(1)), waitsAtTheEdge);
    qInfo("position at the stall %d s, 3 s after it %d s; hand-over gaps (ms): %s",
          run.positionAtStall, run.positionAfterStall, qPrintable(gapsText(run)));
}

} // namespace LiveWatching
