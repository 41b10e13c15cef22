/*
 * Counts distinct colours by sampling every fourth pixel along each row and column. The screen
 * version grabs the primary screen at the widget's global position and size, then samples that
 * picture.
 */
#include "support/ScreenColours.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QWidget>

int sampledColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

int coloursOnScreen(const QWidget& widget)
{
    const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
    return sampledColours(
        QGuiApplication::primaryScreen()
            ->grabWindow(0, origin.x(), origin.y(), widget.width(), widget.height())
            .toImage());
}
