// The jump box's time text: any text parses without fault and as the typed-time rules say.
#include "FuzzCheck.h"
#include "WholeNumberReference.h"
#include "common/TimeText.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr qsizetype maxSecondsText = 999;

// Blanks and control characters at both ends do not count.
QString trimmedTime(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin);
}

int numberOrZero(const QString& text)
{
    return Reference::wholeNumber(text).value_or(0);
}

// Minutes before the first colon, at most 999 characters of seconds after it; seconds alone
// without one. The sum is 32-bit arithmetic that wraps.
int referenceSeconds(const QString& text)
{
    const QString trimmed = trimmedTime(text);
    const qsizetype colon = trimmed.indexOf(u':');
    const qint64 minutes = colon < 0 ? 0 : numberOrZero(trimmed.first(colon));
    const qint64 seconds =
        numberOrZero(colon < 0 ? trimmed : trimmed.sliced(colon + 1).left(maxSecondsText));
    return int(std::uint32_t(std::uint64_t(seconds + minutes * 60)));
}

void checkAnyText(const QString& text)
{
    const int got = parseTimeText(text);
    const int expected = referenceSeconds(text);
    require(got == expected, "parseTimeText agrees with the reference", [&] {
        return "text: " + shown(text) + "\ngot: " + QByteArray::number(got) +
               "\nexpected: " + QByteArray::number(expected);
    });
}

// "m:s" as a user types it: blanks around it, leading zeros, seconds below 60.
void checkWellFormed(const std::uint8_t* data, std::size_t size)
{
    if (size < 6)
        return;
    const int minutes = (data[0] | data[1] << 8 | (data[2] & 1) << 16) % 100000;
    const int seconds = data[3] % 60;
    const QString text = QString(data[4] & 3, u' ') + QString(data[4] >> 2 & 3, u'0') +
                         QString::number(minutes) + u':' +
                         (data[5] & 1 ? QString::number(seconds).rightJustified(2, u'0')
                                      : QString::number(seconds)) +
                         QString(data[5] >> 1 & 3, u' ');
    const int got = parseTimeText(text);
    require(got == minutes * 60 + seconds, "a well-formed m:s gives m * 60 + s",
            [&] { return "text: " + shown(text) + "\ngot: " + QByteArray::number(got); });
}

// The box is filled with timeText of the position; reading it back gives the position.
void checkRoundTrip(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return;
    std::int32_t position = 0;
    std::memcpy(&position, data, sizeof position);
    const QString text = timeText(position);
    const int got = parseTimeText(text);
    require(got == position, "parseTimeText(timeText(n)) is n", [&] {
        return "n: " + QByteArray::number(position) + "\ntext: " + shown(text) +
               "\ngot: " + QByteArray::number(got);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkAnyText(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    checkAnyText(unitsOf(data, size));
    checkWellFormed(data, size);
    checkRoundTrip(data, size);
    return 0;
}
