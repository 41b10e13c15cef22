/*
 * Starts the program in a fixed order. Informational options are answered first, before any
 * platform choice or application object. The window platform is then forced through the
 * environment, the QApplication is made, and the forced variable is removed again. The video
 * output arguments are worked out only for desktop outputs, and runViewer gets a factory that
 * makes the player later, with the arguments left after Qt's own.
 */
#include "app/CommandLine.h"
#include "app/ProgramEntry.h"
#include "app/WindowPlatform.h"
#include "common/MessageBoxes.h"
#include "common/StartupTrace.h"
#include "player/vlc/DisplayGl.h"
#include "player/vlc/VlcPlayer.h"
#include "settings/IniFile.h"
#include "settings/SettingsDir.h"
#include "settings/SettingsKeys.h"

#include <QApplication>
#include <cstdio>

namespace {

// The user's choice in rudo.ini, else what the display can do: GL drawn on the CPU costs many
// times the X server's own output, playing and paused alike.
VideoDrawing chooseVideoDrawing()
{
    // rudo.ini is read here on its own, before the viewer and its settings exist.
    const IniFile settings(settingsFilePath(settingsDirPath()));
    const QString value =
        settings.readString(ViewerKeys::Section, ViewerKeys::VideoOutput, QString());
    const VideoOutputSetting setting = readVideoOutputSetting(value);
    // A value that is none of the three is only reported; the function then goes on, and with no
    // drawing given the display's own check decides.
    if (!setting.known)
        std::fprintf(
            stderr, "rudo: %s=%s in %s is none of auto, gl and x11: the display decides.\n",
            qPrintable(ViewerKeys::VideoOutput), qPrintable(value), qPrintable(settings.path()));
    if (setting.drawing)
        return *setting.drawing;
    // When GL would be drawn in software, the X11 output is chosen; otherwise GL.
    return DisplayGl::drawnInSoftware() ? VideoDrawing::X11 : VideoDrawing::Gl;
}

} // namespace

int main(int argc, char* argv[])
{
    traceStartup("start");
    CommandLine commandLine = splitCommandLine(argc, argv);
    // When the info options give an exit code, the program returns it at once, with no application
    // made.
    if (const std::optional<int> answered = answerInfoOptions(commandLine.optionCount, argv))
        return *answered;
    const bool platformChosen = WindowPlatform::choose(commandLine.optionCount, argv);
    // QApplication takes the count by reference and strips the options it knows from argv, so
    // optionCount may shrink here.
    QApplication app(commandLine.optionCount, argv);
    traceStartup("application");
    // Converters inherit the environment as the user left it.
    if (platformChosen)
        qunsetenv("QT_QPA_PLATFORM");
    const QString warning = WindowPlatform::embeddingWarning(QApplication::platformName());
    if (!warning.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(warning));
    QApplication::setApplicationName(QStringLiteral("rudo"));
    QApplication::setApplicationVersion(QStringLiteral(RUDO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("rudo"));
    const VlcOutputs outputs = vlcOutputsForPlatform();
    const QStringList videoOutputs =
        outputs == VlcOutputs::Desktop ? videoOutputArguments(chooseVideoDrawing()) : QStringList();
    traceStartup("video output chosen");
    // The lambda captures by value, so the player is made only when runViewer calls it; mid(1)
    // drops the program name from the arguments Qt left.
    return runViewer([outputs, videoOutputs] { return createVlcPlayer(outputs, videoOutputs); },
                     commandLine.viewerArguments(QApplication::arguments().mid(1)),
                     plainMessageBox);
}
