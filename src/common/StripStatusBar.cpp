#include "common/StripStatusBar.h"

#include <QMouseEvent>
#include <QPainter>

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

void StripStatusBar::setStripWidth(int width)
{
    if (width == stripWidth_)
        return;
    stripWidth_ = width;
    update(0, 0, this->width(), 2);
}

void StripStatusBar::paintEvent(QPaintEvent* event)
{
    QStatusBar::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(0, 0, width(), 2, palette().button());
    if (stripWidth_ > 0)
        painter.fillRect(0, 0, stripWidth_, 2, Qt::red);
}

void StripStatusBar::mouseReleaseEvent(QMouseEvent* event)
{
    QStatusBar::mouseReleaseEvent(event);
    emit mouseReleased(int(event->position().x()));
}
