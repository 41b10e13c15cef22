#pragma once

#include "playback/PlaybackState.h"

#include <QString>

class Clock;
class Dialogs;
class Player;
class QAction;
class QMainWindow;
class QMenu;
class QProgressBar;
class QToolButton;
class StripStatusBar;
class TSuperTimer;

// The controls of the main window that the features read and change as playback state.
struct ViewerControls
{
    QMainWindow* window = nullptr;
    QToolButton* PauseBtn = nullptr;
    QToolButton* Faster = nullptr;
    QToolButton* MuteBtn = nullptr;
    QToolButton* JumpBtn = nullptr;
    QProgressBar* VolumeBar = nullptr;
    StripStatusBar* StatusBar1 = nullptr;
    TSuperTimer* SuperTimer1 = nullptr;
    TSuperTimer* AutoPlay = nullptr;
    QAction* AutoplayChunks = nullptr;
    QMenu* File1 = nullptr;
};

// What every feature works with: handed to each through its constructor.
struct ViewerContext
{
    ViewerContext(Player& p, Dialogs& d, Clock& c) : player(p), dialogs(d), clock(c) {}

    Player& player;
    Dialogs& dialogs;
    Clock& clock;
    ViewerControls controls;
    PlaybackState state;
    QString SettingsDir; // ends in a separator once the settings are loaded
    // The converter templates, loaded at start-up and saved at close.
    QString Mp3Command;
    QString Mp4Command;
    QString CustomCommand;

    QString settingsPath() const { return SettingsDir + QStringLiteral("rudo.ini"); }
    void setCaption(const QString& caption) const;
    // "RUDO - " and the file-name part of path: the caption while a file is the current one.
    void showFileInCaption(const QString& path) const;
    void setStatusText(const QString& text) const;
};
