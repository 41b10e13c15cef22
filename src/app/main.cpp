#include "app/CommandLine.h"
#include "app/ProgramEntry.h"
#include "common/MessageBoxes.h"
#include "player/vlc/VlcPlayer.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = answerInfoOptions(argc, argv))
        return *answered;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rudo"));
    QApplication::setApplicationVersion(QStringLiteral(RUDO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("rudo"));
    const VlcOutputs outputs = vlcOutputsForPlatform();
    return runViewer([outputs] { return createVlcPlayer(outputs); },
                     QApplication::arguments().mid(1), PlainMessageBox);
}
