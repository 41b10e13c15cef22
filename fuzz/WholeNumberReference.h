#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

// The whole-number rules written out a second time, digit strings compared by length rather
// than accumulated with overflow checks, so that the fuzzers judge strToIntDef by another road.
namespace Reference {

inline int hexDigitValue(char16_t c)
{
    const std::u16string digits = u"0123456789abcdef";
    const std::u16string upper = u"0123456789ABCDEF";
    const auto lowerAt = digits.find(c);
    if (lowerAt != std::u16string::npos)
        return int(lowerAt);
    const auto upperAt = upper.find(c);
    return upperAt == std::u16string::npos ? -1 : int(upperAt);
}

inline std::u16string withoutLeadingZeros(const std::u16string& digits)
{
    const auto first = digits.find_first_not_of(u'0');
    return first == std::u16string::npos ? std::u16string() : digits.substr(first);
}

// Up to eight significant digits; from 80000000 on the bits read as a negative number.
inline std::optional<int> hexNumber(const std::u16string& digits)
{
    if (digits.empty())
        return std::nullopt;
    for (char16_t c : digits)
        if (hexDigitValue(c) < 0)
            return std::nullopt;
    const std::u16string significant = withoutLeadingZeros(digits);
    if (significant.size() > 8)
        return std::nullopt;
    std::uint32_t bits = 0;
    for (char16_t c : significant)
        bits = bits << 4 | std::uint32_t(hexDigitValue(c));
    return int(bits);
}

// At most ten significant digits; a ten-digit number is compared as text with the limit.
inline std::optional<int> decimalNumber(std::u16string text)
{
    bool negative = false;
    if (!text.empty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        text.erase(0, 1);
    }
    if (text.empty() || text.find_first_not_of(u"0123456789") != std::u16string::npos)
        return std::nullopt;
    const std::u16string significant = withoutLeadingZeros(text);
    const std::u16string limit = negative ? u"2147483648" : u"2147483647";
    if (significant.size() > limit.size() ||
        (significant.size() == limit.size() && significant > limit))
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (char16_t c : significant)
        magnitude = magnitude * 10 + (c - u'0');
    return int(negative ? -magnitude : magnitude);
}

// Blanks (only character 32) first, then a hexadecimal number after "$", "x" or "0x" in
// either case, or an optionally signed decimal one; the digits run to the end of the text.
inline std::optional<int> wholeNumber(const QString& text)
{
    const std::u16string all = text.toStdU16String();
    const auto start = all.find_first_not_of(u' ');
    if (start == std::u16string::npos)
        return std::nullopt;
    const std::u16string rest = all.substr(start);
    if (rest.size() >= 2 && rest[0] == u'0' && (rest[1] == u'x' || rest[1] == u'X'))
        return hexNumber(rest.substr(2));
    if (rest[0] == u'$' || rest[0] == u'x' || rest[0] == u'X')
        return hexNumber(rest.substr(1));
    return decimalNumber(rest);
}

} // namespace Reference
