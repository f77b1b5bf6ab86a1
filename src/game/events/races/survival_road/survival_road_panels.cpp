/*
 * Runs the pop-up from which a race is started and the line-up animation that follows it. The
 * pop-up shows either a start view or an out-of-time view; its button waits for an answer from the
 * time service, activates the race and then shows the entry panel. The entry panel plays its
 * counter and its avatar drops side by side, both timed from totalDuration, and on closing queues
 * the full-screen road and hands its avatars back to the pool. Coroutines here may outlast their
 * panel, so the longer ones keep a Ref to it and test that Ref after a wait.
 */
#include "game/events/races/survival_road/survival_road_panels.h"
#include "game/foundation/extensions/labels.h"

#include "engine/assets/phrases.h"
#include "engine/core/numbers.h"
#include "engine/text/text.h"
#include "game/events/races/survival_road/survival_road_full_screen_panel.h"
#include "game/events/races/survival_road/survival_road_info_panels.h"
#include "game/events/races/survival_road/survival_road_ui_controller.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/extensions/tweens.h"
#include "game/foundation/scoped_input_off.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level_ui/server_time.h"
#include "game/menu/flow/menu_commands.h"
#include "game/social/avatars/avatar_object.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(InGameEvents::SurvivalRoadPanel);
REGISTER_TYPE(InGameEvents::SurvivalRoadEntryPanel);

namespace InGameEvents {

namespace {

constexpr int SHOWN = SurvivalRoad::SHOWN_RACER_COUNT_IN_UI;
constexpr float AVATAR_SIDE = 256;
constexpr int OPENING_DELAY_MS = 1250;
constexpr int SETTLING_DELAY_MS = 250;
constexpr int DROP_DELAY_MS = 200;
constexpr float FINAL_PULSE_SECONDS = 0.3f;
constexpr int PUNCH_DELAY_MS = 150;

} // namespace

void SurvivalRoadPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("actionButtonText", actionButtonText);
    fields.Required("descriptionText", descriptionText);
    fields.Required("readyToStartField", readyToStartField);
    fields.Required("failField", failField);
    fields.Required("rewardText", rewardText);
    fields.Required("loadingIcon", loadingIcon);
    fields.Required("defaultTimer", defaultTimer);
}

// The base opening is started first and awaited last, so the texts and fields are already set
// while it plays. The activation flag is cleared again after the base call, so it ends up false
// whatever that call did to it before its first wait.
Task SurvivalRoadPanel::Open(Action callback) {
    RemoveAllListeners();
    actionButton->SetOnClick(this, [this] { ActionButtonOnClick(); });
    cancelButton->SetOnClick(this, [this] { Close(); });
    inGameEvent->SetIsReadyToActivation(false);
    const Task opening = InGameEventPanel::Open(std::move(callback));
    SetUIs();
    inGameEvent->SetIsReadyToActivation(false);
    if (const Ref<InGameEventUIController> controller = inGameEvent->GetUIController()) {
        controller->SetNotificationObjectState(false);
    }
    co_await opening;
}

void SurvivalRoadPanel::SetUIs() {
    if (!Road()) {
        return;
    }
    SurvivalRoad& road = *Road();
    // All three conditions are needed: an active event whose race is ready but which has 0 seconds
    // left gets the out-of-time view.
    const bool canStart = road.eventState == InGameEventState::Active &&
                          road.RaceState() == SurvivalRoadRaceState::ReadyToStart && road.remaningSeconds > 0;
    descriptionText->SetPhrase(canStart ? "InGameEvents/SurvivalRoad/Description"
                                        : "InGameEvents/SurvivalRoad/OutOfTime");
    if (canStart) {
        rewardText->SetText(Extensions::ToString(GrandPrizeAmount(road.GrandReward()), true));
    }
    actionButtonText->SetPhrase(canStart ? "Start" : "Continue");
    defaultTimer->SetActive(true);
    readyToStartField->SetActive(canStart);
    failField->SetActive(!canStart);
}

Task SurvivalRoadPanel::ActionButtonOnClick() {
    const Ref<SurvivalRoad> road = Road();
    // When no race can begin, the same button serves as a plain close button.
    if (!road || road->RaceState() != SurvivalRoadRaceState::ReadyToStart ||
        road->eventState != InGameEventState::Active) {
        Close();
        co_return;
    }
    const Ref<SurvivalRoadPanel> self = this;
    std::optional<bool> succeeded;
    {
        // The block limits how long input is off: it ends before a warning or the next panel is
        // shown, and an early co_return ends it too.
        const ScopedInputOff inputOff;
        SetLoadingImageState(true);
        const CancellationToken cancellation = request.Renew();
        // Only the success of the answer counts here; the time it carries is not read. After the
        // wait the panel may be gone or the request cancelled, and then no member may be touched.
        const auto answer = co_await ZubZorphServices::TimeService().GetSystemTime();
        if (cancellation.IsCancelled() || !self) {
            co_return;
        }
        succeeded = answer.Success();
        SetLoadingImageState(false);
    }
    if (!*succeeded) {
        WarningMessageText::Warning(Phrases::Get("ConnectionError"));
        co_return;
    }
    road->ActivateRace();
    // The event may have ended while the server was asked: the line-up needs a race that runs.
    if (road->RaceState() != SurvivalRoadRaceState::Active) {
        Close();
        co_return;
    }
    if (const Ref<SurvivalRoadUIController> controller = road->GetSurvivalRoadUIController()) {
        MenuCommands::ShowNow(controller->SurvivalRoadEntryPanel());
    }
}

