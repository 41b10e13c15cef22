#include "support/FeatureFixture.h"

#include "support/BadInput.h"

#include <QDir>

FeatureFixture::FeatureFixture()
    : context(player, dialogs, clock, config.path() + QStringLiteral("/Quellin/")),
      opening(context), transport(context), chunks(context, opening),
      tracker(context, transport, chunks), jumpResume(context, transport)
{
    QDir().mkpath(context.SettingsDir);
    opening.setResumeOffer([this] { jumpResume.ResumeOffer(); });
    opening.setStatusShown([this] { tracker.showStatus(); });
    QObject::connect(&player, &Player::stopEvent, [this] { jumpResume.VLCstop(); });
}

QString FeatureFixture::makeFile(const QString& name, qint64 size) const
{
    const QString path = files.filePath(name);
    BadInput::writeFile(path, QByteArray(size, 'x'));
    return path;
}
