#include "support/ViewerFixture.h"

#include <QFile>

ViewerFixture::ViewerFixture(const QStringList& arguments)
{
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    viewer_ = std::make_unique<TViewer>(player, dialogs, clock, arguments);
}

QString ViewerFixture::makeFile(const QString& name, qint64 size) const
{
    const QString filePath = path(name);
    QFile file(filePath);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(size, 'x'));
    return filePath;
}
