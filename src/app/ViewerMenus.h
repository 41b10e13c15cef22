#pragma once

class QAction;
class QMenu;
class QMenuBar;

// The main menu. Shortcuts are shown on the items (after a tab) but dispatched by
// MenuShortcuts.
struct ViewerMenus
{
    QMenu* File1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* NextFile1 = nullptr;
    QAction* Close1 = nullptr;

    QMenu* Options1 = nullptr;
    QAction* AutoplayChunks = nullptr;
    QAction* NextChunk1 = nullptr;
    QAction* Jump1 = nullptr;
    QAction* Goto1 = nullptr;
    QAction* FasterForward1 = nullptr;
    QAction* SkipForward1 = nullptr;
    QAction* Skipback1 = nullptr;
    // Beyond the design, after its items.
    QAction* Snapshot1 = nullptr;
    QAction* NextFrame1 = nullptr;
    QAction* GoLive1 = nullptr;
    QAction* Play1 = nullptr;
    QAction* Stop1 = nullptr;
    QAction* Mute1 = nullptr;
    QAction* VolumeUp1 = nullptr;
    QAction* VolumeDown1 = nullptr;

    QMenu* Tools1 = nullptr;
    QAction* ConverttoMP31 = nullptr;
    QAction* ConverttoMP41 = nullptr;
    QAction* Custom1 = nullptr;
    // Beyond the design, after its items: the Delete and Rename buttons.
    QAction* DeleteFile1 = nullptr;
    QAction* RenameFile1 = nullptr;

    QMenu* Help1 = nullptr;
    QAction* help2 = nullptr;
    QAction* FAQ1 = nullptr;
    QAction* CheckforUpdates1 = nullptr;
    QAction* About1 = nullptr;
};

ViewerMenus buildMenus(QMenuBar* bar);

// The number of items of the File menu that stay; the recent files follow them.
constexpr int FileMenuFixedHead = 5;
