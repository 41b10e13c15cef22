#pragma once

#include <QString>
#include <optional>

class Transport;
struct ViewerContext;

// Minutes and seconds as "%02.2d:%02.2d": each at least two digits, a negative number with
// "-" before its digits ("00:-05").
QString timeText(int seconds);

// The seconds a typed time stands for: "mm:ss", or seconds alone without a colon; a part
// that is not a whole number counts as 0. Any text is accepted.
int parseTimeText(const QString& text);

// The jump command, the resume offer at the end of every open, and the stop event's save of
// the resume position.
class JumpResume
{
public:
    JumpResume(ViewerContext& context, Transport& transport)
        : context_(context), transport_(transport)
    {
    }

    void JumpBtnClick();
    // Reads the resume entry of the current file and offers to continue there.
    void ResumeOffer();
    // The player's stop event. Every error is swallowed and skips the steps after it.
    void VLCstop();

private:
    void goTo(int target);
    void saveResumePosition();
    int positionToKeep() const;

    // The remembered place of a file whose resume question has not been answered yet.
    struct Unanswered
    {
        QString file;
        int position;
    };

    ViewerContext& context_;
    Transport& transport_;
    std::optional<Unanswered> unanswered_;
};
