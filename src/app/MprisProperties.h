#pragma once

#include <QString>
#include <QVariantMap>

struct CountedTotal;
struct ViewerContext;

// What the remote control reports of the viewer, in the terms of the MPRIS player interface.

constexpr qint64 MicrosecondsPerSecond = 1000000;

// "Paused" while the Pause toggle is down, "Playing" while the player plays, else "Stopped".
QString mprisPlaybackStatus(bool paused, bool playing);
// The object path that names the file as a track; the same file gets the same path.
QString mprisTrackId(const QString& file);
// The track of the file; its length once the tick has counted a total for this file.
QVariantMap mprisMetadata(const QString& file, const CountedTotal& total);
// The player interface's properties that announce their changes.
QVariantMap mprisPlayerProperties(const ViewerContext& context, const CountedTotal& total);
