#pragma once

#include "app/VLCu.h"
#include "support/FakeClock.h"
#include "support/FakeDialogs.h"
#include "support/FakePlayer.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>

// A main window on a fake player, fake dialogs and a fake clock, with its settings in a
// temporary folder of its own.
class ViewerFixture
{
public:
    explicit ViewerFixture(const QStringList& arguments = {});
    // beforeStart runs before the window is made, to prepare the settings folder
    // "<configHome>/Quellin/".
    ViewerFixture(const QStringList& arguments,
                  const std::function<void(const QString& configHome)>& beforeStart);

    TViewer& viewer() { return *viewer_; }
    ViewerContext& context() { return viewer_->context(); }
    ViewerFeatures& features() { return viewer_->features(); }
    Tick& tick() { return viewer_->features().tick; }
    QString settingsPath() const { return viewer_->features().settingsPath(); }
    PlaybackState& state() { return viewer_->context().state; }
    QString path(const QString& name) const { return files.filePath(name); }
    // A file of the given size in the files folder; returns its path.
    QString makeFile(const QString& name, qint64 size = 1000) const;

    QTemporaryDir config; // the configuration folder that holds the settings folder
    QTemporaryDir files;
    FakePlayer player;
    FakeDialogs dialogs;
    FakeClock clock;

private:
    std::unique_ptr<TViewer> viewer_;
};
