#pragma once

#include "common/Guarded.h"
#include "files/Conversions.h"
#include "files/DeleteRename.h"
#include "files/RecentFiles.h"
#include "playback/AutoStart.h"
#include "playback/ChunkSequencer.h"
#include "playback/FileOpening.h"
#include "playback/JumpResume.h"
#include "playback/PositionTracker.h"
#include "playback/Snapshots.h"
#include "playback/Tick.h"
#include "playback/Transport.h"
#include "playback/ViewerContext.h"
#include "settings/IniFile.h"
#include "settings/ResumeStore.h"
#include "settings/ViewerSettings.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

class ConverterLauncher;
class RecentMenu;

// What the features reach of the window that shows them.
struct WindowParts
{
    RecentMenu& recentMenu;
    ConverterLauncher& converters;
    // Where the jump dialog's top-left corner goes.
    std::function<QPoint()> jumpDialogPlace;
    // Where snapshots go.
    QString picturesFolder;
};

// The viewer's features, made and wired to each other, with no window: the window binds its
// controls to them, and the feature tests drive them as they are. Each feature is given what
// it touches by its constructor.
class ViewerFeatures
{
public:
    // settingsDir: the folder of rudo.ini, ending in a separator.
    ViewerFeatures(Player& player, Dialogs& dialogs, Clock& clock, const QString& settingsDir,
                   WindowParts window);

    QString settingsPath() const { return settingsFile.path(); }
    // The preferences the features hold (the volume, autoplay, the converter templates), the
    // rest left as given.
    ViewerPreferences withPreferences(ViewerPreferences preferences) const;
    void applyPreferences(const ViewerPreferences& preferences);
    // The place in the current file and the preferences, in one write of the settings file;
    // a place that cannot be kept is not told, as the window is going.
    void saveSession(const ViewerPreferences& preferences);

    ViewerContext context;
    // rudo.ini: every read and write of it goes through this one file and its lock.
    IniFile settingsFile;
    ResumeStore resumes;
    ViewerSettings settings;
    Tick tick;
    FileOpening opening;
    Transport transport;
    ChunkSequencer chunks;
    AutoStart autoStart;
    PositionTracker tracker;
    JumpResume jumpResume;
    RecentFiles recentFiles;
    DeleteRename deleteRename;
    Conversions conversions;
    Snapshots snapshots;

private:
    // The tick's handler shows an error once and ticking goes on.
    TimerErrorReporter tickErrors_;
    // Declared last: its connections go before the features they call.
    QObject wiring_;
};
