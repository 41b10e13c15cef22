#pragma once

#include "support/Recordings.h"

#include <QString>
#include <QTimer>
#include <memory>

// The recorder at work: writes count chunks of seconds each into a folder in real time, one
// after another, as rec1.asf, rec2.asf, ...; it can stall and go on, as a recorder on a busy
// machine does. The chunks follow each other from the event loop.
class ChunkRecorder
{
public:
    ChunkRecorder(const QString& folder, int count, int seconds);

    bool start();
    QString chunk(int number) const;
    // The chunk being written, from 1; 0 before the start, count + 1 once all are written.
    int writing() const { return writing_; }
    void stall();
    void goOn();

private:
    void startNext();

    QString folder_;
    int count_;
    int seconds_;
    int writing_ = 0;
    std::unique_ptr<GrowingRecording> current_;
    QTimer poll_;
};
