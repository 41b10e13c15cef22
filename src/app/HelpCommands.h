#pragma once

#include <QString>

// The Help menu's targets.
namespace HelpCommands {
QString helpFilePath(); // rudo.html beside the executable, else in the installed docs
QString aboutText();
void openHelp();
void openFaq();
void openHomePage();
} // namespace HelpCommands
