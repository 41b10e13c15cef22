/*
 * Runs an external converter on the file being played. parse splits a command template from
 * ConverterTemplates into program and arguments, and locate finds the program. The user then picks
 * an output file in a save dialog, and %1 and %2 in the arguments become the input and output
 * paths. The launcher then starts the program in the program's own folder. Each menu entry only
 * supplies a Kind: its template member, suggested and default extensions, filter index and title.
 */
#include "files/Conversions.h"

#include "common/Dialogs.h"
#include "common/FileInfo.h"
#include "common/Paths.h"
#include "files/ConverterLauncher.h"
#include "playback/ViewerContext.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ConverterTemplate {

namespace {

constexpr qsizetype MaxArgumentsLength = 1024;

std::optional<ConverterCommand> splitAt(const QString& command, const QString& ending)
{
    // The first match, ignoring case, wins, and the program keeps the ending. The arguments begin
    // one character after the ending and are cut at 1024 characters. For example, "C:\tools\ff.exe
    // -i %1 %2" gives program "C:\tools\ff.exe" and arguments "-i", "%1", "%2".
    const qsizetype at = command.indexOf(ending, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    const qsizetype end = at + ending.size();
    return ConverterCommand{
        command.left(end), QProcess::splitCommand(command.mid(end + 1, MaxArgumentsLength)), {}};
}

#ifndef Q_OS_WIN
// A first word in double quotes is taken without them.
std::optional<ConverterCommand> splitAtFirstWord(const QString& command)
{
    qsizetype begin = 0;
    while (begin < command.size() && command.at(begin).isSpace())
        ++begin;
    // "\"my conv\" -a %1" gives program "my conv" and arguments "-a", "%1"; "ffmpeg -i %1" gives
    // "ffmpeg". An unclosed quote runs to the end of the text.
    const bool quoted = begin < command.size() && command.at(begin) == u'"';
    if (quoted)
        ++begin;
    qsizetype end = begin;
    while (end < command.size() && (quoted ? command.at(end) != u'"' : !command.at(end).isSpace()))
        ++end;
    if (end == begin)
        return std::nullopt;
    return ConverterCommand{command.mid(begin, end - begin),
                            QProcess::splitCommand(command.mid(end + (quoted ? 1 : 0))),
                            {}};
}
#endif

} // namespace

std::optional<ConverterCommand> parse(const QString& command)
{
    if (auto exe = splitAt(command, QStringLiteral(".exe")))
        return exe;
    if (auto bat = splitAt(command, QStringLiteral(".bat")))
        return bat;
#ifdef Q_OS_WIN
    // On Windows only templates naming a .exe or .bat file are accepted.
    return std::nullopt;
#else
    return splitAtFirstWord(command);
#endif
}

QString locate(const QString& program)
{
#ifndef Q_OS_WIN
    // A bare name is searched for on PATH; any other name must be an existing file, and is
    // returned as an absolute path.
    if (!program.contains(u'/'))
        return QStandardPaths::findExecutable(program);
#endif
    return fileExists(program) ? QFileInfo(program).absoluteFilePath() : QString();
}

QStringList substituted(const QStringList& arguments, const QString& input, const QString& output)
{
    QStringList result;
    for (const QString& argument : arguments) {
        QString replaced;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            const QStringView rest = QStringView(argument).mid(i);
            // "%1.log" with input "/a/b.ts" gives "/a/b.ts.log". Other sequences such as "%3" stay
            // as written. Substituted text is appended and never scanned again, so a "%2" inside
            // the input path stays literal.
            if (rest.startsWith(u"%1")) {
                replaced += input;
                ++i;
            } else if (rest.startsWith(u"%2")) {
                replaced += output;
                ++i;
            } else {
                replaced += argument.at(i);
            }
        }
        result.append(replaced);
    }
    return result;
}

QString withExtension(const QString& path, const QString& extension)
{
    const QString name = fileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // "/rec/show.ts" with ".mp3" gives "/rec/show.mp3", and "/rec.d/show" gives "/rec.d/show.mp3",
    // because only a dot in the file name counts.
    const qsizetype stemLength = path.size() - name.size() + (dot < 0 ? name.size() : dot);
    return path.left(stemLength) + extension;
}

} // namespace ConverterTemplate

namespace {

#ifdef Q_OS_WIN
// File names there ignore case; only A to Z are lowered, as the templates always were.
QString lowercasedLetters(QString text)
{
    for (QChar& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return text;
}
#endif

} // namespace

void Conversions::ConverttoMP31Click()
{
    convert({&ConverterTemplates::mp3, QStringLiteral(".mp3"), QStringLiteral("*.mp3"), 2,
             QStringLiteral("Extract Audio as MP3 File")});
}

void Conversions::ConverttoMP41Click()
{
    convert({&ConverterTemplates::mp4, QStringLiteral(".mp4"), QStringLiteral("*.mp4"), 1,
             QStringLiteral("Convert current video to MP4 File")});
}

void Conversions::Custom1Click()
{
    convert({&ConverterTemplates::custom, QStringLiteral(".avi"), QStringLiteral("*.avi"), 1,
             QStringLiteral("Convert ") + fileNamePart(context_.state.CurrentFile)});
}

void Conversions::convert(const Kind& kind)
{
    // This is a reference to the member itself, so on Windows the lowered letters are stored back
    // into the templates, not only used for this run.
    QString& command = templates_.*kind.command;
#ifdef Q_OS_WIN
    command = lowercasedLetters(command);
#endif
    const std::optional<ConverterCommand> converter = ConverterTemplate::parse(command);
    if (!converter) {
        context_.dialogs.plainMessage(command + QStringLiteral("\r must be bat or exe file"));
        return;
    }
    // The template keeps the name as written; only this run uses the place found.
    const QString program = ConverterTemplate::locate(converter->program);
    if (program.isEmpty()) {
        context_.dialogs.plainMessage(converter->program + QStringLiteral(" not found!"));
        return;
    }
    const QString input = context_.state.CurrentFile;
    SaveDialogRequest request;
    request.fileName = ConverterTemplate::withExtension(input, kind.suggestedExtension);
    request.defaultSuffix = kind.defaultExtension;
    request.filterIndex = kind.filterIndex;
    request.title = kind.title;
    // An empty result means the dialog was cancelled, and nothing is launched.
    const QString output = context_.dialogs.saveFile(request);
    if (output.isEmpty())
        return;
    launcher_.launch(
        {program, ConverterTemplate::substituted(converter->arguments, input, output), input},
        QFileInfo(program).absolutePath());
}
