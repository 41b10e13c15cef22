#include "player/vlc/VlcPlayer.h"

#include "common/RudoError.h"
#include "common/StartupTrace.h"
#include "player/vlc/GrowingFileReader.h"

#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <future>
#include <optional>
#include <thread>
#include <vector>
#include <vlc/vlc.h>

namespace {

// The viewer knows normal speed and 8x only: steps beyond 8x are ignored, so that its three
// steps back always return to normal speed.
constexpr int maxSpeedStep = 3;

constexpr libvlc_event_e handledEvents[] = {
    libvlc_MediaPlayerPlaying, libvlc_MediaPlayerTimeChanged, libvlc_MediaPlayerEndReached,
    libvlc_MediaPlayerEncounteredError, libvlc_MediaPlayerVout};

VlcInstance newInstance(const QStringList& arguments)
{
    std::vector<QByteArray> encoded;
    for (const QString& argument : arguments)
        encoded.push_back(argument.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& argument : encoded)
        argv.push_back(argument.constData());
    return VlcInstance(libvlc_new(int(argv.size()), argv.data()));
}

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString withEngineMessage(const QString& text)
{
    const char* message = libvlc_errmsg();
    return message ? text + QLatin1String(": ") + QString::fromUtf8(message) : text;
}

} // namespace

VlcPlayer::VlcPlayer(VlcOutputs outputs, const QStringList& extraArguments, QObject* parent)
    : Player(parent), outputs_(outputs)
{
    const bool soundDevice = outputs == VlcOutputs::Desktop && soundDeviceAvailable();
    instance_ = newInstance(vlcArguments(outputs, soundDevice) + extraArguments);
    if (!instance_)
        throw RudoError(withEngineMessage(QStringLiteral("The VLC engine could not be started")));
    makeEnginePlayer();
    // The picture of a file stopped aside stays in the window until its engine has let go of it.
    stoppingWatch_.setInterval(100);
    connect(&stoppingWatch_, &QTimer::timeout, this, [this] {
        if (dropEndedStops())
            emit pictureReleased();
    });
}

void VlcPlayer::makeEnginePlayer()
{
    player_.reset(libvlc_media_player_new(instance_.get()));
    if (!player_)
        throw RudoError(withEngineMessage(QStringLiteral("The VLC player could not be created")));
    if (outputs_ == VlcOutputs::Desktop) {
        // Clicks and keys on the picture belong to the window, not to libvlc.
        libvlc_video_set_mouse_input(player_.get(), 0);
        libvlc_video_set_key_input(player_.get(), 0);
    }
    applyVideoWindow();
    attachEvents();
}

VlcPlayer::~VlcPlayer()
{
    // Detached first, so that no event is handed over from a player being taken apart.
    events_.reset();
    halt();
    // The window is gone by now: the files still stopping aside may take their time, but an
    // engine that never comes back must not keep the program from ending.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (std::future<void>& stopping : stopping_)
        stopping.wait_until(limit);
}

void VlcPlayer::play()
{
    if (playlist_.isEmpty())
        return;
    if (current_ < 0)
        current_ = 0;
    if (!reader_ || reader_->path() != playlist_.at(current_)) {
        loadCurrent();
        start();
        return;
    }
    switch (libvlc_media_player_get_state(player_.get())) {
    case libvlc_Paused:
        libvlc_media_player_set_pause(player_.get(), 0);
        break;
    case libvlc_Opening:
    case libvlc_Buffering:
    case libvlc_Playing:
        break;
    default:
        halt();
        start();
    }
}

void VlcPlayer::pause()
{
    libvlc_media_player_pause(player_.get());
}

