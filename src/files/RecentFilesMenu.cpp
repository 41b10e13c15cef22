#include "files/RecentFilesMenu.h"

#include "common/ToolTips.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <algorithm>

namespace {

// A longer path is cut in the middle, so that one name cannot make the menu as wide as the
// screen; its tooltip keeps the whole path.
constexpr int CaptionChars = 80;

// The item shows the path, a "&" as itself rather than as the mark of a mnemonic.
QString captionOf(const QString& path, const QFontMetrics& metrics)
{
    QString caption =
        metrics.elidedText(path, Qt::ElideMiddle, metrics.averageCharWidth() * CaptionChars);
    return caption.replace(u'&', QStringLiteral("&&"));
}

} // namespace

RecentFilesMenu::RecentFilesMenu(QMenu* menu, int fixedHead, Chooser chosen)
    : menu_(menu), fixedHead_(fixedHead), chosen_(std::move(chosen))
{
    menu_->setToolTipsVisible(true);
}

// Qt adds a menu item in time linear in the menu's length, so a long list built anew would
// take quadratic time: the items already there are reused in place and only a longer list
// adds new ones.
void RecentFilesMenu::showItems(const QStringList& paths)
{
    const QFontMetrics metrics(menu_->font());
    const QList<QAction*> actions = menu_->actions();
    const qsizetype reused = std::min(paths.size(), actions.size() - fixedHead_);
    for (qsizetype i = 0; i < reused; ++i)
        setItem(actions.at(fixedHead_ + i), paths.at(i), metrics);
    for (qsizetype i = reused; i < paths.size(); ++i)
        appendItem(paths.at(i), metrics);
    removeItemsFrom(fixedHead_ + paths.size());
}

// An empty path makes the item a separator. The item is found and opened by its path, never
// by its caption, which may be cut.
void RecentFilesMenu::setItem(QAction* item, const QString& path, const QFontMetrics& metrics)
{
    if (item->isSeparator() == path.isEmpty() && item->data().toString() == path)
        return;
    item->setSeparator(path.isEmpty());
    item->setText(captionOf(path, metrics));
    item->setToolTip(plainToolTip(path));
    item->setData(path);
}

// Made whole before it joins the menu, which each change would otherwise notify.
void RecentFilesMenu::appendItem(const QString& path, const QFontMetrics& metrics)
{
    auto* item = new QAction(menu_);
    setItem(item, path, metrics);
    // The path is read at the click: a reused item may stand for another file by then.
    QObject::connect(item, &QAction::triggered, item,
                     [this, item] { chosen_(item->data().toString()); });
    menu_->addAction(item);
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

void RecentFilesMenu::removeItemsFrom(qsizetype first)
{
    const QList<QAction*> items = menu_->actions();
    // Deleted later: the item being clicked may still be on the stack when the menu is
    // rebuilt during the wait that opening a file does.
    for (qsizetype i = items.size() - 1; i >= first; --i) {
        menu_->removeAction(items.at(i));
        items.at(i)->deleteLater();
    }
}
