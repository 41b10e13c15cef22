#pragma once

#include "files/Conversions.h"

// Starts a converter and shows how it runs; the window does it with a converter window of
// its own, tests with a record of what was started.
class ConverterLauncher
{
public:
    virtual ~ConverterLauncher() = default;
    virtual void launch(const ConverterCommand& command, const QString& workingFolder) = 0;
};
