#pragma once

#include "playback/ChunkSequencer.h"
#include "playback/FileOpening.h"
#include "playback/JumpResume.h"
#include "playback/PositionTracker.h"
#include "playback/Transport.h"
#include "playback/ViewerContext.h"
#include "support/FakeClock.h"
#include "support/FakeDialogs.h"
#include "support/FakePlayer.h"

#include <QTemporaryDir>

// The playback features on the model, with a fake player, fake dialogs and a fake clock and
// no window: what each feature does, told by what it leaves in the model and the state. The
// wiring of the window to the model is ViewerFixture's to test.
class FeatureFixture
{
public:
    FeatureFixture();

    ViewerModel& model() { return context.model; }
    PlaybackState& state() { return context.state; }
    // A file of the given size in the files folder; returns its path.
    QString makeFile(const QString& name, qint64 size = 1000) const;

    QTemporaryDir config; // holds the settings folder
    QTemporaryDir files;
    FakePlayer player;
    FakeDialogs dialogs;
    FakeClock clock;
    ViewerContext context;
    FileOpening opening;
    Transport transport;
    ChunkSequencer chunks;
    PositionTracker tracker;
    JumpResume jumpResume;
};
