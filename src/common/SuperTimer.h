#pragma once

#include <QObject>
#include <QTimer>

// A tick timer on the main thread whose ticks never overlap: a tick that falls due while the
// previous one is still running (inside a nested wait) is dropped. With CountDown set it
// counts down from its time value and, once that is used up, disables itself and emits OnStop.
class TSuperTimer : public QObject
{
    Q_OBJECT
public:
    explicit TSuperTimer(QObject* parent = nullptr);

    bool enabled() const { return timer_.isActive(); }
    void setEnabled(bool enabled);
    int interval() const { return timer_.interval(); }
    void setInterval(int ms) { timer_.setInterval(ms); }
    void setCountDown(bool countDown) { countDown_ = countDown; }
    void setTimeValue(int ms) { timeValue_ = ms; }

signals:
    void OnTimer();
    void OnStop();

private:
    void tick();

    QTimer timer_{this}; // a child, so that a test's clock can find and drive it
    bool countDown_ = false;
    int timeValue_ = 0;
    int remaining_ = 0;
    bool ticking_ = false;
};
