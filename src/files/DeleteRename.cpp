#include "files/DeleteRename.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/FileInfo.h"
#include "common/Paths.h"
#include "files/RecentFiles.h"
#include "playback/FileOpening.h"
#include "playback/Tick.h"
#include "playback/Transport.h"
#include "playback/ViewerContext.h"
#include "player/Player.h"
#include "settings/ResumeStore.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

bool DeleteRename::removeFile(const QString& path)
{
    return QFile::remove(path);
}

DeleteRename::DeleteRename(ViewerContext& context, Tick& tick, FileOpening& opening,
                           Transport& transport, RecentFiles& recent, ResumeStore& resumes,
                           Remover remove)
    : context_(context), tick_(tick), opening_(opening), transport_(transport), recent_(recent),
      resumes_(resumes), remove_(std::move(remove))
{
}

// The path is taken once: other handlers run during the retries, and what gets deleted must
// be the file the user confirmed.
void DeleteRename::TrashBtnClick()
{
    const QString path = context_.state.CurrentFile;
    if (!fileExists(path))
        return;
    if (!context_.dialogs.confirm(QStringLiteral("Delete ") + path + QStringLiteral("?")))
        return;
    context_.player.stop();
    if (!deleteWithRetries(path)) {
        context_.dialogs.showInfo(QStringLiteral("File was still in use, try again..."));
        return;
    }
    tick_.stop();
    context_.setStatusText({});
    context_.dialogs.showInfo(path + QStringLiteral(" deleted"));
    recent_.removeItem(path);
}

bool DeleteRename::deleteWithRetries(const QString& path)
{
    Clock& clock = context_.clock;
    const bool deleted = clock.waitUntil(clock.now().addSecs(DeleteRetrySeconds),
                                         [this, &path] { return remove_(path); });
    // The events that came with the last try are handled, as after every other one.
    if (deleted)
        clock.pumpEvents(0);
    return deleted;
}

void DeleteRename::RenameBtnClick()
{
    const QString path = context_.state.CurrentFile;
    if (!fileExists(path))
        return;
    Player& player = context_.player;
    if (player.playing() && player.length() <= 0) {
        context_.dialogs.showInfo(QStringLiteral("Files cannot be renamed while streaming."));
        return;
    }
    const bool wasPlaying = player.playing();
    if (wasPlaying)
        transport_.stop();
    SaveDialogRequest request;
    request.folder = folderPart(path);
    request.title = QStringLiteral("Rename ") + fileNamePart(path);
    request.defaultSuffix = QStringLiteral("*.asf");
    request.filterIndex = 1;
    // A rename never replaces a file, so the dialog does not offer to.
    request.mayReplace = false;
    const QString chosen = context_.dialogs.saveFile(request);
    if (!chosen.isEmpty())
        renameTo(path, chosen, wasPlaying);
    context_.setStatusText({});
}

void DeleteRename::renameTo(const QString& path, const QString& chosen, bool wasPlaying)
{
    if (chosen != path && QFileInfo::exists(chosen)) {
        context_.dialogs.showInfo(chosen +
                                  QStringLiteral(" already exists.\r\rChoose another name."));
        return;
    }
    if (!QFile::rename(path, chosen)) {
        context_.dialogs.showInfo(QStringLiteral("File is in use.\r\rTry again later."));
        return;
    }
    const int position = resumes_.position(path);
    // Followed before any message: the tick runs while one is open, and must see the new name.
    if (!wasPlaying)
        follow(path, chosen);
    keepResumePosition(chosen, position);
    if (wasPlaying)
        reopenAt(chosen, position);
}

// The old key stays until the recent files prune it. A name the settings file cannot hold
// keeps no position, and the user is told so: the rename itself has worked.
void DeleteRename::keepResumePosition(const QString& chosen, int position)
{
    if (!ResumeStore::canKeep(chosen)) {
        context_.dialogs.showInfo(QStringLiteral("Renamed to ") + chosen +
                                  QStringLiteral(".\r\rIts position cannot be kept under that "
                                                 "name."));
        return;
    }
    resumes_.keep(chosen, position);
}

// A paused, stopped or ended file stays as it is, under its new name: the player keeps the
// file it has open, and whatever is saved of it from now on goes under the new name.
void DeleteRename::follow(const QString& path, const QString& chosen)
{
    PlaybackState& s = context_.state;
    if (s.CurrentFile != path)
        return;
    s.CurrentFile = chosen;
    context_.showFileInCaption(chosen);
}

void DeleteRename::reopenAt(const QString& path, int position)
{
    {
        const SkippingResumePrompt skipping(context_.state);
        opening_.OpenFile(path);
    }
    waitForLength();
    Player& player = context_.player;
    if (player.length() > 0)
        player.shuttle(position - player.time());
}

void DeleteRename::waitForLength()
{
    Clock& clock = context_.clock;
    clock.waitUntil(clock.now().addSecs(ReopenWaitSeconds),
                    [this] { return context_.player.length() > 0; });
}
