#pragma once

#include <QStatusBar>

// The status bar: one text and a 2-pixel progress strip along its top edge. The strip is
// painted from the last width it was given, so it survives repaints.
class StripStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit StripStatusBar(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return currentMessage(); }
    // Red from the left edge to width; 0 clears the strip.
    void setStripWidth(int width);
    int stripWidth() const { return stripWidth_; }

signals:
    void mouseReleased(int x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int stripWidth_ = 0;
};
