#pragma once

#include "files/RecentMenu.h"

#include <QList>
#include <QObject>
#include <functional>

class PathCaptions;
class QAction;
class QMenu;
class QWheelEvent;

// The remembered files as items at the end of the File menu, after its fixed head. Qt adds a
// menu item and lays a menu out in time that grows with the items already there, so a list of
// 100,000 files made into items would take seconds to appear. A list longer than the screen
// therefore has items only for the rows the screen holds; they show the part of the list
// scrolled to, and the keys and the wheel scroll it as they would scroll the whole menu.
class RecentFilesMenu final : public QObject, public RecentMenu
{
public:
    using Chooser = std::function<void(const QString& path)>;

    // fixedHead: how many items at the top of the menu stay. chosen runs when an item is
    // clicked, with the path it stands for.
    RecentFilesMenu(QMenu* menu, int fixedHead, Chooser chosen);

    void showItems(const QStringList& paths) override;
    bool removeItem(const QString& path) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dropForeignItems();
    qsizetype rowsThatFit();
    void setRowCount(qsizetype count);
    void fill();
    void keepOnScreen();
    static bool standsFor(const QAction* item, const QString& path);
    static void setItem(QAction* item, const QString& path, PathCaptions& captions);
    QAction* makeRow();

    bool scrolls() const { return rows_.size() < paths_.size(); }
    void scrollTo(qsizetype first);
    void showEntry(qsizetype entry);
    qsizetype fileFrom(qsizetype entry, int step) const;
    bool keyPressed(int key);
    bool headAbove(const QAction* item) const;
    void wheelTurned(const QWheelEvent& event);

    QMenu* menu_;
    int fixedHead_;
    Chooser chosen_;
    QStringList paths_; // the whole list, an empty path standing for a separator
    QList<QAction*> rows_;
    qsizetype first_ = 0; // the entry the first row shows
    int wheelAngle_ = 0;  // turned but not yet scrolled by, in eighths of a degree
};
