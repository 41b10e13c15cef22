/*
 * Walks the text line by line, following the [Resume] section as the header describes, and turns
 * each line inside it into an entry. In the same pass it copies every line with its own break,
 * except the section lines whose path isFile rejects. That copy is handed back only when at least
 * one line was dropped.
 */
#include "settings/ResumeSection.h"

#include "common/WholeNumber.h"
#include "settings/IniText.h"

namespace ResumeSection {

namespace {

constexpr QByteArrayView sectionMarker = "[Resume]";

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
    // A line without "=", a blank one included, gives an entry with an empty path and 0 seconds,
    // which is still put to isFile like any other.
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return {};
    const QByteArrayView value = trimmed(line.sliced(equals + 1));
    return {QString::fromUtf8(line.first(equals)), strToIntDef(QString::fromUtf8(value), 0)};
}

} // namespace

Scan scan(QByteArrayView text, const FileTest& isFile)
{
    Scan result;
    QByteArray kept;
    bool inSection = false;
    bool stale = false;
    for (qsizetype at = 0; at < text.size();) {
        const IniText::Line line = IniText::lineAt(text, at);
        const QByteArrayView content = text.sliced(line.begin, line.end - line.begin);
        const QByteArrayView whole = text.sliced(at, line.next - at);
        at = line.next;
        // This is tested before the end test, so a line that starts with "[" and holds "[Resume]"
        // reopens the section instead of closing it.
        if (content.contains(sectionMarker)) {
            inSection = true;
        } else if (inSection && content.startsWith('[')) {
            inSection = false;
        } else if (inSection) {
            const Entry entry = entryOf(content);
            if (!isFile(entry.path)) {
                stale = true;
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
