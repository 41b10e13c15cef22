#pragma once

#include "playback/PlaybackState.h"
#include "playback/ViewerModel.h"

#include <QString>

class Clock;
class Dialogs;
class Player;

// The world every feature works in and the state they share: handed to each through its
// constructor. What only some features use (the tick, the settings, the window's parts) each
// of them is given by name.
struct ViewerContext
{
    ViewerContext(Player& p, Dialogs& d, Clock& c) : player(p), dialogs(d), clock(c) {}

    Player& player;
    Dialogs& dialogs;
    Clock& clock;
    ViewerModel model;
    PlaybackState state;

    void setCaption(const QString& caption) { model.setCaption(caption); }
    // "RUDO - " and the file-name part of path: the caption while a file is the current one.
    void showFileInCaption(const QString& path);
    void setStatusText(const QString& text) { model.setStatusText(text); }
};
