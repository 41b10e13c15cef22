/*
 * Reads argv in two separate ways. answerInfoOptions builds a short-lived QCoreApplication and
 * parser only to answer --help or --version before any window exists. splitCommandLine finds the
 * first "--" and keeps what follows apart, so Qt never reads those arguments. viewerArguments then
 * picks between that kept list and what Qt's own parsing left over.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

std::optional<int> answerInfoOptions(int argc, char* argv[])
{
    // This application object lives only for this call, so that arguments() and the help text can
    // be read; it is destroyed on return.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rudo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RUDO_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "RUDO plays video recordings, also while a recorder is still writing them."));
    parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("The recording to open once it holds enough data; after --, a name that "
                       "begins with - is a file too."),
        QStringLiteral("[--] [file]"));
    // Not addHelpOption(): it also lists --help-all, which is Qt's and would start the viewer.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    // Options we do not know (Qt's own among them) are not errors: they belong to the viewer.
    parser.parse(QCoreApplication::arguments());
    // Help is checked before version, so a command line giving both prints the help only.
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("rudo %s\n", RUDO_VERSION);
        return 0;
    }
    return std::nullopt;
}

CommandLine splitCommandLine(int argc, char* argv[])
{
    CommandLine split;
    // With no "--", optionCount stays argc and afterOptions stays empty. For argv {rudo, -x, --,
    // -f}, optionCount is 2 and afterOptions is ["-f"].
    split.optionCount = argc;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") != 0)
            continue;
        split.optionCount = i;
        QStringList after;
        // argv is in the local 8-bit encoding, hence fromLocal8Bit.
        for (int j = i + 1; j < argc; ++j)
            after << QString::fromLocal8Bit(argv[j]);
        split.afterOptions = after;
        break;
    }
    return split;
}

QStringList CommandLine::viewerArguments(const QStringList& leftByQt) const
{
    // A "--" with nothing after it still sets the optional, so an empty list is returned rather
    // than leftByQt.
    return afterOptions ? *afterOptions : leftByQt;
}
