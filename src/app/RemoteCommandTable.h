#pragma once

#include "app/MprisService.h"

class TViewer;

// What each command of the desktop's remote control runs in the window: the handler of its
// button or key, guarded as a click is.
RemoteCommands remoteCommandsOf(TViewer& viewer);
