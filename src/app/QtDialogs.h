#pragma once

#include "common/Dialogs.h"

#include <QFileDialog>
#include <QPointer>
#include <QWidget>

// The real message boxes and file dialogs. The two file dialogs live as long as this object,
// so each keeps its last folder and name between uses.
class QtDialogs final : public Dialogs
{
public:
    QtDialogs();
    ~QtDialogs() override;

    // The window that places the message boxes and owns the dialogs.
    void setViewer(QWidget* viewer);

    void showInfo(const QString& text) override;
    void plainMessage(const QString& text) override;
    void errorBox(const QString& text) override;
    bool confirm(const QString& question) override;
    QString openFile(const QString& presetName) override;
    QString saveFile(const SaveDialogRequest& request) override;

private:
    QPointer<QWidget> viewer_;
    // Owned here until the viewer adopts them.
    QPointer<QFileDialog> OpenDialog1;
    QPointer<QFileDialog> SaveDialog1;
};
