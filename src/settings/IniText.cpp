#include "settings/IniText.h"

#include <QAnyStringView>
#include <QStringDecoder>
#include <QUtf8StringView>

namespace IniText {

namespace {

constexpr qsizetype maxValueLength = 2047;
constexpr QByteArrayView byteOrderMark = "\xEF\xBB\xBF";

#ifdef Q_OS_WIN
constexpr QByteArrayView nativeLineBreak = "\r\n";
#else
constexpr QByteArrayView nativeLineBreak = "\n";
#endif

QByteArrayView content(QByteArrayView text, const Line& line)
{
    return text.sliced(line.begin, line.end - line.begin);
}

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

// Compares names, ignoring case or not. An exact name is the same bytes; names of plain
// ASCII, the usual case, are compared without decoding either, which keeps a search through
// thousands of [Resume] paths cheap.
class NameMatcher
{
public:
    NameMatcher(QStringView name, Qt::CaseSensitivity cs)
        : name_(name), utf8_(name.toUtf8()), ascii_(isAscii(utf8_)), cs_(cs)
    {
    }

    bool matches(QByteArrayView candidate) const
    {
        if (cs_ == Qt::CaseSensitive)
            return candidate == utf8_;
        const int order =
            ascii_ && isAscii(candidate)
                ? qstrnicmp(candidate.data(), candidate.size(), utf8_.constData(), utf8_.size())
                : QAnyStringView::compare(QUtf8StringView(candidate), name_, Qt::CaseInsensitive);
        return order == 0;
    }

private:
    QStringView name_;
    QByteArray utf8_;
    bool ascii_;
    Qt::CaseSensitivity cs_;
};

// Blanks around a name given by the caller do not count, just as around the names in the file;
// otherwise a key with a blank at an end would be written but never found again.
QStringView withoutBlanks(QStringView name)
{
    const auto isBlank = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    while (!name.isEmpty() && isBlank(name.front()))
        name = name.sliced(1);
    while (!name.isEmpty() && isBlank(name.back()))
        name.chop(1);
    return name;
}

// A byte order mark some editors put first is not part of the first line.
qsizetype textStart(QByteArrayView text)
{
    return text.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
}

// The break of the file's first line decides the style of the lines added to it.
QByteArrayView lineBreakOf(QByteArrayView text)
{
    const qsizetype newline = text.indexOf('\n');
    if (newline < 0)
        return nativeLineBreak;
    return newline > 0 && text.at(newline - 1) == '\r' ? QByteArrayView("\r\n")
                                                       : QByteArrayView("\n");
}

QByteArrayView unquoted(QByteArrayView value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

// QString::fromUtf8 drops a byte order mark at the start, but in a value it is a character.
QString decodedValue(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(bytes);
}

QString cut(QString value)
{
    if (value.size() <= maxValueLength)
        return value;
    // Never leave half of a surrogate pair behind.
    value.truncate(value.at(maxValueLength - 1).isHighSurrogate() ? maxValueLength - 1
                                                                  : maxValueLength);
    return value;
}

QByteArray entryLine(QByteArrayView key, QStringView value)
{
    return key.toByteArray() + '=' + value.toUtf8();
}

QByteArray replacedLine(QByteArrayView text, const Line& line, const QByteArray& replacement)
{
    QByteArray result;
    result.reserve(text.size() + replacement.size());
    result.append(text.first(line.begin)).append(replacement).append(text.sliced(line.end));
    return result;
}

QByteArray insertedAfter(QByteArrayView text, const Line& line, const QByteArray& entry)
{
    const QByteArrayView lineBreak = lineBreakOf(text);
    QByteArray result;
    result.reserve(text.size() + entry.size() + 2 * lineBreak.size());
    result.append(text.first(line.next));
    if (line.next == line.end)
        result.append(lineBreak);
    result.append(entry).append(lineBreak).append(text.sliced(line.next));
    return result;
}

QByteArray appendedSection(QByteArrayView text, QStringView section, const QByteArray& entry)
{
    const QByteArrayView lineBreak = lineBreakOf(text);
    QByteArray result;
    result.reserve(text.size() + section.size() + entry.size() + 8);
    result.append(text);
    if (!text.isEmpty() && !text.endsWith('\n'))
        result.append(lineBreak);
    result.append('[').append(section.toUtf8()).append(']').append(lineBreak);
    result.append(entry).append(lineBreak);
    return result;
}

} // namespace

Line lineAt(QByteArrayView text, qsizetype from)
{
    const qsizetype newline = text.indexOf('\n', from);
    if (newline < 0)
        return {from, text.size(), text.size()};
    const bool crlf = newline > from && text.at(newline - 1) == '\r';
    return {from, crlf ? newline - 1 : newline, newline + 1};
}

std::optional<QByteArrayView> sectionName(QByteArrayView line)
{
    const QByteArrayView trimmed = line.trimmed();
    if (!trimmed.startsWith('['))
        return std::nullopt;
    const QByteArrayView inside = trimmed.sliced(1);
    const qsizetype close = inside.indexOf(']');
    return (close < 0 ? inside : inside.first(close)).trimmed();
}

bool isBlankOrComment(QByteArrayView line)
{
    const QByteArrayView trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(';');
}

QByteArrayView entryKey(QByteArrayView line)
{
    const qsizetype equals = line.indexOf('=');
    return (equals < 0 ? line : line.first(equals)).trimmed();
}

std::optional<QString> entryValue(QByteArrayView line)
{
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return std::nullopt;
    return cut(decodedValue(unquoted(line.sliced(equals + 1).trimmed())));
}

Location locate(QByteArrayView text, QStringView section, QStringView key,
                Qt::CaseSensitivity keyCase)
{
    const NameMatcher sectionMatcher(withoutBlanks(section), Qt::CaseInsensitive);
    const NameMatcher keyMatcher(withoutBlanks(key), keyCase);
    Location found;
    for (qsizetype at = textStart(text); at < text.size();) {
        const Line line = lineAt(text, at);
        at = line.next;
        const QByteArrayView characters = content(text, line);
        if (isBlankOrComment(characters))
            continue;
        if (const auto name = sectionName(characters)) {
            if (found.section)
                break;
            if (sectionMatcher.matches(*name))
                found.section = line;
            continue;
        }
        if (!found.section)
            continue;
        found.lastKey = line;
        if (!found.key && keyMatcher.matches(entryKey(characters)))
            found.key = line;
    }
    return found;
}

std::optional<QString> readValue(QByteArrayView text, QStringView section, QStringView key,
                                 Qt::CaseSensitivity keyCase)
{
    const Location found = locate(text, section, key, keyCase);
    if (!found.key)
        return std::nullopt;
    return entryValue(content(text, *found.key));
}

QByteArray withValue(QByteArrayView text, QStringView section, QStringView key, QStringView value,
                     Qt::CaseSensitivity keyCase)
{
    const Location found = locate(text, section, key, keyCase);
    if (found.key) {
        // The key keeps its spelling in the file.
        const QByteArrayView stored = entryKey(content(text, *found.key));
        return replacedLine(text, *found.key, entryLine(stored, value));
    }
    const QByteArray entry = entryLine(withoutBlanks(key).toUtf8(), value);
    if (found.section)
        return insertedAfter(text, found.lastKey.value_or(*found.section), entry);
    return appendedSection(text, withoutBlanks(section), entry);
}

} // namespace IniText
