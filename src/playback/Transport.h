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
    // The mouse wheel over the volume bar: the volume moves by delta, within 0..100.
    void stepVolume(int delta);
    void BackBtnClick();
    void SkipBtnClick();
    // Runs after the Fast Forward button's down state has changed: 8x while it is down.
    void FasterClick();
    void FasterForward1Click();
    void StatusBar1MouseUp(int x);

private:
    void setVolume(int volume);

    ViewerContext& context_;
};
