#pragma once

#include "files/RecentMenu.h"

#include <QStringList>

// Holds the items it is given, as the File menu would show them.
class FakeRecentMenu final : public RecentMenu
{
public:
    void showItems(const QStringList& paths) override { items = paths; }
    bool removeItem(const QString& path) override
    {
        const qsizetype at = items.lastIndexOf(path);
        if (path.isEmpty() || at < 0)
            return false;
        items.removeAt(at);
        return true;
    }

    QStringList items;
};
