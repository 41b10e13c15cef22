#pragma once

#include <QString>

// The text after the last separator.
QString fileNamePart(const QString& path);
// The text up to and including the last separator; empty when there is none.
QString folderPart(const QString& path);
