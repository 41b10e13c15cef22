/*
 * Builds the modal message boxes used by the Dialogs interface. Each box turns "\r" into "\n"
 * before display. Information and confirmation boxes are placed near the viewer window, while the
 * plain and error boxes take their caption from the executable's name.
 */
#include "common/MessageBoxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace {

// Message texts break lines with carriage returns.
QString displayText(QString text)
{
    return text.replace(u'\r', u'\n');
}

// A coordinate that would be negative leaves the box centred in that direction.
void placeNearViewer(QMessageBox& box, QWidget* viewer)
{
    if (!viewer)
        return;
    // The box is sized first, because its width and height are needed for centring. With the
    // viewer at (-8, 100), x is centred on the screen's available area and y is 120.
    box.adjustSize();
    const QPoint wanted = viewer->frameGeometry().topLeft() + QPoint(20, 20);
    const QRect screen = viewer->screen() ? viewer->screen()->availableGeometry() : QRect();
    const int x = wanted.x() >= 0 ? wanted.x() : screen.center().x() - box.width() / 2;
    const int y = wanted.y() >= 0 ? wanted.y() : screen.center().y() - box.height() / 2;
    box.move(x, y);
}

} // namespace

QString programTitle()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Only the first section before any "." is used; its first character is kept as it is and the
    // rest lowered, so "RUDO.EXE" gives "Rudo".
    const QString stem = name.section(u'.', 0, 0);
    return stem.left(1) + stem.mid(1).toLower();
}

QString errorBoxText(const QString& error)
{
    // "Disk full" gains a full stop; "Disk full." and "Done!" stay as they are, since "." and "!"
    // do not sort after ".".
    if (!error.isEmpty() && error.back() > u'.')
        return error + u'.';
    return error;
}

void ShowInfo(QWidget* viewer, const QString& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), displayText(text),
                    QMessageBox::Ok, viewer);
    placeNearViewer(box, viewer);
    box.exec();
}

bool confirmBox(QWidget* viewer, const QString& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), displayText(question),
                    QMessageBox::NoButton, viewer);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    placeNearViewer(box, viewer);
    box.exec();
    // Only a click on the Yes button gives true.
    return box.clickedButton() == yes;
}

void plainMessageBox(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, programTitle(), displayText(text), QMessageBox::Ok);
    box.exec();
}

void standardErrorBox(QWidget* parent, const QString& error)
{
    QMessageBox box(QMessageBox::Critical, programTitle(), displayText(errorBoxText(error)),
                    QMessageBox::Ok, parent);
    box.exec();
}
