#pragma once

#include "files/RecentMenu.h"

#include <functional>

class QAction;
class QFontMetrics;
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
    void setItem(QAction* item, const QString& path, const QFontMetrics& metrics);
    void appendItem(const QString& path, const QFontMetrics& metrics);
    void removeItemsFrom(qsizetype first);

    QMenu* menu_;
    int fixedHead_;
    Chooser chosen_;
};
