/*
 * Each dialog call records its arguments and returns the answer the test has set.
 */
#include "support/FakeDialogs.h"

bool FakeDialogs::confirm(const QString& question)
{
    confirms.append(question);
    return confirmAnswer;
}

QString FakeDialogs::openFile(const QString& presetName)
{
    openPresets.append(presetName);
    return openAnswer;
}

QString FakeDialogs::saveFile(const SaveDialogRequest& request)
{
    saveRequests.append(request);
    return saveAnswer;
}

bool FakeDialogs::jump(const QString& caption, QString& text, QPoint topLeft)
{
    // Records the text as offered; jumpTyped then replaces it even if jumpAccepted is false.
    jumps.append({caption, text, topLeft});
    if (onJump)
        onJump();
    if (jumpTyped)
        text = *jumpTyped;
    return jumpAccepted;
}
