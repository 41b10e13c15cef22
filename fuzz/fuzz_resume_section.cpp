// The raw [Resume] scan against a line-by-line reading of the same rules.
#include "FuzzCheck.h"
#include "WholeNumberReference.h"
#include "settings/ResumeSection.h"

#include <QHash>
#include <QList>
#include <cstddef>
#include <cstdint>

namespace {

// What the line-by-line reading predicts for one text: the entries in their order, the text with
// the dropped lines taken out, and whether any line was dropped at all.
struct Expected
{
    QList<ResumeSection::Entry> candidates;
    // Each kept line is stored with its own ending, so this compares byte for byte with the pruned
    // text.
    QByteArray kept;
    bool stale = false;
};

// Strips bytes at or below the space, control bytes included, from both ends. For example, " 42\t"
// becomes "42", and an all-blank value becomes empty.
QByteArrayView trimmedValue(QByteArrayView value)
{
    while (!value.isEmpty() && uchar(value.front()) <= ' ')
        value = value.sliced(1);
    while (!value.isEmpty() && uchar(value.back()) <= ' ')
        value.chop(1);
    return value;
}

Expected expectedScan(QByteArrayView text, const ResumeSection::FileTest& isFile)
{
    Expected expected;
    bool inSection = false;
    for (QByteArrayView rest = text; !rest.isEmpty();) {
        // LF, CRLF and a lone CR each end a line.
        qsizetype end = 0;
        while (end < rest.size() && rest.at(end) != '\n' && rest.at(end) != '\r')
            ++end;
        // The line ending is stepped over: 2 bytes for CRLF and 1 for a lone LF or CR. A last line
        // with no ending keeps next equal to end. For "a\r\nb", end is 1 and next is 3.
        qsizetype next = end;
        if (next < rest.size())
            next += rest.sliced(next).startsWith("\r\n") ? 2 : 1;
        const QByteArrayView whole = rest.first(next);
        const QByteArrayView line = rest.first(end);
        rest = rest.sliced(next);
        // This is worked out before inSection changes. So the "[Resume]" header itself is never an
        // entry, and a line starting with '[' closes the section without being read as an entry. A
        // line holding "[Resume]" anywhere, not only at its start, opens the section.
        const bool sectionLine = inSection && !line.contains("[Resume]") && !line.startsWith('[');
        if (line.contains("[Resume]"))
            inSection = true;
        else if (line.startsWith('['))
            inSection = false;
        if (sectionLine) {
            const qsizetype equals = line.indexOf('=');
            const QString path =
                QString::fromUtf8(equals < 0 ? QByteArrayView() : line.first(equals));
            const int seconds = equals < 0
                                    ? 0
                                    : Reference::wholeNumber(
                                          QString::fromUtf8(trimmedValue(line.sliced(equals + 1))))
                                          .value_or(0);
            // A section line naming no file is left out of both the entries and the kept text.
            if (!isFile(path)) {
                expected.stale = true;
                continue;
            }
            expected.candidates.append({path, seconds});
        }
        // Lines outside the section and entries naming files are kept, each with its own ending.
        expected.kept.append(whole);
    }
    return expected;
}

QByteArray shownEntries(const QList<ResumeSection::Entry>& entries)
{
    QByteArray text;
    for (const ResumeSection::Entry& entry : entries)
        text += "  " + shown(entry.path) + " = " + QByteArray::number(entry.seconds) + '\n';
    return text;
}

} // namespace

// The first byte picks which names count as existing files; the rest is the settings text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty input has no seed byte, so nothing is checked.
    if (size == 0)
        return 0;
    const std::uint8_t seed = data[0];
    const QByteArrayView text(data + 1, qsizetype(size - 1));
    const ResumeSection::FileTest isFile = [seed](const QString& path) {
        // A seed of 0xFF makes every name a file and 0 makes none. Any other seed keeps the names
        // whose seeded hash is not a multiple of 3.
        return seed == 0xFF || (seed != 0 && qHash(path, seed) % 3 != 0);
    };
    const ResumeSection::Scan scan = ResumeSection::scan(text, isFile);
    const Expected expected = expectedScan(text, isFile);

    const auto details = [&] {
        return "text: " + shown(text) + "\nfile test seed: " + QByteArray::number(seed) +
               "\ngot:\n" + shownEntries(scan.candidates) + "expected:\n" +
               shownEntries(expected.candidates);
    };
    // The sizes are checked first so that the indexed loop below stays within both lists.
    require(scan.candidates.size() == expected.candidates.size(),
            "candidates are the section lines naming files", details);
    for (qsizetype at = 0; at < scan.candidates.size(); ++at)
        require(scan.candidates.at(at).path == expected.candidates.at(at).path &&
                    scan.candidates.at(at).seconds == expected.candidates.at(at).seconds,
                "candidates are the section lines naming files, with their values", details);
    require(scan.pruned.has_value() == expected.stale,
            "a pruned text comes exactly when a section line names no file", details);
    // The pruned text is compared only when the scan produced one; its presence was already
    // checked against the stale flag.
    if (scan.pruned)
        require(*scan.pruned == expected.kept,
                "the pruned text is the original without the stale lines", [&] {
                    return details() + "pruned: " + shown(*scan.pruned) +
                           "\nexpected: " + shown(expected.kept);
                });
    return 0;
}
