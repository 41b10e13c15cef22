#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The settings file with the private-profile rules. A missing or unreadable file reads as
// defaults. Every write replaces the file atomically, so it is never left half-written, and
// holds a lock beside it from the read to the replace: viewers closing at the same moment take
// turns instead of writing over each other's entries. Nothing keeps the file open between calls.
class IniFile
{
public:
    explicit IniFile(QString path);

    QString path() const;

    QString readString(const QString& section, const QString& key, const QString& def) const;
    // Read with the whole-number conversion.
    int readInteger(const QString& section, const QString& key, int def) const;
    // Any integer other than 0 is true.
    bool readBool(const QString& section, const QString& key, bool def) const;

    // Whether an entry would read back as written: a key or value with a line break, a key
    // holding "=" or starting with ";" or "[", cannot be held.
    static bool canHold(const QString& section, const QString& key, const QString& value);

    // Throw RudoError "Unable to write to <path>" when the file cannot be written, or cannot
    // hold the entry; the file is then as it was.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    // The whole file, for a reader of its own; a missing file is an empty one. Throws RudoError
    // "Unable to read <path>" when the file exists but cannot be read.
    QByteArray contents() const;

    // Given the file's bytes under the lock, changes them where they are and says whether it
    // did; only then is the file replaced. Throws RudoError "Unable to write to <path>" when the
    // file cannot be read for the edit or written.
    using Change = std::function<bool(QByteArray& bytes)>;
    void edit(const Change& change);

    // Every write made while writes runs goes to the file in one replace, under one hold of the
    // lock, and the file ends as the same writes made one by one would leave it: an error
    // thrown by writes ends them, what was written before it is kept, and the error goes on.
    void writeTogether(const std::function<void()>& writes);

    // Every read made while reads runs looks at one read of the file, as it was when reads
    // began: a start-up reads ten entries, and a file of many megabytes is read once.
    void readTogether(const std::function<void()>& reads) const;

    // Removes the temporary files that writes killed before their replace left beside the file.
    void removeLeftovers();

private:
    struct Group
    {
        QByteArray bytes;
        bool written = false;
    };

    std::optional<QByteArray> readBytes() const;
    // The file's bytes, empty when there is no file; nothing when it exists but cannot be read.
    std::optional<QByteArray> bytesOrEmpty() const;
    QByteArray bytesToEdit() const;
    void replaceWith(const QByteArray& bytes);
    [[noreturn]] void failWrite() const;

    QString path_;
    // The file as a readTogether in progress read it.
    mutable std::optional<QByteArray> snapshot_;
    // The writes of a writeTogether in progress, not yet on disk.
    std::optional<Group> group_;
};
