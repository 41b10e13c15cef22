/*
 * Serves a recording that may still be growing to libvlc through media callbacks, with the reader
 * as libvlc's opaque pointer. Each open makes a Stream, whose reads wait at the end of the data,
 * polling for growth, until the file is quiet, complete or finished, or the reader is cancelled.
 * The reader's mutex and condition variable let cancel and finish on the main thread wake a
 * waiting read. Atomics carry the waiting flag and the data end seen at the last opening over to
 * the main thread.
 */
#include "player/vlc/GrowingFileReader.h"

#include <QDateTime>
#include <algorithm>
#include <cstdint>
#include <vlc/vlc.h>

namespace {

// Says, for as long as a read lives, whether it waits at the end of the data.
class WaitingAtEnd
{
public:
    explicit WaitingAtEnd(std::atomic<bool>& flag) : flag_(flag) {}
    // Clears the flag on every way out of a read, whichever return ends it.
    ~WaitingAtEnd() { flag_ = false; }
    WaitingAtEnd(const WaitingAtEnd&) = delete;
    WaitingAtEnd& operator=(const WaitingAtEnd&) = delete;
    void begin() const { flag_ = true; }

private:
    std::atomic<bool>& flag_;
};

// How long ago the file was last written, as far as the quiet period cares.
std::chrono::milliseconds timeSinceWrite(const QFile& file, std::chrono::milliseconds quietPeriod)
{
    const QDateTime written = file.fileTime(QFileDevice::FileModificationTime);
    // An unknown modification time counts as a full quiet period, so such a file is taken as
    // finished.
    if (!written.isValid())
        return quietPeriod;
    const qint64 age = written.msecsTo(QDateTime::currentDateTimeUtc());
    // Clamped: a time in the future counts as just written, and with a 2-minute period a file
    // written 5 minutes ago gives 2 minutes.
    return std::chrono::milliseconds(std::clamp<qint64>(age, 0, quietPeriod.count()));
}

int openCallback(void* opaque, void** data, uint64_t* size)
{
    // A null Stream makes libvlc's open fail; otherwise the Stream passes to libvlc as data until
    // closeCallback deletes it.
    auto stream = static_cast<GrowingFileReader*>(opaque)->open();
    if (!stream)
        return -1;
    *size = uint64_t(stream->presentedSize());
    *data = stream.release();
    return 0;
}

ssize_t readCallback(void* data, unsigned char* buffer, size_t length)
{
    // The -1 of an error or a cancel passes through as libvlc's read error.
    return ssize_t(static_cast<GrowingFileReader::Stream*>(data)->read(
        reinterpret_cast<char*>(buffer), qint64(length)));
}

int seekCallback(void* data, uint64_t offset)
{
    return static_cast<GrowingFileReader::Stream*>(data)->seek(qint64(offset)) ? 0 : -1;
}

void closeCallback(void* data)
{
    delete static_cast<GrowingFileReader::Stream*>(data);
}

} // namespace

GrowingFileReader::GrowingFileReader(const QString& path, std::chrono::milliseconds quietPeriod)
    : path_(path), quietPeriod_(quietPeriod)
{
}

std::unique_ptr<GrowingFileReader::Stream> GrowingFileReader::open()
{
    auto file = std::make_unique<QFile>(path_);
    // Unbuffered, so pos() and read() follow the file itself rather than a buffer filled earlier.
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return nullptr;
    return std::make_unique<Stream>(*this, std::move(file), quietPeriod_);
}

VlcMedia GrowingFileReader::createMedia(libvlc_instance_t* instance)
{
    // this is the opaque pointer openCallback casts back, which is why the reader must outlive the
    // media.
    return VlcMedia(libvlc_media_new_callbacks(instance, openCallback, readCallback, seekCallback,
                                               closeCallback, this));
}

void GrowingFileReader::cancel()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex before notifying, so a read about to wait sees it in wait_for's
        // predicate instead of missing the wakeup.
        cancelled_ = true;
    }
    wake_.notify_all();
}

void GrowingFileReader::resume()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // No notify is needed: no read waits for a resume.
    cancelled_ = false;
}

void GrowingFileReader::finish()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
    }
    wake_.notify_all();
}

