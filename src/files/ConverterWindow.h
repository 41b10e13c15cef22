#pragma once

#include "files/ConverterLauncher.h"
#include "files/ConverterProcess.h"

#include <QStringDecoder>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

// A small window of the viewer that shows a converter's command line, its output as it comes
// and how it ended. It is not modal, and closing it (or the viewer) leaves the converter
// running.
class ConverterWindow : public QWidget
{
    Q_OBJECT
public:
    // Starts the converter and shows its window; the window deletes itself when closed.
    static ConverterWindow* launch(QWidget* viewer, const ConverterCommand& command,
                                   const QString& workingFolder);

    // The command as a shell would take it, each argument quoted where it needs to be.
    static QString displayCommand(const ConverterCommand& command);

    QString commandLine() const;
    QString output() const;
    QString outcome() const;
    // What the window says of a recording that grew under the converter; empty when none did.
    QString notice() const;
    bool ended() const { return ended_; }
    QString logFolder() const { return process_.folder(); }

    static constexpr int FollowIntervalMs = 200;

private:
    ConverterWindow(QWidget* viewer, const ConverterCommand& command, const QString& workingFolder);
    void placeBeside(const QWidget* viewer);
    void buildLayout();
    void start();
    void follow();
    void appendOutput(const QString& text);
    void noticeGrowth();
    void finish(const QString& outcome);

    ConverterProcess process_;
    QStringDecoder decoder_{QStringDecoder::System};
    QTimer followTimer_;
    bool pendingReturn_ = false;
    bool ended_ = false;
    qint64 inputSizeAtStart_ = -1;
    QLabel* commandLine_ = nullptr;
    QPlainTextEdit* output_ = nullptr;
    QLabel* outcome_ = nullptr;
    QLabel* notice_ = nullptr;
};

// Each converter gets a window of its own beside the viewer.
class ConverterWindowLauncher final : public ConverterLauncher
{
public:
    explicit ConverterWindowLauncher(QWidget* viewer) : viewer_(viewer) {}

    void launch(const ConverterCommand& command, const QString& workingFolder) override
    {
        ConverterWindow::launch(viewer_, command, workingFolder);
    }

private:
    QWidget* viewer_;
};
