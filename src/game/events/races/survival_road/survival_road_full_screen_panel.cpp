/*
 * Shows the road from the step and racer count it displayed last and animates it to the event's
 * present values, which then become the cached ones. Open leads to OpenRoad, which places avatars
 * and platforms, plays the step when the racer count has changed, and ends with the reward panel
 * if a win can be claimed. Input is off from the start of Open until OpenRoad or the reward panel
 * gives it back. Many steps run as coroutines beside each other, so what they use is tested again
 * after a wait. Closing moves a finished race with nothing to claim on to waiting or passive.
 */
#include "game/events/races/survival_road/survival_road_full_screen_panel.h"
#include "game/foundation/extensions/labels.h"

#include "engine/assets/phrases.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "engine/ui/event_trigger.h"
#include "game/events/races/survival_road/survival_road_fullscreen_panel_tutorial.h"
#include "game/events/races/survival_road/survival_road_info_panels.h"
#include "game/events/races/survival_road/survival_road_panels.h"
#include "game/events/races/survival_road/survival_road_reward_panel.h"
#include "game/events/races/survival_road/survival_road_ui_controller.h"
#include "game/events/races/ui/race_screens.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/alignable_message_panel.h"

REGISTER_TYPE(InGameEvents::SurvivalRoadFullScreenPanel);

