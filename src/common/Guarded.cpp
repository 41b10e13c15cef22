/*
 * Decides where an exception thrown by a handler ends up: runGuarded shows it, runSilently drops
 * it, and TimerErrorReporter shows each text once. All three let WaitsEnded stop the handler
 * without a box, and errorText prefers a RudoError's own QString over what().
 */
#include "common/Guarded.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/RudoError.h"

QString errorText(const std::exception& error)
{
    if (const auto* rudo = dynamic_cast<const RudoError*>(&error))
        return rudo->text();
    return QString::fromLocal8Bit(error.what());
}

void runGuarded(Dialogs& dialogs, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const WaitsEnded&) {
    } catch (const std::exception& error) {
        dialogs.errorBox(errorText(error));
    }
}

void runSilently(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const WaitsEnded&) {
        throw;
    } catch (const std::exception&) {
    }
}

void TimerErrorReporter::run(const std::function<void()>& handler)
{
    try {
        handler();
        // A clean run clears the memory, so the same error is shown again the next time it occurs.
        lastShown_.clear();
    } catch (const WaitsEnded&) {
    } catch (const std::exception& error) {
        const QString text = errorText(error);
        if (text == lastShown_)
            return;
        lastShown_ = text;
        dialogs_.errorBox(text);
    }
}
