/*
 * Splits a path at its last separator. On Windows that is a backslash, slash or drive colon;
 * elsewhere only a slash. With no separator the index is -1, so the name is the whole path and the
 * folder part is empty.
 */
#include "common/Paths.h"

namespace {

int lastSeparator(const QString& path)
{
#ifdef Q_OS_WIN
    return std::max({path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'), path.lastIndexOf(u':')});
#else
    return path.lastIndexOf(u'/');
#endif
}

} // namespace

QString fileNamePart(const QString& path)
{
    return path.mid(lastSeparator(path) + 1);
}

QString folderPart(const QString& path)
{
    return path.left(lastSeparator(path) + 1);
}
