/*
 * Reads the settings text line by line and, inside the [Resume] section, turns each line into an
 * entry of path and seconds. Entries whose path passes the file test are collected as candidates.
 * Lines that fail the test are left out of a copy of the text, and that copy is returned as pruned
 * only when a line was dropped. Every other line, the section's own header included, is copied
 * unchanged with its line break.
 */
#include "files/ResumeSection.h"

#include "common/WholeNumber.h"

namespace ResumeSection {

namespace {

constexpr QByteArrayView sectionMarker = "[Resume]";

// A line's text without its line break (LF or CRLF), and where the next line starts.
struct RawLine
{
    QByteArrayView text;
    qsizetype next = 0;
};

RawLine lineAt(QByteArrayView bytes, qsizetype from)
{
    const qsizetype feed = bytes.indexOf('\n', from);
    const qsizetype stop = feed < 0 ? bytes.size() : feed;
    qsizetype end = stop;
    if (end > from && bytes.at(end - 1) == '\r')
        --end;
    // From 0 in "a\r\nb": the LF is at 2, the text is "a" and the next line starts at 3. A last
    // line with no LF runs to the end.
    return {bytes.sliced(from, end - from), feed < 0 ? bytes.size() : feed + 1};
}

// Blanks and control characters around a value do not count.
QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && uchar(text.at(begin)) <= ' ')
        ++begin;
    while (end > begin && uchar(text.at(end - 1)) <= ' ')
        --end;
    return text.sliced(begin, end - begin);
}

Entry entryOf(QByteArrayView line)
{
    const qsizetype equals = line.indexOf('=');
    // A line without '=' still yields a default entry, which goes through the file test like any
    // other.
    if (equals < 0)
        return {};
    const QByteArrayView value = trimmed(line.sliced(equals + 1));
    // Only the value is trimmed; the path keeps its blanks exactly as written.
    return {QString::fromUtf8(line.first(equals)), StrToIntDef(QString::fromUtf8(value), 0)};
}

} // namespace

Scan scan(QByteArrayView text, const FileTest& isFile)
{
    Scan result;
    QByteArray kept;
    bool inSection = false;
    bool stale = false;
    for (qsizetype at = 0; at < text.size();) {
        const RawLine line = lineAt(text, at);
        const QByteArrayView whole = text.sliced(at, line.next - at);
        at = line.next;
        // The marker may stand anywhere in the line, not only at its start.
        if (line.text.contains(sectionMarker)) {
            inSection = true;
        } else if (inSection && line.text.startsWith('[')) {
            inSection = false;
        } else if (inSection) {
            const Entry entry = entryOf(line.text);
            if (!isFile(entry.path)) {
                stale = true;
                // Skipping the append drops the whole line, its break included.
                continue;
            }
            result.candidates.append(entry);
        }
        kept.append(whole);
    }
    if (stale)
        result.pruned = kept;
    return result;
}

} // namespace ResumeSection
