/*
 * Prints start-up milestones under the rudo.startup category, which shows only warnings unless
 * enabled. Each mark is stamped with the steady clock in milliseconds, so the gaps between marks
 * can be read off.
 */
#include "common/StartupTrace.h"

#include <QLoggingCategory>
#include <chrono>

Q_LOGGING_CATEGORY(startupTrace, "rudo.startup", QtWarningMsg)

void traceStartup(const char* milestone)
{
    if (!startupTrace().isDebugEnabled())
        return;
    using namespace std::chrono;
    const double ms = duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
    qCDebug(startupTrace, "%.1f ms %s", ms, milestone);
}
