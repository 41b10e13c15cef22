#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

// What the file system tells of an entry: a time it does not record is invalid.
struct FileStamp
{
    QDateTime birth;
    QDateTime modified;
    qint64 size = 0;
};

// The stamp of the entry at path; nothing when there is none.
using FileStampSource = std::function<std::optional<FileStamp>(const QString& path)>;
std::optional<FileStamp> systemFileStamp(const QString& path);

// When each file began: its birth time where the file system records one. Where it records
// none (network shares, some FUSE and older file systems) the earliest modification time seen
// for the path: the status-change time moves on with every write to a growing recording, the
// earliest modification time does not. A file that is gone or has shrunk is another file, and
// is timed afresh.
class CreationTimes
{
public:
    explicit CreationTimes(FileStampSource source = systemFileStamp) : source_(std::move(source)) {}

    // In local time; the current date-time when no time is known; invalid when there is no
    // entry.
    QDateTime of(const QString& path) { return of(path, source_(path)); }
    // The same from the stamp of path already taken, nothing when there is no entry.
    QDateTime of(const QString& path, const std::optional<FileStamp>& stamp);

private:
    struct Seen
    {
        QDateTime earliestModified;
        qint64 size = 0;
    };

    QDateTime earliestModified(const QString& path, const FileStamp& stamp);

    FileStampSource source_;
    QHash<QString, Seen> seen_;
};
