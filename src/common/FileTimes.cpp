/*
 * Turns a file-system stamp into the time a file began. The birth time is used when it is
 * recorded; otherwise it is the earliest modification time remembered for the path in seen_. The
 * record is dropped when the entry is missing and started afresh when the file has shrunk.
 */
#include "common/FileTimes.h"

#include <QFileInfo>

std::optional<FileStamp> systemFileStamp(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return std::nullopt;
    return FileStamp{info.birthTime(), info.lastModified(), info.size()};
}

QDateTime CreationTimes::of(const QString& path, const std::optional<FileStamp>& stamp)
{
    if (!stamp) {
        // Forgetting the path here makes a new file later created under the same name start with
        // its own times.
        seen_.remove(path);
        return {};
    }
    const QDateTime start = stamp->birth.isValid() ? stamp->birth : earliestModified(path, *stamp);
    return start.isValid() ? start.toLocalTime() : QDateTime::currentDateTime();
}

QDateTime CreationTimes::earliestModified(const QString& path, const FileStamp& stamp)
{
    const auto known = seen_.constFind(path);
    Seen seen{stamp.modified, stamp.size};
    // Suppose 10:00 at 5 MB was seen before. A stamp of 10:05 at 6 MB keeps 10:00, while a stamp
    // of 10:05 at 4 MB counts as a new file and records 10:05.
    if (known != seen_.cend() && stamp.size >= known->size) {
        const QDateTime& before = known->earliestModified;
        if (before.isValid() && (!stamp.modified.isValid() || before < stamp.modified))
            seen.earliestModified = before;
    }
    seen_.insert(path, seen);
    return seen.earliestModified;
}
