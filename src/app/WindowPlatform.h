#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Which of Qt's window platforms the viewer runs on. libvlc 3 draws its picture only into
// X11 windows: in a Wayland session the viewer runs through XWayland unless the user chose
// a platform.
namespace WindowPlatform {

// xcb, with Wayland to fall back on, when the session is Wayland, the user chose no platform
// (QT_QPA_PLATFORM or -platform) and an X display is there; empty to leave the choice to Qt.
QByteArray choice(const QProcessEnvironment& environment, const QStringList& arguments);

// Puts the choice for this process into QT_QPA_PLATFORM; call before the application object
// exists. True when it set it.
bool choose(int argc, char* argv[]);

// What to say on standard error when the picture cannot be inside the window on that
// platform; empty where it can, and where no picture is shown at all.
QString embeddingWarning(const QString& platformName);

} // namespace WindowPlatform
