/*
 * install gathers every distinct key shown after a tab in any item of the menus, in menu and item
 * order. It creates one window shortcut per key, each calling dispatch. dispatch searches the
 * menus again on every press, so renaming an item's key afterwards moves it among the installed
 * keys. A key not present at install time gets no shortcut until install runs again.
 */
#include "app/MenuShortcuts.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

namespace {

// The key shown after the tab of an item's text; empty for an item without one.
QKeySequence shownKey(const QAction* action)
{
    const qsizetype tab = action->text().indexOf(u'\t');
    // The text after the tab is parsed as a key sequence; for example, "Open\tCtrl+O" gives
    // Ctrl+O.
    return tab < 0 ? QKeySequence() : QKeySequence(action->text().mid(tab + 1));
}

} // namespace

MenuShortcuts::MenuShortcuts(QWidget* window, QList<QMenu*> menus)
    : QObject(window), window_(window), menus_(std::move(menus))
{
}

void MenuShortcuts::setMenuHandler(QMenu* menu, std::function<void()> handler)
{
    menuHandlers_.append({menu, std::move(handler)});
}

void MenuShortcuts::install()
{
    QList<QKeySequence> keys;
    for (QMenu* menu : menus_) {
        for (QAction* action : menu->actions()) {
            const QKeySequence key = shownKey(action);
            // Each key is kept once, so no two shortcuts share a key and none of them is
            // ambiguous.
            if (!key.isEmpty() && !keys.contains(key))
                keys.append(key);
        }
    }
    for (const QKeySequence& key : keys) {
        // Parented to the window, so the shortcut is deleted with it.
        auto* shortcut = new QShortcut(key, window_);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { dispatch(key); });
    }
}

bool MenuShortcuts::dispatch(const QKeySequence& key)
{
    for (QMenu* menu : menus_) {
        for (QAction* action : menu->actions()) {
            if (shownKey(action) != key)
                continue;
            // A matching item in a disabled menu still ends the search, so a later item with the
            // same key in another menu does not run either.
            if (!menu->isEnabled())
                return true;
            // Every handler registered for this menu runs, in the order registered, before the
            // item is triggered.
            for (const auto& [owner, handler] : menuHandlers_) {
                if (owner == menu)
                    handler();
            }
            action->trigger();
            return true;
        }
    }
    return false;
}
