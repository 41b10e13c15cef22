#pragma once

#include <QDateTime>
#include <QString>

// The state every playback and file command shares; owned by the main window.
struct PlaybackState
{
    // Stands for "no limit" at every open and at the start of every tick.
    static constexpr int NoLimit = 999999;
    // A recording may be sought up to this many seconds short of its age, its live edge.
    static constexpr int LiveMargin = 10;

    QString CurrentFile;
    int PlayPosition = 0;      // last known position, seconds
    int PlayLimit = 0;         // farthest position skipping and fast forward may reach
    int EstimatedTime = 0;     // position counted by the tick
    int FastForwardTarget = 0; // estimate at which fast forward ends; 0 or less: none
    QDateTime FileCreated;
    bool SkipResumePrompt = false;
    // Opens so far: a handler that waits or asks tells by it whether another file was opened
    // meanwhile.
    int Opens = 0;
};

// Sets SkipResumePrompt while it lives, and clears it however the open it covers ends.
class SkippingResumePrompt
{
public:
    explicit SkippingResumePrompt(PlaybackState& state) : state_(state)
    {
        state_.SkipResumePrompt = true;
    }
    ~SkippingResumePrompt() { state_.SkipResumePrompt = false; }
    SkippingResumePrompt(const SkippingResumePrompt&) = delete;
    SkippingResumePrompt& operator=(const SkippingResumePrompt&) = delete;

private:
    PlaybackState& state_;
};
