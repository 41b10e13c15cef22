#pragma once

struct ViewerContext;

// Play, pause, stop, mute, volume, back, skip, fast forward and seeking by a click on the
// status bar.
class Transport
{
public:
    explicit Transport(ViewerContext& context) : context_(context) {}

    void PlayBtnClick();
    void PauseBtnClick();
    void StopBtnClick();
    void MuteBtnClick();
    void VolumeBarMouseDown(int x);
    void BackBtnClick();
    void SkipBtnClick();
    // Runs after the Fast Forward button's down state has changed: 8x while it is down.
    void FasterClick();
    void FasterForward1Click();
    void StatusBar1MouseUp(int x);

private:
    ViewerContext& context_;
};