std::optional<double> GrowingFileReader::positionOfTime(qint64 ms) const
{
    // Read once from the atomic; 0 means the last opening found no ASF packets.
    const qint64 seenEnd = seenDataEnd_;
    if (seenEnd <= 0)
        return std::nullopt;
    // A handle of its own, so the position of the Stream that libvlc's thread reads from is left
    // alone.
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<AsfPackets> packets = AsfPackets::read(file);
    const std::optional<qint64> packet = packets ? packets->packetAt(file, ms) : std::nullopt;
    if (!packet)
        return std::nullopt;
    return packets->positionOf(*packet, seenEnd);
}

bool GrowingFileReader::sleepUnlessCancelled()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns early on a cancel or a finish; otherwise after pollInterval, 100 ms, so that the
    // caller checks the size again.
    wake_.wait_for(lock, pollInterval, [this] { return cancelled_ || finished_.load(); });
    // A finish wakes the read but returns true, so the read loops and then ends with 0 through
    // finished_.
    return !cancelled_;
}

GrowingFileReader::Stream::Stream(GrowingFileReader& reader, std::unique_ptr<QFile> file,
                                  std::chrono::milliseconds quietPeriod)
    : reader_(reader), file_(std::move(file)), quietPeriod_(quietPeriod), lastSize_(file_->size()),
      lastGrowth_(Clock::now() - timeSinceWrite(*file_, quietPeriod)), sizeAtOpen_(lastSize_)
{
    const std::optional<AsfPackets> packets = AsfPackets::read(*file_);
    // Reading the header moved the position, so it goes back to 0 for libvlc's first read.
    file_->seek(0);
    if (packets && packets->unfinished)
        unfinished_ = packets;
    else if (packets)
        completeAt_ = packets->dataEnd;
    // For an unfinished file this is PresentedSize; for a finished one it is the data end, capped
    // at the size at open.
    reader_.seenDataEnd_ = packets ? packets->seenEnd(presentedSize()) : 0;
}

qint64 GrowingFileReader::Stream::read(char* data, qint64 maxSize)
{
    // Lives outside the loop, so the flag stays set across polls.
    const WaitingAtEnd waiting(reader_.waiting_);
    for (;;) {
        const qint64 at = file_->pos();
        const qint64 got = file_->read(data, maxSize);
        // Patches the data object's size field wherever this read covers it, so libvlc sees a
        // sized data object.
        if (got > 0 && unfinished_)
            unfinished_->presentSized(at, data, got);
        if (got != 0)
            return got < 0 ? -1 : got;
        // The file grew: read again at once; the quiet timer restarts.
        if (noticeGrowth())
            continue;
        if (quiet() || reader_.finished_ || complete())
            return 0;
        // Set only once a read really sleeps, so a read that returns data never shows as waiting.
        waiting.begin();
        // Cancelled: -1 makes libvlc stop instead of seeing an end.
        if (!reader_.sleepUnlessCancelled())
            return -1;
    }
}

qint64 GrowingFileReader::Stream::presentedSize() const
{
    // Uses the size at open, not the current size, for a finished file.
    return unfinished_ ? AsfPackets::PresentedSize : sizeAtOpen_;
}

bool GrowingFileReader::Stream::seek(qint64 position)
{
    return file_->seek(position);
}

bool GrowingFileReader::Stream::noticeGrowth()
{
    const qint64 size = file_->size();
    // Only a change of size counts as growth.
    if (size == lastSize_)
        return false;
    lastSize_ = size;
    lastGrowth_ = Clock::now();
    return true;
}

bool GrowingFileReader::Stream::quiet() const
{
    // lastGrowth_ is back-dated in the constructor, so a file untouched for the quiet period is
    // quiet on its first empty read.
    return Clock::now() - lastGrowth_ >= quietPeriod_;
}

// A writer fills in the sizes last, so nothing more comes once the file holds the data they
// name. Waiting there instead would hold libvlc's read-ahead in the read: a finished recording
// just written could not be sought back to the part that libvlc had already let go of.
bool GrowingFileReader::Stream::complete() const
{
    // With completeAt_ 5000, a file of 4999 bytes waits and one of 5000 ends; 0 never counts as
    // complete.
    return completeAt_ > 0 && lastSize_ >= completeAt_;
}
