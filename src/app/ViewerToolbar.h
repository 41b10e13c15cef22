#pragma once

class QProgressBar;
class QToolButton;
class QWidget;

// The toolbar controls of the main window, laid out at their designed places on Panel1.
struct ViewerToolbar
{
    QToolButton* OpenBtn = nullptr;
    QToolButton* PlayBtn = nullptr;
    QToolButton* PauseBtn = nullptr;
    QToolButton* StopBtn = nullptr;
    QToolButton* BackBtn = nullptr;
    QToolButton* SkipBtn = nullptr;
    QToolButton* JumpBtn = nullptr;
    QToolButton* Faster = nullptr;
    QToolButton* MuteBtn = nullptr;
    QProgressBar* VolumeBar = nullptr;
    QToolButton* TrashBtn = nullptr;
    QToolButton* RenameBtn = nullptr;
    QToolButton* ExitBtn = nullptr;
};

ViewerToolbar buildToolbar(QWidget* panel);
