#pragma once

#include "app/ViewerMenus.h"
#include "app/ViewerToolbar.h"
#include "playback/ViewerContext.h"
#include "settings/ViewerSettings.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class AutoStart;
class ConverterWindowLauncher;
class PlayerKeys;
class RecentFilesMenu;
class ChunkSequencer;
class Conversions;
class Snapshots;
class DeleteRename;
class PositionTracker;
class TimerErrorReporter;
class FileOpening;
class JumpResume;
class Transport;
class MenuShortcuts;
class MprisService;
class QAbstractButton;
class StripStatusBar;
class QLockFile;
class RecentFiles;

// The main window. Each handler is a few lines or forwards to the feature that owns it.
class TViewer : public QMainWindow
{
    Q_OBJECT
public:
    // settingsDir: the folder of rudo.ini, ending in a separator.
    TViewer(Player& player, Dialogs& dialogs, Clock& clock, const QString& settingsDir,
            QStringList arguments, QWidget* parent = nullptr);
    ~TViewer() override;

    ViewerContext& context() { return context_; }
    const ViewerToolbar& toolbar() const { return toolbar_; }
    const ViewerMenus& menus() const { return menus_; }
    MenuShortcuts& shortcuts() { return *shortcuts_; }
    QWidget* videoArea() const { return Panel2; }
    StripStatusBar* statusBarStrip() const { return StatusBar1; }

    void FormCreate();
    void FormResize();
    void FormClose();
    // The settings and the place in the current file, saved without the player.
    void saveSession();
    // Whether the window has closed, which ends its waits.
    bool closed() const;
    void UpdateFileHints();
    void OpenBtnClick();
    void Open1Click();
    void Close1Click();
    void ExitBtnClick();
    void help2Click();
    void FAQ1Click();
    void CheckforUpdates1Click();
    void About1Click();

    void PlayBtnClick();
    void PauseBtnClick();
    void StopBtnClick();
    void MuteBtnClick();
    void VolumeBarMouseDown(int x);
    void BackBtnClick();
    void SkipBtnClick();
    void FasterClick();
    void FasterForward1Click();
    void StatusBar1MouseUp(int x);

    void SuperTimer1Timer();
    void NextChunk1Click();
    void AutoPlayStop();

    void JumpBtnClick();
    void VLCstop();

    void File1Click();
    void TrashBtnClick();
    void RenameBtnClick();
    void ConverttoMP31Click();
    void ConverttoMP41Click();
    void Custom1Click();

    void toggleFullScreen();
    // Offers the window's commands to the desktop's remote control on the session bus.
    void startRemoteControl();

    // Beyond the design's commands.
    void SnapshotClick();
    void NextFrameClick();
    void GoLiveClick();
    void showTimeUnderPointer(int x, QPoint globalPos);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    // Gives the keys back to this window once the desktop's focus is here.
    void takeBackKeys();
    void bindModel();
    void bindToggle(QAbstractButton* button, void (ViewerModel::*set)(bool),
                    void (ViewerModel::*changed)(bool));
    void loadSettings();
    void applyBounds(const ViewerPreferences& preferences);
    ViewerPreferences currentPreferences() const;
    void stepVolume(int delta);
    void showVolumeHint();
    void connectHandlers();
    void connectTransport();
    // Keys and mouse that video players share, beside the menu shortcuts.
    void connectPlayerKeys();
    void connectChunksAndTick();
    void clearStaleFrame();
    void connectJumpResume();
    void connectFileTools();
    void connectViewing();
    void guarded(const std::function<void()>& handler);
    // Connects a signal to a handler that runs guarded: an error ends it in the error box.
    template <typename Sender, typename Signal>
    void connectHandler(Sender* sender, Signal signal, void (TViewer::*handler)())
    {
        connect(sender, signal, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    }

    QStringList arguments_;
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* VLC = nullptr;
    StripStatusBar* StatusBar1 = nullptr;
    ViewerToolbar toolbar_;
    ViewerMenus menus_;
    ViewerContext context_;
    MenuShortcuts* shortcuts_ = nullptr;
    PlayerKeys* playerKeys_ = nullptr;
    std::unique_ptr<QLockFile> rudoMutex_;
    std::unique_ptr<FileOpening> opening_;
    std::unique_ptr<Transport> transport_;
    std::unique_ptr<ChunkSequencer> chunks_;
    std::unique_ptr<AutoStart> autoStart_;
    std::unique_ptr<PositionTracker> tracker_;
    // Timer handlers show an error once and keep ticking.
    std::unique_ptr<TimerErrorReporter> tickErrors_;
    std::unique_ptr<TimerErrorReporter> autoPlayErrors_;
    std::unique_ptr<ViewerSettings> settings_;
    std::unique_ptr<JumpResume> jumpResume_;
    std::unique_ptr<RecentFilesMenu> recentMenu_;
    std::unique_ptr<RecentFiles> recentFiles_;
    std::unique_ptr<DeleteRename> deleteRename_;
    std::unique_ptr<ConverterWindowLauncher> converterWindows_;
    std::unique_ptr<Conversions> conversions_;
    std::unique_ptr<Snapshots> snapshots_;
    std::unique_ptr<MprisService> remoteControl_;
};
