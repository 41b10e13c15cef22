#pragma once

#include "common/SuperTimer.h"

#include <QObject>

// The once-a-second tick that follows the current file: an open or Play starts it, whatever
// ends following the file (a stop, its end, a chunk change, a delete, the close) stops it.
// The tracker's handler runs at every tick; others may watch it.
class Tick : public QObject
{
    Q_OBJECT
public:
    Tick();

    void start() { SuperTimer1.setEnabled(true); }
    void stop() { SuperTimer1.setEnabled(false); }
    bool running() const { return SuperTimer1.enabled(); }
    int interval() const { return SuperTimer1.interval(); }
    void setInterval(int ms) { SuperTimer1.setInterval(ms); }

signals:
    void ticked();

private:
    TSuperTimer SuperTimer1{this}; // a child, so that a test's clock can drive it
};