void VlcPlayer::stop()
{
    stopAside();
    // Ends the start: an end or an error of it still on its way here is of a stopped file, and
    // a loop must not start that file again.
    ++session_;
    started_ = false;
    speedStep_ = 0;
    steppedFromMs_ = -1;
    // The stop event saves where the user was: a speed that cannot be reset must not lose that.
    // The error is still the caller's to report, after the event.
    std::exception_ptr rateError;
    try {
        applyRate();
    } catch (const RudoError&) {
        rateError = std::current_exception();
    }
    emit stopEvent();
    if (rateError)
        std::rethrow_exception(rateError);
}

// Through the reader libvlc reads no index and guesses the place of a time from the byte
// count, seconds off where the bitrate varies; in a recording still being written its seek by
// time fails. So the reader finds the packet of the time, and libvlc goes to its byte position.
// The move counts from the whole second the player reports, so that a seek to a time t by
// shuttle(t - time()) lands on t.
void VlcPlayer::shuttle(int seconds)
{
    const libvlc_time_t now = libvlc_media_player_get_time(player_.get());
    if (now < 0)
        return;
    libvlc_time_t target = std::max<libvlc_time_t>(0, (now / 1000 + seconds) * libvlc_time_t(1000));
    const libvlc_time_t length = libvlc_media_player_get_length(player_.get());
    if (length > 0)
        target = std::min(target, length);
    const std::optional<double> position = reader_ ? reader_->positionOfTime(target) : std::nullopt;
    if (position)
        libvlc_media_player_set_position(player_.get(), float(*position));
    else
        libvlc_media_player_set_time(player_.get(), target);
}

void VlcPlayer::playFaster()
{
    speedStep_ = std::min(speedStep_ + 1, maxSpeedStep);
    applyRate();
}

void VlcPlayer::playSlower()
{
    speedStep_ = std::max(speedStep_ - 1, -maxSpeedStep);
    applyRate();
}

void VlcPlayer::addTarget(const QString& path)
{
    playlist_.prepend(path);
    // The current item stays current; before the first play the newest one is played.
    if (current_ >= 0)
        ++current_;
}

void VlcPlayer::playlistClear()
{
    playlist_.clear();
    current_ = -1;
}

void VlcPlayer::playlistNext()
{
    if (current_ + 1 >= playlist_.size())
        return;
    ++current_;
    if (started_) {
        loadCurrent();
        start();
    }
}

// libvlc's own frame step shows the next decoded picture; a seek of one frame while paused
// often showed the same picture again. libvlc's clock stays where the pause left it, so the
// steps are counted here until it moves again.
void VlcPlayer::nextFrame()
{
    const libvlc_time_t now = libvlc_media_player_get_time(player_.get());
    if (now < 0)
        return;
    if (now != steppedFromMs_) {
        steppedFromMs_ = now;
        steppedMs_ = 0;
    }
    libvlc_media_player_next_frame(player_.get());
    steppedMs_ += frameMs();
}

// libvlc's clock, with the frame steps taken since it last moved.
qint64 VlcPlayer::shownTimeMs() const
{
    const libvlc_time_t now = libvlc_media_player_get_time(player_.get());
    return now == steppedFromMs_ ? now + steppedMs_ : now;
}

// From the video track's frame rate, or 25 frames a second where the file does not say.
qint64 VlcPlayer::frameMs() const
{
    constexpr libvlc_time_t DefaultFrameMs = 40;
    libvlc_media_track_t** tracks = nullptr;
    const unsigned count = media_ ? libvlc_media_tracks_get(media_.get(), &tracks) : 0;
    libvlc_time_t ms = DefaultFrameMs;
    for (unsigned i = 0; i < count; ++i) {
        const libvlc_video_track_t* video =
            tracks[i]->i_type == libvlc_track_video ? tracks[i]->video : nullptr;
        if (video && video->i_frame_rate_num > 0 && video->i_frame_rate_den > 0)
            ms = std::max<libvlc_time_t>(1, 1000 * libvlc_time_t(video->i_frame_rate_den) /
                                                video->i_frame_rate_num);
    }
    if (count > 0)
        libvlc_media_tracks_release(tracks, count);
    return ms;
}

