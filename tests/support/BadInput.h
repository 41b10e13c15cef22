#pragma once

#include <QByteArray>
#include <QString>

// Files that are not what their names promise, and settings files no editor would write.
namespace BadInput {

bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
// The same bytes for the same seed, so that a failure can be repeated.
QByteArray randomBytes(qsizetype size, quint32 seed);
// Plain text lines, about size bytes in all.
QByteArray textLines(qsizetype size);
// A named pipe: it has a name and a directory entry, but nothing to read until a writer comes.
bool makeFifo(const QString& path);

// A settings file as a user who has run the viewer for a while has it, with a section and a
// comment of the user's own and the resume entry of keptRecording, which exists.
QByteArray usualSettings(const QString& keptRecording);
// The usual settings followed by a section of ten megabytes.
QByteArray hugeSettings(const QString& keptRecording);
// The usual settings with lines of 5,000 characters in every section, among them the MP3
// template.
QByteArray longLineSettings(const QString& keptRecording);
constexpr qsizetype LongLine = 5000;

} // namespace BadInput

// While it lives, the calling thread (and the threads it starts) can no longer read or write
// files against their permissions, as root otherwise can: a file of mode 000 is unreadable
// even for root. Linux only; does nothing elsewhere.
class WithoutFileOverride
{
public:
    WithoutFileOverride();
    ~WithoutFileOverride();
    WithoutFileOverride(const WithoutFileOverride&) = delete;
    WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

private:
    bool dropped_ = false;
    quint32 saved_[2] = {0, 0}; // the effective sets before
};
