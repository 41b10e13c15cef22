#include "app/CommandLine.h"
#include "app/ProgramEntry.h"
#include "app/WindowPlatform.h"
#include "common/MessageBoxes.h"
#include "common/StartupTrace.h"
#include "player/vlc/VlcPlayer.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    traceStartup("start");
    if (const std::optional<int> answered = answerInfoOptions(argc, argv))
        return *answered;
    const bool platformChosen = WindowPlatform::choose(argc, argv);
    QApplication app(argc, argv);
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
    return runViewer([outputs] { return createVlcPlayer(outputs); },
                     QApplication::arguments().mid(1), plainMessageBox);
}
