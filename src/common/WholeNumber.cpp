/*
 * Converts text to a 32-bit integer, or to the given default when it is not a whole number.
 * Leading spaces are skipped. A "0x", "$" or "x" prefix selects hexadecimal; anything else must be
 * an optional sign followed only by decimal digits, with nothing after them.
 */
#include "common/WholeNumber.h"

#include <cstdint>
#include <optional>

namespace {

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Up to FFFFFFFF; values from 80000000 up wrap to negative numbers.
std::optional<int> parseHex(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (QChar c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        // Testing after each digit keeps the 64-bit accumulator small. "100000000" fails at its
        // ninth digit, while "FFFFFFFF" gives -1.
        value = value * 16 + std::uint64_t(digit);
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return int(std::uint32_t(value));
}

std::optional<int> parseDecimal(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    std::int64_t value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // The limit is one above INT32_MAX so that "-2147483648" gets through; "+2147483648" then
        // fails the range test below.
        if (value > std::int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return int(value);
}

} // namespace

int strToIntDef(const QString& text, int def)
{
    QStringView rest(text);
    // Only the space character is skipped here, not tabs or other blanks.
    while (!rest.isEmpty() && rest.front() == u' ')
        rest = rest.mid(1);
    std::optional<int> value;
    // "0x" has to be tested first: on the decimal path "0x10" would fail at the "x", and on the
    // single-character path it would not match at all. Case is ignored, so "X1F" gives 31.
    if (rest.startsWith(u"0x", Qt::CaseInsensitive))
        value = parseHex(rest.mid(2));
    else if (rest.startsWith(u'$') || rest.startsWith(u'x', Qt::CaseInsensitive))
        value = parseHex(rest.mid(1));
    else
        value = parseDecimal(rest);
    return value.value_or(def);
}
