#include "app/MprisService.h"

#include "app/MprisAdaptors.h"
#include "app/MprisProperties.h"
#include "common/Clock.h"
#include "playback/Tick.h"
#include "playback/ViewerContext.h"
#include "player/Player.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString PlaybackStatus = QStringLiteral("PlaybackStatus");
const QString Stopped = QStringLiteral("Stopped");
// How often handlers held back by a dialog look whether it has been answered.
constexpr int DialogPollMs = 100;

void sayOff(const QString& why)
{
    std::fprintf(stderr, "rudo: %s; the remote control (MPRIS) is off.\n", qPrintable(why));
}

// The path of a file on this machine that uri names: file:///path or file://localhost/path.
// A file on another host (file://host/path) is not ours to open.
std::optional<QString> localPath(const QString& uri)
{
    QUrl url(uri);
    if (!url.isValid() || !url.isLocalFile() ||
        !(url.host().isEmpty() || url.host() == QStringLiteral("localhost")))
        return std::nullopt;
    url.setHost(QString());
    return url.toLocalFile();
}

} // namespace

MprisService::MprisService(ViewerContext& context, Tick& tick, RemoteCommands commands,
                           QObject* parent)
    : QObject(parent), context_(context), commands_(std::move(commands))
{
    new MprisRootAdaptor(this);
    playerAdaptor_ = new MprisPlayerAdaptor(this);
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(0);
    connect(&refreshTimer_, &QTimer::timeout, this, &MprisService::refresh);
    dialogPoll_.setSingleShot(true);
    dialogPoll_.setInterval(DialogPollMs);
    connect(&dialogPoll_, &QTimer::timeout, this, &MprisService::runPending);

    const ViewerModel& m = context_.model;
    const auto fromModel = [this] { scheduleRefresh(false); };
    connect(&m, &ViewerModel::pausedChanged, this, fromModel);
    connect(&m, &ViewerModel::volumeChanged, this, fromModel);
    connect(&m, &ViewerModel::captionChanged, this, fromModel);
    connect(&context_.player, &Player::stopEvent, this, [this] { scheduleRefresh(true); });
    connect(&tick, &Tick::ticked, this, [this] {
        announceSeek(positionSample());
        scheduleRefresh(true);
    });
    published_ = mprisPlayerProperties(context_, commands_.total());
}

MprisService::~MprisService()
{
    if (bus_.isConnected()) {
        bus_.unregisterService(QString::fromLatin1(ServiceName));
        bus_.unregisterObject(QString::fromLatin1(ObjectPath));
    }
}

bool MprisService::registerOnBus(QDBusConnection bus)
{
    if (!bus.isConnected()) {
        sayOff(QStringLiteral("no D-Bus session bus"));
        return false;
    }
    if (!bus.registerObject(QString::fromLatin1(ObjectPath), this,
                            QDBusConnection::ExportAdaptors)) {
        sayOff(QStringLiteral("the object %1 is taken").arg(QString::fromLatin1(ObjectPath)));
        return false;
    }
    if (!bus.registerService(QString::fromLatin1(ServiceName))) {
        bus.unregisterObject(QString::fromLatin1(ObjectPath));
        sayOff(QStringLiteral("another viewer holds the name %1")
                   .arg(QString::fromLatin1(ServiceName)));
        return false;
    }
    bus_ = bus;
    return true;
}

bool MprisService::take(const std::function<void()>& handler)
{
    if (commands_.dialogOpen()) {
        refuse(QString::fromLatin1(DialogOpenError),
               QStringLiteral("rudo waits for an answer in a dialog"));
        return false;
    }
    runLater(handler);
    return true;
}

void MprisService::refuse(const QString& errorName, const QString& text)
{
    if (calledFromDBus())
        sendErrorReply(errorName, text);
}

// The reply goes out before the handler runs, so a handler that waits keeps no caller waiting.
void MprisService::runLater(const std::function<void()>& handler)
{
    pending_.push_back(handler);
    QMetaObject::invokeMethod(this, &MprisService::runPending, Qt::QueuedConnection);
}

// In the order the calls came; a handler may pump events, and the next then runs inside its
// wait, as a click would.
void MprisService::runPending()
{
    while (!pending_.empty()) {
        if (commands_.dialogOpen()) {
            dialogPoll_.start();
            return;
        }
        const std::function<void()> handler = std::move(pending_.front());
        pending_.pop_front();
        commands_.guarded(handler);
    }
}

// Play and Next need a file the caption names (CanPlay, CanGoNext): after the last chunk the
// Play button would start the old file under an empty caption.
bool MprisService::fileShown() const
{
    return !context_.model.captionFile().isEmpty();
}

