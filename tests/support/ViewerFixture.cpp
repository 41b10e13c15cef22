#include "support/ViewerFixture.h"

#include "support/BadInput.h"

ViewerFixture::ViewerFixture(const QStringList& arguments) : ViewerFixture(arguments, {}) {}

ViewerFixture::ViewerFixture(const QStringList& arguments,
                             const std::function<void(const QString& configHome)>& beforeStart)
{
    if (beforeStart)
        beforeStart(config.path());
    viewer_ = std::make_unique<TViewer>(player, dialogs, clock,
                                        config.path() + QStringLiteral("/Quellin/"), arguments);
    // Tests look at the calls made after start-up; the volume set by the load stays readable.
    player.calls.clear();
}

QString ViewerFixture::makeFile(const QString& name, qint64 size) const
{
    const QString path = files.filePath(name);
    BadInput::writeFile(path, QByteArray(size, 'x'));
    return path;
}
