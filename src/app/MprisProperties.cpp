#include "app/MprisProperties.h"

#include "common/Paths.h"
#include "playback/PositionTracker.h"
#include "playback/ViewerContext.h"
#include "player/Player.h"

#include <QCryptographicHash>
#include <QDBusObjectPath>
#include <QUrl>

namespace {

// The status bar's rule: a file of 15 seconds or less has nothing to seek to.
constexpr int ShortestSeekable = 15;

} // namespace

QString mprisPlaybackStatus(bool paused, bool playing)
{
    if (paused)
        return QStringLiteral("Paused");
    return playing ? QStringLiteral("Playing") : QStringLiteral("Stopped");
}

QString mprisTrackId(const QString& file)
{
    if (file.isEmpty())
        return QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
    // A path may hold any character; an object path may not.
    const QByteArray digest = QCryptographicHash::hash(file.toUtf8(), QCryptographicHash::Md5);
    return QStringLiteral("/org/mpris/MediaPlayer2/rudo/track/") +
           QString::fromLatin1(digest.toHex());
}

QVariantMap mprisMetadata(const QString& file, const CountedTotal& total)
{
    QVariantMap metadata{{QStringLiteral("mpris:trackid"),
                          QVariant::fromValue(QDBusObjectPath(mprisTrackId(file)))}};
    if (file.isEmpty())
        return metadata;
    metadata.insert(QStringLiteral("xesam:url"),
                    QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
    metadata.insert(QStringLiteral("xesam:title"), fileNamePart(file));
    if (total.file == file && total.seconds > 0)
        metadata.insert(QStringLiteral("mpris:length"),
                        qlonglong(total.seconds) * MicrosecondsPerSecond);
    return metadata;
}

QVariantMap mprisPlayerProperties(const ViewerContext& context, const CountedTotal& total)
{
    const QString& file = context.state.CurrentFile;
    const bool hasFile = !file.isEmpty();
    return {
        {QStringLiteral("PlaybackStatus"),
         mprisPlaybackStatus(context.model.paused(), context.player.playing())},
        {QStringLiteral("Metadata"), mprisMetadata(file, total)},
        {QStringLiteral("Volume"), context.model.volume() / double(ViewerModel::MaxVolume)},
        {QStringLiteral("CanPlay"), hasFile},
        {QStringLiteral("CanPause"), hasFile},
        {QStringLiteral("CanGoNext"), hasFile},
        {QStringLiteral("CanSeek"), context.player.length() > ShortestSeekable},
    };
}
