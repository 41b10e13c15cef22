#pragma once

#include "app/ViewerMenus.h"
#include "app/ViewerToolbar.h"
#include "playback/ViewerContext.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class FileOpening;
class Transport;
class MenuShortcuts;
class QLockFile;

// The main window. Each handler is a few lines or forwards to the feature that owns it.
class TViewer : public QMainWindow
{
    Q_OBJECT
public:
    TViewer(Player& player, Dialogs& dialogs, Clock& clock, QStringList arguments,
            QWidget* parent = nullptr);
    ~TViewer() override;

    ViewerContext& context() { return context_; }
    const ViewerToolbar& toolbar() const { return toolbar_; }
    const ViewerMenus& menus() const { return menus_; }
    MenuShortcuts& shortcuts() { return *shortcuts_; }
    QWidget* videoArea() const { return Panel2; }

    void FormCreate();
    void FormResize();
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void connectHandlers();
    void connectTransport();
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
    ViewerToolbar toolbar_;
    ViewerMenus menus_;
    ViewerContext context_;
    MenuShortcuts* shortcuts_ = nullptr;
    std::unique_ptr<QLockFile> rudoMutex_;
    std::unique_ptr<FileOpening> opening_;
    std::unique_ptr<Transport> transport_;
};