void SurvivalRoadPanel::SetLoadingImageState(bool isActive) {
    actionButtonText->node->SetActive(!isActive);
    loadingIcon->SetActive(isActive);
    // The old spin is killed before the angle is reset, or it would go on turning the icon. Doing
    // both for either state means that repeated calls never stack two spins.
    Tween::KillTarget(loadingIcon);
    loadingIcon->SetLocalRotation(0);
    if (isActive) {
        TweenFunctions::PlayLoadingAnimation(loadingIcon, -200, 1);
    }
}

void SurvivalRoadEntryPanel::Describe(Fields& fields) {
    InfoPanel::Describe(fields);
    fields.Required("prizeText", prizeText);
    fields.Required("playerCountText", playerCountText);
    fields.Required("punchParticlePos", punchParticlePos);
    fields.Required("avatarPositions", avatarPositions);
    fields.Required("totalDuration", totalDuration);
    fields.Required("countTextPunchScale", countTextPunchScale);
    fields.Required("countTextPunchCount", countTextPunchCount);
    fields.Required("avatarScaleDuration", avatarScaleDuration);
    fields.Required("avatarYOffset", avatarYOffset);
    fields.Required("avatarMoveDownDuration", avatarMoveDownDuration);
    fields.Required("avatarShrinkValue", avatarShrinkValue);
    fields.Required("avatarShrinkDuration", avatarShrinkDuration);
}

// Looks the event up once and keeps it. The result is dereferenced untested, so the event must
// exist while this panel is used.
SurvivalRoad& SurvivalRoadEntryPanel::Road() {
    if (!survivalRoad) {
        survivalRoad = InGameEventSystem::Instance()->GetInGameEvent<SurvivalRoad>();
    }
    return *survivalRoad;
}

void SurvivalRoadEntryPanel::SetUITexts() {
    prizeText->SetText(Extensions::ToString(GrandPrizeAmount(Road().GrandReward()), true));
}

std::string SurvivalRoadEntryPanel::CountText(int count) {
    return fmt::format("{}/{}", count, SurvivalRoad::NUMBER_OF_RACERS);
}

Task SurvivalRoadEntryPanel::Open(Action callback) {
    const Ref<SurvivalRoadEntryPanel> self = this;
    // Set before the opening, so that a reopened panel does not show the full count of the last
    // line-up.
    playerCountText->SetText(CountText(1));
    {
        const ScopedInputOff inputOff;
        // Not awaited: the fixed delay below, not the end of the base opening, decides when the
        // animations start.
        InfoPanel::Open(std::move(callback));
        co_await Delay(OPENING_DELAY_MS);
        if (!self) {
            co_return;
        }
        // Started without co_await so that it runs beside the avatars. Input comes back once the
        // avatars have landed and the settling delay is over, whether or not the counter is still
        // pulsing.
        PlayPlayerCountIncreaseAnimation();
        co_await InitializeAvatars();
        co_await Delay(SETTLING_DELAY_MS);
    }
}

Task SurvivalRoadEntryPanel::PlayPlayerCountIncreaseAnimation() {
    const Ref<SurvivalRoadEntryPanel> self = this;
    const Ref<Text> counter = playerCountText;
    counter->SetText(CountText(1));
    const float duration = totalDuration->value;
    // At least two pulses keep the divisor below above zero. The number of swings is always even,
    // so the yoyo ends at the scale it began with: 5 pulses give 8 swings, each 0.25 s long for a
    // duration of 2 s.
    const int pulses = std::max(2, countTextPunchCount->value);
    const int swings = 2 * pulses - 2;
    Tween::Scale(counter->node, countTextPunchScale->value, duration / static_cast<float>(swings))
        .SetLoops(swings, LoopType::Yoyo);
    co_await Tween::IntValue(counter, 1, SurvivalRoad::NUMBER_OF_RACERS, duration, [counter](int count) {
        counter->SetText(CountText(count));
    }).SetEase(Ease::Linear);
    if (!self) {
        co_return;
    }
    // Writes the full count outright, so the end text does not depend on the tween's last step.
    counter->SetText(CountText(SurvivalRoad::NUMBER_OF_RACERS));
    const Tween pulse =
        Tween::Scale(counter->node, countTextPunchScale->value, FINAL_PULSE_SECONDS).SetLoops(2, LoopType::Yoyo);
    // The pulse grows for 0.3 s and shrinks for 0.3 s; the punch comes 150 ms in, halfway through
    // the growth.
    co_await Delay(PUNCH_DELAY_MS);
    if (self) {
        Extensions::Punch(punchParticlePos, true, 0);
    }
    co_await pulse;
}

