#pragma once

#include <QString>

// The folder of the settings file: the per-user configuration folder followed by "Quellin"
// and a separator, which it always ends in.
QString settingsDirPath();

// Creates the folder; any failure, an existing folder included, is ignored.
void createSettingsDir(const QString& dir);
