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
    return defaultExtension.remove(QStringLiteral("*.")).remove(u'.');
}

} // namespace

QtDialogs::QtDialogs()
    : OpenDialog1(new FileDialog(QFileDialog::AcceptOpen)),
      SaveDialog1(new FileDialog(QFileDialog::AcceptSave)), QueryF(new TQueryF)
{
    OpenDialog1->setNameFilters(OpenFilters);
    OpenDialog1->setDefaultSuffix(suffixOf(QStringLiteral("*.asf")));

    SaveDialog1->setNameFilters(SaveFilters);
    SaveDialog1->setDefaultSuffix(suffixOf(QStringLiteral("*.asf")));
    SaveDialog1->setSizeGripEnabled(true);
}

QtDialogs::~QtDialogs()
{
    delete OpenDialog1;
    delete SaveDialog1;
    delete QueryF;
}

void QtDialogs::setViewer(QWidget* viewer)
{
    viewer_ = viewer;
    OpenDialog1->setParent(viewer, OpenDialog1->windowFlags());
    SaveDialog1->setParent(viewer, SaveDialog1->windowFlags());
    QueryF->setParent(viewer, QueryF->windowFlags());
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
    StandardErrorBox(viewer_, text);
}

bool QtDialogs::confirm(const QString& question)
{
    return confirmBox(viewer_, question);
}

QString QtDialogs::openFile(const QString& presetName)
{
    if (!presetName.isEmpty())
        OpenDialog1->presetName(presetName);
    return OpenDialog1->choose();
}

// Everything a use sets is set every time, so nothing of the last use shows through.
QString QtDialogs::saveFile(const SaveDialogRequest& request)
{
    SaveDialog1->setWindowTitle(request.title);
    if (!request.folder.isEmpty())
        SaveDialog1->setDirectory(request.folder);
    SaveDialog1->setDefaultSuffix(suffixOf(request.defaultSuffix));
    SaveDialog1->selectFilterNumber(request.filterIndex);
    SaveDialog1->presetName(request.fileName);
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, !request.mayReplace);
    return SaveDialog1->choose();
}

bool QtDialogs::jump(const QString& caption, QString& text, QPoint topLeft)
{
    QueryF->setWindowTitle(caption);
    QueryF->Edit1->setText(text);
    QueryF->move(topLeft);
    const bool accepted = QueryF->exec() == QDialog::Accepted;
    text = QueryF->Edit1->text();
    return accepted;
}
