#pragma once

#include "app/VLCu.h"
#include "common/Clock.h"
#include "player/Player.h"
#include "player/vlc/VlcOutputs.h"
#include "support/FakeDialogs.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class VlcPlayer;

// How a test wants its real viewer started.
struct RealViewerOptions
{
    VlcOutputs outputs = VlcOutputs::Headless;
    // Written as rudo.ini before start-up; none: the viewer starts without a settings file.
    std::optional<QByteArray> settings;
    QStringList arguments;
    bool show = true;
    // The folder that holds "Quellin/", for a test that ran the program on it first; empty: a
    // temporary folder of the fixture's own.
    QString configHome;
    // In place of the fixture's FakeDialogs and SystemClock; they must outlive the viewer.
    Dialogs* dialogs = nullptr;
    Clock* clock = nullptr;
};

// The main window on the real libvlc player, with its settings in a folder of its own.
class RealViewer
{
public:
    explicit RealViewer(const RealViewerOptions& options = {});

    TViewer& viewer() { return *viewer_; }
    ViewerContext& context() { return viewer_->context(); }
    ViewerFeatures& features() { return viewer_->features(); }
    Tick& tick() { return viewer_->features().tick; }
    Player& player() { return *player_; }
    VlcPlayer& vlc();
    QString settingsPath() const;
    QString path(const QString& name) const { return files.filePath(name); }
    QString status() const;
    // The saved resume position of a file in seconds; -1: none.
    int resumeEntry(const QString& file) const;
    // Closes the window as the user does and returns the settings file as it was left.
    QByteArray closedSettings();

    QTemporaryDir files;
    // They answer the viewer unless the options hand in others.
    FakeDialogs dialogs;
    SystemClock clock;

private:
    std::optional<QTemporaryDir> ownConfig_;
    QString configHome_;
    std::unique_ptr<Player> player_;
    std::unique_ptr<TViewer> viewer_;
};
