#include "app/ViewerToolbar.h"

#include "app/ToolbarIcons.h"
#include "playback/ViewerModel.h"

#include <QProgressBar>
#include <QToolButton>

namespace {

QToolButton* button(QWidget* panel, const char* name, int left, const QString& hint,
                    const QIcon& icon, bool toggle = false, int height = 22)
{
    auto* b = new QToolButton(panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, 4, 23, height);
    b->setToolTip(hint);
    // An icon alone gives a screen reader nothing to say.
    b->setAccessibleName(hint);
    b->setToolTipDuration(5000);
    b->setIcon(icon);
    b->setIconSize(QSize(16, 16));
    b->setAutoRaise(true);
    b->setCheckable(toggle);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

ViewerToolbar buildToolbar(QWidget* panel)
{
    ViewerToolbar t;
    t.OpenBtn = button(panel, "OpenBtn", 2, QStringLiteral("Open"), ToolbarIcons::open());
    t.PlayBtn = button(panel, "PlayBtn", 27, QStringLiteral("Play"), ToolbarIcons::play());
    t.PauseBtn =
        button(panel, "PauseBtn", 51, QStringLiteral("Pause"), ToolbarIcons::pause(), true);
    t.StopBtn = button(panel, "StopBtn", 76, QStringLiteral("Stop"), ToolbarIcons::stop());
    t.BackBtn =
        button(panel, "BackBtn", 100, QStringLiteral("Back 10 seconds"), ToolbarIcons::back());
    t.SkipBtn =
        button(panel, "SkipBtn", 125, QStringLiteral("Skip 30 seconds"), ToolbarIcons::skip());
    t.JumpBtn = button(panel, "JumpBtn", 150, QStringLiteral("Jump To ..."), ToolbarIcons::jump());
    t.Faster =
        button(panel, "Faster", 172, QStringLiteral("Fast Forward"), ToolbarIcons::faster(), true);
    t.MuteBtn = button(panel, "MuteBtn", 201, QStringLiteral("Mute"), ToolbarIcons::mute(), true);

    t.VolumeBar = new QProgressBar(panel);
    t.VolumeBar->setObjectName(QStringLiteral("VolumeBar"));
    t.VolumeBar->setGeometry(232, 6, 101, 17);
    t.VolumeBar->setRange(0, 100);
    t.VolumeBar->setValue(ViewerModel::DefaultVolume);
    t.VolumeBar->setTextVisible(false);
    t.VolumeBar->setToolTip(QStringLiteral("Volume"));
    t.VolumeBar->setAccessibleName(QStringLiteral("Volume"));
    t.VolumeBar->setToolTipDuration(5000);

    t.TrashBtn =
        button(panel, "TrashBtn", 342, QStringLiteral("Delete File"), ToolbarIcons::trash());
    t.RenameBtn = button(panel, "RenameBtn", 368, QStringLiteral("Rename File"),
                         ToolbarIcons::rename(), false, 23);
    t.ExitBtn =
        button(panel, "ExitBtn", 448, QStringLiteral("Exit"), ToolbarIcons::exit(), false, 23);
    t.MuteBtn->setAutoRaise(true);
    return t;
}
