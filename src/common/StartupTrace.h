#pragma once

// Marks a step of start-up. Run with QT_LOGGING_RULES="rudo.startup.debug=true", each mark is
// printed as "rudo.startup: <steady clock in ms> ms <milestone>", so that a benchmark watching
// the screen can tell where the time to the first picture goes. The player's steps (play,
// playing, video output) are marked again for each file opened later.
void traceStartup(const char* milestone);
