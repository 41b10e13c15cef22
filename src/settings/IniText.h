#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// The private-profile layout of an INI file's bytes (UTF-8; LF, CRLF or CR line breaks). It works
// on the bytes rather than decoded text so that every line it does not edit is kept exactly,
// whatever its encoding. No file access: the caller reads and writes the file.
namespace IniText {

// One line of the text: its characters are [begin, end), its line break (LF, CRLF or a lone CR)
// runs from end to next (next == end for a last line without a break).
struct Line
{
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype next = 0;
};

// The line starting at offset from.
Line lineAt(QByteArrayView text, qsizetype from);

// The name of a section line ("[name]", blanks dropped, ending at the first "]" or at the end
// of the line), or nothing when the line is not a section line.
std::optional<QByteArrayView> sectionName(QByteArrayView line);

// True for lines that are neither entries nor section lines: blank ones and comments.
bool isBlankOrComment(QByteArrayView line);

// The key of an entry line: the text before its first "=" (the whole line when it has none),
// blanks dropped.
QByteArrayView entryKey(QByteArrayView line);

// The value of an entry line as it is read: blanks dropped, one enclosing pair of matching
// double or single quotes removed, cut to 2047 characters. Nothing when the line has no "=".
// A byte that is not UTF-8 reads as the lone surrogate U+DC00 + byte, which a write turns back
// into that byte, so the value keeps its bytes through a read and a write.
std::optional<QString> entryValue(QByteArrayView line);

// Where a key stands. Only the first section of a name is searched and only the first line
// of a key within it; names compare without the blanks around them, section names ignoring
// case, keys as keyCase says.
struct Location
{
    std::optional<Line> section; // the section's header line
    std::optional<Line> key;     // the key's line
    std::optional<Line> lastKey; // the section's last entry line, whatever its key
};

Location locate(QByteArrayView text, QStringView section, QStringView key,
                Qt::CaseSensitivity keyCase = Qt::CaseInsensitive);

// The value of a key, or nothing when the key is absent or its line has no "=".
std::optional<QString> readValue(QByteArrayView text, QStringView section, QStringView key,
                                 Qt::CaseSensitivity keyCase = Qt::CaseInsensitive);

// The text with the key set to value (written as given, a byte read as a lone surrogate as that
// byte again): an existing key is updated in its line, a new key follows the last entry line of
// its section, a new section goes at the end. Added names drop the blanks around them. Added
// lines use the text's own line break, or the platform's when it has none yet.
QByteArray withValue(QByteArrayView text, QStringView section, QStringView key, QStringView value,
                     Qt::CaseSensitivity keyCase = Qt::CaseInsensitive);
// The same edit in text's own buffer.
void setValue(QByteArray& text, QStringView section, QStringView key, QStringView value,
              Qt::CaseSensitivity keyCase = Qt::CaseInsensitive);

} // namespace IniText
