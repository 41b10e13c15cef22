#include "settings/IniText.h"

#include <QAnyStringView>
#include <QStringDecoder>
#include <QUtf8StringView>
#include <algorithm>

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

bool isBlankByte(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Where the line's first character that is not blank stands; -1 for a blank line.
qsizetype firstNonBlank(QByteArrayView line)
{
    for (qsizetype at = 0; at < line.size(); ++at)
        if (!isBlankByte(line.at(at)))
            return at;
    return -1;
}

// A byte order mark some editors put first is not part of the first line.
qsizetype textStart(QByteArrayView text)
{
    return text.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
}

// The break of the file's first line decides the style of the lines added to it.
QByteArrayView lineBreakOf(QByteArrayView text)
{
    const Line first = lineAt(text, 0);
    if (first.next == first.end)
        return nativeLineBreak;
    return text.sliced(first.end, first.next - first.end);
}

bool endsWithLineBreak(QByteArrayView text)
{
    return text.endsWith('\n') || text.endsWith('\r');
}

QByteArrayView unquoted(QByteArrayView value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

// A byte that is not part of UTF-8 text (a file saved in Latin-1 by an editor) is read as a
// lone surrogate of its own, from U+DC80 up, and written back as that byte: a value read and
// written again keeps every byte it had.
constexpr char16_t escapedByteBase = 0xDC00;

bool isEscapedByte(QChar c)
{
    return c.unicode() >= escapedByteBase + 0x80 && c.unicode() <= escapedByteBase + 0xFF;
}

// How many bytes the UTF-8 sequence that lead starts would take.
qsizetype sequenceLength(uchar lead)
{
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
}

// The length of the valid UTF-8 sequence at the start of bytes, 0 when it starts with none.
qsizetype validSequenceAt(QByteArrayView bytes)
{
    const qsizetype length = sequenceLength(uchar(bytes.front()));
    return length <= bytes.size() && bytes.first(length).isValidUtf8() ? length : 0;
}

// QString::fromUtf8 drops a byte order mark at the start, but in a value it is a character.
QString decodedUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QString decodedValue(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return decodedUtf8(bytes);
    QString text;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        if (const qsizetype length = validSequenceAt(bytes.sliced(at))) {
            at += length;
            continue;
        }
        text += decodedUtf8(bytes.sliced(runStart, at - runStart));
        text += QChar(char16_t(escapedByteBase + uchar(bytes.at(at))));
        runStart = ++at;
    }
    return text + decodedUtf8(bytes.sliced(runStart));
}

QByteArray encodedValue(QStringView value)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < value.size(); ++at) {
        const bool pairEnd = at > 0 && value.at(at - 1).isHighSurrogate();
        if (pairEnd || !isEscapedByte(value.at(at)))
            continue;
        bytes += value.sliced(runStart, at - runStart).toUtf8();
        bytes += char(value.at(at).unicode() - escapedByteBase);
        runStart = at + 1;
    }
    return bytes + value.sliced(runStart).toUtf8();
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
    return key.toByteArray() + '=' + encodedValue(value);
}

// The edits work in the text's own buffer: a copy of a settings file of many megabytes costs
// more than the search, and a close makes ten of them.
void replaceLine(QByteArray& text, const Line& line, const QByteArray& replacement)
{
    text.replace(line.begin, line.end - line.begin, replacement);
}

void insertAfter(QByteArray& text, const Line& line, const QByteArray& entry)
{
    const QByteArray lineBreak = lineBreakOf(text).toByteArray();
    QByteArray inserted;
    if (line.next == line.end)
        inserted.append(lineBreak);
    inserted.append(entry).append(lineBreak);
    text.insert(line.next, inserted);
}

void appendSection(QByteArray& text, QStringView section, const QByteArray& entry)
{
    const QByteArray lineBreak = lineBreakOf(text).toByteArray();
    if (!text.isEmpty() && !endsWithLineBreak(text))
        text.append(lineBreak);
    text.append('[').append(section.toUtf8()).append(']').append(lineBreak);
    text.append(entry).append(lineBreak);
}

} // namespace

// A carriage return ends a line by itself too, as in the platform's own reader.
Line lineAt(QByteArrayView text, qsizetype from)
{
    const auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
    const qsizetype end = std::find_if(text.begin() + from, text.end(), isBreak) - text.begin();
    if (end == text.size())
        return {from, end, end};
    const bool crlf = text.at(end) == '\r' && end + 1 < text.size() && text.at(end + 1) == '\n';
    return {from, end, end + (crlf ? 2 : 1)};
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
        // Only the first character that is not blank tells a line's kind: most lines of a
        // large file are the entries of a section not searched, and are passed over by it.
        const qsizetype first = firstNonBlank(characters);
        if (first < 0 || characters.at(first) == ';')
            continue;
        if (characters.at(first) == '[') {
            if (found.section)
                break;
            if (sectionMatcher.matches(*sectionName(characters)))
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

void setValue(QByteArray& text, QStringView section, QStringView key, QStringView value,
              Qt::CaseSensitivity keyCase)
{
    const Location found = locate(text, section, key, keyCase);
    if (found.key) {
        // The key keeps its spelling in the file.
        const QByteArray stored = entryKey(content(text, *found.key)).toByteArray();
        replaceLine(text, *found.key, entryLine(stored, value));
        return;
    }
    const QByteArray entry = entryLine(withoutBlanks(key).toUtf8(), value);
    if (found.section)
        insertAfter(text, found.lastKey.value_or(*found.section), entry);
    else
        appendSection(text, withoutBlanks(section), entry);
}

QByteArray withValue(QByteArrayView text, QStringView section, QStringView key, QStringView value,
                     Qt::CaseSensitivity keyCase)
{
    QByteArray result = text.toByteArray();
    setValue(result, section, key, value, keyCase);
    return result;
}

} // namespace IniText
