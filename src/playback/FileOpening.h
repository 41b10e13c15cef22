#pragma once

#include <QString>
#include <functional>

struct ViewerContext;

// The one road by which a file is loaded into the player and started.
class FileOpening
{
public:
    explicit FileOpening(ViewerContext& context) : context_(context) {}

    void OpenFile(const QString& path);
    void Open1Click();
    void OpenBtnClick();

    // The last step of every open: the resume offer, installed by the jump feature.
    void setResumeOffer(std::function<void()> offer) { resumeOffer_ = std::move(offer); }

private:
    void startPlayer();

    ViewerContext& context_;
    std::function<void()> resumeOffer_;
};
