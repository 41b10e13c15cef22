/*
 * Declares the adaptors that publish org.mpris.MediaPlayer2 and org.mpris.MediaPlayer2.Player on
 * an MprisService object. QtDBus reads the Q_CLASSINFO names and the Q_PROPERTY entries to expose
 * the interfaces' properties. Public slots become D-Bus methods, and the Seeked signal becomes a
 * D-Bus signal. Constant answers are given inline here, and the rest are defined with the
 * forwarding code.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

// Only a pointer is stored, so a forward declaration is enough here.
class MprisService;

// The two MPRIS interfaces on the service's object. Their members bear the names the
// interfaces give them, and forward to the service, which answers a refused call with an
// error.

class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(bool CanQuit READ yes)
    Q_PROPERTY(bool CanRaise READ yes)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    explicit MprisRootAdaptor(MprisService* service);

    QString identity() const { return QStringLiteral("rudo"); }
    QString desktopEntry() const { return QStringLiteral("rudo"); }
    // yes and no serve as the shared getters for the interfaces' constant boolean properties.
    bool yes() const { return true; }
    bool no() const { return false; }
    // Only local files are offered as an openable scheme.
    QStringList supportedUriSchemes() const { return {QStringLiteral("file")}; }
    // The types the desktop entry names.
    QStringList supportedMimeTypes() const;

public slots:
    void Raise();
    void Quit();

private:
    MprisService* service_;
};

class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    // The viewer's speeds are its own fast forward, not a rate a remote control can set.
    Q_PROPERTY(double Rate READ rate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ no)
    Q_PROPERTY(bool CanControl READ yes)
public:
    explicit MprisPlayerAdaptor(MprisService* service);

    QString playbackStatus() const;
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double volume);
    qlonglong position() const;
    // Rate, MinimumRate and MaximumRate all read this, so the published range is 1.0 to 1.0, which
    // tells clients the rate cannot change.
    double rate() const { return 1.0; }
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;
    bool canGoNext() const;
    bool yes() const { return true; }
    bool no() const { return false; }

public slots:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    // Slots keep the interface's capitalised names, and parameter names as well, because QtDBus
    // publishes slot and argument names as they are written.
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position);
    void OpenUri(const QString& Uri);

signals:
    // A D-Bus signal carrying the new position in microseconds.
    void Seeked(qlonglong Position);

private:
    QVariant reported(const char* name) const;

    MprisService* service_;
};