namespace InGameEvents {

namespace {

// The most avatars that fall in one step, however many racers it removed.
constexpr int MAX_FALLEN = 4;
constexpr float HINT_FADE_SECONDS = 0.25f;
constexpr float COUNTER_SWELL = 1.15f;

// Delay takes whole milliseconds while the tuned values are in seconds: 0.5 becomes 500.
int Milliseconds(float seconds) {
    return Numbers::RoundToInt(seconds * 1000);
}

} // namespace

void SurvivalRoadFullScreenPanel::Describe(Fields& fields) {
    InGameEventFullScreenPanel::Describe(fields);
    fields.Required("topBar", topBar);
    fields.Required("infoButton", infoButton);
    fields.Required("descriptionText", descriptionText);
    fields.Required("levelsText", levelsText);
    fields.Required("playersText", playersText);
    fields.Required("eventInfoField", eventInfoField);
    fields.Required("timer", timer);
    fields.Required("prizeText", prizeText);
    fields.Required("tapToContinueText", tapToContinueText);
    fields.Required("eventTrigger", eventTrigger);
    fields.Required("prizeInfoButton", prizeInfoButton);
    fields.Required("prize", prize);
    fields.Required("steps", steps);
    fields.Required("avatars", avatars);
    fields.Required("tutorial", tutorial);
    fields.Required("platforms", platforms);
    fields.Required("avatarsGroup", avatarsGroup);
    fields.Required("delayBetweenJumps", delayBetweenJumps);
    fields.Required("platformShakeValueBeforeFall", platformShakeValueBeforeFall);
    fields.Required("platformShakeDurationBeforeFall", platformShakeDurationBeforeFall);
    fields.Required("platformShakeCountBeforeFall", platformShakeCountBeforeFall);
    fields.Required("delayBeforeFall", delayBeforeFall);
    fields.Required("platformRotationMultiplierBeforeFall", platformRotationMultiplierBeforeFall);
    fields.Required("platformRotationDurationBeforeFall", platformRotationDurationBeforeFall);
}

void SurvivalRoadFullScreenPanel::Initialize(Ref<MenuController>) {
    // The event is looked up first, because the prize text below reads the grand reward from it.
    FindEvent<SurvivalRoad>();
    RemoveAllListeners();
    cancelButton->SetOnClick(this, [this] { Close(); });
    infoButton->SetOnClick(this, [this] {
        // Without a controller the tap does nothing.
        if (const Ref<SurvivalRoadUIController> controller = Road().GetSurvivalRoadUIController()) {
            controller->ShowInfoPanel(this);
        }
    });
    actionButton->SetOnClick(this, [this] { OnActionButtonClicked(); });
    prizeInfoButton->SetOnClick(this, [this] { DisplayRewardInfo(); });
    eventTrigger->onClick.Subscribe(this, [this] { OnEventTriggerClicked(); });
    prizeText->SetText(Extensions::ToString(GrandPrizeAmount(Road().GrandReward()), true));
}

void SurvivalRoadFullScreenPanel::OnEnable() {
    Road().OnRaceStateChanged.Subscribe(this, &SurvivalRoadFullScreenPanel::UpdatePanel);
    // The avatars group is reset before the object pool is, and only if it still exists.
    Signals::Common::Signal::OnBeforeObjectPoolReset.Subscribe(this, [this] {
        if (avatarsGroup) {
            avatarsGroup->ResetObjects();
        }
    });
}

void SurvivalRoadFullScreenPanel::OnDisable() {
    // The panel can be disabled with no event bound, so Road() is used only after this test.
    if (inGameEvent) {
        Road().OnRaceStateChanged.Unsubscribe(this, &SurvivalRoadFullScreenPanel::UpdatePanel);
    }
    Signals::Common::Signal::OnBeforeObjectPoolReset.Unsubscribe(this);
}

// The same screen serves the menu and the end of a level; the presence of a menu controller tells
// the two apart.
bool SurvivalRoadFullScreenPanel::IsInMenu() const {
    return GameManager::Instance() && GameManager::Instance()->menuController;
}

// A win that can be claimed is shown only with a connection; in every other state the road opens
// without one.
bool SurvivalRoadFullScreenPanel::Displayable() {
    return !Road().IsReadyToClaimRaceRewards() || Road().IsConnectionAvailable();
}

// A race that is active, finished or waiting keeps the event alive. Close relies on this and
// settles the race state before asking.
bool SurvivalRoadFullScreenPanel::CanDisableOnClose() const {
    return InGameEventPanel::CanDisableOnClose() && Road().RaceState() == SurvivalRoadRaceState::Passive;
}

// Undoes what the shake and the fall leave behind. The tweens are killed first, or a running one
// would go on writing over the restored position, scale and rotation.
void SurvivalRoadFullScreenPanel::ResetPanel() {
    for (const Platform& platform : platforms) {
        Tween::KillTarget(platform.platform);
        platform.platform->SetActive(true);
        platform.platform->SetAnchoredPosition(Vec2(0));
        platform.platform->SetLocalScale(Vec2(1));
        platform.platform->SetLocalRotation(0);
    }
}

// The passed state is ignored, since both calls read the present one from the event.
void SurvivalRoadFullScreenPanel::UpdatePanel(SurvivalRoadRaceState) {
    SetButtonStates();
    SetTopBarContent();
}

std::string SurvivalRoadFullScreenPanel::GetLevelsText(int stepIndex) {
    return fmt::format("{}/{}", stepIndex, Road().StepCount());
}

// The count here includes the player, while the event counts only the others, so callers add one:
// 59 others left are written as 60/100.
std::string SurvivalRoadFullScreenPanel::GetPlayersText(int playerCount) {
    return fmt::format("{}/{}", playerCount, SurvivalRoad::NUMBER_OF_RACERS);
}

Task SurvivalRoadFullScreenPanel::Open(Action callback) {
    // Input goes off before the base opening and stays off through the animation. Each way out of
    // OpenRoad has to give it back or hand over to the reward panel.
    CommonSignals::SetInputState(false);
    topBar->SetActive(true);
    co_await InGameEventFullScreenPanel::Open(std::move(callback));
    inGameEvent->SetIsReadyToActivation(false);
    co_await OpenRoad();
}

// Draws the cached state first and then moves on to the present one. The panel and the event are
// held in local references, as either may be gone after the animation.
Task SurvivalRoadFullScreenPanel::OpenRoad() {
    const Ref<SurvivalRoadFullScreenPanel> self = this;
    const Ref<SurvivalRoad> road = inGameEvent.As<SurvivalRoad>();
    SetAvatarsGroupPosition();
    SetPlatformStates();
    SetButtonStates();
    // The counters are written on every opening: a screen new to its scene would otherwise show its template.
    SetTopBarContent();
    levelsText->SetText(GetLevelsText(road->CachedStepIndex()));
    playersText->SetText(GetPlayersText(road->CachedRacerCount() + 1));
    const bool claim = road->IsReadyToClaimRaceRewards();
    float claimDelay = 0.5f;
    // remainingRacerCount holds the count this panel last animated to, so opening it again with
    // the same count skips the whole step animation.
    const bool alreadyPlayed = remainingRacerCount && *remainingRacerCount == road->RemainingRacerCount();
    if (!alreadyPlayed) {
        // Avatars and platforms already stand by the old cached step, so it can move on now.
        // PlayStepForwardAnimation reads the new value.
        road->SetCachedStepIndex(road->CurrentStepIndex());
        if (road->CachedRacerCount() != road->RemainingRacerCount()) {
            co_await SetEventTrigger(false, false);
            // Taken before the cached count is overwritten on the next line. With 99 cached and 79
            // remaining it is 20, for which up to three avatars fall.
            const int difference = road->CachedRacerCount() - road->RemainingRacerCount();
            road->SetCachedRacerCount(road->RemainingRacerCount());
            remainingRacerCount = road->RemainingRacerCount();
            co_await PlayStepForwardAnimation(difference);
            // Input was switched off in Open, so it is given back even when the screen or the
            // event is gone.
            if (!self || !road) {
                CommonSignals::SetInputState(true);
                co_return;
            }
            const SurvivalRoadRaceState state = road->RaceState();
            // The state is read after the animation, as it may have changed meanwhile. A tap
            // anywhere is offered outside the menu, or inside it once the race is finished or
            // passive. A claim leaves it off, because the reward panel follows.
            if (!claim &&
                (!IsInMenu() || state == SurvivalRoadRaceState::Finished || state == SurvivalRoadRaceState::Passive)) {
                SetEventTrigger(true, true);
            } else {
                co_await SetEventTrigger(false, false);
            }
            if (claim) {
                // After an animation the reward panel waits a full second instead of half of one.
                claimDelay += 0.5f;
            }
        }
    }
    if (!road->FullScreenPanelTutorialSeen() && road->RaceState() == SurvivalRoadRaceState::Active) {
        const Ref<SurvivalRoadFullscreenPanelTutorial> lesson = tutorial;
        CommandManager::PushCommandInSubFlow(Commands::BaseCommand::Create(
                                                 [lesson] {
                                                     // The command may run when the panel is already
                                                     // gone, so the lesson is tested here and not when it
                                                     // is queued.
                                                     if (lesson) {
                                                         lesson->Activate();
                                                     }
                                                     return Task();
                                                 },
                                                 "SurvivalRoadTutorial"),
                                             true, true);
        // Marked as soon as the lesson is queued, not when it ends, so that another opening does
        // not queue it again.
        road->SetFullScreenPanelTutorialSeen(true);
    }
    // Cleared only after the animation, whose parts read it to tell a lost level from a won one.
    road->HasUserFailedInThisSession = false;
    if (claim) {
        co_await SetEventTrigger(false, false);
        // The reward panel gives the touch back at the end of its own opening.
        co_await DisplayRewardPanel(claimDelay);
    } else {
        CommonSignals::SetInputState(true);
    }
}

void SurvivalRoadFullScreenPanel::SetAvatarsGroupPosition() {
    SurvivalRoad& road = Road();
    // The crowd starts where it was last shown. The clamp keeps the step on an existing platform:
    // with seven platforms, a cached step of 8 gives index 6. There must be at least one platform.
    const int step = std::clamp(road.CachedStepIndex(), 0, static_cast<int>(platforms.size()) - 1);
    avatarsGroup->ResetObjects();
    avatarsGroup->Initialize(road.GetShownAvatarCount(step), road.SurvivalRoadRacers(), platforms[step]);
}

void SurvivalRoadFullScreenPanel::SetPlatformStates() {
    const int cached = Road().CachedStepIndex();
    // Platforms behind the cached step have fallen in earlier steps and stay hidden: a cached step
    // of 3 hides 1 and 2. Platform 0 is left alone, as it is in the fall, which needs a previous
    // platform of at least 1.
    for (int index = 1; index < static_cast<int>(platforms.size()); ++index) {
        platforms[index].platform->SetActive(index >= cached);
    }
}

void SurvivalRoadFullScreenPanel::SetButtonStates() {
    const bool menu = IsInMenu();
    const SurvivalRoadRaceState state = Road().RaceState();
    const bool running = menu && state == SurvivalRoadRaceState::Active;
    actionButton->node->SetActive(running);
    cancelButton->node->SetActive(running);
    infoButton->node->SetActive(running);
    // Buttons and the tap anywhere exclude each other. In the menu an active race gets the
    // buttons, while a finished, waiting or passive one gets the tap; a race ready to start gets
    // neither. Outside the menu only the tap is left. An open reward panel holds the tap back in
    // each case.
    const bool tapAnywhere = !menu || state == SurvivalRoadRaceState::Finished ||
                             state == SurvivalRoadRaceState::WaitingForNewRace ||
                             state == SurvivalRoadRaceState::Passive;
    SetEventTrigger(tapAnywhere && !isRewardPanelShown, false);
    prizeInfoButton->SetInteractable(menu);
}

void SurvivalRoadFullScreenPanel::SetTopBarContent() {
    SurvivalRoad& road = Road();
    const bool isActive = road.RaceState() == SurvivalRoadRaceState::Active;
    // The order decides: an active race comes before a claim, a claim before a lost level, and
    // what remains is a run that ended without either.
    descriptionText->SetPhrase(isActive                           ? "InGameEvents/SurvivalRoad/Info2"
                               : road.IsReadyToClaimRaceRewards() ? "InGameEvents/SurvivalRoad/Win"
                               : road.HasUserFailedInThisSession  ? "InGameEvents/SurvivalRoad/Fail"
                                                                  : "InGameEvents/SurvivalRoad/OutOfTime");
    eventInfoField->SetActive(isActive);
    timer->SetActive(isActive);
    // A lost level leaves both counters as OpenRoad wrote them, since the cached values may have
    // moved on by the time the state changes.
    if (!road.HasUserFailedInThisSession) {
        levelsText->SetText(GetLevelsText(road.CachedStepIndex()));
        playersText->SetText(GetPlayersText(road.CachedRacerCount() + 1));
    }
}

// Scales the fall down to the few avatars on screen: 2 racers removed drop 2 avatars, 15 drop 3,
// and 40 drop 4.
int SurvivalRoadFullScreenPanel::GetFallenAvatarCount(int racerDifference) {
    if (racerDifference < 3) {
        return racerDifference;
    }
    return racerDifference <= 20 ? 3 : MAX_FALLEN;
}

// Lists the avatars from the highest index down; the first fallenAvatarCount entries fall and the
// rest move on. The player is index 0 and so comes last, but after a loss it is moved to the end
// of the falling part. Six avatars with three falling give 5 4 3 2 1 0 after a win and 5 4 0 3 2 1
// after a loss.
std::vector<int> SurvivalRoadFullScreenPanel::GetAvatarIndexes(int avatarCount, int fallenAvatarCount, bool failed) {
    std::vector<int> indexes;
    for (int entry = avatarCount - 1; entry >= 0; --entry) {
        indexes.push_back(entry);
    }
    if (failed && !indexes.empty()) {
        indexes.pop_back();
        const int at = std::clamp(fallenAvatarCount - 1, 0, static_cast<int>(indexes.size()));
        indexes.insert(indexes.begin() + at, 0);
    }
    return indexes;
}

// Both ends are clamped and a negative count is taken as zero, so a range beyond the list gives a
// shorter or empty result: from 4 for 5 entries out of six gives the last two.
std::vector<int> SurvivalRoadFullScreenPanel::Slice(const std::vector<int>& list, int from, int count) const {
    const int size = static_cast<int>(list.size());
    const int start = std::clamp(from, 0, size);
    const int end = std::clamp(from + std::max(0, count), start, size);
    return {list.begin() + start, list.begin() + end};
}

// Runs one step in a fixed order: after a win the player hops first, the platform behind shakes,
// the survivors follow, the crowd is filled up, the counter runs down, the losers fall and the
// platform behind drops. The wait at each stage may outlive the panel, hence the repeated tests of
// self.
Task SurvivalRoadFullScreenPanel::PlayStepForwardAnimation(int racerDifference) {
    const Ref<SurvivalRoadFullScreenPanel> self = this;
    const Ref<SurvivalRoad> road = inGameEvent.As<SurvivalRoad>();
    const bool failed = road->HasUserFailedInThisSession;
    co_await Delay(400);
    if (!self) {
        co_return;
    }
    const int lastPlatform = static_cast<int>(platforms.size()) - 1;
    // After a loss the crowd still hops one platform beyond the player's current step, and the
    // player falls there. At step 3 a win gives target 3 and previous 2, a loss target 4 and
    // previous 3, as long as the road has that many platforms.
    const int target = std::min(lastPlatform, failed ? road->CurrentStepIndex() + 1 : road->CurrentStepIndex());
    const int previous = std::max(road->CachedStepIndex() - 1, target - 1);
    const Platform targetPlatform = platforms[target];
    const int crowd = avatarsGroup->MaxAvatarCount();
    // A crowd smaller than a step's fall loses what it has.
    const int fallen = std::min(GetFallenAvatarCount(racerDifference), crowd);
    int advanced = crowd - fallen;
    // Avatars missing on the target platform once the losers are gone: a crowd of 20 with 3
    // falling leaves 17, so a platform that shows 18 needs 1 more. This is worked out before the
    // player's own hop lowers `advanced`.
    const int extra = road->GetShownAvatarCount(target) - advanced;
    const std::vector<int> indexes = GetAvatarIndexes(crowd, fallen, failed);
    // The player, index 0, hops alone 300 ms ahead of the others. This is skipped when the whole
    // crowd falls.
    if (!failed && advanced > 0) {
        avatarsGroup->StepForward(targetPlatform, {}, std::vector<int>{0});
        --advanced;
        co_await Delay(300);
        if (!self) {
            co_return;
        }
    }
    // Not awaited, so the counter changes while the hops go on.
    UpdateLevelsText();
    // The start, platform 0, neither shakes nor falls, so the step to platform 1 leaves it
    // standing.
    if (target >= 2 && previous >= 1) {
        PlayPlatformFallEffect(platforms[previous]);
    }
    const std::vector<int> falling = Slice(indexes, 0, fallen);
    // After a loss the player is among the falling, and their move to the back is put off by 0.75
    // seconds. The group may be gone by then, so the call keeps its own reference and tests it.
    if (failed) {
        const Ref<SurvivalRoadEvent::AvatarsGroup> group = avatarsGroup;
        Tween::DelayedCall(group, 0.75f, [group, falling] {
            if (group) {
                group->PutAvatarsToBack(falling);
            }
        });
    } else {
        avatarsGroup->PutAvatarsToBack(falling);
    }
    PlayPlatformStepEffect(targetPlatform);
    // After a win the player's own hop has gone first: it is the last of the list, which `advanced` now leaves out.
    const std::vector<int> movers = Slice(indexes, fallen, advanced);
    co_await avatarsGroup->StepForward(targetPlatform, delayBetweenJumps->value, movers);
    if (!self) {
        co_return;
    }
    if (extra > 0) {
        co_await Delay(250);
        if (!self) {
            co_return;
        }
        // The slice starts `extra` entries before the end of the falling part, but not before the
        // list: with three falling and one to add it starts at entry 2.
        const int from = std::max(0, fallen - extra);
        avatarsGroup->PopulateGroup(targetPlatform, road->SurvivalRoadRacers(), Slice(indexes, from, extra));
    }
    UpdatePlayersText(racerDifference);
    co_await Delay(Milliseconds(delayBeforeFall->value));
    if (!self) {
        co_return;
    }
    co_await avatarsGroup->FallAvatars(targetPlatform, falling);
    // The same condition as for the shake above, so a platform that shook is the one that drops.
    if (self && target >= 2 && previous >= 1) {
        co_await FallPlatform(platforms[previous]);
    }
}

// After a loss the step has not been won, so the counter stays as it is.
Task SurvivalRoadFullScreenPanel::UpdateLevelsText() {
    if (Road().HasUserFailedInThisSession) {
        co_return;
    }
    const Ref<Text> label = levelsText;
    // A swell still running is stopped and the scale restored, or the new one would start from a
    // half-grown label.
    Tween::KillTarget(label->node);
    label->node->SetLocalScale(Vec2(1));
    // The two yoyo loops grow the label and bring it back, so no closing scale is needed. The new
    // number is written 100 ms in, while the label is still growing.
    const Tween swell =
        Tween::Scale(label->node, COUNTER_SWELL, 0.25f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::OutSine);
    co_await Delay(100);
    if (!label) {
        co_return;
    }
    label->SetText(GetLevelsText(Road().CurrentStepIndex()));
    co_await swell;
    if (label) {
        PlayPunchParticle(label->node);
    }
}

Task SurvivalRoadFullScreenPanel::UpdatePlayersText(int racerDifference) {
    if (Road().HasUserFailedInThisSession) {
        co_return;
    }
    const Ref<Text> label = playersText;
    const int left = Road().RemainingRacerCount();
    Tween::KillTarget(label->node);
    label->node->SetLocalScale(Vec2(1));
    co_await Tween::Scale(label->node, COUNTER_SWELL, 0.2f).SetEase(Ease::OutBack);
    if (!label) {
        co_return;
    }
    // The event already holds the new count, so the old one is rebuilt from the difference, with
    // one added for the player: 79 left after 20 were removed counts from 100 down to 80.
    co_await Tween::IntValue(label, left + racerDifference + 1, left + 1, 0.5f, [label](int count) {
        label->SetText(GetPlayersText(count));
    }).SetEase(Ease::Linear);
    if (!label) {
        co_return;
    }
    co_await Tween::Scale(label->node, 1, 0.2f).SetEase(Ease::OutBack);
    if (label) {
        PlayPunchParticle(label->node);
    }
}

void SurvivalRoadFullScreenPanel::PlayPunchParticle(const Ref<Node>& target) {
    const Ref<ParticleSystem> effect = ObjectPoolController::Instance()->GetParticleEffect(
        ObjectType::UIPunchParticle, target->Position(), 0, false, true, true);
    // With no effect to be had the counter simply goes without it.
    if (!effect) {
        return;
    }
    effect->node->SetParent(target, true);
    // Set after the parent, because a local scale is relative to it.
    effect->node->SetLocalScale(Vec2(1));
    effect->Play();
}

// The platform is taken by value, since the coroutine goes on after its wait, when a reference to
// the caller's copy might no longer hold.
Task SurvivalRoadFullScreenPanel::PlayPlatformStepEffect(Platform platform) {
    co_await Delay(Road().HasUserFailedInThisSession ? 450 : 150);
    if (!platform.platform) {
        co_return;
    }
    // Each loop moves down and up by the same relative amount, so the platform ends where it began
    // after four dips.
    Tween::Sequence(platform.platform)
        .Append(Tween::MoveY(platform.platform, -0.1f, 0.1f).SetRelative().SetEase(Ease::OutCubic))
        .Append(Tween::MoveY(platform.platform, 0.1f, 0.15f).SetRelative().SetEase(Ease::OutQuad))
        .SetLoops(4);
}

Task SurvivalRoadFullScreenPanel::PlayPlatformFallEffect(Platform platform) {
    if (Road().HasUserFailedInThisSession) {
        co_await Delay(300);
    }
    if (!platform.platform) {
        co_return;
    }
    const float swing = platformShakeDurationBeforeFall->value;
    const float angle = platformShakeValueBeforeFall->value.y;
    // One loop swings to one side, across to the other and back to zero. The middle part covers
    // twice the angle and so gets twice the time: a swing of 0.1 seconds makes a loop of 0.4. The
    // sequence is stored so that FallPlatform can stop it.
    platformFallEffectSequence =
        Tween::Sequence(platform.platform)
            .Append(Tween::LocalRotate(platform.platform, angle, swing).SetEase(Ease::OutCubic))
            .Append(Tween::LocalRotate(platform.platform, -angle, 2 * swing))
            .Append(Tween::LocalRotate(platform.platform, 0, swing).SetEase(Ease::OutQuad))
            .SetLoops(std::max(1, platformShakeCountBeforeFall->value));
}

Task SurvivalRoadFullScreenPanel::FallPlatform(Platform platform) {
    co_await Delay(200);
    const Ref<Node> picture = platform.platform;
    if (!picture) {
        co_return;
    }
    // The shake and any dip are stopped first, as they would write to the same rotation and
    // position as the fall.
    platformFallEffectSequence.Kill();
    Tween::KillTarget(picture);
    const Vec2 bounds = platformRotationMultiplierBeforeFall->value;
    // The setting's x and y bound the size of the angle, and a second draw picks the side.
    const float angle = Random::Range(bounds.x, bounds.y) * (Random::Range(0, 2) == 0 ? -1.0f : 1.0f);
    Tween::LocalRotate(picture, angle, platformRotationDurationBeforeFall->value);
    // The rotation, drop and shrink run together and are not awaited, so the caller goes on as the
    // fall begins. ResetPanel brings the platform back.
    Tween::MoveY(picture, -10, 0.75f).SetRelative().SetEase(Ease::InQuad);
    Tween::Scale(picture, 0.75f, 0.65f).SetDelay(0.1f).SetEase(Ease::InQuad);
}

Task SurvivalRoadFullScreenPanel::SetEventTrigger(bool isActive, bool withAnimation) {
    // Local references let the code after the fade run without touching the panel, which may be
    // gone by then.
    const Ref<EventTrigger> trigger = eventTrigger;
    const Ref<Text> hint = tapToContinueText;
    if (!withAnimation) {
        hint->node->SetActive(isActive);
        hint->SetAlpha(isActive ? 1 : 0);
        trigger->node->SetActive(isActive);
        co_return;
    }
    hint->node->SetActive(isActive);
    hint->SetAlpha(isActive ? 0 : 1);
    // When the hint is shown, the trigger is switched on only after the fade, once the text is
    // fully visible.
    co_await Tween::Fade(hint, isActive ? 1 : 0, HINT_FADE_SECONDS);
    if (trigger) {
        trigger->node->SetActive(isActive);
    }
}

void SurvivalRoadFullScreenPanel::OnEventTriggerClicked() {
    SurvivalRoad& road = Road();
    // The reward panel leads on from a win, so a tap on the road under it is ignored.
    if (road.IsReadyToClaimRaceRewards()) {
        return;
    }
    const bool menu = IsInMenu();
    // In the menu an active event leads on to its own panel. The return stands outside the
    // controller test, so without a controller the tap does nothing instead of closing the road.
    if (menu && road.eventState == InGameEventState::Active) {
        if (const Ref<SurvivalRoadUIController> controller = road.GetSurvivalRoadUIController()) {
            MenuCommands::ShowNow(controller->SurvivalRoadPanel());
        }
        return;
    }
    const bool wonLevel =
        !menu && GameManager::Instance()->IsGameStatusMatch(GameStatus::Finished | GameStatus::Success);
    // After a won level the tap hands over to the next queued command; in the remaining cases it
    // just closes the road.
    if (wonLevel) {
        CommandManager::Next();
    } else {
        Close();
    }
}

void SurvivalRoadFullScreenPanel::OnActionButtonClicked() {
    SurvivalRoad& road = Road();
    switch (road.RaceState()) {
    case SurvivalRoadRaceState::Finished:
        if (road.IsReadyToClaimRaceRewards()) {
            ShowRewardPanel();
        } else if (const Ref<SurvivalRoadUIController> controller = road.GetSurvivalRoadUIController()) {
            MenuCommands::ShowNow(controller->SurvivalRoadPanel());
        }
        break;
    case SurvivalRoadRaceState::Active:
        // The road closes first, and play then goes through the menu's own button instead of
        // starting a level from here.
        Close();
        if (const Ref<MenuUIController> menu = RaceScreens::Menu()) {
            menu->InvokePlayButton();
        }
        break;
    default:
        Close();
        break;
    }
}

void SurvivalRoadFullScreenPanel::DisplayRewardInfo() {
    const Ref<AlignableMessagePanel> bubble =
        ObjectPoolController::Instance()->GetObject<AlignableMessagePanel>(ObjectType::AlignableMessagePanel);
    // The phrase counts the players with a "*", which is never shown as it stands.
    const std::string text = Strings::Replace(Phrases::Get("InGameEvents/SurvivalRoad/Info3"), "*",
                                              std::to_string(SurvivalRoad::NUMBER_OF_RACERS));
    bubble->Show(prize, text, AlignableMessagePanel::Position::Below, node, prize);
}

Task SurvivalRoadFullScreenPanel::DisplayRewardPanel(float delay) {
    const Ref<SurvivalRoadFullScreenPanel> self = this;
    co_await Delay(Milliseconds(delay));
    // The reward panel will not open once the screen is gone, so the input it would have given
    // back is returned here.
    if (!self) {
        CommonSignals::SetInputState(true);
        co_return;
    }
    // Open shows the bar again next time.
    topBar->SetActive(false);
    ShowRewardPanel();
}

void SurvivalRoadFullScreenPanel::ShowRewardPanel() {
    // The reward panel claims at its opening, which makes the race passive and would show the road's own hint under it.
    isRewardPanelShown = true;
    SetEventTrigger(false, false);
    CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(Road().SurvivalRoadRewardPanel()), true, true);
}

