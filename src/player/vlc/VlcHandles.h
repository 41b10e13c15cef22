#pragma once

#include <memory>

struct libvlc_instance_t;
struct libvlc_media_player_t;
struct libvlc_media_t;

// Gives a libvlc object back with libvlc's own release function, so that its owner can hold
// it in a unique_ptr.
struct VlcRelease
{
    void operator()(libvlc_instance_t* instance) const;
    void operator()(libvlc_media_player_t* player) const;
    void operator()(libvlc_media_t* media) const;
};

using VlcInstance = std::unique_ptr<libvlc_instance_t, VlcRelease>;
using VlcMediaPlayer = std::unique_ptr<libvlc_media_player_t, VlcRelease>;
using VlcMedia = std::unique_ptr<libvlc_media_t, VlcRelease>;
