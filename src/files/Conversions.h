#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class ConverterLauncher;
struct ViewerContext;

// What a converter template names: the program and its arguments, split by the usual quoting
// rules before "%1" and "%2" are replaced, so that a file name never becomes extra arguments.
struct ConverterCommand
{
    QString program;
    QStringList arguments;
    // The recording converted: one still being written grows while the converter runs.
    QString input;
};

namespace ConverterTemplate {

// The program ends at the first ".exe" or ".bat" (any case), the arguments start after the
// one character that follows it. Elsewhere than on Windows a template with neither names its
// program by its first word. Nothing when it names no program.
std::optional<ConverterCommand> parse(const QString& command);

// The absolute path of the program a template names, or empty when there is none. A name
// without a folder is looked up on PATH, as a shell does (not in the working folder); one with
// a folder is taken as it is, a relative one from the working folder.
QString locate(const QString& program);

// Every "%1" replaced by input and every "%2" by output, inside each argument; a replaced
// name is not searched again.
QStringList substituted(const QStringList& arguments, const QString& input, const QString& output);

// The path with its extension replaced by (or, with none, followed by) extension.
QString withExtension(const QString& path, const QString& extension);

} // namespace ConverterTemplate

// The command lines of the Tools menu, loaded at start-up and saved at close.
struct ConverterTemplates
{
    QString mp3;
    QString mp4;
    QString custom;
};

// The Tools menu: hands the current file to the converter of a template with an output file
// chosen by the user, and shows the converter's output in a window of its own.
class Conversions
{
public:
    Conversions(ViewerContext& context, ConverterLauncher& launcher)
        : context_(context), launcher_(launcher)
    {
    }

    void ConverttoMP31Click();
    void ConverttoMP41Click();
    void Custom1Click();
    ConverterTemplates& templates() { return templates_; }
    const ConverterTemplates& templates() const { return templates_; }

private:
    // One row of the Tools table.
    struct Kind
    {
        QString ConverterTemplates::*command;
        QString suggestedExtension;
        QString defaultExtension;
        int filterIndex;
        QString title;
    };

    void convert(const Kind& kind);

    ViewerContext& context_;
    ConverterLauncher& launcher_;
    ConverterTemplates templates_;
};
