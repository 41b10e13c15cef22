#pragma once

#include "common/Fraction.h"

#include <QStatusBar>
#include <QTimer>

class QLabel;

// The status bar: one text and a 2-pixel progress strip along its top edge, red over the
// given part of the bar's width less a margin at the right end. At its right end it tells
// how far playback is behind the live edge of a recording being written, and shows short
// notices for a few seconds.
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

    // seconds behind the live edge; negative: no live edge, nothing shown.
    void setBehindLive(int seconds);
    // While set, the indicator says that playback waits for the recorder instead of the lag.
    void setWaitingForRecorder(bool waiting);
    QString liveText() const;
    void showNotice(const QString& text);
    QString notice() const;

    static constexpr int StripMargin = 20;
    static constexpr int NoticeMs = 4000;
    // Within this many seconds of the live edge the indicator turns red, as the strip is.
    static constexpr int NearLive = 10;

signals:
    void mouseReleased(int x);
    // The pointer moved over the bar, at x; globalPos is where it is on the screen.
    void hovered(int x, QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void showLive();

    Fraction strip_;
    int behindLive_ = -1;
    bool waitingForRecorder_ = false;
    QLabel* notice_ = nullptr;
    QLabel* live_ = nullptr;
    QTimer noticeTimer_;
};
