#include "player/vlc/VlcOutputs.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

VlcOutputs vlcOutputsForPlatform()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")
               ? VlcOutputs::Headless
               : VlcOutputs::Desktop;
}

bool soundDeviceAvailable()
{
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return true;
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + QLatin1String("/pulse/native")))
        return true;
    if (QFileInfo::exists(QStringLiteral("/run/pulse/native")))
        return true;
    const QDir alsa(QStringLiteral("/dev/snd"));
    return !alsa.entryList({QStringLiteral("pcmC*D*p")}, QDir::System).isEmpty();
#else
    return true;
#endif
}

QStringList vlcArguments(VlcOutputs outputs, bool soundDevice)
{
    QStringList arguments{QStringLiteral("--no-video-title-show")};
    if (outputs == VlcOutputs::Headless)
        arguments << QStringLiteral("--vout=dummy") << QStringLiteral("--aout=dummy");
    else if (!soundDevice)
        arguments << QStringLiteral("--aout=adummy");
    return arguments;
}

// The list holds where libvlc draws a window of its own (off the X11 platform). Given the
// video widget's window, libvlc ignores the list and tries every output it has, best first:
// GL, XVideo, X11, then the framebuffer and the terminal ones, which end the whole program
// where no terminal is. For X11 drawing, --no-xlib shuts out every output built on Xlib: GL
// and the terminal ones; the XCB outputs remain. With GL, the plain X11 output stands behind
// it in the window, so a terminal one is reached only once the X server itself fails.
// The dummy output ends the list: where none of the others can draw, libvlc would try them all
// again for every picture, a third of a core; with it the pictures are dropped.
QStringList videoOutputArguments(VideoDrawing drawing)
{
    if (drawing == VideoDrawing::X11)
        return {QStringLiteral("--vout=xcb_xv,xcb_x11,dummy"), QStringLiteral("--no-xlib")};
    return {QStringLiteral("--vout=gl,xcb_xv,xcb_x11,dummy")};
}

VideoOutputSetting readVideoOutputSetting(const QString& value)
{
    const QString name = value.trimmed().toLower();
    if (name == QLatin1String("gl"))
        return {VideoDrawing::Gl};
    if (name == QLatin1String("x11"))
        return {VideoDrawing::X11};
    return {std::nullopt, name.isEmpty() || name == QLatin1String("auto")};
}
