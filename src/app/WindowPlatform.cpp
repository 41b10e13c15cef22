/*
 * Decides Qt's window platform for the viewer from the environment and the command line, and says
 * on which platforms the picture cannot be embedded. choice is pure: it looks at the given
 * environment and arguments only. choose feeds it the real environment and argv, then writes the
 * result into QT_QPA_PLATFORM.
 */
#include "app/WindowPlatform.h"

namespace WindowPlatform {
namespace {

const QByteArray PlatformVariable = QByteArrayLiteral("QT_QPA_PLATFORM");

bool waylandSession(const QProcessEnvironment& environment)
{
    // Either a non-empty WAYLAND_DISPLAY or a session type of exactly "wayland" marks a Wayland
    // session.
    return !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
           environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
}

// Qt reads "-platform NAME" and "--platform NAME"; an empty QT_QPA_PLATFORM counts as unset.
bool platformChosen(const QProcessEnvironment& environment, const QStringList& arguments)
{
    if (!environment.value(QString::fromLatin1(PlatformVariable)).isEmpty())
        return true;
    // Starting at 1 skips the program name, and stopping one short of the end requires a value
    // after the flag: for {"rudo", "-platform"} the size is 2, so the loop never runs.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("-platform") || argument == QLatin1String("--platform"))
            return true;
    }
    return false;
}

} // namespace

QByteArray choice(const QProcessEnvironment& environment, const QStringList& arguments)
{
    const bool xDisplay = !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    // Should XWayland refuse the connection, Qt goes on to Wayland, and the viewer says that
    // the picture is not inside.
    if (waylandSession(environment) && xDisplay && !platformChosen(environment, arguments))
        return QByteArrayLiteral("xcb;wayland");
    return {};
}

bool choose(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QByteArray platform = choice(QProcessEnvironment::systemEnvironment(), arguments);
    // qputenv is called only for a non-empty choice, and its own result is returned, so the caller
    // knows whether there is a variable to undo.
    return !platform.isEmpty() && qputenv(PlatformVariable.constData(), platform);
}

QString embeddingWarning(const QString& platformName)
{
    static const QStringList embedding{QStringLiteral("xcb"), QStringLiteral("windows")};
    // The player shows no picture there at all.
    static const QStringList headless{QStringLiteral("offscreen"), QStringLiteral("minimal")};
    // Names are compared exactly; the xcb, windows, offscreen and minimal platforms get no
    // warning.
    if (embedding.contains(platformName) || headless.contains(platformName))
        return {};
    // The platform's name is put in place of %1.
    return QStringLiteral("rudo: on the \"%1\" platform the picture cannot be shown inside the "
                          "window, because the player draws only into X11 windows: it shows the "
                          "picture in a window of its own where it can, else none, and sound "
                          "and the rest go on. In a Wayland session, run with XWayland and "
                          "without QT_QPA_PLATFORM, or with -platform xcb.")
        .arg(platformName);
}

} // namespace WindowPlatform
