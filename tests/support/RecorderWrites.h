#pragma once

#include "common/FileInfo.h"
#include "support/FakeClock.h"

#include <QDateTime>
#include <QFile>

// Dates the last write of path at when, as the recorder writing it would leave it.
inline bool markWritten(const QString& path, const QDateTime& when)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(when, QFileDevice::FileModificationTime);
}

// A recording still being written, ms after its creation: the clock goes there, and the last
// write with it.
inline bool ageRecording(FakeClock& clock, const QString& path, qint64 ms)
{
    clock.set(FileCreationTime(path).addMSecs(ms));
    return markWritten(path, clock.now());
}
