#pragma once

#include <QString>
#include <functional>

class FileOpening;
class RecentFiles;
class ResumeStore;
class Tick;
class Transport;
struct ViewerContext;

// Deleting and renaming the current file. A recording may still be held by the recorder or
// the player: delete retries for a few seconds, rename refuses a file still being written and
// carries the resume position over to the new name.
class DeleteRename
{
public:
    // Removes a file; false when it could not.
    using Remover = std::function<bool(const QString& path)>;
    static bool removeFile(const QString& path);

    DeleteRename(ViewerContext& context, Tick& tick, FileOpening& opening, Transport& transport,
                 RecentFiles& recent, ResumeStore& resumes, Remover remove = removeFile);

    void TrashBtnClick();
    void RenameBtnClick();

    static constexpr int DeleteRetrySeconds = 5;
    static constexpr int ReopenWaitSeconds = 15;

private:
    bool deleteWithRetries(const QString& path);
    void renameTo(const QString& path, const QString& chosen, bool wasPlaying);
    void keepResumePosition(const QString& chosen, int position);
    void follow(const QString& path, const QString& chosen);
    void reopenAt(const QString& path, int position);
    void waitForLength();

    ViewerContext& context_;
    Tick& tick_;
    FileOpening& opening_;
    Transport& transport_;
    RecentFiles& recent_;
    ResumeStore& resumes_;
    Remover remove_;
};
