/*
 * Builds the features over fake collaborators and temporary folders. Members are built in
 * declaration order, so the features are built after every folder and fake they are given.
 */
#include "support/FeatureFixture.h"

#include "support/BadInput.h"

#include <QDir>

namespace {

// The settings folder, made first as the window's start-up makes it.
QString settingsFolder(const QTemporaryDir& config)
{
    // Ends with a slash, so names can be appended directly.
    const QString folder = config.path() + QStringLiteral("/Quellin/");
    QDir().mkpath(folder);
    return folder;
}

} // namespace

FeatureFixture::FeatureFixture()
    : features(player, dialogs, clock, settingsFolder(config),
               {recentMenu, converters, [] { return QPoint(); }, pictures.path()})
{
}

QString FeatureFixture::makeFile(const QString& name, qint64 size) const
{
    const QString path = files.filePath(name);
    // The result of the write is ignored; the path is returned either way.
    BadInput::writeFile(path, QByteArray(size, 'x'));
    return path;
}
