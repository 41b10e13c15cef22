#pragma once

#include <QString>

// The folder of the settings file: the per-user configuration folder followed by "Quellin"
// and a separator, which it always ends in.
QString settingsDirPath();

// The settings file, rudo.ini, in the folder dir (which ends in a separator).
QString settingsFilePath(const QString& dir);

// Creates the folder; any failure, an existing folder included, is ignored.
void createSettingsDir(const QString& dir);