// With thirty places and 3 s the even gap is 100 ms. The fifth power leaves the early gaps nearly
// whole and cuts the late ones: index 0 waits 100 ms, index 14 waits 98 ms and index 28 waits 33
// ms. The cast to double matters, as integer division would give 0 for every index before the
// last.
int SurvivalRoadEntryPanel::ArrivalGapMilliseconds(float totalDuration, int index) {
    const int gap = Numbers::RoundToInt(totalDuration / SHOWN * 1000);
    const double progress = static_cast<double>(index) / (SHOWN - 1);
    const int speedUp = Numbers::RoundToInt((SHOWN - 1) * std::pow(progress, 5) * 2.75);
    // A count run faster than two seconds would ask for negative waits; the arrivals then simply come together.
    return std::max(0, gap - speedUp);
}

Task SurvivalRoadEntryPanel::InitializeAvatars() {
    const Ref<SurvivalRoadEntryPanel> self = this;
    // A copy, because the list is read across waits during which the event's own list may change.
    const std::vector<SurvivalRoadEvent::Racer> racers = Road().SurvivalRoadRacers();
    std::vector<Task> drops;
    for (int index = 0; index < SHOWN && index < static_cast<int>(avatarPositions.size()); ++index) {
        const Ref<AvatarObject> avatar =
            ObjectPoolController::Instance()->GetObject<AvatarObject>(ObjectType::AvatarObject);
        // Recorded at once, so that Close can return this avatar even if the line-up is cut short.
        avatars.push_back(avatar);
        avatar->node->SetParent(avatarPositions[index], false);
        avatar->node->SetLocalPosition(Vec2(0));
        avatar->node->SetLocalScale(Vec2(0));
        // Lifts the avatar above its place; DropAvatar later brings the anchored height back to 0.
        avatar->node->SetAnchoredPosition(avatar->node->AnchoredPosition() + Vec2(0, avatarYOffset->value));
        avatar->node->SetSize(Vec2(AVATAR_SIDE));
        // A place without a racer still gets an avatar, with id 0.
        avatar->Initialize(index < static_cast<int>(racers.size()) ? ShownAvatarOf(racers[index]) : 0, {}, false);
        // The drop starts here and is awaited only after the loop, so drops overlap when the gaps
        // are shorter than a drop.
        drops.push_back(DropAvatar(avatar));
        if (index < SHOWN - 1) {
            co_await Delay(ArrivalGapMilliseconds(totalDuration->value, index));
            if (!self) {
                co_return;
            }
        }
    }
    for (Task& drop : drops) {
        co_await drop;
    }
}

// The Ref is taken by value because a reference parameter could dangle once the coroutine is
// suspended. The avatar grows, begins to fall 200 ms later, and is squashed on landing; that last
// tween is not awaited.
Task SurvivalRoadEntryPanel::DropAvatar(Ref<AvatarObject> avatar) {
    Tween::Scale(avatar->node, 1, avatarScaleDuration->value).SetEase(Ease::OutBack);
    co_await Delay(DROP_DELAY_MS);
    if (!avatar) {
        co_return;
    }
    co_await Tween::AnchorPosY(avatar->node, 0, avatarMoveDownDuration->value).SetEase(Ease::Linear);
    if (!avatar) {
        co_return;
    }
    // The pivot moves to the bottom edge so that the squash presses the avatar onto its place
    // instead of towards its centre.
    Extensions::SetPivot(avatar->node, Vec2(0.5f, 0));
    Tween::Scale(avatar->node, avatarShrinkValue->value, avatarShrinkDuration->value).SetLoops(2, LoopType::Yoyo);
}

void SurvivalRoadEntryPanel::Close(Action callback, bool ignoreCommand) {
    if (const Ref<SurvivalRoadFullScreenPanel> road = Road().SurvivalRoadFullScreenPanel()) {
        MenuCommands::ShowNext(road);
    }
    InfoPanel::Close(std::move(callback), ignoreCommand);
    for (const Ref<AvatarObject>& avatar : avatars) {
        if (avatar) {
            // Undoes the pivot left by DropAvatar, which the next user of the pooled avatar would
            // otherwise inherit.
            Extensions::SetPivot(avatar->node, Vec2(0.5f));
            ObjectPoolController::Instance()->ResetObject(avatar);
        }
    }
    avatars.clear();
}

} // namespace InGameEvents
