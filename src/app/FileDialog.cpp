#include "app/FileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace {

// The name field of Qt's own dialog; a native dialog has none.
QLineEdit* nameField(const QFileDialog* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

} // namespace

FileDialog::FileDialog(AcceptMode mode, QWidget* parent) : QFileDialog(parent)
{
    setAcceptMode(mode);
    setFileMode(mode == AcceptSave ? AnyFile : ExistingFile);
}

void FileDialog::selectFilterNumber(int number)
{
    // Qt keeps the filters with their blanks simplified, so they are selected from its list.
    const QStringList filters = nameFilters();
    if (!filters.isEmpty())
        selectNameFilter(filters.at(qBound(1, number, int(filters.size())) - 1));
}

void FileDialog::presetName(const QString& name)
{
    if (!name.isEmpty())
        selectFile(name);
    else if (QLineEdit* field = nameField(this))
        field->clear();
}

QString FileDialog::choose()
{
    chosen_.clear();
    if (exec() != Accepted)
        return {};
    if (chosen_.isEmpty() && !selectedFiles().isEmpty())
        chosen_ = selectedFiles().constFirst();
    return chosen_;
}

void FileDialog::accept()
{
    const QLineEdit* field = nameField(this);
    if (!field || !field->text().contains(u'"')) {
        QFileDialog::accept();
        return;
    }
    const QString path = typedPath();
    if (QFileInfo(path).isDir()) {
        setDirectory(path);
        nameField(this)->clear();
        return;
    }
    if (!mayTake(path))
        return;
    chosen_ = path;
    QDialog::accept();
}

// The typed name taken literally, in the shown folder unless it is a full path, with the
// default suffix when it has none, as Qt adds it to other names.
QString FileDialog::typedPath() const
{
    QString path = QDir(directory()).absoluteFilePath(nameField(this)->text());
    if (!defaultSuffix().isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += u'.' + defaultSuffix();
    return QDir::cleanPath(path);
}

// Asks the questions Qt's dialog asks of an existing or a missing file.
bool FileDialog::mayTake(const QString& path)
{
    const bool exists = QFileInfo::exists(path);
    if (acceptMode() == AcceptOpen) {
        if (!exists)
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1\nFile not found.\nPlease verify the correct file name "
                                    "was given.")
                                     .arg(QFileInfo(path).fileName()));
        return exists;
    }
    if (!exists || testOption(DontConfirmOverwrite))
        return true;
    return QMessageBox::warning(
               this, windowTitle(),
               tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}
