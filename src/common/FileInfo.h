#pragma once

#include "common/FileTimes.h"

#include <QDateTime>
#include <QString>

// Size in bytes of the entry at path, or -1 when there is none.
qint64 FileSize64(const QString& path);

// The size as "488 kB", "1.4 MB" or "1,024 MB", with the locale's separators.
QString FileSizeText(const QString& path);
// The same for a size in bytes; -1, no file, shows as 0.
QString sizeText(qint64 bytes);

// Creation time in local time (where the file system records no birth time, the earliest
// modification time seen: see CreationTimes); an invalid date-time when there is no entry.
QDateTime FileCreationTime(const QString& path);
// The same from the stamp of path already taken: the tick looks at its file once.
QDateTime FileCreationTime(const QString& path, const std::optional<FileStamp>& stamp);

// True when a file (not a folder) exists at path.
bool fileExists(const QString& path);
