#include "support/FakeClock.h"

#include <QCoreApplication>
#include <algorithm>

void FakeClock::handleEvents(int maxMs)
{
    ++pumps_;
    current_ = current_.addMSecs(std::clamp(maxMs, 1, stepMs));
    QCoreApplication::processEvents();
    if (onPump)
        onPump();
}
