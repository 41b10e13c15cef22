#pragma once

#include "files/RecentMenu.h"

#include <QList>
#include <functional>
#include <utility>

class PathCaptions;
class QAction;
class QMenu;

// The remembered files as items at the end of the File menu, after its fixed head.
class RecentFilesMenu final : public RecentMenu
{
public:
    using Chooser = std::function<void(const QString& path)>;

    // fixedHead: how many items at the top of the menu stay. chosen runs when an item is
    // clicked, with the path it stands for.
    RecentFilesMenu(QMenu* menu, int fixedHead, Chooser chosen);

    void showItems(const QStringList& paths) override;
    bool removeItem(const QString& path) override;

private:
    static std::pair<qsizetype, qsizetype> unchangedEnds(const QList<QAction*>& items,
                                                         const QStringList& paths);
    static bool standsFor(const QAction* item, const QString& path);
    static void setItem(QAction* item, const QString& path, PathCaptions& captions);
    void insertItems(const QStringList& paths, QAction* before, PathCaptions& captions);
    QAction* insertItem(const QString& path, QAction* before, PathCaptions& captions);
    void removeItems(const QList<QAction*>& items);

    QMenu* menu_;
    int fixedHead_;
    Chooser chosen_;
};
