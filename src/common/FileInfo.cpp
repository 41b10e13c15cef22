/*
 * Answers size and creation-time questions about paths. Sizes come straight from QFileInfo and are
 * formatted with the locale's separators. Creation times all go through one shared CreationTimes,
 * so the earliest modification time seen for a path is kept from one call to the next.
 */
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
    // A size of -1 gives k of about -0.001, which rounds to 0 at 0 decimals and would otherwise
    // print as "-0".
    if (std::round(value * scale) == 0)
        value = 0; // no "-0" for a missing file
    return QLocale().toString(value, 'f', decimals);
}

} // namespace

QString FileSizeText(const QString& path)
{
    return sizeText(FileSize64(path));
}

QString sizeText(qint64 bytes)
{
    // Above 102400 kB (100 MB) whole megabytes are shown, above 1000 kB one decimal, else whole
    // kB. For example, 1,500,000 bytes is k ≈ 1464.8, shown as "1.4 MB", and 500,000 bytes is k ≈
    // 488.3, shown as "488 kB".
    const double k = double(bytes) / 1024;
    if (k > 102400)
        return localeNumber(k / 1024, 0) + QStringLiteral(" MB");
    if (k > 1000)
        return localeNumber(k / 1024, 1) + QStringLiteral(" MB");
    return localeNumber(k, 0) + QStringLiteral(" kB");
}

namespace {

// Only the main thread asks, once a second, for the file being played.
CreationTimes& creationTimes()
{
    static CreationTimes times;
    return times;
}

} // namespace

QDateTime FileCreationTime(const QString& path)
{
    return creationTimes().of(path);
}

QDateTime FileCreationTime(const QString& path, const std::optional<FileStamp>& stamp)
{
    return creationTimes().of(path, stamp);
}

bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}
