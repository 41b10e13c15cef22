#pragma once

#include <QString>

struct ViewerContext;

// Saves the frame on screen as a picture in the user's pictures folder, named after the
// recording and the position, and tells the user where it went.
class Snapshots
{
public:
    // folder: where the pictures go; made when missing.
    Snapshots(ViewerContext& context, QString folder)
        : context_(context), folder_(std::move(folder))
    {
    }

    void takeSnapshot();

    // "<recording name> hh-mm-ss.png" in folder, or with " (2)", " (3)" … before the
    // extension when that file exists already: a snapshot never replaces one.
    static QString freePath(const QString& folder, const QString& recording, int seconds);

private:
    int position() const;

    ViewerContext& context_;
    QString folder_;
};
