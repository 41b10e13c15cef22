#pragma once

#include "app/ViewerFeatures.h"
#include "app/ViewerMenus.h"
#include "app/ViewerToolbar.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class ConverterWindowLauncher;
class MenuShortcuts;
class PlayerKeys;
class QAbstractButton;
class QAction;
class QLockFile;
class RecentFilesMenu;
class StripStatusBar;

// The main window: builds its controls and binds each to the model and to the feature that
// handles it.
class TViewer : public QMainWindow
{
    Q_OBJECT
public:
    // settingsDir: the folder of rudo.ini, ending in a separator.
    TViewer(Player& player, Dialogs& dialogs, Clock& clock, const QString& settingsDir,
            QStringList arguments, QWidget* parent = nullptr);
    ~TViewer() override;

    ViewerFeatures& features() { return *features_; }
    ViewerContext& context() { return features_->context; }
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
    void VolumeBarMouseDown(int x);
    void StatusBar1MouseUp(int x);
    // A volume chosen by the user, named in the volume bar's hint from then on.
    void chooseVolume(int volume);
    void toggleFullScreen();
    void showTimeUnderPointer(int x, QPoint globalPos);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    WindowParts windowParts();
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
    void connectWindowCommands();
    void connectTransport();
    // Keys and mouse that video players share, beside the menu shortcuts.
    void connectPlayerKeys();
    void connectChunksAndTick();
    void clearStaleFrame();
    void connectFileTools();
    void connectViewing();
    void guarded(const std::function<void()>& handler);
    // A click or a menu command runs its handler guarded: an error ends it in the error box.
    void onClick(QAbstractButton* button, const std::function<void()>& handler);
    void onTrigger(QAction* action, const std::function<void()>& handler);

    QStringList arguments_;
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* VLC = nullptr;
    StripStatusBar* StatusBar1 = nullptr;
    ViewerToolbar toolbar_;
    ViewerMenus menus_;
    MenuShortcuts* shortcuts_ = nullptr;
    PlayerKeys* playerKeys_ = nullptr;
    std::unique_ptr<QLockFile> rudoMutex_;
    std::unique_ptr<RecentFilesMenu> recentMenu_;
    std::unique_ptr<ConverterWindowLauncher> converterWindows_;
    std::unique_ptr<ViewerFeatures> features_;
};
