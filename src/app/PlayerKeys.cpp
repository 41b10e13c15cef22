/*
 * Turns the keys, mouse gestures and file drops a player is expected to take into calls of the
 * window's actions. The constructor sets up window-wide shortcuts for Space, Left, Right, F and
 * Escape, and filters events on the window (drags and drops), on the volume bar (wheel and arrows)
 * and on each widget given to watchVideo (double click). The shortcuts, volume steps and drops run
 * their action through guard_. A dropped file is opened from the message loop after the drop has
 * returned.
 */
#include "app/PlayerKeys.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QShortcut>
#include <QWheelEvent>

namespace {

// The arrows a focused volume bar takes for itself: the steps they move the volume by.
int volumeSteps(const QKeyEvent* key)
{
    // With a modifier held the arrow is not the bar's: it goes on to the shortcuts and menus.
    if (key->modifiers() != Qt::NoModifier)
        return 0;
    switch (key->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        return 1;
    case Qt::Key_Left:
    case Qt::Key_Down:
        return -1;
    default:
        return 0;
    }
}

QString droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    // The first local file among the dropped URLs wins; remote URLs are skipped, and none at all
    // gives an empty string, which the callers take as no file.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace

PlayerKeys::PlayerKeys(QMainWindow* window, QWidget* volumeBar, Actions actions,
                       std::function<void(const std::function<void()>&)> guard)
    : QObject(window), window_(window), volumeBar_(volumeBar), actions_(std::move(actions)),
      guard_(std::move(guard))
{
    addKey(Qt::Key_Space, actions_.togglePause);
    addKey(Qt::Key_Left, actions_.back);
    addKey(Qt::Key_Right, actions_.skip);
    addKey(Qt::Key_F, actions_.toggleFullScreen);
    // Escape only leaves full screen; in a normal window it does nothing.
    addKey(Qt::Key_Escape, [this] {
        if (window_->isFullScreen())
            actions_.toggleFullScreen();
    });
    window_->setAcceptDrops(true);
    window_->installEventFilter(this);
    volumeBar_->installEventFilter(this);
}

void PlayerKeys::watchVideo(QWidget* video)
{
    video->installEventFilter(this);
}

void PlayerKeys::addKey(int key, std::function<void()> action)
{
    auto* shortcut = new QShortcut(QKeySequence(key), window_);
    connect(shortcut, &QShortcut::activated, this, [this, action] { guard_(action); });
}

bool PlayerKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Every event on the window itself goes to the drop check only.
    if (watched == window_)
        return dropped(event);
    // The volume bar is left out so that a double click there stays the bar's own.
    if (event->type() == QEvent::MouseButtonDblClick && watched != volumeBar_) {
        actions_.toggleFullScreen();
        return true;
    }
    if (event->type() == QEvent::Wheel && watched == volumeBar_) {
        // One notch of a common wheel is 120 in angleDelta: 240 gives 2 steps, +10 volume. A
        // smaller delta from a fine wheel gives 0 steps, and the event is still eaten so the bar
        // never moves by itself.
        const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
        if (steps != 0)
            stepVolume(steps);
        return true;
    }
    return watched == volumeBar_ && volumeKey(event);
}

// Left and Right are Back and Skip elsewhere; on the focused bar they move the volume, as
// Up and Down do.
bool PlayerKeys::volumeKey(QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const int steps = volumeSteps(static_cast<QKeyEvent*>(event));
    if (steps == 0)
        return false;
    // Accepting the ShortcutOverride makes Qt deliver the arrow to the bar as a KeyPress instead
    // of firing the Back or Skip shortcut. The step is made on the KeyPress alone, so one press
    // moves the volume once.
    if (event->type() == QEvent::ShortcutOverride)
        event->accept();
    else
        stepVolume(steps);
    return true;
}

void PlayerKeys::stepVolume(int steps)
{
    // One step down gives a delta of -5.
    guard_([this, steps] { actions_.stepVolume(steps * VolumeStep); });
}

// True when the event was a drag or drop of a file, which the window then takes.
bool PlayerKeys::dropped(QEvent* event)
{
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        // A drag that carries no local file is left alone, so the window refuses it.
        if (droppedFile(enter->mimeData()).isEmpty())
            return false;
        enter->acceptProposedAction();
        return true;
    }
    if (event->type() != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QString file = droppedFile(drop->mimeData());
    if (file.isEmpty())
        return false;
    drop->acceptProposedAction();
    // Opened once the drop has finished: opening waits a second, pumping events.
    QMetaObject::invokeMethod(
        this, [this, file] { guard_([this, file] { actions_.openDropped(file); }); },
        Qt::QueuedConnection);
    return true;
}
