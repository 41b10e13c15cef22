#pragma once

#include <QString>
#include <functional>

class Tick;
struct ViewerContext;

// The one road by which a file is loaded into the player and started.
class FileOpening
{
public:
    FileOpening(ViewerContext& context, Tick& tick) : context_(context), tick_(tick) {}

    void OpenFile(const QString& path);
    void Open1Click();
    void OpenBtnClick();

    // The last step of every open: the resume offer, installed by the jump feature.
    void setResumeOffer(std::function<void()> offer) { resumeOffer_ = std::move(offer); }
    // Shows the new file's status at once, installed by the tick: its first run comes a second
    // after the start, and a chunk hand-over would show a blank status bar until then.
    void setStatusShown(std::function<void()> show) { showStatus_ = std::move(show); }

private:
    void startPlayer();

    ViewerContext& context_;
    Tick& tick_;
    std::function<void()> resumeOffer_;
    std::function<void()> showStatus_;
};
