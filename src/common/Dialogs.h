#pragma once

#include <QPoint>
#include <QString>

// What a save dialog is prepared with before it is shown.
struct SaveDialogRequest
{
    QString title;
    QString folder;   // empty: the dialog's last folder
    QString fileName; // preset name, may be a full path
    QString defaultSuffix;
    int filterIndex = 1;    // 1-based, as in the filter list
    bool mayReplace = true; // asks before an existing file is chosen; false: never offered
};

// Every message box and dialog the features show, behind one interface so that tests can
// answer them. Texts use "\r" for a line break.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual void showInfo(const QString& text) = 0;          // "Information", placed by the window
    virtual void plainMessage(const QString& text) = 0;      // no icon, centred on the screen
    virtual void errorBox(const QString& text) = 0;          // the standard error box
    virtual bool confirm(const QString& question) = 0;       // "Confirm", Yes and No
    virtual QString openFile(const QString& presetName) = 0; // empty when cancelled
    virtual QString saveFile(const SaveDialogRequest& request) = 0; // empty when cancelled
    // The jump dialog with its top-left corner at topLeft: text is shown and holds what was
    // typed; true for OK.
    virtual bool jump(const QString& caption, QString& text, QPoint topLeft) = 0;
};
