/*
 * Saves the frame on screen as a PNG named by freePath after the recording and position, and
 * reports success or failure as a notice on the model. The position comes from the player when it
 * knows it.
 */
#include "playback/Snapshots.h"

#include "common/FileInfo.h"
#include "common/Paths.h"
#include "common/TimeText.h"
#include "playback/ViewerContext.h"
#include "player/Player.h"

#include <QDir>
#include <QFileInfo>

QString Snapshots::freePath(const QString& folder, const QString& recording, int seconds)
{
    const QString stem = QFileInfo(fileNamePart(recording)).completeBaseName() + u' ' +
                         timeOfDayText(seconds).replace(u':', u'-');
    const QDir dir(folder);
    QString path = dir.filePath(stem + QStringLiteral(".png"));
    // Counts up from 2 until a name is free, e.g. "show 00-12-05 (2).png" when "show 00-12-05.png"
    // exists.
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = dir.filePath(stem + QStringLiteral(" (%1).png").arg(copy));
    return path;
}

void Snapshots::takeSnapshot()
{
    const QString& recording = context_.state.CurrentFile;
    // With no file open there is nothing to save and no notice.
    if (recording.isEmpty())
        return;
    if (!QDir().mkpath(folder_)) {
        context_.model.showNotice(QStringLiteral("Cannot make ") + folder_);
        return;
    }
    const QString path = freePath(folder_, recording, position());
    // Success is announced only once the file also exists on disk.
    if (!context_.player.takeSnapshot(path) || !fileExists(path)) {
        context_.model.showNotice(QStringLiteral("No picture to save"));
        return;
    }
    context_.model.showNotice(QStringLiteral("Saved ") + QDir::toNativeSeparators(path));
}

// The player's own time where it knows it: the tick's position may be a second old.
int Snapshots::position() const
{
    const int time = context_.player.time();
    return time > 0 ? time : context_.state.PlayPosition;
}
