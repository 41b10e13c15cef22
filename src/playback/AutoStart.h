#pragma once

#include <QString>
#include <QStringList>

struct ViewerContext;
class FileOpening;

// Starts the file named on the command line once it exists and holds enough data: the
// recorder launches the viewer on a chunk it is only beginning to write.
class AutoStart
{
public:
    AutoStart(ViewerContext& context, FileOpening& opening) : context_(context), opening_(opening)
    {
    }

    // The command-line step of start-up: the first argument becomes the current file and,
    // when there is one, the count-down to AutoPlayStop starts.
    void takeCommandLine(const QStringList& arguments);
    void AutoPlayStop();

private:
    ViewerContext& context_;
    FileOpening& opening_;
};
