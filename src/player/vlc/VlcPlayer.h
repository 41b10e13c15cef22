#pragma once

#include "player/PlayAttempt.h"
#include "player/Player.h"
#include "player/vlc/VlcHandles.h"
#include "player/vlc/VlcOutputs.h"

#include <QStringList>
#include <QTimer>
#include <atomic>
#include <future>
#include <memory>
#include <vector>

class GrowingFileReader;
struct libvlc_event_manager_t;
struct libvlc_event_t;

// The player on libvlc. Files are read through GrowingFileReader, so a recording that is
// still being written plays through its live edge. libvlc's own end-of-file events are never
// passed on as the stop event.
class VlcPlayer : public Player
{
    Q_OBJECT
public:
    // Throws RudoError when libvlc cannot be started; extraArguments go to libvlc as they are.
    explicit VlcPlayer(VlcOutputs outputs, const QStringList& extraArguments = {},
                       QObject* parent = nullptr);
    ~VlcPlayer() override;

    void play() override;
    void pause() override;
    void stop() override;
    void shuttle(int seconds) override;
    void playFaster() override;
    void playSlower() override;
    void addTarget(const QString& path) override;
    void playlistClear() override;
    void playlistNext() override;
    void nextFrame() override;
    bool takeSnapshot(const QString& path) override;

    bool playing() const override;
    int length() const override;
    int time() const override;
    void setVolume(int volume) override;
    void setAutoLoop(bool loop) override;
    bool cannotPlay() const override;
    bool waitingForData() const override;
    void endRecording() override;

    // Ignored by the headless outputs.
    void setVideoWindow(quintptr window) override;

    // The speed libvlc was last given.
    double rate() const;
    // The position in milliseconds, finer than time(): a frame lasts tens of them.
    qint64 timeMs() const;

protected:
    // Gives libvlc the speed; false when it refuses. libvlc 3 takes every speed the viewer
    // asks for, so a test overrides this to see a refusal handled.
    virtual bool setEngineRate(float rate);

private:
    // Takes handleEvent off the player's events, waiting for a call that is under way.
    struct EventDetach
    {
        VlcPlayer* player;
        void operator()(libvlc_event_manager_t* events) const;
    };

    static void handleEvent(const libvlc_event_t* event, void* self);
    // Runs call on the player's own (main) thread once it is back in its event loop; safe
    // from any thread. A call still waiting when the player is destroyed is dropped with it.
    template <typename Call> void post(Call call)
    {
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
    }
    void attachEvents();
    void applyVolume();
    qint64 frameMs() const;
    qint64 shownTimeMs() const;
    void applyRate();
    void noticeProgress(int session);
    void noticeFailure(int session);
    void noticeEnd(int session);
    void makeEnginePlayer();
    void applyVideoWindow();
    void stopAside();
    bool dropEndedStops();
    void halt();
    void loadCurrent();
    void start();
    void unload();

    // What a player stopping aside holds until its stop has ended, released in this order.
    struct StoppingParts
    {
        VlcMediaPlayer player;
        VlcMedia media;
        std::unique_ptr<GrowingFileReader> reader;
    };

    VlcOutputs outputs_;
    // Released in the reverse order: the events are detached before the player goes, the
    // player goes before the media it plays, the media before the reader it reads from, and
    // the instance last.
    VlcInstance instance_;
    std::unique_ptr<GrowingFileReader> reader_;
    VlcMedia media_;
    VlcMediaPlayer player_;
    std::unique_ptr<libvlc_event_manager_t, EventDetach> events_;
    // The native window the pictures go to; 0 for none.
    quintptr videoWindow_ = 0;
    // The stops still under way on threads of their own.
    std::vector<std::future<void>> stopping_;
    // Looks after the stops under way, to tell once each has let go of the picture.
    QTimer stoppingWatch_;
    QStringList playlist_;
    int current_ = -1;
    int volume_ = 25; // the player control's initial volume
    int speedStep_ = 0;
    bool autoLoop_ = false;
    // Set by play and cleared by stop; libvlc reports its state with a delay.
    bool started_ = false;
    // Counts the starts and stops, so that a late event of an earlier start is ignored.
    std::atomic<int> session_{0};
    PlayAttempt attempt_;
    // The frame steps taken since libvlc's clock read steppedFromMs_.
    qint64 steppedFromMs_ = -1;
    qint64 steppedMs_ = 0;
    // Set by the first time past 0 of a start: only that one is handed to the main thread.
    std::atomic<bool> progressSeen_{false};
    // When libvlc's clock last moved, on the steady clock in milliseconds.
    std::atomic<qint64> timeMovedAtMs_{0};
};

std::unique_ptr<Player> createVlcPlayer(VlcOutputs outputs, const QStringList& extraArguments = {});
