#include "player/vlc/AsfPackets.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>

namespace {

// The object identifiers as they are stored (the first three fields little-endian).
const QByteArray HeaderObject = QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c");
const QByteArray FilePropertiesObject = QByteArray::fromHex("a1dcab8c47a9cf118ee400c00c205365");
const QByteArray DataObject = QByteArray::fromHex("3626b2758e66cf11a6d900aa0062ce6c");

constexpr qint64 IdSize = 16;
constexpr qint64 ObjectHeadSize = IdSize + 8;
// The header object's head: identifier, size, number of objects and two reserved bytes.
constexpr qint64 HeaderHeadSize = ObjectHeadSize + 4 + 2;
// In the file properties: the smallest and largest packet size.
constexpr qint64 MinPacketSizeAt = 92;
constexpr qint64 MaxPacketSizeAt = 96;
// The data object's head: identifier, size, file identifier, packet count, reserved.
constexpr qint64 DataHeadSize = ObjectHeadSize + 16 + 8 + 2;
// A packet's head up to its send time is at most this long.
constexpr qint64 PacketHeadSize = 32;
// Far beyond the headers and packets of any recording: a file claiming more is damaged.
constexpr qint64 MaxHeaderSize = 1 << 20;
constexpr qint64 MaxPacketSize = 1 << 20;

quint64 le64(const QByteArray& bytes, qint64 at)
{
    return qFromLittleEndian<quint64>(bytes.constData() + at);
}

quint32 le32(const QByteArray& bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

QByteArray readAt(QIODevice& file, qint64 at, qint64 size)
{
    if (!file.seek(at))
        return {};
    QByteArray bytes = file.read(size);
    return bytes.size() == size ? bytes : QByteArray();
}

// The byte count of a field whose length a packet's flags give in two bits.
int fieldSize(int bits)
{
    static constexpr int sizes[] = {0, 1, 2, 4};
    return sizes[bits & 3];
}

} // namespace

std::optional<AsfPackets> AsfPackets::read(QIODevice& file)
{
    const QByteArray head = readAt(file, 0, HeaderHeadSize);
    if (head.isEmpty() || !head.startsWith(HeaderObject))
        return std::nullopt;
    const qint64 headerSize = qint64(le64(head, IdSize));
    if (headerSize < HeaderHeadSize || headerSize > MaxHeaderSize)
        return std::nullopt;
    const QByteArray header = readAt(file, 0, headerSize);
    const QByteArray data = readAt(file, headerSize, DataHeadSize);
    if (header.isEmpty() || !data.startsWith(DataObject))
        return std::nullopt;
    AsfPackets packets;
    for (qint64 at = HeaderHeadSize; at + ObjectHeadSize <= headerSize;) {
        const qint64 size = qint64(le64(header, at + IdSize));
        // Compared with what is left, not as at + size, which a damaged size overflows.
        if (size < ObjectHeadSize || size > headerSize - at)
            return std::nullopt;
        if (header.mid(at, IdSize) == FilePropertiesObject && size >= MaxPacketSizeAt + 4) {
            const quint32 smallest = le32(header, at + MinPacketSizeAt);
            if (smallest != le32(header, at + MaxPacketSizeAt))
                return std::nullopt;
            packets.packetSize = smallest;
        }
        at += size;
    }
    if (packets.packetSize <= PacketHeadSize || packets.packetSize > MaxPacketSize)
        return std::nullopt;
    packets.dataSizeField = headerSize + IdSize;
    packets.dataBegin = headerSize + DataHeadSize;
    const quint64 dataSize = le64(data, IdSize);
    packets.unfinished = dataSize <= quint64(DataHeadSize);
    if (!packets.unfinished)
        packets.dataEnd = headerSize + qint64(std::min<quint64>(dataSize, quint64(PresentedSize)));
    return packets;
}

std::optional<qint64> AsfPackets::packetAt(QIODevice& file, qint64 ms) const
{
    const qint64 whole = (seenEnd(file.size()) - dataBegin) / packetSize;
    if (whole <= 0)
        return std::nullopt;
    // The last packet sent at or before ms lies in [low, high].
    qint64 low = 0;
    qint64 high = whole - 1;
    while (low < high) {
        const qint64 middle = low + (high - low + 1) / 2;
        const std::optional<qint64> sent = sendTime(file, middle);
        if (!sent)
            return std::nullopt;
        if (*sent <= ms)
            low = middle;
        else
            high = middle - 1;
    }
    return dataBegin + low * packetSize;
}

std::optional<qint64> AsfPackets::sendTime(QIODevice& file, qint64 packet) const
{
    const QByteArray head = readAt(file, dataBegin + packet * packetSize, PacketHeadSize);
    if (head.isEmpty())
        return std::nullopt;
    qint64 at = 0;
    const auto byte = [&head](qint64 i) { return quint8(head.at(i)); };
    // Error correction data, when present, comes first; its length is in the low bits.
    if (byte(0) & 0x80)
        at = 1 + (byte(0) & 0x0f);
    const int lengthFlags = byte(at);
    at += 2; // the length flags and the property flags
    at += fieldSize(lengthFlags >> 5) + fieldSize(lengthFlags >> 1) + fieldSize(lengthFlags >> 3);
    if (at + 4 > head.size())
        return std::nullopt;
    return qint64(le32(head, at));
}

void AsfPackets::presentSized(qint64 at, char* data, qint64 size) const
{
    const qint64 dataObject = dataSizeField - IdSize;
    char field[8];
    qToLittleEndian<quint64>(quint64(PresentedSize - dataObject), field);
    const qint64 end = std::min(at + size, dataSizeField + qint64(sizeof field));
    for (qint64 i = std::max(at, dataSizeField); i < end; ++i)
        data[i - at] = field[i - dataSizeField];
}

double AsfPackets::positionOf(qint64 offset, qint64 seenEnd) const
{
    return double(offset - dataBegin + packetSize / 2) / double(seenEnd - dataBegin);
}

qint64 AsfPackets::seenEnd(qint64 size) const
{
    return dataEnd > 0 ? std::min(dataEnd, size) : size;
}
