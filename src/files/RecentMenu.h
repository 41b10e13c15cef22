#pragma once

#include <QString>
#include <QStringList>

// Where the remembered files are offered to the user: in the window, the part of the File
// menu after its fixed head.
class RecentMenu
{
public:
    virtual ~RecentMenu() = default;
    // One item per path, an empty path standing for a separator; what was there before goes.
    virtual void showItems(const QStringList& paths) = 0;
    // Removes the last item standing for exactly that path; false when there is none.
    virtual bool removeItem(const QString& path) = 0;
};
