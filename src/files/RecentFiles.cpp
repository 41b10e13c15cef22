#include "files/RecentFiles.h"

#include "common/FileInfo.h"
#include "common/Guarded.h"
#include "common/RudoError.h"
#include "common/ToolTips.h"
#include "files/ResumeSection.h"
#include "playback/OpenFile.h"
#include "playback/ViewerContext.h"

#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QSaveFile>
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

RecentFiles::RecentFiles(ViewerContext& context, FileOpening& opening, int fixedHead)
    : context_(context), opening_(opening), fixedHead_(fixedHead)
{
    context_.controls.File1->setToolTipsVisible(true);
}

void RecentFiles::RebuildRecentFiles()
{
    QStringList items;
    try {
        items = rememberedItems();
    } catch (const RudoError&) {
        removeItemsFrom(fixedHead_); // a settings file that cannot be handled leaves the head
        throw;
    }
    showItems(items);
}

// Qt adds a menu item in time linear in the menu's length, so a long list built anew would
// take quadratic time: the items already there are reused in place and only a longer list
// adds new ones.
void RecentFiles::showItems(const QStringList& items)
{
    QMenu* menu = context_.controls.File1;
    const QFontMetrics metrics(menu->font());
    const QList<QAction*> actions = menu->actions();
    const qsizetype reused = std::min(items.size(), actions.size() - fixedHead_);
    for (qsizetype i = 0; i < reused; ++i)
        setItem(actions.at(fixedHead_ + i), items.at(i), metrics);
    for (qsizetype i = reused; i < items.size(); ++i)
        appendItem(items.at(i), metrics);
    removeItemsFrom(fixedHead_ + items.size());
}

// An empty path makes the item a separator. The item is found and opened by its path, never
// by its caption, which may be cut.
void RecentFiles::setItem(QAction* item, const QString& path, const QFontMetrics& metrics)
{
    if (item->isSeparator() == path.isEmpty() && item->data().toString() == path)
        return;
    item->setSeparator(path.isEmpty());
    item->setText(captionOf(path, metrics));
    item->setToolTip(plainToolTip(path));
    item->setData(path);
}

// Made whole before it joins the menu, which each change would otherwise notify.
void RecentFiles::appendItem(const QString& path, const QFontMetrics& metrics)
{
    QMenu* menu = context_.controls.File1;
    auto* item = new QAction(menu);
    setItem(item, path, metrics);
    // The path is read at the click: a reused item may stand for another file by then.
    QObject::connect(item, &QAction::triggered, item, [this, item] {
        const QString path = item->data().toString();
        runGuarded(context_.dialogs, [this, path] { RecentFileClick(path); });
    });
    menu->addAction(item);
}

QStringList RecentFiles::rememberedItems() const
{
    const ResumeSection::Scan scan = ResumeSection::scan(readSettings(), FileExists);
    if (scan.pruned)
        writeSettings(*scan.pruned);
    return menuItems(scan.candidates);
}

// The items after the fixed head, an empty text standing for a separator: the barely started
// files, then the others, each group in reverse file order.
QStringList RecentFiles::menuItems(const QList<ResumeSection::Entry>& candidates)
{
    QStringList first;
    QStringList second;
    for (auto entry = candidates.crbegin(); entry != candidates.crend(); ++entry)
        (entry->seconds < SplitSeconds ? first : second).append(entry->path);
    if (candidates.isEmpty())
        return {};
    QStringList items{QString()};
    items += first;
    if (!first.isEmpty())
        items.append(QString());
    items += second;
    return items;
}

void RecentFiles::RecentFileClick(const QString& path)
{
    opening_.OpenFile(path);
}

bool RecentFiles::removeItem(const QString& path)
{
    const QList<QAction*> items = context_.controls.File1->actions();
    for (qsizetype i = items.size() - 1; i >= fixedHead_; --i) {
        QAction* item = items.at(i);
        if (!item->isSeparator() && item->data().toString() == path) {
            context_.controls.File1->removeAction(item);
            item->deleteLater();
            return true;
        }
    }
    return false;
}

void RecentFiles::removeItemsFrom(qsizetype first)
{
    QMenu* menu = context_.controls.File1;
    const QList<QAction*> items = menu->actions();
    // Deleted later: the item being clicked may still be on the stack when the menu is
    // rebuilt during the wait that opening a file does.
    for (qsizetype i = items.size() - 1; i >= first; --i) {
        menu->removeAction(items.at(i));
        items.at(i)->deleteLater();
    }
}

// A missing file is an empty one, as for every other settings read.
QByteArray RecentFiles::readSettings() const
{
    QFile file(context_.settingsPath());
    if (!file.exists())
        return {};
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError)
        throw RudoError(QStringLiteral("Unable to read ") + file.fileName());
    return bytes;
}

void RecentFiles::writeSettings(const QByteArray& bytes) const
{
    QSaveFile file(context_.settingsPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw RudoError(QStringLiteral("Unable to write to ") + file.fileName());
}
