#pragma once

#include "common/SuperTimer.h"
#include "playback/PlaybackState.h"
#include "playback/ViewerModel.h"
#include "settings/IniFile.h"
#include "settings/ResumeStore.h"

#include <QPoint>
#include <QString>
#include <functional>

class Clock;
class Dialogs;
class Player;

// What every feature works with: handed to each through its constructor.
struct ViewerContext
{
    ViewerContext(Player& p, Dialogs& d, Clock& c, QString settingsDir);

    Player& player;
    Dialogs& dialogs;
    Clock& clock;
    ViewerModel model;
    PlaybackState state;
    // The once-a-second tick, and the count-down before a file named on the command line.
    TSuperTimer SuperTimer1;
    TSuperTimer AutoPlay;
    QString SettingsDir; // ends in a separator
    // rudo.ini in SettingsDir, through which every read and write of it goes.
    IniFile settingsFile;
    ResumeStore resumes;
    // The converter templates, loaded at start-up and saved at close.
    QString Mp3Command;
    QString Mp4Command;
    QString CustomCommand;
    // Where the window puts the jump dialog's top-left corner.
    std::function<QPoint()> jumpDialogPlace = [] { return QPoint(); };

    QString settingsPath() const { return SettingsDir + QStringLiteral("rudo.ini"); }
    void setCaption(const QString& caption) { model.setCaption(caption); }
    // "RUDO - " and the file-name part of path: the caption while a file is the current one.
    void showFileInCaption(const QString& path);
    void setStatusText(const QString& text) { model.setStatusText(text); }
};
