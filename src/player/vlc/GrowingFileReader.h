#pragma once

#include "player/vlc/AsfPackets.h"
#include "player/vlc/VlcHandles.h"

#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

// Reads a recording that may still be written. At the end of the data a read waits while the
// recorder may still write, so playback runs through the live edge, and through a recorder that
// stalls, instead of ending there. A file ends as usual once it is finished: told so by
// finish(), not grown for the quiet period, or holding all the data its completed header
// names. A file last written longer ago than the quiet period counts as finished from the start
// and ends at once.
//
// Threads: the main thread creates the reader, makes its media, cancels, resumes and finishes
// it and asks it for the position of a time; it destroys it, or hands it with its cancelled
// media to the thread of a stop under way, which destroys it after libvlc's stop. libvlc's
// input thread opens each stream and later closes it (destroys the Stream); the reads and seeks
// in between come from libvlc's prefetch thread, and the cancel or finish that wakes a waiting
// read comes from the main thread.
class GrowingFileReader
{
public:
    using Clock = std::chrono::steady_clock;
    // A recorder that has written nothing for two minutes has stopped: shorter stalls are waited
    // out. The tick's rule of when a recording is over ends the file sooner when it can tell.
    static constexpr std::chrono::milliseconds defaultQuietPeriod{120000};
    static constexpr std::chrono::milliseconds pollInterval{100};

    class Stream;

    explicit GrowingFileReader(const QString& path,
                               std::chrono::milliseconds quietPeriod = defaultQuietPeriod);
    GrowingFileReader(const GrowingFileReader&) = delete;
    GrowingFileReader& operator=(const GrowingFileReader&) = delete;

    QString path() const { return path_; }

    // One opening of the file; null when it cannot be opened.
    std::unique_ptr<Stream> open();

    // A media whose input comes from this reader; the reader must outlive every player that
    // plays it. Null when libvlc refuses.
    VlcMedia createMedia(libvlc_instance_t* instance);

    // Makes every waiting and later read fail at once, so that the player can stop.
    void cancel();
    // Lets reads wait again after a cancel.
    void resume();
    // The recording is over: reads end at the end of the data instead of waiting for more.
    void finish();
    // The libvlc position of the time ms from the start: that of the last packet sent by then.
    // libvlc reads no index through a reader, so its own seek by time is a guess from the byte
    // count (seconds off where the bitrate varies), and fails in a recording still being written.
    // None when the file is no ASF recording with packets of one size.
    std::optional<double> positionOfTime(qint64 ms) const;
    // Whether a read waits at the end of the data for the recorder to write more.
    bool waitingAtEnd() const { return waiting_.load(); }

private:
    friend class Stream;
    // Sleeps one poll interval; false when cancelled.
    bool sleepUnlessCancelled();

    QString path_;
    std::chrono::milliseconds quietPeriod_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool cancelled_ = false;
    std::atomic<bool> finished_{false};
    std::atomic<bool> waiting_{false};
    // Where the data end as libvlc was shown them at its last opening; 0: no ASF packets.
    std::atomic<qint64> seenDataEnd_{0};
};

class GrowingFileReader::Stream
{
public:
    Stream(GrowingFileReader& reader, std::unique_ptr<QFile> file,
           std::chrono::milliseconds quietPeriod);

    // libvlc works out the length of a finished recording from it.
    qint64 sizeAtOpen() const { return sizeAtOpen_; }
    // The size libvlc is told: that at open, or AsfPackets::PresentedSize for a recording
    // still being written, whose header then says that its data run to that end.
    qint64 presentedSize() const;
    // Bytes read; 0 at the end of a file that has stopped growing; -1 on error or cancel.
    qint64 read(char* data, qint64 maxSize);
    bool seek(qint64 position);

private:
    bool noticeGrowth();
    bool quiet() const;
    bool complete() const;

    GrowingFileReader& reader_;
    std::unique_ptr<QFile> file_;
    std::chrono::milliseconds quietPeriod_;
    qint64 lastSize_;
    Clock::time_point lastGrowth_;
    qint64 sizeAtOpen_;
    // The packets of a recording still being written; none for others.
    std::optional<AsfPackets> unfinished_;
    // Where the data of a recording whose writer has filled in its header end; 0: not known.
    qint64 completeAt_ = 0;
};
