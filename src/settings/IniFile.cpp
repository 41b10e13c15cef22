#include "settings/IniFile.h"

#include "common/FileInfo.h"
#include "common/RudoError.h"
#include "common/WholeNumber.h"
#include "settings/IniText.h"
#include "settings/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScopeGuard>
#include <exception>
#include <utility>

namespace {

// A write takes well under a second even for a file of many megabytes; a viewer that cannot
// get its turn in this time fails its write rather than hanging the window.
constexpr int LockWaitMs = 3000;
// A lock whose holder has died (a kill) is taken over: at once when its file names a process that
// is gone, after this long when the holder died before it could write its name there. A living
// holder keeps its lock however long it takes: QLockFile takes over only a lock file that no
// process holds open and locked.
constexpr int StaleLockMs = 200;

// The lock beside the settings file, held from the read of a write to its replace.
class WriteLock
{
public:
    explicit WriteLock(const QString& path) : lock_(path + QStringLiteral(".lock"))
    {
        lock_.setStaleLockTime(StaleLockMs);
    }
    bool take() { return lock_.tryLock(LockWaitMs); }

private:
    QLockFile lock_;
};

// The names QSaveFile gives its temporary files beside the file: the name, a dot and six
// letters or digits.
QRegularExpression leftoverName(const QString& fileName)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(fileName) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
}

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
    const std::optional<QByteArray> bytes = snapshot_ ? snapshot_ : readBytes();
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
    edit([&](QByteArray& bytes) {
        IniText::setValue(bytes, section, key, value, keyCaseIn(section));
        return true;
    });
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

std::optional<QByteArray> IniFile::bytesOrEmpty() const
{
    if (!QFileInfo::exists(path_))
        return QByteArray();
    return readBytes();
}

QByteArray IniFile::contents() const
{
    const std::optional<QByteArray> bytes = bytesOrEmpty();
    if (!bytes)
        throw RudoError(QStringLiteral("Unable to read ") + path_);
    return *bytes;
}

// A file that exists but cannot be read must not be replaced by one holding only the new key.
QByteArray IniFile::bytesToEdit() const
{
    const std::optional<QByteArray> bytes = bytesOrEmpty();
    if (!bytes)
        failWrite();
    return *bytes;
}

// A single edit is a group of one: the lock, the read and the replace are writeTogether's.
void IniFile::edit(const Change& change)
{
    if (!group_) {
        writeTogether([this, &change] { edit(change); });
        return;
    }
    if (change(group_->bytes))
        group_->written = true;
}

void IniFile::writeTogether(const std::function<void()>& writes)
{
    if (group_) {
        writes();
        return;
    }
    WriteLock lock(path_);
    if (!lock.take())
        failWrite();
    group_ = Group{bytesToEdit()};
    std::exception_ptr error;
    try {
        writes();
    } catch (...) {
        error = std::current_exception();
    }
    const Group group = *std::exchange(group_, std::nullopt);
    if (group.written)
        replaceWith(group.bytes);
    if (error)
        std::rethrow_exception(error);
}

// A file that cannot be read reads as defaults, as an empty one does.
void IniFile::readTogether(const std::function<void()>& reads) const
{
    if (snapshot_) {
        reads();
        return;
    }
    snapshot_ = readBytes().value_or(QByteArray());
    const auto release = qScopeGuard([this] { snapshot_.reset(); });
    reads();
}

// Under the lock no other viewer is writing, so every temporary file there is a left-over.
void IniFile::removeLeftovers()
{
    WriteLock lock(path_);
    if (!lock.take())
        return;
    const QFileInfo file(path_);
    QDir folder = file.dir();
    const QRegularExpression leftover = leftoverName(file.fileName());
    const QStringList candidates =
        folder.entryList({file.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : candidates)
        if (leftover.match(name).hasMatch())
            folder.remove(name);
}

void IniFile::replaceWith(const QByteArray& bytes)
{
    QSaveFile file(path_);
    // write() only fills a buffer; on a full disk it is the flush that fails, and commit()
    // would still put the short file in place of the whole one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit())
        failWrite();
}

void IniFile::failWrite() const
{
    throw RudoError(QStringLiteral("Unable to write to ") + path_);
}
