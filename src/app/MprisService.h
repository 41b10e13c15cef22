#pragma once

#include "app/MprisProperties.h"
#include "playback/PositionTracker.h"

#include <QDBusConnection>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <functional>
#include <optional>

class MprisPlayerAdaptor;
class QDBusObjectPath;
struct ViewerContext;

// The window's own handlers, which the remote control runs as a button, key or menu item
// would.
struct RemoteCommands
{
    std::function<void()> play;       // the Play button
    std::function<void()> pressPause; // a press of the Pause toggle
    std::function<void()> stop;
    std::function<void()> nextChunk;
    std::function<void(int seconds)> seekTo; // a place along the strip
    std::function<void(int volume)> chooseVolume;
    std::function<void(const QString& path)> openFile;
    std::function<void()> raise;
    std::function<void()> quit;
    // Runs a handler as the window runs its own: an error ends it in the error box.
    std::function<void(const std::function<void()>&)> guarded;
    std::function<CountedTotal()> total;
};

// The desktop's remote control: org.mpris.MediaPlayer2.rudo on the session bus.
//
// A call is answered at once and its handler runs afterwards from the message loop: several
// handlers wait while events are pumped (an open, the next chunk, a message box), and the
// caller must not wait for them. The properties are sent again when the model changes, the
// player stops and the tick has read the player.
class MprisService : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* ServiceName = "org.mpris.MediaPlayer2.rudo";
    static constexpr const char* ObjectPath = "/org/mpris/MediaPlayer2";

    MprisService(ViewerContext& context, RemoteCommands commands, QObject* parent = nullptr);
    ~MprisService() override;

    // Takes the name on the session bus. Without a bus, or with the name taken by another
    // viewer, the viewer runs on without it, and says so on standard error.
    bool registerOnBus(QDBusConnection bus);

    void play();
    void pause();
    void playPause();
    void stop();
    void next();
    void seek(qint64 offset);
    void setPosition(const QDBusObjectPath& track, qint64 position);
    // False for a URI that is not a local file.
    bool openUri(const QString& uri);
    void raise();
    void quit();
    void setVolume(double volume);

    QDBusConnection connection() const { return bus_; }
    // What was last announced, with any change not yet announced.
    QVariantMap playerProperties();
    qint64 position() const;

private:
    void runLater(const std::function<void()>& handler);
    void seekToSeconds(qint64 seconds);
    void scheduleRefresh(bool fromPlayer);
    void refresh();
    MprisPositionSample positionSample() const;
    void announceSeek(const MprisPositionSample& now);
    void announce(const QVariantMap& changed);

    ViewerContext& context_;
    RemoteCommands commands_;
    QDBusConnection bus_{QString()};
    MprisPlayerAdaptor* playerAdaptor_ = nullptr;
    QVariantMap published_;
    QTimer refreshTimer_;
    bool fromPlayer_ = false;
    std::optional<MprisPositionSample> lastSample_;
};
