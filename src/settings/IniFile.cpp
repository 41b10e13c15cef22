#include "settings/IniFile.h"

#include "common/FileInfo.h"
#include "common/RudoError.h"
#include "common/WholeNumber.h"
#include "settings/IniText.h"
#include "settings/SettingsKeys.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <utility>

namespace {

// [Resume] keys are paths and compare as file names do; other keys ignore case.
Qt::CaseSensitivity keyCaseIn(const QString& section)
{
    return section.trimmed().compare(ResumeKeys::Section, Qt::CaseInsensitive) == 0
               ? ResumeKeys::KeyCase
               : Qt::CaseInsensitive;
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QString IniFile::path() const
{
    return path_;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const std::optional<QByteArray> bytes = readBytes();
    if (!bytes)
        return def;
    return IniText::readValue(*bytes, section, key, keyCaseIn(section)).value_or(def);
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    return strToIntDef(readString(section, key, QString()), def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

// A name or value that would not read back as itself, or would add lines of its own (a file
// name with a line break in it), is refused rather than written.
bool IniFile::canHold(const QString& section, const QString& key, const QString& value)
{
    const auto breaksLine = [](const QString& text) {
        return text.contains(u'\n') || text.contains(u'\r');
    };
    const QString leading = key.trimmed();
    return !breaksLine(section) && !breaksLine(key) && !breaksLine(value) &&
           !section.contains(u']') && !leading.isEmpty() && !leading.startsWith(u'[') &&
           !leading.startsWith(u';') && !key.contains(u'=');
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    if (!canHold(section, key, value))
        failWrite();
    replaceWith(IniText::withValue(bytesToEdit(), section, key, value, keyCaseIn(section)));
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

std::optional<QByteArray> IniFile::readBytes() const
{
    // A named pipe would block the read until some writer came, and a device might never end.
    if (!fileExists(path_))
        return std::nullopt;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QByteArray IniFile::contents() const
{
    if (!QFileInfo::exists(path_))
        return {};
    const std::optional<QByteArray> bytes = readBytes();
    if (!bytes)
        throw RudoError(QStringLiteral("Unable to read ") + path_);
    return *bytes;
}

// A file that exists but cannot be read must not be replaced by one holding only the new key.
QByteArray IniFile::bytesToEdit() const
{
    const std::optional<QByteArray> bytes = readBytes();
    if (bytes)
        return *bytes;
    if (QFileInfo::exists(path_))
        failWrite();
    return {};
}

void IniFile::replaceWith(const QByteArray& bytes)
{
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        failWrite();
}

void IniFile::failWrite() const
{
    throw RudoError(QStringLiteral("Unable to write to ") + path_);
}