// Playing and not paused: the position moves on by itself, and the Pause toggle would pause.
bool MprisService::moving() const
{
    return context_.player.playing() && !context_.model.paused();
}

bool MprisService::play()
{
    return take([this] {
        if (fileShown())
            commands_.play();
    });
}

// Pause has no effect unless something plays: a press of the toggle then would resume.
bool MprisService::pause()
{
    return take([this] {
        if (moving())
            commands_.pressPause();
    });
}

// What plays is paused by the Pause toggle; anything else is started by the Play button,
// which also resumes a paused file.
bool MprisService::playPause()
{
    return take([this] {
        if (moving())
            commands_.pressPause();
        else if (fileShown())
            commands_.play();
    });
}

bool MprisService::stop()
{
    return take(commands_.stop);
}

bool MprisService::next()
{
    return take([this] {
        if (fileShown())
            commands_.nextChunk();
    });
}

bool MprisService::seek(qint64 offset)
{
    return take(
        [this, offset] { seekToSeconds(context_.player.time() + offset / MicrosecondsPerSecond); });
}

// A position for another track than the current one is stale, a negative one is no place.
bool MprisService::setPosition(const QDBusObjectPath& track, qint64 position)
{
    return take([this, track, position] {
        if (!fileShown() || track.path() != mprisTrackId(context_.model.captionFile()) ||
            position < 0)
            return;
        seekToSeconds(position / MicrosecondsPerSecond);
    });
}

// Seeks as a click on the strip does, so the strip's rules hold: nothing to seek to in a
// short file or one whose length the player cannot tell, a place past the end ten seconds
// before it. Seeked goes out once the tick has found the position jumped.
void MprisService::seekToSeconds(qint64 seconds)
{
    commands_.seekTo(int(std::clamp<qint64>(seconds, 0, std::numeric_limits<int>::max())));
}

bool MprisService::openUri(const QString& uri)
{
    const std::optional<QString> path = localPath(uri);
    if (!path) {
        refuse(QStringLiteral("org.freedesktop.DBus.Error.NotSupported"),
               QStringLiteral("rudo opens local files only (file:///path): ") + uri);
        return false;
    }
    return take([this, file = *path] { commands_.openFile(file); });
}

// Raising the window brings an open dialog up with it: nothing to refuse or to hold back.
void MprisService::raise()
{
    QMetaObject::invokeMethod(
        this, [this] { commands_.guarded(commands_.raise); }, Qt::QueuedConnection);
}

bool MprisService::quit()
{
    return take(commands_.quit);
}

// Waits for an open dialog like any handler: Qt gives a property write no error to answer.
void MprisService::setVolume(double volume)
{
    if (!std::isfinite(volume))
        return;
    const int chosen = int(std::lround(std::clamp(volume, 0.0, 1.0) * ViewerModel::MaxVolume));
    runLater([this, chosen] { commands_.chooseVolume(chosen); });
}

QVariantMap MprisService::playerProperties()
{
    if (refreshTimer_.isActive())
        refresh();
    return published_;
}

qint64 MprisService::position() const
{
    return qint64(context_.state.PlayPosition) * MicrosecondsPerSecond;
}

void MprisService::scheduleRefresh(bool fromPlayer)
{
    fromPlayer_ = fromPlayer_ || fromPlayer;
    refreshTimer_.start();
}

// Several changes of one step go out together. The player follows a resume a moment after
// the command: only the stop event and the tick, which read the player, may say it stopped.
void MprisService::refresh()
{
    refreshTimer_.stop();
    QVariantMap now = mprisPlayerProperties(context_, commands_.total());
    if (!fromPlayer_ && now.value(PlaybackStatus) == Stopped)
        now.insert(PlaybackStatus, published_.value(PlaybackStatus));
    fromPlayer_ = false;
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (published_.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    published_ = now;
    if (!changed.isEmpty())
        announce(changed);
}

MprisPositionSample MprisService::positionSample() const
{
    return {context_.model.captionFile(), context_.state.PlayPosition, context_.clock.now(),
            moving()};
}

// Any jump of the position is announced, however it came: a remote seek, or Back, Skip, Jump,
// a click on the strip, a resume, fast forward.
void MprisService::announceSeek(const MprisPositionSample& now)
{
    const bool jumped = lastSample_ && mprisPositionJumped(*lastSample_, now);
    lastSample_ = now;
    if (jumped)
        emit playerAdaptor_->Seeked(position());
}

void MprisService::announce(const QVariantMap& changed)
{
    if (!bus_.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(ObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    signal << PlayerInterface << changed << QStringList();
    bus_.send(signal);
}
