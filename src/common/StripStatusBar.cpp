#include "common/StripStatusBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

StripStatusBar::StripStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    setFixedHeight(21);
}

void StripStatusBar::setText(const QString& text)
{
    if (text.isEmpty())
        clearMessage();
    else
        showMessage(text);
}

void StripStatusBar::setStrip(Fraction strip)
{
    if (strip == strip_)
        return;
    strip_ = strip;
    update(0, 0, width(), 2);
}

int StripStatusBar::stripWidth() const
{
    return int(std::clamp<qint64>(strip_.of(stripSpan()), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

void StripStatusBar::paintEvent(QPaintEvent* event)
{
    QStatusBar::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(0, 0, width(), 2, palette().button());
    if (const int red = stripWidth(); red > 0)
        painter.fillRect(0, 0, red, 2, Qt::red);
}

void StripStatusBar::mouseReleaseEvent(QMouseEvent* event)
{
    QStatusBar::mouseReleaseEvent(event);
    emit mouseReleased(int(event->position().x()));
}
