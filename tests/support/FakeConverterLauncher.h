#pragma once

#include "files/ConverterLauncher.h"

#include <QList>

// Records the converters it is asked to start, and starts none.
class FakeConverterLauncher final : public ConverterLauncher
{
public:
    struct Launch
    {
        ConverterCommand command;
        QString workingFolder;
    };

    void launch(const ConverterCommand& command, const QString& workingFolder) override
    {
        launches.append({command, workingFolder});
    }

    QList<Launch> launches;
};
