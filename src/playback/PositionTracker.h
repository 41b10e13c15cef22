#pragma once

#include "playback/RecorderState.h"

#include <QString>
#include <optional>

struct ViewerContext;
class ChunkSequencer;
class Tick;
class Transport;

// The total the tick last wrote into the status text (the length, or the age of a recording
// still growing), with the file it was counted for.
struct CountedTotal
{
    QString file;
    int seconds = 0;
};

// The once-a-second tick: reads the player back, works out how far seeking may go, counts
// the position of a file the player cannot place, ends fast forward at its target, notices
// the end of a file or a file that cannot be played, and hands the status to the model.
class PositionTracker
{
public:
    PositionTracker(ViewerContext& context, Tick& tick, Transport& transport,
                    ChunkSequencer& chunks)
        : context_(context), tick_(tick), transport_(transport), chunks_(chunks)
    {
    }

    void SuperTimer1Timer();
    // The status as the tick writes it, without counting or ending anything: for a file just
    // opened, which the first tick reaches a second later.
    void showStatus();
    const CountedTotal& lastTotal() const { return lastTotal_; }

private:
    // What the status bar counts up to: the length, or the age of a recording being written,
    // which has a live edge when its age is known.
    struct Total
    {
        int seconds = 0;
        bool live = false;
    };
    // The file being played as the tick finds it: its stamp, taken once a tick, and for a file
    // the player cannot tell the length of, how the recorder and the player stand with it.
    struct Recording
    {
        std::optional<FileStamp> stamp;
        bool growing = false;
        bool atLiveEdge = false;
        RecorderState recorder;
    };

    void reportUnplayable();
    Recording watchRecording();
    bool finishedRecordingCheck(const Recording& recording);
    bool endOfFileCheck();
    void nextChunk();
    Total limitAndTotal(const Recording& recording);
    int recordingLength(const Recording& recording);
    void countEstimate();
    void readPosition();
    void showLiveLag(Total total, const Recording& recording);
    void writeStatus(int position, int total, const Recording& recording);
    void drawStrip(int total);

    ViewerContext& context_;
    Tick& tick_;
    Transport& transport_;
    ChunkSequencer& chunks_;
    CountedTotal lastTotal_;
    // The open whose recording the player was last told is over.
    int endedOpen_ = -1;
};
