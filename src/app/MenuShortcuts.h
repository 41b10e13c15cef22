#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;

// Dispatches the menu shortcuts, the keys the items show after a tab, with the window's own rule: a
// key goes to the first item bearing it, searching the menus in order and each menu's items in
// order, hidden items included; the handler of the menu containing it runs first; an item in a
// disabled menu is not run. Qt's own shortcut map cannot do this: two actions with one key are
// ambiguous there and a hidden action loses its key.
class MenuShortcuts : public QObject
{
    Q_OBJECT
public:
    MenuShortcuts(QWidget* window, QList<QMenu*> menus);

    // Runs before any item of that menu chosen by its shortcut.
    void setMenuHandler(QMenu* menu, std::function<void()> handler);
    // Creates one window shortcut per key borne by any item.
    void install();
    // What a key press does; true when an item was found.
    bool dispatch(const QKeySequence& key);

private:
    QWidget* window_;
    QList<QMenu*> menus_;
    QList<std::pair<QMenu*, std::function<void()>>> menuHandlers_;
};
