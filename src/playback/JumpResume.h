#pragma once

#include <QPoint>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class ResumeStore;
class Tick;
class Transport;
struct ViewerContext;

// The jump command, the resume offer at the end of every open, and the stop event's save of
// the resume position.
class JumpResume
{
public:
    // dialogPlace: where the jump dialog's top-left corner goes.
    JumpResume(ViewerContext& context, Tick& tick, Transport& transport, ResumeStore& resumes,
               std::function<QPoint()> dialogPlace)
        : context_(context), tick_(tick), transport_(transport), resumes_(resumes),
          dialogPlace_(std::move(dialogPlace))
    {
    }

    void JumpBtnClick();
    // Reads the resume entry of the current file and offers to continue there.
    void ResumeOffer();
    // Whether a position that cannot be kept is told (once per file) or not at all.
    enum class Telling { Tell, Quiet };
    // The player's stop event. Every error is swallowed and skips the steps after it.
    void VLCstop(Telling telling = Telling::Tell);

private:
    void goTo(int target);
    void saveResumePosition(Telling telling);
    void keepPosition(const QString& file, int seconds, Telling telling);
    int positionToKeep() const;

    // The remembered place of a file whose resume question has not been answered yet.
    struct Unanswered
    {
        QString file;
        int position;
    };

    ViewerContext& context_;
    Tick& tick_;
    Transport& transport_;
    ResumeStore& resumes_;
    std::function<QPoint()> dialogPlace_;
    std::optional<Unanswered> unanswered_;
    // The files whose position could not be kept, and the user has been told so.
    QSet<QString> toldUnkept_;
};
