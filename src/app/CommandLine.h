#pragma once

#include <optional>

// Answers --help and --version before any window or display is needed; returns the exit code
// when one of them was given. Every other argument is left for the viewer: the first one is
// the file to open.
std::optional<int> answerInfoOptions(int argc, char* argv[]);
