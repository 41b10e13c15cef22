#pragma once

#include <QtGlobal>
#include <optional>

class QIODevice;

// Where the data packets of an ASF recording lie. They all have one size, and each carries
// the time at which it is sent, in milliseconds from the start, rising through the file: so
// the packet of a time is found by a binary search over the packets the file holds now, also
// while it is still being written.
struct AsfPackets
{
    // Offset of the data object's size field, which a writer still at work leaves at 50 or 0.
    qint64 dataSizeField = 0;
    qint64 dataBegin = 0;
    qint64 packetSize = 0;
    // Where the data object ends in a finished file (an index may follow); 0: at the file's end.
    qint64 dataEnd = 0;
    // The writer has not yet filled in the sizes and the duration.
    bool unfinished = false;

    // libvlc seeks by position (a byte offset) only in a file whose data object has a size, so
    // a recording still being written is shown to it as this long, its data running to the end.
    static constexpr qint64 PresentedSize = qint64(1) << 40;

    // From the file's header; none when it is no ASF file with packets of one size.
    static std::optional<AsfPackets> read(QIODevice& file);

    // Offset of the last whole packet sent at or before ms (the first one for an earlier
    // time); none when the file holds no whole packet or one cannot be read.
    std::optional<qint64> packetAt(QIODevice& file, qint64 ms) const;

    // Writes the data size of a file of PresentedSize bytes into the part of its field that lies
    // in the size bytes at data, read from the file at offset at.
    void presentSized(qint64 at, char* data, qint64 size) const;
    // The libvlc position of the packet at offset, where libvlc takes the data to end at
    // seenEnd: it goes to the packet boundary at or below a position, so this one points into
    // the packet's middle.
    double positionOf(qint64 offset, qint64 seenEnd) const;
    // Where the data end in a file of size bytes: libvlc's view when told that size.
    qint64 seenEnd(qint64 size) const;

private:
    std::optional<qint64> sendTime(QIODevice& file, qint64 packet) const;
};
