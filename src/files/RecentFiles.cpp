#include "files/RecentFiles.h"

#include "common/FileInfo.h"
#include "common/Guarded.h"
#include "common/RudoError.h"
#include "files/ResumeSection.h"
#include "playback/OpenFile.h"
#include "playback/ViewerContext.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSaveFile>

namespace {

// The item shows the path as it is: a "&" would otherwise mark a mnemonic.
QString captionOf(QString path)
{
    return path.replace(u'&', QStringLiteral("&&"));
}

} // namespace

RecentFiles::RecentFiles(ViewerContext& context, FileOpening& opening, int fixedHead)
    : context_(context), opening_(opening), fixedHead_(fixedHead)
{
}

void RecentFiles::RebuildRecentFiles()
{
    QStringList items;
    try {
        items = rememberedItems();
    } catch (const RudoError&) {
        clearItems(); // a settings file that cannot be handled leaves only the fixed head
        throw;
    }
    // Qt inserts menu items in linear time each: a long list that has not changed is kept.
    if (items == currentItems())
        return;
    clearItems();
    for (const QString& item : items) {
        if (item.isEmpty())
            context_.controls.File1->addSeparator();
        else
            appendItem(item);
    }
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

QStringList RecentFiles::currentItems() const
{
    const QList<QAction*> actions = context_.controls.File1->actions();
    QStringList items;
    for (qsizetype i = fixedHead_; i < actions.size(); ++i)
        items.append(actions.at(i)->isSeparator() ? QString() : actions.at(i)->data().toString());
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

void RecentFiles::clearItems()
{
    QMenu* menu = context_.controls.File1;
    const QList<QAction*> items = menu->actions();
    // Deleted later: the item being clicked may still be on the stack when the menu is
    // rebuilt during the wait that opening a file does.
    for (qsizetype i = items.size() - 1; i >= fixedHead_; --i) {
        menu->removeAction(items.at(i));
        items.at(i)->deleteLater();
    }
}

void RecentFiles::appendItem(const QString& path)
{
    QAction* item = context_.controls.File1->addAction(captionOf(path));
    item->setData(path);
    QObject::connect(item, &QAction::triggered, item, [this, path] {
        runGuarded(context_.dialogs, [this, path] { RecentFileClick(path); });
    });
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
