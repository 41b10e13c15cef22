#pragma once

#include "settings/ResumeSection.h"

#include <QString>
#include <QStringList>

class FileOpening;
class RecentMenu;
class ResumeStore;
struct ViewerContext;

// The remembered files that still exist, offered after the fixed head of the File menu in
// two groups by how far they were watched, rebuilt from the settings file at every opening.
class RecentFiles
{
public:
    RecentFiles(ViewerContext& context, FileOpening& opening, RecentMenu& menu,
                ResumeStore& resumes)
        : context_(context), opening_(opening), menu_(menu), resumes_(resumes)
    {
    }

    // Also removes from the settings file the [Resume] lines whose file no longer exists.
    void RebuildRecentFiles();
    void RecentFileClick(const QString& path);
    // Removes the last item standing for exactly that path; false when there is none.
    bool removeItem(const QString& path);

    // Below it a file counts as barely started and goes to the first group.
    static constexpr int SplitSeconds = 15;

private:
    QStringList rememberedItems() const;
    static QStringList menuItems(const QList<ResumeSection::Entry>& candidates);

    ViewerContext& context_;
    FileOpening& opening_;
    RecentMenu& menu_;
    ResumeStore& resumes_;
};
