#pragma once

#include "app/FileDialog.h"
#include "common/Dialogs.h"
#include "playback/QueryU.h"

#include <QPointer>
#include <QWidget>

// The real message boxes and dialogs. Once made, the two file dialogs and the jump dialog live
// as long as this object, so each file dialog keeps its last folder and name between uses.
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
    bool jump(const QString& caption, QString& text, QPoint topLeft) override;

private:
    FileDialog& openDialog();
    FileDialog& saveDialog();
    FileDialog* makeFileDialog(QFileDialog::AcceptMode mode, const QStringList& filters);

    QPointer<QWidget> viewer_;
    // Owned by the viewer once it is set, and here until then.
    QPointer<FileDialog> OpenDialog1;
    QPointer<FileDialog> SaveDialog1;
    QPointer<TQueryF> QueryF;
};
