#pragma once

#include <QString>

class QWidget;

// The executable's name up to its first ".", capitalised: "Rudo".
QString programTitle();

// The text of the standard error box: "." is appended when the last character sorts after it.
QString errorBoxText(const QString& error);

// Information box with its top-left corner at the viewer's left + 20, top + 20.
void ShowInfo(QWidget* viewer, const QString& text);
// Confirmation with Yes and No, placed like ShowInfo; true for Yes.
bool confirmBox(QWidget* viewer, const QString& question);
// A box with no icon, centred on the screen, captioned with the program's title.
void plainMessageBox(const QString& text);
// The standard error box: stop icon, program's title.
void standardErrorBox(QWidget* parent, const QString& error);
