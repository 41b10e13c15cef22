#include "files/RecentFiles.h"

#include "common/FileInfo.h"
#include "common/RudoError.h"
#include "files/RecentMenu.h"
#include "playback/FileOpening.h"
#include "playback/ViewerContext.h"
#include "settings/ResumeStore.h"

#include <QHash>
#include <algorithm>
#include <thread>
#include <vector>

namespace {

// Below this many files a thread of their own costs more than it saves.
constexpr qsizetype FilesPerThread = 2000;

// Whether each path names an existing file, asked on all cores at once: one at a time, 100,000
// files took half a second, nearly all of it spent waiting on the file system.
QHash<QString, bool> existingFiles(const QStringList& paths)
{
    const qsizetype cores = std::max(1U, std::thread::hardware_concurrency());
    const qsizetype threads = std::clamp(paths.size() / FilesPerThread, qsizetype(1), cores);
    const qsizetype slice = (paths.size() + threads - 1) / threads;
    std::vector<char> found(paths.size());
    const auto test = [&](qsizetype from) {
        const qsizetype to = std::min(from + slice, paths.size());
        for (qsizetype i = from; i < to; ++i)
            found[i] = fileExists(paths.at(i));
    };
    std::vector<std::thread> workers;
    for (qsizetype from = slice; from < paths.size(); from += slice)
        workers.emplace_back(test, from);
    test(0);
    for (std::thread& worker : workers)
        worker.join();
    QHash<QString, bool> existing;
    existing.reserve(paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i)
        existing.insert(paths.at(i), found[i]);
    return existing;
}

} // namespace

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
    return menuItems(resumes_.remembered(existingFiles));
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
