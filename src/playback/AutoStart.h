#pragma once

#include "common/Guarded.h"
#include "common/SuperTimer.h"

#include <QString>
#include <QStringList>

struct ViewerContext;
class FileOpening;

// Starts the file named on the command line once it exists and holds enough data: the
// recorder launches the viewer on a chunk it is only beginning to write.
class AutoStart
{
public:
    AutoStart(ViewerContext& context, FileOpening& opening);

    // The command-line step of start-up: the first argument becomes the current file and,
    // when there is one, the count-down to AutoPlayStop starts.
    void takeCommandLine(const QStringList& arguments);
    void AutoPlayStop();
    // The count-down before the command line's file: AutoPlayStop runs when it ends.
    TSuperTimer& countDown() { return AutoPlay; }

private:
    ViewerContext& context_;
    FileOpening& opening_;
    TSuperTimer AutoPlay;
    // Shows an error of AutoPlayStop once; the count-down is over by then.
    TimerErrorReporter errors_;
};
