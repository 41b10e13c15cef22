/*
 * Makes test recordings with the ffmpeg program from its lavfi test picture and sine tone, encoded
 * as WMV2 video with WMA audio. A finished recording blocks until ffmpeg exits. A long one encodes
 * one short piece and joins it to itself with the concat demuxer. A growing one runs ffmpeg at
 * playing speed as a child process, which the test can stop with SIGSTOP, resume with SIGCONT and
 * end, while it polls the file's size with events handled.
 */
#include "support/Recordings.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <sys/types.h>

namespace {

// Each pass of a wait handles events for this long, so a wait notices its condition up to about
// this much late.
constexpr int pollMs = 50;

QStringList ffmpegArguments(const QString& path, int seconds, bool realTime)
{
    // -re goes before each of the two inputs, so both the picture and the tone are read at their
    // own rate and the output grows at playing speed.
    const QStringList pace = realTime ? QStringList{QStringLiteral("-re")} : QStringList{};
    QStringList arguments{QStringLiteral("-y"), QStringLiteral("-nostdin"), QStringLiteral("-v"),
                          QStringLiteral("error")};
    arguments << pace << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
              << QStringLiteral("testsrc=size=320x240:rate=25");
    arguments << pace << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
              << QStringLiteral("sine=frequency=440:sample_rate=44100");
    // A length of 0 or less adds no -t, and the test sources never end, so ffmpeg runs until the
    // process is ended.
    if (seconds > 0)
        arguments << QStringLiteral("-t") << QString::number(seconds);
    arguments << QStringLiteral("-c:v") << QStringLiteral("wmv2") << QStringLiteral("-b:v")
              << QStringLiteral("500k") << QStringLiteral("-c:a") << QStringLiteral("wmav2")
              << QStringLiteral("-b:a") << QStringLiteral("64k") << QStringLiteral("-ac")
              << QStringLiteral("2");
    // Without it the file stays empty for seconds and then grows in large steps.
    if (realTime)
        arguments << QStringLiteral("-flush_packets") << QStringLiteral("1");
    arguments << path;
    return arguments;
}

// Waits, handling events, until the condition holds or the time is up.
template <typename Condition> bool waitUntil(Condition condition, int timeoutMs)
{
    // The condition is checked before the deadline, so a condition already true returns true at
    // once, even with a timeout of 0. qWait keeps events flowing, so the viewer under test can act
    // during the wait.
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(pollMs);
    }
    return true;
}

} // namespace

namespace {

bool runFfmpeg(const QStringList& arguments, QString* error)
{
    QProcess ffmpeg;
    // With the channels merged, the error text collects ffmpeg's output and its error messages
    // together.
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    // Up to two minutes are allowed. A timeout, a crash or a non-zero exit code all count as
    // failure.
    const bool done = ffmpeg.waitForFinished(120000) &&
                      ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
    if (!done && error)
        *error =
            ffmpeg.errorString() + QLatin1Char('\n') + QString::fromLocal8Bit(ffmpeg.readAll());
    return done;
}

} // namespace

bool Recordings::makeFinished(const QString& path, int seconds, QString* error)
{
    return runFfmpeg(ffmpegArguments(path, seconds, false), error);
}

