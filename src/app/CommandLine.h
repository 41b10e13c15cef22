#pragma once

#include <QStringList>
#include <optional>

// Answers --help and --version before any window or display is needed; returns the exit code
// when one of them was given. Every other argument is left for the viewer: the first one is
// the file to open.
std::optional<int> answerInfoOptions(int argc, char* argv[]);

// The command line split at the first "--", which ends the options, as is the custom: Qt,
// which takes options from anywhere in argv (a file named "-reverse" would mirror the window),
// and the viewer look for options before it only.
struct CommandLine
{
    // How many of argv's entries, the program's name included, come before the "--"; all of
    // them without one. Qt lowers it as it takes its own options.
    int optionCount = 0;
    // The arguments after the "--", when there was one.
    std::optional<QStringList> afterOptions;

    // The viewer's arguments, whose first names the file to open: those after the "--" when
    // there was one, else what Qt left of the command line.
    QStringList viewerArguments(const QStringList& leftByQt) const;
};
CommandLine splitCommandLine(int argc, char* argv[]);
