/*
 * Writes chunks one at a time as GrowingRecordings; a 50 ms timer starts the next chunk once the
 * current one stops running, until count chunks are done.
 */
#include "support/ChunkRecorder.h"

#include <QDir>

ChunkRecorder::ChunkRecorder(const QString& folder, int count, int seconds)
    : folder_(folder), count_(count), seconds_(seconds)
{
    // The poll fires only while an event loop runs, so chunks advance only then.
    poll_.setInterval(50);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        if (current_ && !current_->running())
            startNext();
    });
}

bool ChunkRecorder::start()
{
    startNext();
    poll_.start();
    // False if the first chunk did not start, or if count is 0.
    return current_ && current_->running();
}

QString ChunkRecorder::chunk(int number) const
{
    return QDir(folder_).filePath(QStringLiteral("rec%1.asf").arg(number));
}

void ChunkRecorder::stall()
{
    if (current_)
        current_->stall();
}

void ChunkRecorder::goOn()
{
    if (current_)
        current_->goOn();
}

void ChunkRecorder::startNext()
{
    ++writing_;
    // Past the last chunk the recording is dropped and polling stops; writing_ stays at count + 1.
    if (writing_ > count_) {
        current_.reset();
        poll_.stop();
        return;
    }
    current_ = std::make_unique<GrowingRecording>(chunk(writing_), seconds_);
    current_->start();
}
