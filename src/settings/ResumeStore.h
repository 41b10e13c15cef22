#pragma once

#include "settings/ResumeSection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class IniFile;

// Where each remembered file was left: the [Resume] section of the settings file. Every read
// and write of a position goes through here.
class ResumeStore
{
public:
    explicit ResumeStore(IniFile& file) : file_(file) {}

    // The remembered position of file in seconds, 0 when it has none.
    int position(const QString& file) const;
    // Throws RudoError "Unable to write to <path>" when the entry cannot be written, also when
    // the settings file cannot hold the name (canKeep).
    void keep(const QString& file, int seconds);
    // Whether the settings file can hold a position under that name: a name with a line break,
    // for one, would add lines of its own.
    static bool canKeep(const QString& file);

    // Which of the paths name existing files, each path a key: asked once for all the names
    // the section holds, so that they can be tested at once.
    using ExistingFiles = std::function<QHash<QString, bool>(const QStringList& paths)>;

    // The entries whose file exists, in file order; the others are removed from the settings
    // file. Throws RudoError when the file cannot be read, or written when it holds entries to
    // remove.
    QList<ResumeSection::Entry> remembered(const ExistingFiles& existing);

private:
    IniFile& file_;
};