bool Recordings::makeLong(const QString& path, int seconds, QString* error)
{
    // Only one piece is encoded, of at most ten minutes. The list names it once for each ten
    // minutes begun: 3600 s gives six entries, 3601 s gives seven, and 300 s gives one piece of
    // 300 s.
    constexpr int PieceSeconds = 600;
    // The piece and the list are named after the output, so they sit in the same folder.
    const QString piece = path + QStringLiteral(".piece.asf");
    const QString list = path + QStringLiteral(".pieces.txt");
    const QStringList pieceArguments{QStringLiteral("-y"),
                                     QStringLiteral("-nostdin"),
                                     QStringLiteral("-v"),
                                     QStringLiteral("error"),
                                     QStringLiteral("-f"),
                                     QStringLiteral("lavfi"),
                                     QStringLiteral("-i"),
                                     QStringLiteral("testsrc=size=96x64:rate=10"),
                                     QStringLiteral("-f"),
                                     QStringLiteral("lavfi"),
                                     QStringLiteral("-i"),
                                     QStringLiteral("sine=frequency=440:sample_rate=22050"),
                                     QStringLiteral("-t"),
                                     QString::number(std::min(seconds, PieceSeconds)),
                                     QStringLiteral("-c:v"),
                                     QStringLiteral("wmv2"),
                                     QStringLiteral("-b:v"),
                                     QStringLiteral("40k"),
                                     QStringLiteral("-c:a"),
                                     QStringLiteral("wmav2"),
                                     QStringLiteral("-b:a"),
                                     QStringLiteral("24k"),
                                     QStringLiteral("-ac"),
                                     QStringLiteral("1"),
                                     piece};
    if (!runFfmpeg(pieceArguments, error))
        return false;
    QFile pieces(list);
    if (!pieces.open(QIODevice::WriteOnly))
        return false;
    for (int made = 0; made < seconds; made += PieceSeconds)
        pieces.write("file '" + QFileInfo(piece).fileName().toUtf8() + "'\n");
    pieces.close();
    // -safe 0 lets concat accept the names in the list. -c copy joins the packets without encoding
    // them again, so the join takes little time.
    const QStringList joinArguments{QStringLiteral("-y"),
                                    QStringLiteral("-nostdin"),
                                    QStringLiteral("-v"),
                                    QStringLiteral("error"),
                                    QStringLiteral("-f"),
                                    QStringLiteral("concat"),
                                    QStringLiteral("-safe"),
                                    QStringLiteral("0"),
                                    QStringLiteral("-i"),
                                    list,
                                    QStringLiteral("-c"),
                                    QStringLiteral("copy"),
                                    path};
    const bool joined = runFfmpeg(joinArguments, error);
    // Both helper files are removed whether or not the join worked.
    QFile::remove(piece);
    QFile::remove(list);
    return joined;
}

GrowingRecording::GrowingRecording(const QString& path, int seconds)
    : path_(path), seconds_(seconds)
{
    // ffmpeg's error messages go to the test's own stderr; its standard output stays with the
    // QProcess.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

GrowingRecording::~GrowingRecording()
{
    // Stopping on destruction means a test that returns early leaves no ffmpeg running.
    stop();
}

bool GrowingRecording::start()
{
    process_.start(QStringLiteral("ffmpeg"), ffmpegArguments(path_, seconds_, true));
    // This waits only for the process to start, not for any bytes in the file; waitForSize covers
    // that.
    return process_.waitForStarted();
}

bool GrowingRecording::running() const
{
    // Any state other than NotRunning counts as running, including the moment of starting.
    return process_.state() != QProcess::NotRunning;
}

bool GrowingRecording::waitForSize(qint64 bytes, int timeoutMs)
{
    return waitUntil([&] { return QFileInfo(path_).size() >= bytes; }, timeoutMs);
}

bool GrowingRecording::waitForFinished(int timeoutMs)
{
    return waitUntil([&] { return !running(); }, timeoutMs);
}

void GrowingRecording::stall()
{
    // The signal is sent only while the process runs, so a process that has already finished is
    // never signalled.
    if (running())
        ::kill(pid_t(process_.processId()), SIGSTOP);
}

void GrowingRecording::goOn()
{
    if (running())
        ::kill(pid_t(process_.processId()), SIGCONT);
}

void GrowingRecording::stop()
{
    if (!running())
        return;
    // A stopped process cannot act on SIGTERM until it is continued, so it is continued first.
    goOn();
    // terminate sends SIGTERM. If ffmpeg has not exited after five seconds, kill ends it outright.
    process_.terminate();
    if (!process_.waitForFinished(5000))
        process_.kill();
    // Waiting again after a kill ensures the process has ended before stop returns.
    process_.waitForFinished();
}
