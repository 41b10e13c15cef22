#include "app/MenuShortcuts.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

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
            if (!action->shortcut().isEmpty() && !keys.contains(action->shortcut()))
                keys.append(action->shortcut());
        }
    }
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, window_);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { dispatch(key); });
    }
}

bool MenuShortcuts::dispatch(const QKeySequence& key)
{
    for (QMenu* menu : menus_) {
        for (QAction* action : menu->actions()) {
            if (action->shortcut() != key)
                continue;
            if (!menu->isEnabled())
                return true;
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
