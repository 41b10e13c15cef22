#pragma once

#include <QByteArray>
#include <QStringList>

// Compares a settings file before and after a run of the viewer.
namespace SettingsIntegrity {

// What the run lost, one text per loss; empty when nothing was lost. Every line of before
// that is not an entry the viewer writes (its [Viewer] and [Convert] keys, and the [Resume]
// entries of the files it played) must still be in after, byte for byte and in the same
// order; every written entry that before held must still be there, with whatever value.
QStringList lostEntries(const QByteArray& before, const QByteArray& after,
                        const QStringList& playedFiles = {});

} // namespace SettingsIntegrity
