#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

struct CountedTotal;
struct ViewerContext;

// What the remote control reports of the viewer, in the terms of the MPRIS player interface.

constexpr qint64 MicrosecondsPerSecond = 1000000;

// "Paused" while the Pause toggle is down over a file the caption names, "Playing" while the
// player plays, else "Stopped": the toggle alone, with nothing loaded, pauses nothing.
QString mprisPlaybackStatus(bool paused, bool playing, bool fileShown);
// The object path that names the file as a track; the same file gets the same path.
QString mprisTrackId(const QString& file);
// The track of the file; its length once the tick has counted a total for this file.
QVariantMap mprisMetadata(const QString& file, const CountedTotal& total);
// The player interface's properties that announce their changes. The track is the file the
// window's caption names: none at start, none after the last chunk, and still the old one
// after an open that failed.
QVariantMap mprisPlayerProperties(const ViewerContext& context, const CountedTotal& total);

// Where the tick found the viewer: the file, its position, and whether the position moves on
// by itself (playing, not paused).
struct MprisPositionSample
{
    QString file;
    int seconds = 0;
    QDateTime at;
    bool moving = false;
};
// Whether the position went elsewhere than the time between the samples carried it, in the
// same file: a seek, a skip, a jump, a resume or fast forward. A remote control then needs
// Seeked, since it counts the position on by itself from the last one it was told.
bool mprisPositionJumped(const MprisPositionSample& before, const MprisPositionSample& after);
