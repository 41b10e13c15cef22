#include "playback/Transport.h"

#include "common/StripStatusBar.h"
#include "common/SuperTimer.h"
#include "playback/ViewerContext.h"
#include "player/Player.h"

#include <QProgressBar>
#include <QToolButton>
#include <algorithm>

namespace {

constexpr int SpeedSteps = 3; // from 1x to 8x

} // namespace

void Transport::PlayBtnClick()
{
    ViewerControls& c = context_.controls;
    if (c.Faster->isChecked()) {
        c.Faster->setChecked(false);
        FasterClick();
    } else {
        context_.player.play();
    }
    c.PauseBtn->setChecked(false);
    c.SuperTimer1->setEnabled(true);
}

void Transport::PauseBtnClick()
{
    context_.player.pause();
}

void Transport::StopBtnClick()
{
    context_.player.stop();
    context_.state.EstimatedTime = 0;
    context_.controls.SuperTimer1->setEnabled(false);
    context_.controls.PauseBtn->setChecked(false);
    context_.controls.Faster->setChecked(false);
}

void Transport::MuteBtnClick()
{
    const ViewerControls& c = context_.controls;
    context_.player.setVolume(c.MuteBtn->isChecked() ? 0 : c.VolumeBar->value());
}

void Transport::VolumeBarMouseDown(int x)
{
    const QProgressBar* bar = context_.controls.VolumeBar;
    // The designed bar is 101 pixels for 0..100; a wider bar maps across its whole width.
    const int span = std::max(1, bar->width() - 1);
    setVolume(std::clamp(x * 100 / span, 0, 100));
}

void Transport::stepVolume(int delta)
{
    setVolume(std::clamp(context_.controls.VolumeBar->value() + delta, 0, 100));
}

// The mute button is not consulted: a new volume makes the sound audible again.
void Transport::setVolume(int volume)
{
    QProgressBar* bar = context_.controls.VolumeBar;
    context_.player.setVolume(volume);
    bar->setValue(volume);
    bar->setToolTip(QStringLiteral("Volume %1").arg(volume));
}

void Transport::BackBtnClick()
{
    context_.player.shuttle(-10);
}

void Transport::SkipBtnClick()
{
    PlaybackState& s = context_.state;
    if (context_.controls.Faster->isChecked() || s.PlayPosition > s.PlayLimit)
        return;
    if (context_.player.length() != 0) {
        context_.player.shuttle(30);
        return;
    }
    s.FastForwardTarget = s.EstimatedTime + 30;
    context_.controls.Faster->setChecked(true);
    FasterClick();
}

void Transport::FasterClick()
{
    QToolButton* faster = context_.controls.Faster;
    const PlaybackState& s = context_.state;
    if (faster->isChecked()) {
        if (s.PlayPosition >= s.PlayLimit) {
            faster->setChecked(false);
            return;
        }
        for (int step = 0; step < SpeedSteps; ++step)
            context_.player.playFaster();
    } else {
        for (int step = 0; step < SpeedSteps; ++step)
            context_.player.playSlower();
    }
}

void Transport::FasterForward1Click()
{
    QToolButton* faster = context_.controls.Faster;
    faster->setChecked(!faster->isChecked());
    FasterClick();
}

void Transport::StatusBar1MouseUp(int x)
{
    Player& player = context_.player;
    const int length = player.length();
    if (length <= 15)
        return;
    // Too narrow a bar to map a click onto: nothing to seek to.
    const int usable = context_.controls.StatusBar1->width() - 20;
    if (usable <= 0)
        return;
    int target = int(qint64(x) * length / usable);
    if (target > length)
        target = length - 10;
    if (target < 0)
        target = 0;
    player.shuttle(target - player.time());
}
