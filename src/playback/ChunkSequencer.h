#pragma once

#include <QString>
#include <QStringList>

struct ViewerContext;
class FileOpening;
class Tick;

// Steps from the current file to the next ".asf" chunk of its folder.
class ChunkSequencer
{
public:
    ChunkSequencer(ViewerContext& context, Tick& tick, FileOpening& opening)
        : context_(context), tick_(tick), opening_(opening)
    {
    }

    void NextChunk1Click();

private:
    void openAfter(const QStringList& chunks, const QString& folder, const QString& name);

    ViewerContext& context_;
    Tick& tick_;
    FileOpening& opening_;
};

// The names of the ".asf" files (any case, hidden ones too, no pipes or devices) of a folder, the
// working folder when it is empty, in natural order ignoring case: "rec9.asf" before "rec10.asf".
QStringList chunkList(const QString& folder);

// Where name stands in chunks, ignoring case; -1 when it is none of them.
qsizetype chunkIndex(const QStringList& chunks, const QString& name);
