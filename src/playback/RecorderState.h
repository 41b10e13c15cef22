#pragma once

#include "common/FileTimes.h"

#include <QDateTime>
#include <QString>
#include <optional>

// How the recorder stands with a file that the player cannot tell the length of.
struct RecorderState
{
    // A recorder writes at least this often while it records; a file quiet for longer is not
    // being written at the moment, though a stalled recorder may still go on with it.
    static constexpr int WritingWithinSeconds = 5;
    // A recorder that has written nothing for this long has stopped: shorter stalls, a minute
    // and more of them, are waited out at the live edge.
    static constexpr int GoneAfterSeconds = 120;

    QDateTime lastWrite; // invalid when the file is gone
    bool writing = false;
    // The recorder has stopped writing the file: it went on to a later chunk of the folder, or
    // it has been quiet for GoneAfterSeconds, or the file is gone, or quiet and still empty.
    bool over = false;
};

// Where the recorder stands with path, whose stamp is taken already (nothing: no entry), at now.
// The folder is listed for a later chunk only when the file is not being written or atLiveEdge
// is set, as listing a large folder is not free.
RecorderState recorderState(const QString& path, const std::optional<FileStamp>& stamp,
                            const QDateTime& now, bool atLiveEdge);

// Whether the folder of path holds a chunk that comes after it in the chunk order.
bool hasLaterChunk(const QString& path);
