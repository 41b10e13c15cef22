// What a seek costs and where it lands in a three-hour recording read through the viewer's
// reader, by libvlc's own seek by time and by the packet of the time at its byte position
// (what the player does): the time until the clock moves on from the place asked, how far from
// it, the CPU of the second after it, and the packet search alone. An optional argument adds
// libvlc options (for instance --input-fast-seek).
#include "Figures.h"
#include "player/vlc/AsfPackets.h"
#include "player/vlc/GrowingFileReader.h"
#include "player/vlc/VlcHandles.h"
#include "support/Recordings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <string>
#include <vector>
#include <vlc/vlc.h>

namespace {

constexpr qint64 SettleMs = 2000;

struct Landing
{
    double msToMove = -1;
    double errorSeconds = 0;
    double cpuSeconds = 0;
};

libvlc_time_t timeOf(libvlc_media_player_t* player)
{
    return libvlc_media_player_get_time(player);
}

// Seeks by the given call and watches the clock until it moves on from the time asked.
Landing watch(libvlc_media_player_t* player, libvlc_time_t targetMs,
              const std::function<void()>& seek)
{
    Landing landing;
    const double cpuBefore = cpuSeconds();
    QElapsedTimer since;
    since.start();
    seek();
    const libvlc_time_t asked = timeOf(player);
    while (since.elapsed() < SettleMs) {
        QThread::msleep(5);
        const libvlc_time_t now = timeOf(player);
        if (landing.msToMove < 0 && now != asked) {
            landing.msToMove = double(since.nsecsElapsed()) / 1e6;
            landing.errorSeconds = double(now - targetMs) / 1000.0;
        }
    }
    landing.cpuSeconds = cpuSeconds() - cpuBefore;
    return landing;
}

void print(const std::string& name, const Landing& landing)
{
    printFigure((name + " time to land").c_str(), landing.msToMove, "ms");
    printFigure((name + " distance from target").c_str(), std::fabs(landing.errorSeconds), "s");
    printFigure((name + " CPU over 2 s after").c_str(), landing.cpuSeconds * 1000, "ms");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("three hours.asf"));
    if (!Recordings::makeLong(path, 3 * 3600))
        return 1;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const std::optional<AsfPackets> packets = AsfPackets::read(file);
    if (!packets)
        return 1;
    constexpr int Searches = 200;
    const double searchMs = millisecondsOf([&] {
        for (int i = 0; i < Searches; ++i)
            packets->packetAt(file, qint64(i) * 54000);
    });
    printFigure("packet search in 3 h", searchMs * 1000 / Searches, "us");

    std::vector<const char*> arguments{"--vout=dummy", "--aout=dummy", "--no-video-title-show"};
    if (argc > 1)
        arguments.push_back(argv[1]);
    VlcInstance instance(libvlc_new(int(arguments.size()), arguments.data()));
    GrowingFileReader reader(path);
    VlcMedia media = reader.createMedia(instance.get());
    VlcMediaPlayer player(libvlc_media_player_new_from_media(media.get()));
    libvlc_media_player_play(player.get());
    while (timeOf(player.get()) < 1000)
        QThread::msleep(10);

    for (const int seconds : {5400, 2000, 9900}) {
        const libvlc_time_t target = seconds * libvlc_time_t(1000);
        const std::string at = " to " + std::to_string(seconds) + " s";
        print("by time" + at, watch(player.get(), target,
                                    [&] { libvlc_media_player_set_time(player.get(), target); }));
        print("by packet" + at, watch(player.get(), target, [&] {
                  libvlc_media_player_set_position(player.get(),
                                                   float(*reader.positionOfTime(target)));
              }));
    }
    libvlc_media_player_stop(player.get());
    return 0;
}
