#include "playback/AutoStart.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/FileInfo.h"
#include "common/Paths.h"
#include "common/TrimmedText.h"
#include "playback/FileOpening.h"
#include "playback/ViewerContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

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

// What a path that exists but is no regular file is, for the message that names it; empty
// for a file (or a link to one).
QString kindOfNonFile(const QString& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    switch (fs::status(fs::path(QFile::encodeName(path).constData()), error).type()) {
    case fs::file_type::directory:
        return QStringLiteral("a folder");
    case fs::file_type::character:
    case fs::file_type::block:
        return QStringLiteral("a device");
    case fs::file_type::fifo:
        return QStringLiteral("a pipe (FIFO)");
    case fs::file_type::socket:
        return QStringLiteral("a socket");
    case fs::file_type::regular:
    case fs::file_type::not_found:
    case fs::file_type::none:
        return {};
    default:
        return QStringLiteral("something other than a file");
    }
}

} // namespace

AutoStart::AutoStart(ViewerContext& context, FileOpening& opening)
    : context_(context), opening_(opening), errors_(context.dialogs)
{
    AutoPlay.setObjectName(QStringLiteral("AutoPlay"));
    AutoPlay.setCountDown(true);
    QObject::connect(&AutoPlay, &TSuperTimer::OnStop, &AutoPlay,
                     [this] { errors_.run([this] { AutoPlayStop(); }); });
}

void AutoStart::takeCommandLine(const QStringList& arguments)
{
    PlaybackState& s = context_.state;
    s.CurrentFile = commandLineFile(arguments);
    if (s.CurrentFile.isEmpty())
        return;
    AutoPlay.setEnabled(true);
    context_.setStatusText(QStringLiteral("Opening ") + fileNamePart(s.CurrentFile));
}

void AutoStart::AutoPlayStop()
{
    // Read afresh on every pass: a command handled during the wait may change it.
    const QString& file = context_.state.CurrentFile;
    if (file.isEmpty())
        return;
    // A file the user opened meanwhile has taken the command line's place: it is not opened
    // a second time.
    const int opens = context_.state.Opens;
    const auto openedMeanwhile = [this, opens] { return context_.state.Opens != opens; };
    Clock& clock = context_.clock;
    const QDateTime deadline = clock.now().addSecs(WaitLimitSeconds);
    const bool appeared =
        clock.waitUntil(deadline, [&] { return openedMeanwhile() || QFileInfo::exists(file); });
    if (openedMeanwhile())
        return;
    if (!appeared) {
        context_.dialogs.showInfo(QStringLiteral("Timed out waiting for ") + file);
        context_.setStatusText({});
        return;
    }
    // Waiting for a folder, a device or a pipe to grow would only end in the time-out.
    if (const QString kind = kindOfNonFile(file); !kind.isEmpty()) {
        context_.dialogs.showInfo(file + QStringLiteral(" is ") + kind +
                                  QStringLiteral(", not a recording."));
        context_.setStatusText({});
        return;
    }
    const bool grown = clock.waitUntil(
        deadline, [&] { return openedMeanwhile() || FileSize64(file) >= MinimumSize; });
    if (openedMeanwhile())
        return;
    if (!grown) {
        context_.dialogs.showInfo(file + QStringLiteral(" is empty."));
        context_.setStatusText(FileSizeText(file));
        return;
    }
    opening_.OpenFile(QString(file));
}
