#include "settings/ResumeStore.h"

#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

int ResumeStore::position(const QString& file) const
{
    return file_.readInteger(ResumeKeys::Section, file, 0);
}

void ResumeStore::keep(const QString& file, int seconds)
{
    file_.writeInteger(ResumeKeys::Section, file, seconds);
}

bool ResumeStore::canKeep(const QString& file)
{
    return IniFile::canHold(ResumeKeys::Section, file, QStringLiteral("0"));
}

namespace {

QStringList namesIn(QByteArrayView text)
{
    QStringList names;
    for (const ResumeSection::Entry& entry :
         ResumeSection::scan(text, [](const QString&) { return true; }).candidates)
        names.append(entry.path);
    return names;
}

} // namespace

// Read without the lock first, as most openings of the menu find nothing to remove; the
// removal then works on the file as it is under the lock, which another viewer may have
// changed in between: a name only that file holds is tested on its own.
QList<ResumeSection::Entry> ResumeStore::remembered(const ExistingFiles& existing)
{
    const QByteArray read = file_.contents();
    const QHash<QString, bool> found = existing(namesIn(read));
    const auto isFile = [&](const QString& path) {
        const auto known = found.constFind(path);
        return known != found.cend() ? *known : existing({path}).value(path);
    };
    ResumeSection::Scan scan = ResumeSection::scan(read, isFile);
    if (!scan.pruned)
        return scan.candidates;
    file_.edit([&](QByteArray& bytes) {
        if (bytes != read)
            scan = ResumeSection::scan(bytes, isFile);
        if (!scan.pruned)
            return false;
        bytes = *scan.pruned;
        return true;
    });
    return scan.candidates;
}
