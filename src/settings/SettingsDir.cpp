#include "settings/SettingsDir.h"

#include <QDir>
#include <QStandardPaths>

QString settingsDirPath()
{
#ifdef Q_OS_WIN
    // The roaming application-data folder, where Windows programs keep per-user settings.
    const QString base = qEnvironmentVariable("APPDATA");
#else
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
    return QDir::toNativeSeparators(base + QStringLiteral("/Quellin/"));
}

QString settingsFilePath(const QString& dir)
{
    return dir + QStringLiteral("rudo.ini");
}

void createSettingsDir(const QString& dir)
{
    // Parents too: a new account may not have its configuration folder yet.
    QDir().mkpath(dir);
}
