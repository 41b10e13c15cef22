#include "app/ProgramEntry.h"
#include "common/MessageBoxes.h"
#include "player/vlc/VlcPlayer.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rudo"));
    QApplication::setApplicationVersion(QStringLiteral(RUDO_VERSION));
    const QString platform = QGuiApplication::platformName();
    const VlcOutputs outputs =
        platform == QLatin1String("xcb") || platform == QLatin1String("wayland")
            ? VlcOutputs::Desktop
            : VlcOutputs::Headless;
    return runViewer([outputs] { return createVlcPlayer(outputs); },
                     QApplication::arguments().mid(1), PlainMessageBox);
}
