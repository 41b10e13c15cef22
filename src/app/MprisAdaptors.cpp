/*
 * Forwards the two MPRIS D-Bus interfaces to MprisService. Every method slot calls the service
 * directly. Most property getters read the service's playerProperties map under the property's
 * interface name through reported(). Position and Volume writes go to the service itself. Both
 * adaptors take the service as their Qt parent, which is the object on which they publish.
 */
#include "app/MprisAdaptors.h"

#include "app/MprisService.h"

// Passing the service to QDBusAbstractAdaptor makes it the parent whose D-Bus object carries this
// interface.
MprisRootAdaptor::MprisRootAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), service_(service)
{
}

QStringList MprisRootAdaptor::supportedMimeTypes() const
{
    return {QStringLiteral("video/x-ms-asf"), QStringLiteral("video/x-ms-wmv"),
            QStringLiteral("video/mp4"), QStringLiteral("video/x-msvideo"),
            QStringLiteral("video/mpeg")};
}

void MprisRootAdaptor::Raise()
{
    service_->raise();
}

void MprisRootAdaptor::Quit()
{
    service_->quit();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService* service)
    : QDBusAbstractAdaptor(service), service_(service)
{
}

QVariant MprisPlayerAdaptor::reported(const char* name) const
{
    // A name missing from the map gives an invalid QVariant, which the callers turn into an empty
    // string, an empty map, 0.0 or false.
    return service_->playerProperties().value(QString::fromLatin1(name));
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return reported("PlaybackStatus").toString();
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    return reported("Metadata").toMap();
}

double MprisPlayerAdaptor::volume() const
{
    return reported("Volume").toDouble();
}

void MprisPlayerAdaptor::setVolume(double volume)
{
    service_->setVolume(volume);
}

// Asked of the service on every read rather than taken from the map the other getters use.
qlonglong MprisPlayerAdaptor::position() const
{
    return service_->position();
}

bool MprisPlayerAdaptor::canPlay() const
{
    return reported("CanPlay").toBool();
}

bool MprisPlayerAdaptor::canPause() const
{
    return reported("CanPause").toBool();
}

bool MprisPlayerAdaptor::canSeek() const
{
    return reported("CanSeek").toBool();
}

bool MprisPlayerAdaptor::canGoNext() const
{
    return reported("CanGoNext").toBool();
}

void MprisPlayerAdaptor::Play()
{
    service_->play();
}

void MprisPlayerAdaptor::Pause()
{
    service_->pause();
}

void MprisPlayerAdaptor::PlayPause()
{
    service_->playPause();
}

void MprisPlayerAdaptor::Stop()
{
    service_->stop();
}

void MprisPlayerAdaptor::Next()
{
    service_->next();
}

// The chunks run forwards only: CanGoPrevious is false, and the interface asks for no effect.
void MprisPlayerAdaptor::Previous() {}

// The offset is passed on unchanged, in the microseconds MPRIS uses.
void MprisPlayerAdaptor::Seek(qlonglong Offset)
{
    service_->seek(Offset);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position)
{
    // The track id and position both go to the service unchanged.
    service_->setPosition(TrackId, Position);
}

void MprisPlayerAdaptor::OpenUri(const QString& Uri)
{
    service_->openUri(Uri);
}
