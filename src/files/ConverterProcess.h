#pragma once

#include "files/Conversions.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

// A converter started detached, so that it outlives the viewer. It cannot hand its pipes to
// the viewer (and would die of SIGPIPE once they were closed), so it writes its output to a
// log file, and a small shell records its exit code in a second file; both live in a folder of
// their own in the temporary folder, removed once the converter has ended and nobody follows it.
// The program and its arguments reach the shell as positional parameters, never as script text, so
// no file name is ever parsed by it.
class ConverterProcess
{
public:
    ConverterProcess(ConverterCommand command, QString workingFolder);
    // Stops following; a converter still running keeps writing and removes the folder at its end.
    ~ConverterProcess();
    ConverterProcess(const ConverterProcess&) = delete;
    ConverterProcess& operator=(const ConverterProcess&) = delete;

    // False, with the reason in errorString(), when it could not be started.
    bool start();
    QString errorString() const { return error_; }
    const ConverterCommand& command() const { return command_; }
    // Where the output and the exit code are kept while the converter runs.
    QString folder() const { return folder_; }

    // What the converter wrote to its standard output and error since the last call.
    QByteArray readOutput();
    // Its exit code once it has ended; nothing while it runs.
    std::optional<int> exitCode() const;
    // True when it is gone without an exit code, as when its shell was killed.
    bool vanished() const;

private:
    bool prepareFolder();
    bool running() const;

    ConverterCommand command_;
    QString workingFolder_;
    QString folder_;
    QFile log_;
    QString error_;
    qint64 pid_ = 0;
};
