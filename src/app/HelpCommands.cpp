/*
 * Builds the Help menu's targets from two inputs: the local help page found next to the program,
 * and the home page fixed at build time. Help and the FAQ both open the local page, the FAQ at its
 * "faq" anchor. The about text and the update check depend on the home page; with an empty one,
 * the update check shows the version in a dialog instead of opening anything.
 */
#include "app/HelpCommands.h"

#include "common/Dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace HelpCommands {
namespace {

const QString Version = QStringLiteral(RUDO_VERSION);

// Failures of the desktop's opener are not reported.
void openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

} // namespace

QString helpFilePath()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(QStringLiteral("rudo.html"));
    const QString installed = programDir.filePath(QStringLiteral("../share/doc/rudo/rudo.html"));
    // The page beside the program wins whenever it exists. If neither page exists, the beside path
    // is still returned, and the opener is handed a missing file.
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
    return beside;
}

QString builtHomePage()
{
    return QStringLiteral(RUDO_HOME_PAGE);
}

QString aboutText(const QString& homePage)
{
    // Lines are separated by \r here, as they are in the update message below.
    QString text = QStringLiteral("RUDO - a viewer for video recordings, also while they grow\r"
                                  "Written by the rudo developers\r"
                                  "\r");
    // An empty home page leaves out the address line and its blank line.
    if (!homePage.isEmpty())
        text += homePage + QStringLiteral("\r\r");
    return text + QStringLiteral("    RUDO Version ") + Version;
}

void openHelp()
{
    openUrl(QUrl::fromLocalFile(helpFilePath()));
}

// The questions are a section of the help page, so the answers come with the program.
void openFaq()
{
    QUrl url = QUrl::fromLocalFile(helpFilePath());
    url.setFragment(QStringLiteral("faq"));
    openUrl(url);
}

void checkForUpdates(Dialogs& dialogs, const QString& homePage)
{
    // With a built-in home page, the check is only opening that page; the program itself compares
    // no versions.
    if (!homePage.isEmpty()) {
        openUrl(QUrl(homePage));
        return;
    }
    dialogs.showInfo(QStringLiteral("This is RUDO version ") + Version +
                     QStringLiteral(".\r\rUpdates come with the package you installed RUDO "
                                    "from: your system's software updates bring them."));
}

} // namespace HelpCommands
