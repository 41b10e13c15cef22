#pragma once

#include "files/ResumeSection.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class FileOpening;
class QAction;
class QFontMetrics;
struct ViewerContext;

// The part of the File menu after its fixed head: the remembered files that still exist, in
// two groups by how far they were watched, rebuilt from the settings file at every opening.
class RecentFiles
{
public:
    // fixedHead: how many items at the top of the File menu stay.
    RecentFiles(ViewerContext& context, FileOpening& opening, int fixedHead);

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
    void showItems(const QStringList& items);
    void setItem(QAction* item, const QString& path, const QFontMetrics& metrics);
    void appendItem(const QString& path, const QFontMetrics& metrics);
    void removeItemsFrom(qsizetype first);
    QByteArray readSettings() const;
    void writeSettings(const QByteArray& bytes) const;

    ViewerContext& context_;
    FileOpening& opening_;
    int fixedHead_;
};
