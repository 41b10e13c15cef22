#pragma once

#include "settings/ResumeSection.h"

#include <QList>
#include <QString>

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

    // The entries whose file isFile says exists, in file order; the others are removed from
    // the settings file. Throws RudoError when the file cannot be read, or written when it
    // holds entries to remove.
    QList<ResumeSection::Entry> remembered(const ResumeSection::FileTest& isFile);

private:
    IniFile& file_;
};
