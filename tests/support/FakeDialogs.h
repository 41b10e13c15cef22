#pragma once

#include "common/Dialogs.h"

#include <QList>
#include <QStringList>
#include <functional>

// Answers every dialog as the test says and records what was shown.
class FakeDialogs final : public Dialogs
{
public:
    void showInfo(const QString& text) override
    {
        infos.append(text);
        if (onMessage)
            onMessage();
    }
    void plainMessage(const QString& text) override
    {
        plains.append(text);
        if (onMessage)
            onMessage();
    }
    void errorBox(const QString& text) override
    {
        errors.append(text);
        if (onMessage)
            onMessage();
    }
    bool confirm(const QString& question) override;
    QString openFile(const QString& presetName) override;
    QString saveFile(const SaveDialogRequest& request) override;

    QStringList infos, plains, errors, confirms;
    QStringList openPresets;
    QList<SaveDialogRequest> saveRequests;

    bool confirmAnswer = true;
    QString openAnswer;              // empty: cancelled
    QString saveAnswer;              // empty: cancelled
    std::function<void()> onMessage; // runs while a message box would be open
};
