#include "files/RecentFilesMenu.h"

#include "common/ToolTips.h"
#include "files/PathCaptions.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

RecentFilesMenu::RecentFilesMenu(QMenu* menu, int fixedHead, Chooser chosen)
    : menu_(menu), fixedHead_(fixedHead), chosen_(std::move(chosen))
{
    menu_->setToolTipsVisible(true);
}

// Qt adds or removes a menu item in time linear in the menu's length, so a long list built
// anew would take quadratic time; and each item changed in place costs its caption and Qt's
// notice of the change again. A list usually changes in one place, a file added or gone: the
// items before and after that place stay as they are, those between are reused in place, and
// only a longer or shorter list adds or removes items there.
void RecentFilesMenu::showItems(const QStringList& paths)
{
    const QList<QAction*> items = menu_->actions().mid(fixedHead_);
    const auto [atStart, atEnd] = unchangedEnds(items, paths);
    PathCaptions captions(menu_->font());
    const qsizetype changedEnd = std::min(items.size(), paths.size()) - atEnd;
    for (qsizetype i = atStart; i < changedEnd; ++i)
        setItem(items.at(i), paths.at(i), captions);
    QAction* before = atEnd > 0 ? items.at(items.size() - atEnd) : nullptr;
    insertItems(paths.mid(changedEnd, paths.size() - atEnd - changedEnd), before, captions);
    removeItems(items.mid(changedEnd, items.size() - atEnd - changedEnd));
}

// How many items at the start, and then at the end, already stand for their paths.
std::pair<qsizetype, qsizetype> RecentFilesMenu::unchangedEnds(const QList<QAction*>& items,
                                                               const QStringList& paths)
{
    const qsizetype common = std::min(items.size(), paths.size());
    qsizetype atStart = 0;
    while (atStart < common && standsFor(items.at(atStart), paths.at(atStart)))
        ++atStart;
    qsizetype atEnd = 0;
    while (atEnd < common - atStart &&
           standsFor(items.at(items.size() - 1 - atEnd), paths.at(paths.size() - 1 - atEnd)))
        ++atEnd;
    return {atStart, atEnd};
}

// An empty path stands for a separator. The item is found and opened by its path, never by
// its caption, which may be cut.
bool RecentFilesMenu::standsFor(const QAction* item, const QString& path)
{
    return item->isSeparator() == path.isEmpty() && item->data().toString() == path;
}

void RecentFilesMenu::setItem(QAction* item, const QString& path, PathCaptions& captions)
{
    if (standsFor(item, path))
        return;
    item->setSeparator(path.isEmpty());
    item->setText(captions.captionOf(path));
    item->setToolTip(plainToolTip(path));
    item->setData(path);
}

// From the last: Qt looks through the menu for the place of each new item, which is then the
// item put in just before, found sooner than the end of the menu.
void RecentFilesMenu::insertItems(const QStringList& paths, QAction* before, PathCaptions& captions)
{
    for (auto path = paths.crbegin(); path != paths.crend(); ++path)
        before = insertItem(*path, before, captions);
}

// Made whole before it joins the menu, which each change would otherwise notify.
QAction* RecentFilesMenu::insertItem(const QString& path, QAction* before, PathCaptions& captions)
{
    auto* item = new QAction(menu_);
    setItem(item, path, captions);
    // The path is read at the click: a reused item may stand for another file by then.
    QObject::connect(item, &QAction::triggered, item,
                     [this, item] { chosen_(item->data().toString()); });
    menu_->insertAction(before, item);
    return item;
}

bool RecentFilesMenu::removeItem(const QString& path)
{
    const QList<QAction*> items = menu_->actions();
    for (qsizetype i = items.size() - 1; i >= fixedHead_; --i) {
        QAction* item = items.at(i);
        if (!item->isSeparator() && item->data().toString() == path) {
            menu_->removeAction(item);
            item->deleteLater();
            return true;
        }
    }
    return false;
}

// Deleted later: the item being clicked may still be on the stack when the menu is rebuilt
// during the wait that opening a file does.
void RecentFilesMenu::removeItems(const QList<QAction*>& items)
{
    for (auto item = items.crbegin(); item != items.crend(); ++item) {
        menu_->removeAction(*item);
        (*item)->deleteLater();
    }
}
