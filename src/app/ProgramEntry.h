#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Player;

using PlayerFactory = std::function<std::unique_ptr<Player>()>;
using StartupMessage = std::function<void(const QString&)>;

extern const QString PlayerMissingMessage;

// Builds the player and the main window and runs the message loop until the window has
// closed. When the player cannot be made, shows the start-up message and returns 1 without
// showing a window. Needs a QApplication.
int runViewer(const PlayerFactory& createPlayer, const QStringList& arguments,
              const StartupMessage& startupMessage);
