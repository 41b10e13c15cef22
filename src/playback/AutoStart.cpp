#include "playback/AutoStart.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/FileInfo.h"
#include "common/Paths.h"
#include "common/TrimmedText.h"
#include "playback/FileOpening.h"
#include "playback/ViewerContext.h"

#include <QDir>

namespace {

// Less than this is a header with hardly any picture behind it.
constexpr qint64 MinimumSize = 100000;
constexpr int WaitLimitSeconds = 15;

// Made absolute at once, against the folder the viewer started in: the converters run in
// their own folder, and a resume entry must still name the file for a viewer started
// elsewhere. Links stay as the user named them.
QString commandLineFile(const QStringList& arguments)
{
    const QString file = arguments.isEmpty() ? QString() : trimmedText(arguments.first());
    return file.isEmpty() ? file : QDir::cleanPath(QDir::current().absoluteFilePath(file));
}

} // namespace

void AutoStart::takeCommandLine(const QStringList& arguments)
{
    PlaybackState& s = context_.state;
    s.CurrentFile = commandLineFile(arguments);
    if (s.CurrentFile.isEmpty())
        return;
    context_.AutoPlay.setEnabled(true);
    context_.setStatusText(QStringLiteral("Opening ") + fileNamePart(s.CurrentFile));
}

void AutoStart::AutoPlayStop()
{
    // Read afresh on every pass: a command handled during the wait may change it.
    const QString& file = context_.state.CurrentFile;
    if (file.isEmpty())
        return;
    Clock& clock = context_.clock;
    const QDateTime deadline = clock.now().addSecs(WaitLimitSeconds);
    if (!clock.waitUntil(deadline, [&file] { return fileExists(file); })) {
        context_.dialogs.showInfo(QStringLiteral("Timed out waiting for ") + file);
        context_.setStatusText({});
        return;
    }
    if (!clock.waitUntil(deadline, [&file] { return FileSize64(file) >= MinimumSize; })) {
        context_.dialogs.showInfo(file + QStringLiteral(" is empty."));
        context_.setStatusText(FileSizeText(file));
        return;
    }
    opening_.OpenFile(QString(file));
}
