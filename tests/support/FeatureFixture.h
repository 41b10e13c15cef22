#pragma once

#include "app/ViewerFeatures.h"
#include "support/FakeClock.h"
#include "support/FakeConverterLauncher.h"
#include "support/FakeDialogs.h"
#include "support/FakePlayer.h"
#include "support/FakeRecentMenu.h"

#include <QTemporaryDir>

// The features as the window has them, with a fake player, fake dialogs, a fake clock, a fake
// recent-files menu and converter launcher, and no window: what each feature does, told by
// what it leaves in the model and the state. The wiring of the window to the model is
// ViewerFixture's to test.
class FeatureFixture
{
public:
    FeatureFixture();

    ViewerModel& model() { return features.context.model; }
    PlaybackState& state() { return features.context.state; }
    QString settingsPath() const { return features.settingsPath(); }
    // A file of the given size in the files folder; returns its path.
    QString makeFile(const QString& name, qint64 size = 1000) const;

    QTemporaryDir config; // holds the settings folder
    QTemporaryDir files;
    QTemporaryDir pictures;
    FakePlayer player;
    FakeDialogs dialogs;
    FakeClock clock;
    FakeRecentMenu recentMenu;
    FakeConverterLauncher converters;
    ViewerFeatures features;
    ViewerContext& context = features.context;
    FileOpening& opening = features.opening;
    Transport& transport = features.transport;
    ChunkSequencer& chunks = features.chunks;
    PositionTracker& tracker = features.tracker;
    JumpResume& jumpResume = features.jumpResume;
    Tick& tick = features.tick;
};
