/*
 * Compares a settings file from after a run with the one from before. Both texts are split into
 * lines tagged with their section, and each line is marked by its section and key as one the
 * viewer may rewrite or not. A rewritten entry only needs its key still present in after. Every
 * other line must reappear byte for byte, with the kept lines in their original order.
 */
#include "support/SettingsIntegrity.h"

#include "settings/IniText.h"
#include "settings/SettingsKeys.h"

#include <QList>

namespace SettingsIntegrity {

namespace {

struct SettingsLine
{
    QByteArray section; // of the section it stands in, empty above the first one
    QByteArray text;    // without its line break
    bool written = false;
};

// Sections and keys are compared ignoring case. A section other than these three never holds a
// written key.
bool isWrittenKey(const QString& section, const QString& key, const QStringList& playedFiles)
{
    const auto among = [&key](const QStringList& keys) {
        return keys.contains(key, Qt::CaseInsensitive);
    };
    if (section.compare(ViewerKeys::Section, Qt::CaseInsensitive) == 0)
        return among({ViewerKeys::Top, ViewerKeys::Left, ViewerKeys::Width, ViewerKeys::Height,
                      ViewerKeys::Volume, ViewerKeys::AutoPlayChunks});
    if (section.compare(ConvertKeys::Section, Qt::CaseInsensitive) == 0)
        return among({ConvertKeys::Mp3, ConvertKeys::Mp4, ConvertKeys::Custom});
    // In the resume section the keys are file paths, so only the entries of played files count as
    // written.
    if (section.compare(ResumeKeys::Section, Qt::CaseInsensitive) == 0)
        return among(playedFiles);
    return false;
}

QList<SettingsLine> linesOf(const QByteArray& text, const QStringList& playedFiles)
{
    QList<SettingsLine> lines;
    QByteArray section;
    // Each pass reads one line starting at at, then moves at to the next line. A section header
    // sets the section for the lines after it and is itself stored under the new name.
    for (qsizetype at = 0; at < text.size();) {
        const IniText::Line line = IniText::lineAt(text, at);
        at = line.next;
        const QByteArray characters = text.sliced(line.begin, line.end - line.begin);
        bool written = false;
        if (const auto name = IniText::sectionName(characters))
            section = name->toByteArray();
        else if (!IniText::isBlankOrComment(characters))
            written = isWrittenKey(QString::fromUtf8(section),
                                   QString::fromUtf8(IniText::entryKey(characters)), playedFiles);
        lines.append({section, characters, written});
    }
    return lines;
}

QString shown(const SettingsLine& line)
{
    // Sections and lines are cut to 40 and 60 bytes to keep the messages short.
    return QStringLiteral("[%1] %2").arg(QString::fromUtf8(line.section.left(40)),
                                         QString::fromUtf8(line.text.left(60)));
}

} // namespace

QStringList lostEntries(const QByteArray& before, const QByteArray& after,
                        const QStringList& playedFiles)
{
    const QList<SettingsLine> old = linesOf(before, playedFiles);
    const QList<SettingsLine> now = linesOf(after, playedFiles);
    QStringList lost;
    qsizetype next = 0;
    // next is where the search for the next kept line begins, so kept lines must stay in order,
    // though new lines may come between them. Before A,B and after B,A: A is found at 1, next
    // becomes 2, and B is reported.
    for (const SettingsLine& line : old) {
        if (line.written) {
            const QString key = QString::fromUtf8(IniText::entryKey(line.text));
            // A written entry is looked up anywhere in its section of after, so its value and its
            // place may change.
            if (!IniText::locate(after, QString::fromUtf8(line.section), key).key)
                lost.append(QStringLiteral("gone: ") + shown(line));
            continue;
        }
        qsizetype found = next;
        while (found < now.size() && now.at(found).text != line.text)
            ++found;
        // A missing line leaves next where it was, so the lines after it are still searched from
        // the last match.
        if (found == now.size()) {
            lost.append(QStringLiteral("changed or gone: ") + shown(line));
            continue;
        }
        next = found + 1;
    }
    return lost;
}

} // namespace SettingsIntegrity
