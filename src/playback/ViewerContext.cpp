#include "playback/ViewerContext.h"

#include "common/Paths.h"

ViewerContext::ViewerContext(Player& p, Dialogs& d, Clock& c, QString settingsDir)
    : player(p), dialogs(d), clock(c), SettingsDir(std::move(settingsDir)),
      settingsFile(settingsPath()), resumes(settingsFile)
{
    SuperTimer1.setObjectName(QStringLiteral("SuperTimer1"));
    AutoPlay.setObjectName(QStringLiteral("AutoPlay"));
    AutoPlay.setCountDown(true);
}

void ViewerContext::showFileInCaption(const QString& path)
{
    model.setCaption(QStringLiteral("RUDO - ") + fileNamePart(path), path);
}
