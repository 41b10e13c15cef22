#include "playback/ChunkSequencer.h"

#include "common/Clock.h"
#include "common/Paths.h"
#include "playback/FileOpening.h"
#include "playback/Tick.h"
#include "playback/ViewerContext.h"
#include "player/Player.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QLocale>
#include <algorithm>
#include <vector>

QStringList chunkList(const QString& folder)
{
    // Without QDir::CaseSensitive the name filter matches ".ASF" too. Pipes, sockets and
    // devices are left out: opening one would block or fail. The iterator, unlike
    // QDir::entryList, makes no QFileInfo list, which halves the time for a large folder.
    QDirIterator entries(folder.isEmpty() ? QStringLiteral(".") : folder, {QStringLiteral("*.asf")},
                         QDir::Files | QDir::Hidden);
    QStringList names;
    while (entries.hasNext())
        names.append(entries.nextFileInfo().fileName());
    // The C locale collates by code point only, with no numeric mode.
    const QLocale locale =
        QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sort keys are made once per name: comparing them is far cheaper than collating.
    struct Keyed
    {
        QCollatorSortKey key;
        QString name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(names.size()));
    for (const QString& name : names)
        keyed.push_back({collator.sortKey(name), name});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int order = a.key.compare(b.key);
        // Names that differ only in case still get one fixed order.
        return order != 0 ? order < 0 : a.name < b.name;
    });
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = keyed[size_t(i)].name;
    return names;
}

qsizetype chunkIndex(const QStringList& chunks, const QString& name)
{
    const auto found = std::find_if(chunks.begin(), chunks.end(), [&name](const QString& chunk) {
        return chunk.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == chunks.end() ? -1 : found - chunks.begin();
}

void ChunkSequencer::NextChunk1Click()
{
    ViewerContext& c = context_;
    tick_.stop();
    c.setStatusText({});
    c.player.stop();
    WaitSeconds(c.clock, 1);
    const QString name = fileNamePart(c.state.CurrentFile);
    const QString folder = folderPart(c.state.CurrentFile);
    const QStringList chunks = chunkList(folder);
    if (chunks.size() > 1)
        openAfter(chunks, folder, name);
}

void ChunkSequencer::openAfter(const QStringList& chunks, const QString& folder,
                               const QString& name)
{
    // An absent name counts as -1, so the first chunk follows it.
    const qsizetype index = chunkIndex(chunks, name);
    if (index >= chunks.size() - 1) {
        context_.setCaption(QStringLiteral("RUDO - "));
        return;
    }
    const SkippingResumePrompt skipping(context_.state);
    opening_.OpenFile(folder + chunks.at(index + 1));
}
