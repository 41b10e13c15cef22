#include "app/HelpCommands.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace HelpCommands {
namespace {

const QString HomePage = QStringLiteral("https://rudo.example.org/");
const QString FaqPage = QStringLiteral("https://rudo.example.org/faq.html");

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
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
    return beside;
}

QString aboutText()
{
    return QStringLiteral("RUDO - a viewer for video recordings, also while they grow\r"
                          "Written by the rudo developers\r"
                          "\r") +
           HomePage +
           QStringLiteral("\r"
                          "\r"
                          "    RUDO Version ") +
           QStringLiteral(RUDO_VERSION);
}

void openHelp()
{
    openUrl(QUrl::fromLocalFile(helpFilePath()));
}

void openFaq()
{
    openUrl(QUrl(FaqPage));
}

void openHomePage()
{
    openUrl(QUrl(HomePage));
}

} // namespace HelpCommands
