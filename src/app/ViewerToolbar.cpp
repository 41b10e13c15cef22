/*
 * Builds the main window's toolbar on a given panel: tool buttons at fixed pixel places, a volume
 * bar between the mute and trash buttons, and one key filter shared by every tool button. Every
 * control is a child of the panel, so Qt owns them, and the returned struct only points at them.
 * The volume bar draws its own focus frame, and the key filter lets a focused button take Space
 * and Enter before the window's shortcuts see them.
 */
#include "app/ViewerToolbar.h"

#include "app/ToolbarIcons.h"
#include "playback/ViewerModel.h"

#include <QKeyEvent>
#include <QProgressBar>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>

namespace {

// The style draws no focus on a progress bar: a bar reached by Tab shows it as a button does.
class VolumeProgressBar : public QProgressBar
{
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QProgressBar::paintEvent(event);
        // The frame is painted over the bar's normal drawing, and only while it has the focus.
        if (!hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus option carries the colour it is drawn on, which a style may use to pick a
        // contrasting frame.
        focus.backgroundColor = palette().color(QPalette::Window);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
};

// A focused button takes Space and Enter as a press of its own: the window's Space pauses.
class FocusedButtonKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // ShortcutOverride comes before KeyPress; accepting it keeps a window shortcut from taking
        // the key, so the button then gets it as a plain key press.
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool space = key->key() == Qt::Key_Space;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad flag is masked off so keypad Enter counts; any other modifier, such as
        // Ctrl+Space, passes the key on untouched.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !(space || enter))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        // The button presses itself on Space, down at the press and clicked at the release.
        if (enter)
            static_cast<QAbstractButton*>(watched)->animateClick();
        // Enter is consumed after the animated click; Space returns false so the button's own key
        // handling still runs.
        return enter;
    }
};

// Every button sits 4 px from the panel's top and is 23 px wide, 22 px high unless given; toggle
// makes it checkable.
QToolButton* button(QWidget* panel, const char* name, int left, const QString& hint,
                    const QIcon& icon, bool toggle = false, int height = 22)
{
    auto* b = new QToolButton(panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, 4, 23, height);
    b->setToolTip(hint);
    // An icon alone gives a screen reader nothing to say.
    b->setAccessibleName(hint);
    // The tooltip stays up for 5000 ms before it hides.
    b->setToolTipDuration(5000);
    b->setIcon(icon);
    b->setIconSize(QSize(16, 16));
    b->setAutoRaise(true);
    b->setCheckable(toggle);
    // Tab reaches it; a click leaves the focus where it was, so that Space still pauses.
    b->setFocusPolicy(Qt::TabFocus);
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

    t.VolumeBar = new VolumeProgressBar(panel);
    t.VolumeBar->setObjectName(QStringLiteral("VolumeBar"));
    // The bar starts at x 232, just after the mute button, which spans 201 to 224, and is 101 px
    // wide and 17 px high.
    t.VolumeBar->setGeometry(232, 6, 101, 17);
    // The range 0 to 100 is the bar's scale; the start value is the model's default volume.
    t.VolumeBar->setRange(0, 100);
    t.VolumeBar->setValue(ViewerModel::DefaultVolume);
    t.VolumeBar->setTextVisible(false);
    t.VolumeBar->setToolTip(QStringLiteral("Volume"));
    t.VolumeBar->setAccessibleName(QStringLiteral("Volume"));
    t.VolumeBar->setToolTipDuration(5000);
    t.VolumeBar->setFocusPolicy(Qt::TabFocus);

    t.TrashBtn =
        button(panel, "TrashBtn", 342, QStringLiteral("Delete File"), ToolbarIcons::trash());
    t.RenameBtn = button(panel, "RenameBtn", 368, QStringLiteral("Rename File"),
                         ToolbarIcons::rename(), false, 23);
    // The exit button stands apart at x 448, well right of the rename button, which ends at 391.
    t.ExitBtn =
        button(panel, "ExitBtn", 448, QStringLiteral("Exit"), ToolbarIcons::exit(), false, 23);
    t.MuteBtn->setAutoRaise(true);
    // The filter is parented to the panel and installed only on tool buttons already among the
    // panel's children at this point; the volume bar, being no tool button, gets none.
    auto* keys = new FocusedButtonKeys(panel);
    for (QToolButton* b : panel->findChildren<QToolButton*>())
        b->installEventFilter(keys);
    return t;
}
