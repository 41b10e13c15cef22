/*
 * Each overload hands its handle to libvlc's matching release function, which drops one reference.
 */
#include "player/vlc/VlcHandles.h"

#include <vlc/vlc.h>

void VlcRelease::operator()(libvlc_instance_t* instance) const
{
    libvlc_release(instance);
}

void VlcRelease::operator()(libvlc_media_player_t* player) const
{
    libvlc_media_player_release(player);
}

void VlcRelease::operator()(libvlc_media_t* media) const
{
    libvlc_media_release(media);
}
