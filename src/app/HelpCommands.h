#pragma once

#include <QString>

class Dialogs;

// The Help menu's targets. The home page is set when the program is built (RUDO_HOME_PAGE);
// a build without one names no address anywhere.
namespace HelpCommands {
QString helpFilePath(); // rudo.html beside the executable, else in the installed docs
QString builtHomePage();
QString aboutText(const QString& homePage);
void openHelp();
void openFaq();
// Opens the home page; with none, tells the user the installed version and where updates
// come from.
void checkForUpdates(Dialogs& dialogs, const QString& homePage);
} // namespace HelpCommands
