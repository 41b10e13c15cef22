#include "files/RecentFiles.h"

#include "common/FileInfo.h"
#include "common/RudoError.h"
#include "files/RecentMenu.h"
#include "playback/FileOpening.h"
#include "playback/ViewerContext.h"

void RecentFiles::RebuildRecentFiles()
{
    QStringList items;
    try {
        items = rememberedItems();
    } catch (const RudoError&) {
        menu_.showItems({}); // a settings file that cannot be handled leaves the head
        throw;
    }
    menu_.showItems(items);
}

QStringList RecentFiles::rememberedItems() const
{
    return menuItems(context_.resumes.remembered(fileExists));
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
    return menu_.removeItem(path);
}
