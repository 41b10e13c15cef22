#pragma once

#include "app/MprisProperties.h"
#include "playback/PositionTracker.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <optional>

class MprisPlayerAdaptor;
class QDBusObjectPath;
class Tick;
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
    // Whether a modal dialog waits for the user's answer: a message box, a file dialog, the
    // jump dialog.
    std::function<bool()> dialogOpen = [] { return QApplication::activeModalWidget() != nullptr; };
};

// The desktop's remote control: org.mpris.MediaPlayer2.rudo on the session bus.
//
// A call is answered at once and its handler runs afterwards from the message loop: several
// handlers wait while events are pumped (an open, the next chunk, a message box), and the
// caller must not wait for them. While a modal dialog waits for an answer the window takes no
// command, and neither does the remote control: a call that would act is refused with a D-Bus
// error, and a handler taken before the dialog opened waits until it is answered, so dialogs
// never stack. The properties are sent again when the model changes, the player stops and the
// tick has read the player.
class MprisService : public QObject, protected QDBusContext
{
    Q_OBJECT
public:
    static constexpr const char* ServiceName = "org.mpris.MediaPlayer2.rudo";
    static constexpr const char* ObjectPath = "/org/mpris/MediaPlayer2";

    // tick: the properties are sent again after every tick.
    MprisService(ViewerContext& context, Tick& tick, RemoteCommands commands,
                 QObject* parent = nullptr);
    ~MprisService() override;

    // Takes the name on the session bus. Without a bus, or with the name taken by another
    // viewer, the viewer runs on without it, and says so on standard error.
    bool registerOnBus(QDBusConnection bus);

    // Each command is false, and answered with a D-Bus error when it came over the bus, when
    // it is refused.
    bool play();
    bool pause();
    bool playPause();
    bool stop();
    bool next();
    bool seek(qint64 offset);
    bool setPosition(const QDBusObjectPath& track, qint64 position);
    // Also refused for a URI that is no local file: another scheme, or another host.
    bool openUri(const QString& uri);
    void raise();
    bool quit();
    // A volume that is no number changes nothing: a property write has no error to answer.
    void setVolume(double volume);

    static constexpr const char* DialogOpenError = "org.mpris.MediaPlayer2.rudo.Error.DialogOpen";

    QDBusConnection connection() const { return bus_; }
    // What was last announced, with any change not yet announced.
    QVariantMap playerProperties();
    qint64 position() const;

private:
    bool take(const std::function<void()>& handler);
    void refuse(const QString& errorName, const QString& text);
    void runLater(const std::function<void()>& handler);
    void runPending();
    bool fileShown() const;
    bool moving() const;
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
    std::deque<std::function<void()>> pending_;
    QTimer dialogPoll_;
    bool fromPlayer_ = false;
    std::optional<MprisPositionSample> lastSample_;
};
