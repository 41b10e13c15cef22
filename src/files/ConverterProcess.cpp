#include "files/ConverterProcess.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#if defined(Q_OS_UNIX) && !defined(Q_OS_LINUX)
#include <cerrno>
#include <csignal>
#endif

namespace {

// $1 is the folder, the rest the converter and its arguments. A viewer that stopped following
// leaves "closed" there, and the folder is then the shell's to remove.
const QString Script =
    QStringLiteral(R"(folder="$1"; shift; "$@"; echo "$?" > "$folder/exit-code"; )"
                   R"(if [ -e "$folder/closed" ]; then rm -rf -- "$folder"; fi)");
const QString ShellName = QStringLiteral("rudo-converter");

// The shell is nobody's child once started detached; where nothing reaps it, it lingers as a
// zombie after its end.
bool processAlive(qint64 pid)
{
#ifdef Q_OS_LINUX
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype state = line.lastIndexOf(") ") + 2;
    return state >= 2 && state < line.size() && line.at(state) != 'Z' && line.at(state) != 'X';
#elif defined(Q_OS_UNIX)
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    Q_UNUSED(pid)
    return true;
#endif
}

} // namespace

ConverterProcess::ConverterProcess(ConverterCommand command, QString workingFolder)
    : command_(std::move(command)), workingFolder_(std::move(workingFolder))
{
}

// Each side marks its end and then looks for the other's, so whichever comes second removes
// the folder.
ConverterProcess::~ConverterProcess()
{
    log_.close();
    if (folder_.isEmpty())
        return;
    if (running()) {
        QFile(folder_ + QStringLiteral("/closed")).open(QIODevice::WriteOnly);
        if (running())
            return;
    }
    QDir(folder_).removeRecursively();
}

bool ConverterProcess::prepareFolder()
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/rudo-converter-XXXXXX"));
    if (!folder.isValid()) {
        error_ = folder.errorString();
        return false;
    }
    folder.setAutoRemove(false);
    folder_ = folder.path();
    log_.setFileName(folder.filePath(QStringLiteral("output.log")));
    // Unbuffered, so that every read sees what was appended since the last one.
    if (!log_.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        error_ = log_.errorString();
        return false;
    }
    return true;
}

bool ConverterProcess::start()
{
    if (!prepareFolder())
        return false;
    QProcess process;
    process.setProgram(QStringLiteral("/bin/sh"));
    process.setArguments(
        QStringList{QStringLiteral("-c"), Script, ShellName, folder_, command_.program} +
        command_.arguments);
    process.setWorkingDirectory(workingFolder_);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(log_.fileName(), QIODevice::Append);
    process.setStandardErrorFile(log_.fileName(), QIODevice::Append);
    if (!process.startDetached(&pid_)) {
        error_ = process.errorString();
        pid_ = 0;
        return false;
    }
    return true;
}

QByteArray ConverterProcess::readOutput()
{
    return log_.isOpen() ? log_.readAll() : QByteArray();
}

std::optional<int> ConverterProcess::exitCode() const
{
    if (folder_.isEmpty())
        return std::nullopt;
    QFile file(folder_ + QStringLiteral("/exit-code"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const int code = file.readAll().trimmed().toInt(&ok);
    // The shell opens the file before it writes the number.
    return ok ? std::optional<int>(code) : std::nullopt;
}

bool ConverterProcess::running() const
{
    return pid_ > 0 && !exitCode() && processAlive(pid_);
}

bool ConverterProcess::vanished() const
{
    // Looked at again after the process test: the shell may have ended just after writing.
    return pid_ > 0 && !running() && !exitCode();
}
