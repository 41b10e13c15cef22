// The keys and mouse gestures that users of a desktop video player take for granted. They
// reach the same handlers as the toolbar, so the buttons' states follow.
#include "app/VLCu.h"
#include "playback/OpenFile.h"
#include "playback/Transport.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

constexpr int WheelVolumeStep = 5;

QString droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace

void TViewer::connectPlayerKeys()
{
    const auto key = [this](Qt::Key k, auto action) {
        auto* shortcut = new QShortcut(QKeySequence(k), this);
        connect(shortcut, &QShortcut::activated, this, [this, action] { guarded(action); });
    };
    key(Qt::Key_Space, [this] { toolbar_.PauseBtn->click(); });
    key(Qt::Key_Left, [this] { BackBtnClick(); });
    key(Qt::Key_Right, [this] { SkipBtnClick(); });
    key(Qt::Key_F, [this] { toggleFullScreen(); });
    key(Qt::Key_Escape, [this] {
        if (isFullScreen())
            toggleFullScreen();
    });
    setAcceptDrops(true);
    VLC->installEventFilter(this);
}

// Full screen shows the video alone; leaving it brings the controls back.
void TViewer::toggleFullScreen()
{
    const bool entering = !isFullScreen();
    Panel1->setVisible(!entering);
    menuBar()->setVisible(!entering);
    statusBar()->setVisible(!entering);
    if (entering)
        showFullScreen();
    else
        showNormal();
}

bool TViewer::filterPlayerMouse(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == VLC || watched == Panel2)) {
        toggleFullScreen();
        return true;
    }
    if (event->type() == QEvent::Wheel && watched == toolbar_.VolumeBar) {
        const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
        if (steps != 0)
            guarded([this, steps] { transport_->stepVolume(steps * WheelVolumeStep); });
        return true;
    }
    return false;
}

void TViewer::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TViewer::dropEvent(QDropEvent* event)
{
    const QString file = droppedFile(event->mimeData());
    if (file.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop has finished: opening waits a second, pumping events.
    QMetaObject::invokeMethod(
        this, [this, file] { guarded([this, file] { opening_->OpenFile(file); }); },
        Qt::QueuedConnection);
}
