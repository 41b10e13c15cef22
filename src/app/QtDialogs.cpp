/*
 * Shows the viewer's message boxes, its two file dialogs and the jump dialog with Qt widgets.
 * setViewer must come before the first file dialog is made, since each is parented to the window
 * at creation. The open and save dialogs are made at first use and kept, so a later use starts
 * from what the last one left. This object owns all three dialogs and deletes them on destruction.
 */
#include "app/QtDialogs.h"

#include "common/MessageBoxes.h"

#include <QLineEdit>

namespace {

const QStringList OpenFilters = {QStringLiteral("Video files (*.asf *.wmv *.mp4 *.avi *.mpg)"),
                                 QStringLiteral("All Files (*)")};
const QStringList SaveFilters = {QStringLiteral("Video File  (*.asf *.avi *.mpg *.mp4 *.wmv)"),
                                 QStringLiteral("Audio File (*.mp3)"),
                                 QStringLiteral("Any File (*)")};

// "*.asf" as the designed default extension; Qt wants it without "*.".
QString suffixOf(QString defaultExtension)
{
    // "*.asf" becomes "asf", and ".mp3" becomes "mp3".
    return defaultExtension.remove(QStringLiteral("*.")).remove(u'.');
}

} // namespace

QtDialogs::QtDialogs() : QueryF(new TQueryF) {}

QtDialogs::~QtDialogs()
{
    // Deleting a dialog that was never made deletes a null pointer, which does nothing.
    delete OpenDialog1;
    delete SaveDialog1;
    delete QueryF;
}

void QtDialogs::setViewer(QWidget* viewer)
{
    viewer_ = viewer;
    // Passing the dialog's own flags keeps it a separate dialog window: setParent alone would
    // reset the flags and embed it as a child widget.
    QueryF->setParent(viewer, QueryF->windowFlags());
}

// Made at first use: a file dialog reads and watches its folder from the moment it exists,
// which start-up need not wait for.
FileDialog& QtDialogs::openDialog()
{
    if (!OpenDialog1)
        OpenDialog1 = makeFileDialog(QFileDialog::AcceptOpen, OpenFilters);
    return *OpenDialog1;
}

FileDialog& QtDialogs::saveDialog()
{
    if (!SaveDialog1) {
        SaveDialog1 = makeFileDialog(QFileDialog::AcceptSave, SaveFilters);
        SaveDialog1->setSizeGripEnabled(true);
    }
    return *SaveDialog1;
}

FileDialog* QtDialogs::makeFileDialog(QFileDialog::AcceptMode mode, const QStringList& filters)
{
    auto* dialog = new FileDialog(mode, viewer_);
    dialog->setNameFilters(filters);
    // Added when a chosen name has no extension of its own.
    dialog->setDefaultSuffix(suffixOf(QStringLiteral("*.asf")));
    return dialog;
}

void QtDialogs::showInfo(const QString& text)
{
    ShowInfo(viewer_, text);
}

void QtDialogs::plainMessage(const QString& text)
{
    plainMessageBox(text);
}

void QtDialogs::errorBox(const QString& text)
{
    standardErrorBox(viewer_, text);
}

bool QtDialogs::confirm(const QString& question)
{
    return confirmBox(viewer_, question);
}

QString QtDialogs::openFile(const QString& presetName)
{
    FileDialog& dialog = openDialog();
    // With no preset, the name from the last use stays in the field.
    if (!presetName.isEmpty())
        dialog.presetName(presetName);
    return dialog.choose();
}

// Everything a use sets is set every time, so nothing of the last use shows through.
QString QtDialogs::saveFile(const SaveDialogRequest& request)
{
    FileDialog& dialog = saveDialog();
    dialog.setWindowTitle(request.title);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    dialog.setDefaultSuffix(suffixOf(request.defaultSuffix));
    dialog.selectFilterNumber(request.filterIndex);
    dialog.presetName(request.fileName);
    // With mayReplace true Qt asks before overwriting an existing file; with it false it asks
    // nothing.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.mayReplace);
    return dialog.choose();
}

bool QtDialogs::jump(const QString& caption, QString& text, QPoint topLeft)
{
    QueryF->setWindowTitle(caption);
    QueryF->Edit1->setText(text);
    QueryF->move(topLeft);
    const bool accepted = QueryF->exec() == QDialog::Accepted;
    // Read back whether accepted or not, so the caller gets the edited text either way.
    text = QueryF->Edit1->text();
    return accepted;
}