// Width and height 0 keep the video's own size; libvlc waits for the picture to be written.
bool VlcPlayer::takeSnapshot(const QString& path)
{
    return libvlc_video_take_snapshot(player_.get(), 0, QFile::encodeName(path).constData(), 0,
                                      0) == 0;
}

bool VlcPlayer::playing() const
{
    return libvlc_media_player_is_playing(player_.get()) != 0;
}

int VlcPlayer::length() const
{
    return int(std::max<libvlc_time_t>(0, libvlc_media_player_get_length(player_.get())) / 1000);
}

int VlcPlayer::time() const
{
    libvlc_time_t now = std::max<libvlc_time_t>(0, shownTimeMs());
    // After a seek past the end libvlc reports a time beyond the length.
    const libvlc_time_t length = libvlc_media_player_get_length(player_.get());
    if (length > 0)
        now = std::min(now, length);
    return int(now / 1000);
}

void VlcPlayer::setVolume(int volume)
{
    volume_ = std::clamp(volume, 0, 100);
    applyVolume();
}

void VlcPlayer::setAutoLoop(bool loop)
{
    autoLoop_ = loop;
}

bool VlcPlayer::cannotPlay() const
{
    return attempt_.unplayable();
}

// libvlc reads ahead of what it shows, so a read waiting at the end of the data is not yet the
// picture held: that is when its clock has stopped too.
bool VlcPlayer::waitingForData() const
{
    constexpr qint64 HeldPictureMs = 700;
    return reader_ && reader_->waitingAtEnd() && playing() &&
           steadyMs() - timeMovedAtMs_.load() >= HeldPictureMs;
}

void VlcPlayer::endRecording()
{
    if (reader_)
        reader_->finish();
}

void VlcPlayer::setVideoWindow(quintptr window)
{
    if (outputs_ != VlcOutputs::Desktop || !window)
        return;
    videoWindow_ = window;
    applyVideoWindow();
}

void VlcPlayer::applyVideoWindow()
{
    if (!videoWindow_)
        return;
#ifdef Q_OS_WIN
    libvlc_media_player_set_hwnd(player_.get(), reinterpret_cast<void*>(videoWindow_));
#else
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        libvlc_media_player_set_xwindow(player_.get(), uint32_t(videoWindow_));
#endif
}

double VlcPlayer::rate() const
{
    return libvlc_media_player_get_rate(player_.get());
}

qint64 VlcPlayer::timeMs() const
{
    return std::max<libvlc_time_t>(0, shownTimeMs());
}

// Runs on a libvlc thread, where calling libvlc deadlocks: only hand the event over, with the
// start it belongs to.
void VlcPlayer::handleEvent(const libvlc_event_t* event, void* self)
{
    auto* player = static_cast<VlcPlayer*>(self);
    const int session = player->session_.load();
    switch (event->type) {
    case libvlc_MediaPlayerPlaying:
        traceStartup("playing");
        player->post([player] { player->applyVolume(); });
        break;
    case libvlc_MediaPlayerVout:
        traceStartup("video output");
        break;
    case libvlc_MediaPlayerTimeChanged:
        player->timeMovedAtMs_ = steadyMs();
        if (event->u.media_player_time_changed.new_time > 0 &&
            !player->progressSeen_.exchange(true))
            player->post([player, session] { player->noticeProgress(session); });
        break;
    case libvlc_MediaPlayerEncounteredError:
        player->post([player, session] { player->noticeFailure(session); });
        break;
    case libvlc_MediaPlayerEndReached:
        player->post([player, session] { player->noticeEnd(session); });
        break;
    default:
        break;
    }
}

void VlcPlayer::attachEvents()
{
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(player_.get());
    for (libvlc_event_e type : handledEvents)
        libvlc_event_attach(events, type, &VlcPlayer::handleEvent, this);
    events_ = {events, EventDetach{this}};
}

