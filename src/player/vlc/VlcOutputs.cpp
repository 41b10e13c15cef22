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
