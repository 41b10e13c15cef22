#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The settings file with the private-profile rules. Every call opens the file, does its one
// read or write and releases it; a missing or unreadable file reads as defaults. Every write
// replaces the file atomically, so it is never left half-written.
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
    // hold the entry.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    // The whole file, for a reader of its own; a missing file is an empty one. Throws RudoError
    // "Unable to read <path>" when the file exists but cannot be read.
    QByteArray contents() const;
    // Throws RudoError "Unable to write to <path>" when the file cannot be written.
    void replaceWith(const QByteArray& bytes);

private:
    std::optional<QByteArray> readBytes() const;
    QByteArray bytesToEdit() const;
    [[noreturn]] void failWrite() const;

    QString path_;
};
