#pragma once

#include "app/VLCu.h"
#include "app/ViewerMenus.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

// The File menu after its fixed head: "-" for a separator, else the path an item stands for.
inline QStringList recentItems(const TViewer& viewer)
{
    QStringList items;
    const QList<QAction*> actions = viewer.menus().File1->actions();
    for (qsizetype i = FileMenuFixedHead; i < actions.size(); ++i)
        items << (actions.at(i)->isSeparator() ? QStringLiteral("-")
                                               : actions.at(i)->data().toString());
    return items;
}