void VlcPlayer::EventDetach::operator()(libvlc_event_manager_t* events) const
{
    for (libvlc_event_e type : handledEvents)
        libvlc_event_detach(events, type, &VlcPlayer::handleEvent, player);
}

// Some audio outputs forget the volume between files and do not report it back.
void VlcPlayer::applyVolume()
{
    libvlc_audio_set_volume(player_.get(), volume_);
}

void VlcPlayer::applyRate()
{
    if (!setEngineRate(std::ldexp(1.0f, speedStep_)))
        throw RudoError(withEngineMessage(QStringLiteral("The playing speed cannot be changed")));
}

bool VlcPlayer::setEngineRate(float rate)
{
    return libvlc_media_player_set_rate(player_.get(), rate) == 0;
}

void VlcPlayer::noticeProgress(int session)
{
    if (session == session_.load())
        attempt_.progressed();
}

void VlcPlayer::noticeFailure(int session)
{
    if (session == session_.load())
        attempt_.ended();
}

void VlcPlayer::noticeEnd(int session)
{
    if (session != session_.load())
        return;
    attempt_.ended();
    if (!autoLoop_)
        return;
    halt();
    start();
}

// libvlc's stop waits for its threads to end, a second or more on a busy machine: a file that
// plays is stopped on a thread of its own, with the media and the reader it plays from, while a
// fresh engine player takes its place at once. Its events are detached first, so nothing of it
// reaches this player any more.
void VlcPlayer::stopAside()
{
    dropEndedStops();
    if (!reader_) {
        halt();
        return;
    }
    events_.reset();
    reader_->cancel();
    StoppingParts parts{std::move(player_), std::move(media_), std::move(reader_)};
    std::promise<void> stopped;
    stopping_.push_back(stopped.get_future());
    std::thread([parts = std::move(parts), stopped = std::move(stopped)]() mutable {
        libvlc_media_player_stop(parts.player.get());
        parts.player.reset();
        parts.media.reset();
        parts.reader.reset();
        stopped.set_value();
    }).detach();
    stoppingWatch_.start();
    makeEnginePlayer();
}

// Whether a stop under way ended; the watch goes on while one is left.
bool VlcPlayer::dropEndedStops()
{
    const auto ended = [](const std::future<void>& stopping) {
        return stopping.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    const auto before = stopping_.size();
    stopping_.erase(std::remove_if(stopping_.begin(), stopping_.end(), ended), stopping_.end());
    if (stopping_.empty())
        stoppingWatch_.stop();
    return stopping_.size() != before;
}

// Stops libvlc; a read waiting at the live edge is cancelled first, or libvlc would wait for it.
void VlcPlayer::halt()
{
    if (reader_)
        reader_->cancel();
    libvlc_media_player_stop(player_.get());
}

void VlcPlayer::loadCurrent()
{
    halt();
    unload();
    auto reader = std::make_unique<GrowingFileReader>(playlist_.at(current_));
    VlcMedia media = reader->createMedia(instance_.get());
    if (!media)
        throw RudoError(
            withEngineMessage(QStringLiteral("%1 cannot be opened").arg(reader->path())));
    reader_ = std::move(reader);
    media_ = std::move(media);
    libvlc_media_player_set_media(player_.get(), media_.get());
}

void VlcPlayer::start()
{
    reader_->resume();
    ++session_;
    attempt_.start();
    progressSeen_ = false;
    started_ = true;
    if (libvlc_media_player_play(player_.get()) != 0)
        throw RudoError(
            withEngineMessage(QStringLiteral("%1 cannot be played").arg(reader_->path())));
}

void VlcPlayer::unload()
{
    if (!media_)
        return;
    libvlc_media_player_set_media(player_.get(), nullptr);
    media_.reset();
    reader_.reset();
}

std::unique_ptr<Player> createVlcPlayer(VlcOutputs outputs, const QStringList& extraArguments)
{
    return std::make_unique<VlcPlayer>(outputs, extraArguments);
}
