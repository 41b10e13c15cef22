/*
 * Builds inputs that misbehave for tests: random bytes or plain text under misleading names, named
 * pipes, and settings files that are huge or have very long lines, the last two derived from one
 * usual settings text. The file helpers write and read whole files, and reading happens only when
 * fileExists reports the path. On Linux, WithoutFileOverride clears the two permission-override
 * capabilities from the thread's effective set in its constructor and writes back the saved words
 * in its destructor, so the drop lasts exactly as long as the object.
 */
#include "support/BadInput.h"

#include "common/FileInfo.h"

#include <QFile>
#include <QRandomGenerator>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace BadInput {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Fails on a short write as well as on a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    // A named pipe would wait for a writer.
    if (!fileExists(path))
        return {};
    QFile file(path);
    // A file that exists but cannot be opened reads as empty, the same as a missing one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    // Seeded, so the same seed yields the same sequence on every run.
    QRandomGenerator generator(seed);
    // No zero fill is needed, since the loop overwrites every byte.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

QByteArray textLines(qsizetype size)
{
    QByteArray text;
    // Whole lines are appended until size is reached, so the result overshoots by up to one line;
    // size 10 gives one full line, size 0 gives nothing.
    for (int line = 1; text.size() < size; ++line)
        text += "This is line " + QByteArray::number(line) + " of a letter, not a recording.\n";
    return text;
}

bool makeFifo(const QString& path)
{
#ifdef Q_OS_UNIX
    // Fails if anything already exists at path.
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
#else
    // Outside Unix no named pipe can be made, so this reports failure.
    Q_UNUSED(path);
    return false;
#endif
}

QByteArray usualSettings(const QString& keptRecording)
{
    // The resume key is the recording path as UTF-8, with value 42; the text ends with a section
    // of the user's own, a comment, and a key with spaces around '=' and a trailing space.
    return "; kept by hand\n"
           "[Viewer]\n"
           "Top=120\n"
           "Left=130\n"
           "Width=600\n"
           "Height=500\n"
           "Volume=40\n"
           "AutoPlayChunks=0\n"
           "[Convert]\n"
           "MP3=/usr/bin/ffmpeg -y -i \"%1\" \"%2\"\n"
           "MP4=/usr/bin/ffmpeg -y -i \"%1\" -c:v libx264 \"%2\"\n"
           "MP5=/usr/bin/ffmpeg -y -i \"%1\" \"%2\"\n"
           "[Resume]\n" +
           keptRecording.toUtf8() +
           "=42\n"
           "[Mine]\n"
           "Colour=blue\n"
           "; my own comment\n"
           "Size = large \n";
}

QByteArray hugeSettings(const QString& keptRecording)
{
    QByteArray bytes = usualSettings(keptRecording) + "[History]\n";
    // 10 × 1024 × 1024 = 10,485,760 bytes; the loop stops at the first size at or past it, so the
    // result is slightly larger.
    constexpr qsizetype tenMegabytes = 10 * 1024 * 1024;
    for (int entry = 0; bytes.size() < tenMegabytes; ++entry)
        bytes += "watched" + QByteArray::number(entry) + "=an evening's recording, entry " +
                 QByteArray::number(entry) + "\n";
    return bytes;
}

QByteArray longLineSettings(const QString& keptRecording)
{
    const QByteArray letters(LongLine, 'x');
    QByteArray bytes = usualSettings(keptRecording);
    // "MP3=/usr/bin/ffmpeg " is 20 characters, then 4,980 'v's and the quoted %1 and %2, so the
    // template line is 5,010 characters long and keeps both placeholders.
    bytes.replace("MP3=/usr/bin/ffmpeg -y -i \"%1\" \"%2\"",
                  "MP3=/usr/bin/ffmpeg " + QByteArray(LongLine - 20, 'v') + " \"%1\" \"%2\"");
    // A 5,000-character line with no '=' directly under the [Viewer] header.
    bytes.replace("[Viewer]\n", "[Viewer]\n" + letters + "\n");
    // Adds a long comment, a long value and a long key at the end.
    bytes += "; " + letters + "\nLongValue=" + letters + "\n" + letters + "=long key\n";
    return bytes;
}

} // namespace BadInput

#ifdef Q_OS_LINUX

namespace {

// A capability n lives in 32-bit word n / 32 at bit n % 32; both override capabilities are below
// 32, so word 0 gets their two bits and word 1 gets none.
constexpr quint32 overrideBits(int word)
{
    quint32 bits = 0;
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        if (capability / 32 == word)
            bits |= 1u << (capability % 32);
    return bits;
}

} // namespace

// Only the effective set changes: the thread keeps the capabilities and takes them back.
WithoutFileOverride::WithoutFileOverride()
{
    // Version 3 uses two data words (64 capability bits); pid 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    // On failure dropped_ stays false, and the destructor does nothing.
    if (::syscall(SYS_capget, &header, data) != 0)
        return;
    for (int word = 0; word < 2; ++word) {
        // Only the effective set is saved and narrowed; the permitted set is left alone, which is
        // what lets the destructor raise the bits again.
        saved_[word] = data[word].effective;
        data[word].effective &= ~overrideBits(word);
    }
    // Restoring happens only if this capset took effect.
    dropped_ = ::syscall(SYS_capset, &header, data) == 0;
}

WithoutFileOverride::~WithoutFileOverride()
{
    if (!dropped_)
        return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    // The sets are read again so that permitted and inheritable are passed as they are now, and
    // only the effective words are replaced.
    if (::syscall(SYS_capget, &header, data) != 0)
        return;
    for (int word = 0; word < 2; ++word)
        data[word].effective = saved_[word];
    ::syscall(SYS_capset, &header, data);
}

#else

// Elsewhere there is nothing to drop.
WithoutFileOverride::WithoutFileOverride() = default;
WithoutFileOverride::~WithoutFileOverride() = default;

#endif
