#include "app/WindowPlacement.h"

#include "settings/ViewerSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// The place made smaller where it does not fit the area, then moved into it.
QRect withinArea(const QRect& wanted, const QRect& area)
{
    const QSize size = wanted.size().boundedTo(area.size());
    const QPoint last = area.bottomRight() - QPoint(size.width(), size.height()) + QPoint(1, 1);
    return {QPoint(std::clamp(wanted.x(), area.left(), last.x()),
                   std::clamp(wanted.y(), area.top(), last.y())),
            size};
}

// No desktop reaches farther; near the ends of int the window's geometry would overflow.
int withinReach(int coordinate)
{
    return std::clamp(coordinate, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace

QRect placeOnScreen(const ViewerPreferences& p, const QScreen* fallback)
{
    const QRect wanted(QPoint(withinReach(p.left), withinReach(p.top)),
                       QSize(p.width, p.height).boundedTo({QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}));
    const QScreen* s = QGuiApplication::screenAt(wanted.center());
    if (!s)
        s = fallback;
    return s ? withinArea(wanted, s->availableGeometry()) : wanted;
}