void SurvivalRoadFullScreenPanel::OnRewardPanelClosed() {
    // Cleared before SetButtonStates, which reads it to decide on the tap. A hidden road is left
    // alone, since its next opening sets the buttons anyway.
    isRewardPanelShown = false;
    if (node->IsActiveInHierarchy()) {
        SetButtonStates();
    }
}

void SurvivalRoadFullScreenPanel::Close(Action callback, bool ignoreCommand) {
    InGameEventFullScreenPanel::Close(std::move(callback), ignoreCommand);
    SurvivalRoad& road = Road();
    // A win that can still be claimed stays finished, so closing does not lose it. Otherwise the
    // race waits for a new one if there is time, or else turns passive.
    if (road.RaceState() == SurvivalRoadRaceState::Finished && !road.IsReadyToClaimRaceRewards()) {
        road.ChangeRaceState(road.IsRemainingTimeLongEnoughToActivateNewRace()
                                 ? SurvivalRoadRaceState::WaitingForNewRace
                                 : SurvivalRoadRaceState::Passive);
    }
    // Asked after the state change, because it tests for a passive race: a run with no time left
    // turns passive above and has its event disabled in the same close.
    if (CanDisableOnClose()) {
        road.DisableEvent(true);
    }
}

} // namespace InGameEvents
