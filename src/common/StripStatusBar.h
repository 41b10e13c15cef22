#pragma once

#include "common/Fraction.h"

#include <QStatusBar>

// The status bar: one text and a 2-pixel progress strip along its top edge, red over the
// given part of the bar's width less a margin at the right end.
class StripStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit StripStatusBar(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return currentMessage(); }
    void setStrip(Fraction strip);
    // Where the red ends, in pixels from the left edge; 0 or less: no strip.
    int stripWidth() const;
    // The width that the strip and a click on the bar are measured in.
    int stripSpan() const { return width() - StripMargin; }

    static constexpr int StripMargin = 20;

signals:
    void mouseReleased(int x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Fraction strip_;
};
