#pragma once

#include <QObject>
#include <functional>

class QMainWindow;
class QWidget;

// The keys and mouse gestures that users of a desktop video player take for granted, beside
// the menu shortcuts: Space, the arrows, F and Escape for full screen, a double click on the
// video, the wheel or the arrow keys over the volume bar once it has the focus, and a file
// dropped on the window. Each reaches the same handler as its toolbar button, so the buttons'
// states follow.
class PlayerKeys : public QObject
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> togglePause;
        std::function<void()> back;
        std::function<void()> skip;
        std::function<void()> toggleFullScreen;
        std::function<void(int delta)> stepVolume;
        std::function<void(const QString& path)> openDropped;
    };

    // The volume step of the wheel and the arrow keys, the bar's own step.
    static constexpr int VolumeStep = 5;

    // Each action runs through guard, which shows an error that escapes it.
    PlayerKeys(QMainWindow* window, QWidget* volumeBar, Actions actions,
               std::function<void(const std::function<void()>&)> guard);

    // The video and the area around it: a double click there toggles full screen.
    void watchVideo(QWidget* video);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addKey(int key, std::function<void()> action);
    bool dropped(QEvent* event);
    bool volumeKey(QEvent* event);
    // By steps of VolumeStep, up or down.
    void stepVolume(int steps);

    QMainWindow* window_;
    QWidget* volumeBar_;
    Actions actions_;
    std::function<void(const std::function<void()>&)> guard_;
};
