#include "common/FileInfo.h"

#include "common/FileTimes.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>

qint64 FileSize64(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() ? info.size() : -1;
}

namespace {

QString localeNumber(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    if (std::round(value * scale) == 0)
        value = 0; // no "-0" for a missing file
    return QLocale().toString(value, 'f', decimals);
}

} // namespace

QString FileSizeText(const QString& path)
{
    const double k = double(FileSize64(path)) / 1024;
    if (k > 102400)
        return localeNumber(k / 1024, 0) + QStringLiteral(" MB");
    if (k > 1000)
        return localeNumber(k / 1024, 1) + QStringLiteral(" MB");
    return localeNumber(k, 0) + QStringLiteral(" kB");
}

QDateTime FileCreationTime(const QString& path)
{
    // Only the main thread asks, once a second, for the file being played.
    static CreationTimes times;
    return times.of(path);
}

bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}
