/*
 * Forwards each timer firing as ticked, which handlers connect to.
 */
#include "playback/Tick.h"

Tick::Tick()
{
    SuperTimer1.setObjectName(QStringLiteral("SuperTimer1"));
    connect(&SuperTimer1, &TSuperTimer::OnTimer, this, &Tick::ticked);
}
