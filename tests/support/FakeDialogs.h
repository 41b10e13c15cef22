#pragma once

#include "common/Dialogs.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

// Answers every dialog as the test says and records what was shown.
class FakeDialogs final : public Dialogs
{
public:
    struct JumpRequest
    {
        QString caption;
        QString text;
        QPoint topLeft;
    };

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
    bool jump(const QString& caption, QString& text, QPoint topLeft) override;

    QStringList infos, plains, errors, confirms;
    QStringList openPresets;
    QList<SaveDialogRequest> saveRequests;
    QList<JumpRequest> jumps;

    bool confirmAnswer = true;
    QString openAnswer;               // empty: cancelled
    QString saveAnswer;               // empty: cancelled
    bool jumpAccepted = true;         // OK, or Cancel
    std::optional<QString> jumpTyped; // the text left in the field; none: as shown
    std::function<void()> onMessage;  // runs while a message box would be open
    std::function<void()> onJump;     // runs while the jump dialog would be open
};
