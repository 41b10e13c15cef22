#include "playback/JumpResume.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/Guarded.h"
#include "common/RudoError.h"
#include "common/TimeText.h"
#include "playback/Tick.h"
#include "playback/Transport.h"
#include "playback/ViewerContext.h"
#include "player/Player.h"
#include "settings/ResumeStore.h"

#include <QScopeGuard>

namespace {

// Fast forward by jump ends this many seconds before the target, one tick of 8x short of it.
constexpr int FastForwardLead = 8;
// A jump beyond the end lands this far before it.
constexpr int EndMargin = 2;

} // namespace

void JumpResume::JumpBtnClick()
{
    PlaybackState& s = context_.state;
    const QString caption =
        s.PlayPosition > 0 ? QStringLiteral("Resume play from ...") : QStringLiteral("Jump to ...");
    if (s.PlayPosition > s.PlayLimit)
        s.PlayPosition = s.PlayLimit;
    s.FastForwardTarget = 0;
    QString text = timeText(s.PlayPosition);
    // The dialog's own loop runs the tick and every command: its answer is for the file it
    // asked about, and for none once another was opened or the window has closed.
    const int opens = s.Opens;
    const bool accepted = context_.dialogs.jump(caption, text, dialogPlace_());
    context_.clock.leaveIfEnded();
    if (!accepted || s.Opens != opens)
        return;
    goTo(parseTimeText(text));
}

void JumpResume::goTo(int target)
{
    Player& player = context_.player;
    const int length = player.length();
    if (length == 0) {
        const int now = player.time();
        // Back to a place already played: the player seeks there in a growing file too.
        if (target >= 0 && target < now)
            player.shuttle(target - now);
        else // ahead: fast forward, counted, to the target
            transport_.fastForwardTo(wrappingSum(target, -FastForwardLead));
        return;
    }
    if (target > length)
        target = length - EndMargin;
    if (target < 0)
        target = 0;
    player.shuttle(target - player.time());
}

void JumpResume::ResumeOffer()
{
    PlaybackState& s = context_.state;
    s.PlayPosition = resumes_.position(s.CurrentFile);
    if (s.PlayPosition <= 0)
        return;
    // The tick goes on counting from the start while the question is open; a stop or a close
    // before the answer must keep the remembered place, not that count.
    unanswered_ = Unanswered{s.CurrentFile, s.PlayPosition};
    const auto answered = qScopeGuard([this] { unanswered_.reset(); });
    JumpBtnClick();
}

void JumpResume::VLCstop(Telling telling)
{
    runSilently([this, telling] {
        if (context_.state.PlayPosition > 0)
            saveResumePosition(telling);
        context_.model.clearProgress();
    });
}

int JumpResume::positionToKeep() const
{
    const PlaybackState& s = context_.state;
    return unanswered_ && unanswered_->file == s.CurrentFile ? unanswered_->position
                                                             : s.PlayPosition;
}

void JumpResume::saveResumePosition(Telling telling)
{
    PlaybackState& s = context_.state;
    // Stopped before the tick noticed: the counted position is no place in that file.
    if (!context_.player.cannotPlay())
        keepPosition(s.CurrentFile, positionToKeep(), telling);
    s.PlayPosition = 0;
    tick_.stop();
    context_.setStatusText({});
}

// A failed write still ends the stop handler, leaving the position and the tick as they were;
// but the user learns, once for each file, that its place is lost.
void JumpResume::keepPosition(const QString& file, int seconds, Telling telling)
{
    try {
        resumes_.keep(file, seconds);
    } catch (const RudoError& error) {
        // Once per file. A quiet attempt is the window going, and the stop that follows it must
        // not ask anything either: a box there would hold the close until its watchdog ends it.
        const bool tell = telling == Telling::Tell && !toldUnkept_.contains(file);
        toldUnkept_.insert(file);
        if (tell) {
            context_.dialogs.showInfo(QStringLiteral("The position in ") + file +
                                      QStringLiteral(" cannot be kept.\r\r") + error.text() +
                                      QStringLiteral("."));
        }
        throw;
    }
}
