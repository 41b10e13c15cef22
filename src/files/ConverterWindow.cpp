#include "files/ConverterWindow.h"

#include "common/FileInfo.h"
#include "common/Paths.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString shellQuoted(const QString& argument)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=,+%@-]+$"));
    if (plain.match(argument).hasMatch())
        return argument;
    QString quoted = argument;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

} // namespace

ConverterWindow* ConverterWindow::launch(QWidget* viewer, const ConverterCommand& command,
                                         const QString& workingFolder)
{
    auto* window = new ConverterWindow(viewer, command, workingFolder);
    window->show();
    window->start();
    return window;
}

QString ConverterWindow::displayCommand(const ConverterCommand& command)
{
    QStringList words{shellQuoted(command.program)};
    for (const QString& argument : command.arguments)
        words.append(shellQuoted(argument));
    return words.join(u' ');
}

ConverterWindow::ConverterWindow(QWidget* viewer, const ConverterCommand& command,
                                 const QString& workingFolder)
    : QWidget(viewer, Qt::Window), process_(command, workingFolder)
{
    setObjectName(QStringLiteral("ConverterWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(fileNamePart(command.program) + QStringLiteral(" - Conversion"));
    buildLayout();
    commandLine_->setText(displayCommand(command));
    resize(560, 320);
    if (viewer)
        placeBeside(viewer);
    followTimer_.setInterval(FollowIntervalMs);
    connect(&followTimer_, &QTimer::timeout, this, &ConverterWindow::follow);
}

// Over the viewer's video area, but kept on its screen.
void ConverterWindow::placeBeside(const QWidget* viewer)
{
    const QPoint wanted = viewer->frameGeometry().topLeft() + QPoint(40, 60);
    const QRect screen = viewer->screen()->availableGeometry();
    move(std::clamp(wanted.x(), screen.left(), std::max(screen.left(), screen.right() - width())),
         std::clamp(wanted.y(), screen.top(), std::max(screen.top(), screen.bottom() - height())));
}

void ConverterWindow::buildLayout()
{
    commandLine_ = new QLabel(this);
    commandLine_->setObjectName(QStringLiteral("commandLine"));
    commandLine_->setWordWrap(true);
    commandLine_->setTextFormat(Qt::PlainText);
    commandLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    output_ = new QPlainTextEdit(this);
    output_->setObjectName(QStringLiteral("output"));
    output_->setReadOnly(true);
    // Following the end of a long progress line would leave the window scrolled sideways,
    // every line cut off at its start; wrapped lines show whole. Paths wrap anywhere.
    output_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    output_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    output_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    outcome_ = new QLabel(QStringLiteral("Running..."), this);
    outcome_->setObjectName(QStringLiteral("outcome"));
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setWordWrap(true);
    notice_->hide();
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // As a dialog closes on Escape; the converter goes on either way.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this,
            &QWidget::close);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(outcome_, 1);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(commandLine_);
    layout->addWidget(output_, 1);
    layout->addWidget(notice_);
    layout->addLayout(bottom);
}

void ConverterWindow::start()
{
    inputSizeAtStart_ = FileSize64(process_.command().input);
    if (!process_.start()) {
        finish(QStringLiteral("Could not be started: ") + process_.errorString());
        return;
    }
    followTimer_.start();
}

QString ConverterWindow::commandLine() const
{
    return commandLine_->text();
}

QString ConverterWindow::output() const
{
    return output_->toPlainText();
}

QString ConverterWindow::outcome() const
{
    return outcome_->text();
}

QString ConverterWindow::notice() const
{
    return notice_->text();
}

// The exit code is looked at before the output is read, so that everything written before
// the converter ended is shown.
void ConverterWindow::follow()
{
    const std::optional<int> code = process_.exitCode();
    const bool vanished = !code && process_.vanished();
    appendOutput(decoder_.decode(process_.readOutput()));
    noticeGrowth();
    if (code)
        finish(QStringLiteral("Finished with exit code %1").arg(*code));
    else if (vanished)
        finish(QStringLiteral("Ended without an exit code"));
}

// A converter reads a recording up to the end it finds: while the recorder writes on, that is
// about where the file ended when the conversion started, and the output is only a part.
void ConverterWindow::noticeGrowth()
{
    if (!notice_->isHidden() || inputSizeAtStart_ < 0 ||
        FileSize64(process_.command().input) <= inputSizeAtStart_)
        return;
    notice_->setText(QStringLiteral("The recording is still being written: the output holds only "
                                    "what it held when the conversion started."));
    notice_->show();
}

// A carriage return on its own starts its line again, as a progress line does in a terminal.
void ConverterWindow::appendOutput(const QString& text)
{
    if (text.isEmpty())
        return;
    QScrollBar* scroll = output_->verticalScrollBar();
    const bool atBottom = scroll->value() == scroll->maximum();
    QTextCursor cursor(output_->document());
    cursor.movePosition(QTextCursor::End);
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || c == u'\r') {
            cursor.insertText(text.mid(from, i - from));
            from = i + 1;
            if (c == u'\n')
                cursor.insertBlock();
            // Undecided until the next character: "\r\n" ends the line as it is.
            pendingReturn_ = c == u'\r';
        } else if (pendingReturn_) {
            cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            pendingReturn_ = false;
        }
    }
    cursor.insertText(text.mid(from));
    // The scroll range is only updated at the next layout, so follow the end with the cursor.
    if (atBottom) {
        output_->moveCursor(QTextCursor::End);
        output_->ensureCursorVisible();
    }
}

void ConverterWindow::finish(const QString& outcome)
{
    followTimer_.stop();
    ended_ = true;
    outcome_->setText(outcome);
}
