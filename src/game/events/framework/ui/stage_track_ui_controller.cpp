/*
 * Turns an event's stage track into the bar and the dot of its menu button. ProgressOfStage builds
 * one stage's bar from the score; its callers differ in the stage they pick and the tokens they
 * hold back. Later fillings carry a callback that refreshes the dot after the bar, while
 * InitializeEventButton sets the dot itself.
 */
#include "game/events/framework/ui/stage_track_ui_controller.h"

#include "game/events/framework/in_game_event_system.h"

namespace InGameEvents {

namespace {

namespace Track = IStageBasedAdditions;

/// The stage in play, or the next one once it is complete.
int StageInPlay(const IStages& stages) {
    // On the last of 5 stages, index 4, completion gives min(5, 4) = 4, so the bar stays on the
    // end of the track.
    const int stage = stages.Data().currentStage;
    if (Track::IsStageCompleted(stages, stage)) {
        return std::min(stage + 1, std::max(0, stages.StageCount() - 1));
    }
    return stage;
}

} // namespace

// The cast throws std::bad_cast when the attached event does not implement IStages.
const IStages& StageTrackUIController::StagesOfEvent() const {
    return dynamic_cast<const IStages&>(*inGameEvent);
}

// With a score of 12 and 5 pending, the bar starts from what 7 gives for the stage and its target
// is what 12 gives. With nothing pending the two are equal, so the bar jumps.
MenuButton::Progression StageTrackUIController::ProgressOfStage(int stage, int pending, bool withTarget) const {
    const IStages& stages = StagesOfEvent();
    const int score = Track::CurrentScore(stages);
    MenuButton::Progression progression{.current = Track::GetEventScoreForTargetStage(stages, stage, score - pending),
                                        .max = Track::GetRequiredScore(stages, stage),
                                        .stageIndex = stage + 1,
                                        .showClaim = ClaimableGiftCount() > 0};
    if (withTarget) {
        progression.target = Track::GetEventScoreForTargetStage(stages, stage, score);
    }
    return progression;
}

Task StageTrackUIController::FillButtonBar(int pending, bool withTarget) {
    // While the claim look is on, the bar stays on the stage whose gift waits.
    const int stage = inGameEvent->claimImageOnEventButtonVisible ? std::max(0, StagesOfEvent().Data().currentStage - 1)
                                                                  : StageInPlay(StagesOfEvent());
    MenuButton::Progression progression = ProgressOfStage(stage, pending, withTarget);
    progression.callback = [this] {
        CheckNotificationObjectState();
        return Task();
    };
    return SetEventButtonProgressionFillAmount(std::move(progression));
}

// The flag is not used: whether the bar moves follows from the cached tokens.
Task StageTrackUIController::SetEventButtonProgression(bool) {
    return FillButtonBar(InGameEventSystem::Instance()->GetCachedInGameEventItemCount(inGameEvent), true);
}

void StageTrackUIController::SetEventButtonProgressionOnPanelClose() {
    MenuButton::Progression progression = ProgressOfStage(StageInPlay(StagesOfEvent()), 0, false);
    progression.callback = [this] {
        CheckNotificationObjectState();
        return Task();
    };
    SetEventButtonProgressionFillAmount(std::move(progression));
}

void StageTrackUIController::InitializeEventButton() {
    const IStages& stages = StagesOfEvent();
    const int pending = InGameEventSystem::Instance()->GetLastCollectedItemCount(GetEventType());
    // The stage is picked by the score without the pending tokens, so the bar shows how things
    // stood before them. A negative index becomes 0.
    const int stage = std::max(0, Track::GetStageIndex(stages, Track::CurrentScore(stages) - pending));
    SetEventButtonProgressionFillAmount(ProgressOfStage(stage, pending, false));
    int claimable = ClaimableGiftCount();
    // The claim look already stands for one gift, so 3 to claim give a count of 2, and 1 gives 0.
    if (inGameEvent->claimImageOnEventButtonVisible) {
        claimable = std::max(0, claimable - 1);
    }
    const bool isDotOn = inGameEvent->eventState == InGameEventState::Completed || inGameEvent->isReadyToActivation ||
                         claimable > 0 || HasNewsBesidesGifts();
    SetNotificationObjectState(isDotOn, claimable);
    eventButton->CheckLockObjectState();
}

// In a state other than Active or Completed the dot stays as it is. A completed event has it on
// with a count of 0.
void StageTrackUIController::CheckNotificationObjectState() {
    if (inGameEvent->eventState == InGameEventState::Active) {
        const int claimable = ClaimableGiftCount();
        SetNotificationObjectState(claimable >= 1 || inGameEvent->isReadyToActivation || HasNewsBesidesGifts(),
                                   claimable);
    } else if (inGameEvent->eventState == InGameEventState::Completed) {
        SetNotificationObjectState(true, 0);
    }
}

} // namespace InGameEvents
