#include "playback/RecorderState.h"

#include "common/Paths.h"
#include "playback/ChunkSequencer.h"

#include <algorithm>

RecorderState recorderState(const QString& path, const std::optional<FileStamp>& stamp,
                            const QDateTime& now, bool atLiveEdge)
{
    RecorderState state;
    if (!stamp) {
        state.over = true;
        return state;
    }
    state.lastWrite = stamp->modified;
    const qint64 quietMs = std::max<qint64>(0, state.lastWrite.msecsTo(now));
    state.writing = quietMs < RecorderState::WritingWithinSeconds * 1000;
    // A recorder writes the header of a recording as it starts it: a file still empty once it is
    // quiet is none that is being recorded.
    if (quietMs >= RecorderState::GoneAfterSeconds * 1000 || (!state.writing && stamp->size == 0))
        state.over = true;
    else if (!state.writing || atLiveEdge)
        state.over = hasLaterChunk(path);
    return state;
}

// A file that is no chunk of its folder has no later one: the recorder cannot have moved on
// from it.
bool hasLaterChunk(const QString& path)
{
    const QStringList chunks = chunkList(folderPart(path));
    const qsizetype index = chunkIndex(chunks, fileNamePart(path));
    return index >= 0 && index + 1 < chunks.size();
}
