/*
 * Draws every toolbar picture at run time as vector shapes on a 16 by 16 grid. Each public
 * function hands a drawing to picture(), which prepares a transparent pixmap and a painter with
 * the shared pen and brush, then runs it. Small shape helpers are reused across the drawings.
 * mute() and exit() add one pixmap per icon mode and state, so their hovered or checked look
 * differs. The application icon is drawn four times larger.
 */
#include "app/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace ToolbarIcons {
namespace {

// Default colour for both the outline and the fill; a drawing that sets its own brush or pen
// overrides it for that pixmap only.
const QColor Ink(40, 40, 40);
// Used only for the pixmaps registered under QIcon::Active.
const QColor Hover(30, 90, 200);

using Drawing = std::function<void(QPainter&)>;

// Drawings use 16-unit coordinates and the painter scales them, so the pen width scales too: at
// size 64 the factor is 4, point (8,8) lands on pixel (32,32) and the 1.5-unit pen draws 6 pixels
// wide.
QPixmap picture(const Drawing& draw, const QColor& ink = Ink, int size = 16)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    draw(p);
    return pixmap;
}

QIcon icon(const Drawing& draw)
{
    return QIcon(picture(draw));
}

// A right-pointing triangle spanning y 3 to 13 with its tip at the middle (y 8); left is the x of
// the flat side and right the x of the tip.
void triangle(QPainter& p, qreal left, qreal right)
{
    const QPointF points[] = {{left, 3}, {right, 8}, {left, 13}};
    p.drawPolygon(points, 3);
}

void speaker(QPainter& p)
{
    const QPointF points[] = {{2, 6}, {5, 6}, {9, 2.5}, {9, 13.5}, {5, 10}, {2, 10}};
    p.drawPolygon(points, 6);
}

void cross(QPainter& p)
{
    // The cross sets its own red pen, so it stays red even in the hovered copy drawn with the
    // Hover ink.
    p.setPen(QPen(Qt::red, 1.8));
    p.drawLine(QPointF(10.5, 5.5), QPointF(15, 10.5));
    p.drawLine(QPointF(15, 5.5), QPointF(10.5, 10.5));
}

void waves(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    // Qt measures arc angles in sixteenths of a degree: this arc starts at -60° and sweeps 120°,
    // so both waves open to the right of the speaker.
    p.drawArc(QRectF(7, 5, 5, 6), -60 * 16, 120 * 16);
    p.drawArc(QRectF(7, 3, 8, 10), -60 * 16, 120 * 16);
}

void door(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3, 2, 8, 12));
    p.drawLine(QPointF(7, 8), QPointF(14, 8));
    p.drawLine(QPointF(11.5, 5.5), QPointF(14, 8));
    p.drawLine(QPointF(11.5, 10.5), QPointF(14, 8));
}

} // namespace

QIcon open()
{
    return icon([](QPainter& p) {
        p.setBrush(QColor(230, 190, 80));
        QPainterPath folder;
        folder.moveTo(1.5, 4);
        folder.lineTo(6, 4);
        folder.lineTo(7.5, 5.5);
        folder.lineTo(14.5, 5.5);
        folder.lineTo(14.5, 13);
        folder.lineTo(1.5, 13);
        folder.closeSubpath();
        p.drawPath(folder);
    });
}

QIcon play()
{
    return icon([](QPainter& p) { triangle(p, 4, 13); });
}

QIcon pause()
{
    return icon([](QPainter& p) {
        p.drawRect(QRectF(4, 3, 2.5, 10));
        p.drawRect(QRectF(9.5, 3, 2.5, 10));
    });
}

QIcon stop()
{
    return icon([](QPainter& p) { p.drawRect(QRectF(4, 4, 8, 8)); });
}

QIcon back()
{
    return icon([](QPainter& p) {
        const QPointF first[] = {{8, 3}, {2, 8}, {8, 13}};
        const QPointF second[] = {{14, 3}, {8, 8}, {14, 13}};
        p.drawPolygon(first, 3);
        p.drawPolygon(second, 3);
    });
}

QIcon skip()
{
    return icon([](QPainter& p) {
        triangle(p, 2, 8);
        triangle(p, 7, 13);
        p.drawLine(QPointF(14, 3), QPointF(14, 13));
    });
}

QIcon jump()
{
    return icon([](QPainter& p) {
        p.drawLine(QPointF(2, 8), QPointF(10, 8));
        triangle(p, 9, 13.5);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(2, 4), QPointF(2, 12));
    });
}

QIcon faster()
{
    return icon([](QPainter& p) {
        triangle(p, 1.5, 8);
        triangle(p, 8, 14.5);
    });
}

QIcon mute()
{
    QIcon result;
    const auto up = [](QPainter& p) {
        speaker(p);
        waves(p);
    };
    const auto down = [](QPainter& p) {
        speaker(p);
        cross(p);
    };
    // Off is the unchecked look and On the checked (muted) one.
    result.addPixmap(picture(up), QIcon::Normal, QIcon::Off);
    result.addPixmap(picture(down), QIcon::Normal, QIcon::On);
    result.addPixmap(picture(up, Hover), QIcon::Active, QIcon::Off);
    result.addPixmap(picture(down, Hover), QIcon::Active, QIcon::On);
    return result;
}

QIcon trash()
{
    return icon([](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(2.5, 4), QPointF(13.5, 4));
        p.drawLine(QPointF(6, 2), QPointF(10, 2));
        p.drawRect(QRectF(4, 4, 8, 10));
        p.drawLine(QPointF(6.5, 6.5), QPointF(6.5, 11.5));
        p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 11.5));
    });
}

QIcon rename()
{
    return icon([](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(3, 13), QPointF(12, 4));
        p.drawLine(QPointF(12, 4), QPointF(14, 6));
        p.drawLine(QPointF(14, 6), QPointF(5, 15));
        p.drawLine(QPointF(2, 14.5), QPointF(9, 14.5));
    });
}

QIcon exit()
{
    QIcon result;
    // No On or Off state is given, so both states use these pixmaps.
    result.addPixmap(picture(door), QIcon::Normal);
    result.addPixmap(picture(door, Hover), QIcon::Active);
    return result;
}

QIcon application()
{
    // Ink is passed only to reach the size argument; this drawing chooses its own brush and turns
    // the pen off.
    return QIcon(picture(
        [](QPainter& p) {
            p.setBrush(QColor(20, 60, 200));
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(QRectF(0.5, 2, 15, 12), 2, 2);
            p.setBrush(Qt::white);
            triangle(p, 5.5, 11.5);
        },
        Ink, 64));
}

} // namespace ToolbarIcons
