#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The [Resume] section of the settings file read as raw lines, the way the recent-file menu
// reads it: every line holding "[Resume]" (with case, anywhere in it) starts the section anew
// just after it; the first later line beginning with "[" ends it. A section line's key is its
// text before the first "=", untrimmed; its value the trimmed text after it as a whole number
// (0 when it is none). No file access: the caller reads the text, says which names are
// existing files, and writes the pruned text back.
namespace ResumeSection {

struct Entry
{
    QString path;
    int seconds = 0;
};

struct Scan
{
    QList<Entry> candidates; // section lines whose key names an existing file, in file order
    // The text without the section lines whose key names none, every other line kept byte for
    // byte with its own line break; nothing when no line is stale.
    std::optional<QByteArray> pruned;
};

using FileTest = std::function<bool(const QString& path)>;

Scan scan(QByteArrayView text, const FileTest& isFile);

} // namespace ResumeSection
