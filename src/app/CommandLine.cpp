#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

std::optional<int> answerInfoOptions(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rudo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RUDO_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "RUDO plays video recordings, also while a recorder is still writing them."));
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The recording to open once it holds enough data."),
                                 QStringLiteral("[file]"));
    // Not addHelpOption(): it also lists --help-all, which is Qt's and would start the viewer.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    // Options we do not know (Qt's own among them) are not errors: they belong to the viewer.
    parser.parse(QCoreApplication::arguments());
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
