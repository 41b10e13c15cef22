/*
 * A QStatusBar that paints a 2-pixel strip over its top edge and holds two permanent labels at its
 * right. The notice label is hidden again by a single-shot timer. The live label is rewritten by
 * showLive whenever the lag or the waiting flag changes. Mouse moves and releases are passed on as
 * x positions in bar coordinates, for the owner to measure against stripSpan.
 */
#include "common/StripStatusBar.h"

#include "common/TimeText.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

StripStatusBar::StripStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    setFixedHeight(21);
    setMouseTracking(true);
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("Notice"));
    live_ = new QLabel(this);
    live_->setObjectName(QStringLiteral("Live"));
    // Clear of the strip's right-hand margin, which the labels would otherwise cover.
    live_->setContentsMargins(0, 0, StripMargin / 2, 0);
    addPermanentWidget(notice_);
    addPermanentWidget(live_);
    notice_->hide();
    live_->hide();
    noticeTimer_.setSingleShot(true);
    noticeTimer_.setInterval(NoticeMs);
    // showNotice restarts this timer, so a second notice stays the full NoticeMs from its own
    // arrival.
    connect(&noticeTimer_, &QTimer::timeout, notice_, &QLabel::hide);
}

void StripStatusBar::setBehindLive(int seconds)
{
    behindLive_ = seconds;
    showLive();
}

void StripStatusBar::setWaitingForRecorder(bool waiting)
{
    waitingForRecorder_ = waiting;
    showLive();
}

void StripStatusBar::showLive()
{
    // A negative lag hides the label and leaves its text and colour as they were.
    live_->setVisible(behindLive_ >= 0);
    if (behindLive_ < 0)
        return;
    live_->setText(waitingForRecorder_ ? QStringLiteral("LIVE, waiting for the recorder")
                                       : QStringLiteral("LIVE \u2212") + timeText(behindLive_));
    QPalette palette = live_->palette();
    palette.setColor(QPalette::WindowText, behindLive_ <= NearLive
                                               ? QColor(Qt::red)
                                               : this->palette().color(QPalette::WindowText));
    live_->setPalette(palette);
}

QString StripStatusBar::liveText() const
{
    return live_->isVisible() ? live_->text() : QString();
}

void StripStatusBar::showNotice(const QString& text)
{
    notice_->setText(text);
    notice_->show();
    noticeTimer_.start();
}

QString StripStatusBar::notice() const
{
    return notice_->isVisible() ? notice_->text() : QString();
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
    // Equal fractions cause no repaint, and a change invalidates only the top two pixel rows.
    if (strip == strip_)
        return;
    strip_ = strip;
    update(0, 0, width(), 2);
}

int StripStatusBar::stripWidth() const
{
    // With a strip of 1/4 and a bar 420 pixels wide, the span is 400 and 100 pixels are red. The
    // clamp keeps a large product inside int.
    return int(std::clamp<qint64>(strip_.of(stripSpan()), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

void StripStatusBar::paintEvent(QPaintEvent* event)
{
    QStatusBar::paintEvent(event);
    QPainter painter(this);
    // The whole width is filled with the button colour first, so the part beyond the red,
    // including the right margin, shows as the unfilled strip.
    painter.fillRect(0, 0, width(), 2, palette().button());
    if (const int red = stripWidth(); red > 0)
        painter.fillRect(0, 0, red, 2, Qt::red);
}

void StripStatusBar::mouseMoveEvent(QMouseEvent* event)
{
    QStatusBar::mouseMoveEvent(event);
    emit hovered(int(event->position().x()), event->globalPosition().toPoint());
}

void StripStatusBar::mouseReleaseEvent(QMouseEvent* event)
{
    QStatusBar::mouseReleaseEvent(event);
    emit mouseReleased(int(event->position().x()));
}
