/*
 * Shows the race in the menu: an entry panel, a full-screen page with lanes for the racers, a bar
 * under the level's details and the rank on the event button. The screens read the race, follow
 * its score and state signals, and change it through ActivateRace, ResetRace and SetRaceState. The
 * controller joins the button and both panels to the race and turns remembered places into
 * messages. Moves between panels go through the menu's commands, so steps such as asking for a
 * name, granting a life or resetting a race run in their turn there.
 */
#include "game/events/races/speed_race/speed_race_screens.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/particles/particle_system.h"
#include "engine/render/screen.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/economy/presentation/gift_area.h"
#include "game/economy/presentation/gift_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/ui/race_screens.h"
#include "game/events/races/ui/racer_item_ui.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/server_time.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/local_data.h"
#include "game/social/avatars/avatar_image.h"
#include "game/ui/catalogs/layout_item_catalog.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(InGameEvents::SpeedRaceEvent::RacerField);
REGISTER_TYPE(InGameEvents::SpeedRacePanel);
REGISTER_TYPE(InGameEvents::SpeedRaceFullScreenPanel);
REGISTER_TYPE(InGameEvents::SpeedRaceBar);
REGISTER_TYPE(InGameEvents::SpeedRaceEventButton);
REGISTER_TYPE(InGameEvents::SpeedRaceUIController);

namespace InGameEvents {

using RaceScreens::IsNameChosen;
using RaceScreens::Menu;
using RaceState = SpeedRace::RaceState;

namespace {

constexpr int REWARDED_PLACES_WITH_BADGES = 3;
constexpr float SAIL_SECONDS = 1;
constexpr float SAIL_TO_THE_LINE_SECONDS = 2;
constexpr float BAR_SECONDS = 0.5f;
// Anchored positions of the bars on a lane; the shown ones follow the screen's width.
constexpr float NAME_BAR_SHOWN_X = -185;
constexpr float NAME_BAR_HIDDEN_X = -445;
constexpr float PLAYERS_REWARD_BAR_SHOWN_X = 253.6f;
constexpr float BOTS_REWARD_BAR_SHOWN_X = 423;
constexpr float REWARD_BAR_HIDDEN_X = 720;
/// In world units: a sleeping racer's boat waits out of sight before the start, and one at the goal sails on out of
/// sight past the finish, where its lane shows its chest instead.
constexpr float SLEEPING_BEFORE_START = 7.5f;
constexpr float AT_THE_GOAL_PAST_FINISH = 11;
/// The shape the page is laid out for; a narrower screen shrinks the lanes' parts.
constexpr float LAID_OUT_ASPECT = 0.56f;
constexpr int MOVE_DELAY_MS = 200;
constexpr int ROCKING_DELAY_MIN_MS = 100;
constexpr int ROCKING_DELAY_LIMIT_MS = 1500;
constexpr int CHECK_MIN_MS = 1500;
constexpr int CHECK_LIMIT_MS = 3000;
/// Far enough for the sea to leave the tallest screen, 2560 units high.
constexpr float RACE_AREA_DROP = 2200;
constexpr float RACE_AREA_OUT_SECONDS = 1.25f;
constexpr float RACE_AREA_OVERSHOOT = 0.85f;
constexpr float REWARDS_IN_SECONDS = 0.4f;
// The chests start at 0.85 s and take 0.4 s, so they arrive at 1.25 s, just as the race area has
// left.
constexpr float REWARDS_IN_DELAY = 0.85f;
constexpr float TAP_HINT_SECONDS = 0.25f;
constexpr float CLAIM_FADE_SECONDS = 0.5f;
constexpr int LEVELS_LEFT_TO_HURRY = 3;
// Degrees: five full turns, spread over five seconds.
constexpr float PROPELLER_TURN = 1800;
constexpr float PROPELLER_SECONDS = 5;
constexpr float PROPELLER_DELAY = 0.5f;
constexpr float PROPELLER_PAUSE = 7;

// Shrinks for narrow screens and does not enlarge for wide ones: an aspect of 0.42 gives 0.42 /
// 0.56 = 0.75, and 0.6 gives 1.
float AspectFactor() {
    const float aspect = Screen::Aspect();
    return aspect < LAID_OUT_ASPECT ? aspect / LAID_OUT_ASPECT : 1;
}

Ref<SpeedRaceUIController> ControllerOf(const Ref<InGameEvent>& race) {
    return race ? race->GetUIController().As<SpeedRaceUIController>() : nullptr;
}

std::string WithCount(const std::string& phrase, int count) {
    return Strings::Replace(Phrases::Get(phrase), "*", std::to_string(count));
}

// The text lives in one buffer per thread, so the pointer is good until the next call and must not
// be kept. A place outside 0 to 2 is pulled in: place 1 with "InGameEvents/" gives
// "InGameEvents/FinishedSecond", and place 5 reads as third.
const char* FinishedPhrase(int place, const char* prefix) {
    static const char* const places[] = {"FinishedFirst", "FinishedSecond", "FinishedThird"};
    static thread_local std::string text;
    text = std::string(prefix) + places[std::clamp(place, 0, 2)];
    return text.c_str();
}

/// Queues a panel at the head, with a step that runs once it is shown.
void ShowWithStep(const Ref<Panel>& panel, bool interrupt, Action step) {
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel, MenuCommands::Instant(std::move(step))),
                                          interrupt, true);
}

} // namespace

namespace SpeedRaceEvent {

void RacerField::Describe(Fields& fields) {
    fields.Required("boat", boat);
    fields.Required("boatAnimator", boatAnimator);
    fields.Required("usernameBar", usernameBar);
    fields.Required("userAvatar", userAvatar);
    fields.Required("usernameText", usernameText);
    // A lane may do without this part, which is why SetRacer checks it before use.
    fields("golden", golden);
    fields.Required("scoreBubble", scoreBubble);
    fields.Required("scoreText", scoreText);
    fields.Required("rankBadge", rankBadge);
    fields.Required("rankText", rankText);
    fields.Required("rankButton", rankButton);
    fields.Required("rewardBar", rewardBar);
    fields.Required("rewardRankBadge", rewardRankBadge);
    fields.Required("rewardRankText", rewardRankText);
    fields.Required("rewardGift", rewardGift);
}

// Fills a lane for a racer, or hides it for null. The bar flags are cleared first because
// CheckRacerRank reads one of them, and the caller then shows the bars that fit. For the player,
// avatar and nickname come from local data, not from the racer's record.
void RacerField::SetRacer(std::shared_ptr<Racer> shown, const SpeedRace& race) {
    racer = std::move(shown);
    node->SetActive(racer != nullptr);
    if (!racer) {
        return;
    }
    isRewardBarDisplaying = false;
    isUsernameBarDisplaying = false;
    // A sleeping bot's boat has not come out yet: it sails in from behind the start when the bot wakes.
    boat->SetActive(!racer->isSleeping);
    userAvatar->Initialize(racer->isCurrentPlayer
                               ? std::optional<int>(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0))
                               : racer->avatarId);
    const std::string name = Extensions::Shorten(racer->isCurrentPlayer ? LocalData::NickName() : racer->nickname, 10);
    // Names are other players' words: drawn as they are, never as markup.
    usernameText->SetRichText(false);
    usernameText->SetText(name);
    if (const Ref<SpeedRaceUIController> controller = race.GetSpeedRaceUIController()) {
        usernameText->SetColor(racer->isCurrentPlayer ? controller->activeTextColor : controller->passiveTextColor);
    }
    if (golden) {
        golden->SetActive(RaceScreens::ShowsGoldenName(*racer));
    }
    SetRacerScore(racer->score);
    CheckRacerRank(race);
}

void RacerField::SetRacerScore(int score) {
    scoreBubble->SetActive(score > 0);
    scoreText->SetText(std::to_string(score));
}

// Shows the place badge for the first three, unless the racer sleeps or the reward bar, which
// carries its own badge, is out. Text and picture are set anew only when the place changes;
// visibility is settled before that early return, since it may change while the place does not.
void RacerField::CheckRacerRank(const SpeedRace& race) {
    const int place = race.PlaceOf(*racer);
    const bool hasBadge = place >= 0 && place < REWARDED_PLACES_WITH_BADGES && !racer->isSleeping;
    rankBadge->node->SetActive(hasBadge && !isRewardBarDisplaying);
    if (!hasBadge || place == cachedRank) {
        return;
    }
    cachedRank = place;
    Menu::UI::LayoutItemCatalog::SetRankText(rankText, place + 1, std::to_string(place + 1));
    rankBadge->SetSprite(Menu::UI::LayoutItemCatalog::GetRankBackgroundImage(place + 1));
    // The handler asks for the event and the cached place when tapped, so it need not be renewed
    // and does not hold the race passed in here.
    rankButton->SetOnClick(this, [this] {
        if (const Ref<SpeedRace> event = InGameEventSystem::Instance()->GetInGameEvent<SpeedRace>()) {
            ShowPlaceRewards(*event);
        }
    });
}

void RacerField::ShowPlaceRewards(const SpeedRace& race) {
    static const char* const descriptions[] = {"InGameEvents/FirstPlaceRewards", "InGameEvents/SecondPlaceRewards",
                                               "InGameEvents/ThirdPlaceRewards"};
    const int place = cachedRank.value_or(-1);
    if (place < 0 || place >= race.Rewards().ItemCount()) {
        return;
    }
    const std::string description = place < REWARDED_PLACES_WITH_BADGES ? Phrases::Get(descriptions[place]) : "";
    GameManager::Instance()->gameUIController->ShowGiftDetailsPanel(
        rankBadge->node, race.Rewards().items[place], GameUIController::Position::AutoHorizontal, nullptr, description);
}

void RacerField::SetBoatX(float x) {
    // A sail still running would pull the boat away from the new position on its next step.
    Tween::KillTarget(boat);
    boat->SetPosition({x, boat->Position().y});
}

void RacerField::PlayBoatAnimation(std::string_view trigger) {
    boatAnimator->SetTrigger(trigger);
}

// Sails the boat to `x` and settles it into the slow rocking afterwards. The callbacks hold
// references and check them, because the lane or the race may be gone before the sail ends.
void RacerField::MoveBoat(float x, float duration, const Ref<SpeedRace>& race) {
    boat->SetActive(true);
    PlayBoatAnimation("Fast");
    Tween::KillTarget(boat);
    const Ref<RacerField> self = this;
    Tween::MoveX(boat, x, duration)
        .SetEase(Ease::Linear)
        .OnUpdate([self, race] {
            // Asked on each step of the sail: the reward bar comes out as the boat passes the
            // badge, and once it is out its flag makes this test false.
            if (self && race && self->IsReadyToDisplayRewardBar(*race)) {
                self->DisplayRewardBar(true, *race, true);
            }
        })
        .OnComplete(this, [self] {
            if (self) {
                self->PlayBoatAnimation("Slow");
            }
        });
}

bool RacerField::IsReadyToDisplayRewardBar(const SpeedRace& race) const {
    if (!racer || isRewardBarDisplaying || !racer->IsRacerCompletedStage(race.LevelCountGoal())) {
        return false;
    }
    const int place = race.PlaceOf(*racer);
    // Both are world positions: the boat has to be past the badge that the bar replaces.
    return place >= 0 && place < REWARDED_PLACES_WITH_BADGES && rankBadge->node->Position().x < boat->Position().x;
}

// Shows or puts away the chest of a finished lane. A place without a gift is treated like a call
// to hide, and the flag records what is really on display, not what was asked for.
void RacerField::DisplayRewardBar(bool display, const SpeedRace& race, bool withAnimation) {
    Tween::KillTarget(rewardBar);
    const int place = racer ? race.PlaceOf(*racer) : -1;
    const bool hasReward = display && place >= 0 && place < race.Rewards().ItemCount();
    rewardBar->SetActive(hasReward);
    isRewardBarDisplaying = hasReward;
    if (!hasReward) {
        rewardBar->SetAnchoredPosition({REWARD_BAR_HIDDEN_X, rewardBar->AnchoredPosition().y});
        return;
    }
    rewardGift->Reset();
    rewardGift->Initialize(race.Rewards().items[place], [] {});
    if (place < REWARDED_PLACES_WITH_BADGES && place != cachedRewardRank) {
        cachedRewardRank = place;
        Menu::UI::LayoutItemCatalog::SetRankText(rewardRankText, place + 1, std::to_string(place + 1));
        rewardRankBadge->SetSprite(Menu::UI::LayoutItemCatalog::GetRankBackgroundImage(place + 1));
    }
    const float shownX =
        (racer->isCurrentPlayer ? PLAYERS_REWARD_BAR_SHOWN_X : BOTS_REWARD_BAR_SHOWN_X) * AspectFactor();
    if (withAnimation) {
        const Ref<ParticleSystem> pop = ObjectPoolController::Instance()->GetParticleEffect(
            ObjectType::BalloonPopParticle, rankBadge->node->Position(), 0, false, true, true);
        if (pop) {
            pop->node->SetParent(node, true);
            pop->node->SetLocalScale(Vec2(1));
            pop->Play();
        }
        Tween::AnchorPosX(rewardBar, shownX, BAR_SECONDS).From(REWARD_BAR_HIDDEN_X).SetEase(Ease::OutBack);
    } else {
        rewardBar->SetAnchoredPosition({shownX, rewardBar->AnchoredPosition().y});
    }
    rankBadge->node->SetActive(false);
}

// The bar is put in place at once or slid in from further left; hiding is never animated, whatever
// the second argument says.
void RacerField::DisplayUsernameBar(bool display, bool withAnimation) {
    Tween::KillTarget(usernameBar);
    usernameBar->SetActive(display);
    isUsernameBarDisplaying = display;
    const float shownX = NAME_BAR_SHOWN_X * AspectFactor();
    if (display && withAnimation) {
        Tween::AnchorPosX(usernameBar, shownX, BAR_SECONDS).From(NAME_BAR_HIDDEN_X).SetEase(Ease::OutBack);
        return;
    }
    usernameBar->SetAnchoredPosition({display ? shownX : NAME_BAR_HIDDEN_X, usernameBar->AnchoredPosition().y});
}

void RacerField::OptimizeResolution(float scale) {
    for (const Ref<Node>& part : {usernameBar, rewardBar, boat}) {
        part->SetLocalScale(Vec2(scale));
    }
}

} // namespace SpeedRaceEvent

// The entry panel.

void SpeedRacePanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("readyToStartField", readyToStartField);
    fields.Required("eventEndField", eventEndField);
    fields.Required("description", description);
    fields.Required("actionButtonText", actionButtonText);
    fields.Required("loadingImage", loadingImage);
    fields.Required("lifeIcon", lifeIcon);
}

void SpeedRacePanel::Initialize(Ref<MenuController>) {
    FindEvent<SpeedRace>();
}

bool SpeedRacePanel::Displayable() {
    return inGameEvent->eventState != InGameEventState::Passive || inGameEvent->IsReadyToIntroduce();
}

// The activation flag is cleared as soon as the panel opens, so that IsReadyToShow does not offer
// it again for the same reason. The button's notification is settled after the base class has
// opened the panel, with a count of 1 for a waiting reward.
Task SpeedRacePanel::Open(Action callback) {
    RemoveAllListeners();
    actionButton->SetOnClick(this, [this] { OnActionButtonClicked(); });
    cancelButton->SetOnClick(this, [this] { ClosePanel(); });
    inGameEvent->SetIsReadyToActivation(false);
    SetUI();
    co_await InGameEventPanel::Open(std::move(callback));
    if (const Ref<SpeedRaceUIController> controller = ControllerOf(inGameEvent)) {
        const bool claimable = Race().IsReadyToClaimRaceReward();
        controller->SetNotificationObjectState(claimable, claimable ? 1 : 0);
    }
}

// Chooses the words by event state first and race state second. For a finished race the phrase is
// put together: place 1 gives "InGameEvents/SpeedRace/Boat/FinishedSecondRejoin". The life icon
// stays for the cases whose button starts a race and goes for an ended event or a running race.
void SpeedRacePanel::SetUI() {
    const SpeedRace& race = Race();
    const bool isCompleted = race.eventState == InGameEventState::Completed;
    readyToStartField->SetActive(!isCompleted);
    eventEndField->SetActive(isCompleted);
    bool entersARace = true;
    if (race.eventState != InGameEventState::Active) {
        description->SetPhrase("InGameEvents/SpeedRace/Boat/EventEnded");
        actionButtonText->SetPhrase("Continue");
        entersARace = false;
    } else if (race.GetRaceState() == RaceState::ReadyToStart) {
        description->SetText(WithCount(race.CompletedRaceCount() == 0 ? "InGameEvents/SpeedRace/Boat/EnterRace"
                                                                      : "InGameEvents/SpeedRace/KeepRacing",
                                       race.LevelCountGoal()));
        actionButtonText->SetPhrase("Start");
    } else if (race.GetRaceState() == RaceState::Active) {
        description->SetPhrase("InGameEvents/SpeedRace/BeatOpponents");
        actionButtonText->SetPhrase("Continue");
        entersARace = false;
    } else if (race.GetPlayerRank() < REWARDED_PLACES_WITH_BADGES) {
        // The place is told whether or not the stage pays it.
        description->SetText(
            Phrases::Get(std::string(FinishedPhrase(race.GetPlayerRank(), "InGameEvents/SpeedRace/Boat/")) + "Rejoin"));
        actionButtonText->SetPhrase("Start");
    } else {
        description->SetPhrase("InGameEvents/SpeedRace/Boat/LostRejoin");
        actionButtonText->SetPhrase("Start");
    }
    lifeIcon->SetActive(entersARace);
    SetLoadingImageState(false);
}

// Reads the state at the tap, not at the opening. A panel opened on a finished race is reset by
// the step queued with it, so its Start button finds ReadyToStart and enters the next race.
void SpeedRacePanel::OnActionButtonClicked() {
    const SpeedRace& race = Race();
    if (race.eventState != InGameEventState::Active) {
        Close();
    } else if (race.GetRaceState() != RaceState::ReadyToStart) {
        Close();
        if (const Ref<MenuUIController> menu = Menu()) {
            menu->InvokePlayButton();
        }
    } else {
        TryToEnterRace("Panel");
    }
}

// Once a race has begun in an event that is not completed, closing leads back through the
// controller's ShowPanel to the race page instead of to the menu.
void SpeedRacePanel::ClosePanel() {
    const Ref<SpeedRaceUIController> controller = ControllerOf(inGameEvent);
    if (controller && Race().GetRaceState() != RaceState::ReadyToStart &&
        inGameEvent->eventState != InGameEventState::Completed) {
        controller->ShowPanel();
        return;
    }
    Close();
}

// Enters a race after making sure of a nickname and a known server time. The source is passed by
// value because the queued step and the coroutine use it after this call has returned.
void SpeedRacePanel::TryToEnterRace(std::string raceActivationSource) {
    const Ref<SpeedRaceUIController> controller = ControllerOf(inGameEvent);
    if (!controller) {
        return;
    }
    if (!IsNameChosen()) {
        const Ref<SpeedRacePanel> self = this;
        // The step that takes up the entry is queued before the name panel is shown, so it is
        // waiting when that panel is done.
        RaceScreens::QueueStep("SpeedRaceAfterName", [self, raceActivationSource] {
            if (!self) {
                return;
            }
            const Ref<SpeedRaceUIController> owner = ControllerOf(self->inGameEvent);
            // Without a name or a known time the entry panel comes back and no race starts;
            // ReadyToStart itself warns the player.
            if (!owner || !IsNameChosen() || !owner->ReadyToStart()) {
                MenuCommands::ShowNext(self);
                return;
            }
            MenuCommands::ShowNow(self);
            self->EnterRace(raceActivationSource, true);
        });
        MenuCommands::ShowNow(Menu()->UsernamePanel());
        return;
    }
    if (!controller->ReadyToStart()) {
        return;
    }
    EnterRace(std::move(raceActivationSource), false);
}

Task SpeedRacePanel::EnterRace(std::string raceActivationSource, bool afterName) {
    if (afterName) {
        // After the name panel this one is still on its way back; the check would otherwise run
        // its animation on a hidden panel.
        co_await WaitUntil([this] { return node->IsActiveInHierarchy(); }, Lifetime());
    }
    if (co_await CheckConnection()) {
        Enter(raceActivationSource);
    }
}

// Waits 1.5 to 3 seconds even on a synced clock, then asks for the time once if it is not synced.
// The inner block gives input back before the buttons return, and also when the wait is broken
// off.
TaskOf<bool> SpeedRacePanel::CheckConnection() {
    bool result = true;
    {
        const ScopedInputOff inputOff;
        SetCancelButtonState(false, true);
        SetLoadingImageState(true);
        actionButton->node->SetActive(false);
        co_await Delay(Random::Range(CHECK_MIN_MS, CHECK_LIMIT_MS), Lifetime());
        if (!ZubZorphServices::TimeService().IsSynced()) {
            co_await ZubZorphServices::TimeService().GetSystemTime();
            if (!ZubZorphServices::TimeService().IsSynced()) {
                WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
                result = false;
            }
        }
    }
    SetLoadingImageState(false);
    actionButton->node->SetActive(true);
    SetCancelButtonState(true, true);
    co_return result;
}

void SpeedRacePanel::Enter(const std::string& raceActivationSource) {
    const Ref<SpeedRace> race = inGameEvent.As<SpeedRace>();
    race->ActivateRace(raceActivationSource);
    // The event may have ended during the check: then there is no race to show, and no life to give.
    if (race->GetRaceState() != RaceState::Active) {
        Close();
        return;
    }
    const Ref<SpeedRaceUIController> controller = ControllerOf(race);
    MenuCommands::ShowNext(controller->SpeedRaceFullScreenPanel());
    const std::shared_ptr<Gifts::Gift> life = race->FreeLifeGift();
    // The gift is taken out of the stage now and given by a queued command, so it does not depend
    // on this panel, which closes below. A stage without one leaves the command with nothing to
    // do.
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create(
            [life] {
                if (!life) {
                    return Task();
                }
                return GiftSystem::Instance()->nonPackedGiftsUIController->CollectGifts(
                    life, CurrencyChangeSource::SpeedRace);
            },
            "SpeedRaceFreeLife"),
        false, true);
    Close();
}

// The old turn is stopped and the angle set to 0 first, so that a repeated call does not start
// from a tilted picture or run two turns at once.
void SpeedRacePanel::SetLoadingImageState(bool isActive) {
    Tween::KillTarget(loadingImage);
    loadingImage->SetLocalRotation(0);
    loadingImage->SetActive(isActive);
    if (isActive) {
        TweenFunctions::PlayLoadingAnimation(loadingImage);
    }
}

// The race page.

void SpeedRaceFullScreenPanel::Describe(Fields& fields) {
    InGameEventFullScreenPanel::Describe(fields);
    fields.Required("infoButton", infoButton);
    fields.Required("racerFields", racerFields);
    fields.Required("stageText", stageText);
    fields.Required("descriptionText", descriptionText);
    fields.Required("finishRankText", finishRankText);
    fields.Required("actionButtonText", actionButtonText);
    fields.Required("raceArea", raceArea);
    fields.Required("rewardsBackground", rewardsBackground);
    fields.Required("rewardChests", rewardChests);
    fields.Required("tapToClaim", tapToClaim);
    fields.Required("raceStartPosition", raceStartPosition);
    fields.Required("raceFinishPosition", raceFinishPosition);
}

// The resting positions are kept because Focus moves both areas away, and ResetPanel has to bring
// them back.
void SpeedRaceFullScreenPanel::Initialize(Ref<MenuController>) {
    FindEvent<SpeedRace>();
    OptimizeResolution();
    raceAreaPosition = raceArea->AnchoredPosition();
    rewardsPosition = rewardsBackground->AnchoredPosition();
}

void SpeedRaceFullScreenPanel::OnEnable() {
    InGameEventFullScreenPanel::OnEnable();
    SpeedRace& race = Race();
    race.OnRacerScoreUpdated.Subscribe(
        this, [this](const std::shared_ptr<SpeedRace::Racer>& racer) { OnRacerScoreUpdated(racer); });
    race.OnRaceStateChanged.Subscribe(this, [this](RaceState state) {
        SetUI();
        infoButton->node->SetActive(state == RaceState::Active);
    });
}

void SpeedRaceFullScreenPanel::OnDisable() {
    InGameEventFullScreenPanel::OnDisable();
    if (inGameEvent) {
        Race().OnRacerScoreUpdated.Unsubscribe(this);
        Race().OnRaceStateChanged.Unsubscribe(this);
    }
    // Score signals are ignored until SetRacers has filled the lanes again at the next opening.
    isRacersInitialized = false;
}

// Opens the page on the present race. The lanes are filled after the base class has finished
// opening; then either the chests are brought in, for a completed event with a reward, or a lost
// race's remembered values are dropped.
Task SpeedRaceFullScreenPanel::Open(Action callback) {
    RemoveAllListeners();
    cancelButton->SetOnClick(this, [this] { Close(); });
    infoButton->SetOnClick(this, [this] {
        if (const Ref<SpeedRaceUIController> controller = ControllerOf(inGameEvent)) {
            MenuCommands::ShowNow(controller->SpeedRacePanel());
        }
    });
    tapToClaim->SetOnClick(this, [this] { TryToCollectRaceRewards(); });
    co_await InGameEventFullScreenPanel::Open(std::move(callback));
    SpeedRace& race = Race();
    SetUI();
    // For a completed event the flag stays up, so the menu can offer the page again until the
    // event is dealt with.
    if (race.eventState != InGameEventState::Completed) {
        race.SetFullScreenPanelForceOpenState(false);
    }
    const std::shared_ptr<SpeedRace::Racer> player = race.GetRacer(0);
    const int completed = player ? player->score : 0;
    // However many levels were won since, the boat sails from one level back.
    const std::optional<int>& lastSeen = race.LastSeenCompletedLevel();
    // Last seen 2 and now 4: the boat is set at 3 and sails to 4. With nothing remembered, as
    // after a reset, it stands at the present score without a move.
    initialScoreForCurrentPlayer = lastSeen && *lastSeen != completed ? std::max(0, completed - 1) : completed;
    race.SetLastSeenCompletedLevel(completed);
    infoButton->node->SetActive(race.GetRaceState() == RaceState::Active);
    SetRacers();
    // Remembered here because the race may be reset before the page closes, and closing still has
    // to lead to the entry panel.
    didPlayerLoseTheCurrentRace = race.DidPlayerLoseTheCurrentRace();
    if (race.eventState == InGameEventState::Completed && race.IsReadyToClaimRaceReward()) {
        FocusOnRewards();
    } else if (didPlayerLoseTheCurrentRace) {
        ResetValues();
    }
}

// Undoes Focus: the areas go back to their resting places, the buttons return and the chests are
// filled for the stage now in play.
void SpeedRaceFullScreenPanel::ResetPanel() {
    Tween::KillTarget(raceArea);
    Tween::KillTarget(rewardsBackground);
    raceArea->SetAnchoredPosition(raceAreaPosition);
    rewardsBackground->SetAnchoredPosition(rewardsPosition);
    tapToClaim->node->SetActive(false);
    actionButton->node->SetActive(true);
    cancelButton->node->SetActive(true);
    isCollectingReward = false;
    SetChestGraphics();
}

// During a claim the page fades out rather than vanish at once; showing it, or hiding it at other
// times, is left to the base class.
void SpeedRaceFullScreenPanel::SetState(bool active) {
    if (active || !isCollectingReward) {
        InGameEventFullScreenPanel::SetState(active);
        return;
    }
    isActive = false;
    Tween::KillTarget(canvasGroup);
    const Ref<CanvasGroup> group = canvasGroup;
    Tween::Fade(canvasGroup, 0, CLAIM_FADE_SECONDS).OnComplete(this, [group] {
        if (group) {
            group->node->SetActive(false);
        }
    });
}

// A chest beyond the stage's gifts is hidden; the others are emptied before being filled, as this
// runs again for later stages.
void SpeedRaceFullScreenPanel::SetChestGraphics() {
    const Gifts::ClassicGiftCollection& rewards = Race().Rewards();
    for (size_t chest = 0; chest < rewardChests.size(); ++chest) {
        const bool hasGift = static_cast<int>(chest) < rewards.ItemCount();
        rewardChests[chest]->Reset();
        rewardChests[chest]->node->SetActive(hasGift);
        if (hasGift) {
            rewardChests[chest]->Initialize(rewards.items[chest], [] {});
        }
    }
}

// Runs once per page: a second pass would multiply the start's x by the scale again.
void SpeedRaceFullScreenPanel::OptimizeResolution() {
    const float scale = AspectFactor();
    if (std::exchange(isPanelResolutionOptimized, true) || scale == 1) {
        return;
    }
    const Vec2 start = raceStartPosition->AnchoredPosition();
    raceStartPosition->SetAnchoredPosition({start.x * scale, start.y});
    for (const Ref<SpeedRaceEvent::RacerField>& field : racerFields) {
        field->OptimizeResolution(scale);
    }
}

// Spreads the levels evenly between start and finish. With the start at -2, the finish at 3 and a
// goal of 5, two levels stand at 0, the goal at 14, beyond the line, and a negative count, used
// for sleepers, at -9.5. The goal is raised to at least 1 so that the division holds.
float SpeedRaceFullScreenPanel::GetPositionX(int completedLevels) const {
    const int goal = std::max(1, Race().LevelCountGoal());
    const float startX = raceStartPosition->Position().x;
    const float finishX = raceFinishPosition->Position().x;
    if (completedLevels < 0) {
        return startX - SLEEPING_BEFORE_START;
    }
    if (completedLevels >= goal) {
        return finishX + AT_THE_GOAL_PAST_FINISH;
    }
    return startX + (finishX - startX) / static_cast<float>(goal) * static_cast<float>(completedLevels);
}

// A reward can be claimable while the race is still Active, so that case is tested along with
// Finished and ahead of Active. The ReadyToStart state changes neither the description nor the
// button.
void SpeedRaceFullScreenPanel::SetUI() {
    const SpeedRace& race = Race();
    stageText->SetText(WithCount("InGameEvents/SpeedRace/Stage", race.CurrentStageIndex() + 1));
    const bool claimable = race.IsReadyToClaimRaceReward();
    const auto setRole = [this](const char* label, Action click) {
        actionButtonText->SetPhrase(label);
        actionButton->node->SetActive(true);
        actionButton->SetOnClick(this, std::move(click));
    };
    if (race.GetRaceState() == RaceState::Finished || claimable) {
        if (claimable) {
            descriptionText->SetPhrase(FinishedPhrase(race.GetPlayerRank(), "InGameEvents/SpeedRace/"));
            setRole("Claim", [this] { FocusOnRewards(); });
        } else {
            descriptionText->SetPhrase("InGameEvents/SpeedRace/Lost");
            setRole("Continue", [this] { Close(); });
        }
    } else if (race.GetRaceState() == RaceState::Active) {
        descriptionText->SetText(WithCount("InGameEvents/SpeedRace/BeatLevels", race.LevelCountGoal()));
        setRole("Play", [this] {
            Close();
            if (const Ref<MenuUIController> menu = Menu()) {
                menu->InvokePlayButton();
            }
        });
    }
    finishRankText->SetText(claimable ? "#" + std::to_string(race.GetPlayerRank() + 1) : "");
}

// Puts racers into the lanes of their index, so lanes stay put while places change. The player is
// shown at the score to sail from; when that is behind the real one, the delayed move follows,
// after the lanes are marked as ready.
void SpeedRaceFullScreenPanel::SetRacers() {
    SpeedRace& race = Race();
    for (size_t lane = 0; lane < racerFields.size(); ++lane) {
        const Ref<SpeedRaceEvent::RacerField>& field = racerFields[lane];
        const std::shared_ptr<SpeedRace::Racer> racer = race.GetRacer(static_cast<int>(lane));
        field->SetRacer(racer, race);
        if (!racer) {
            continue;
        }
        const int shown = racer->isCurrentPlayer ? initialScoreForCurrentPlayer : racer->score;
        // A player who has just reached the goal is still shown a level short, so the chest waits
        // for the sail instead of standing there already.
        field->DisplayRewardBar(!racer->isSleeping && shown >= race.LevelCountGoal(), race);
        field->DisplayUsernameBar(!racer->isSleeping);
        field->CheckRacerRank(race);
        if (racer->isSleeping) {
            field->SetBoatX(GetPositionX(-1));
            continue;
        }
        field->SetBoatX(GetPositionX(shown));
        StartRocking(field);
        if (shown != racer->score) {
            PlayPlayersMove();
        }
    }
    isRacersInitialized = true;
}

Task SpeedRaceFullScreenPanel::StartRocking(Ref<SpeedRaceEvent::RacerField> field) {
    // Each boat takes up the swell at its own moment, so that the lanes do not rock in step.
    co_await Delay(Random::Range(ROCKING_DELAY_MIN_MS, ROCKING_DELAY_LIMIT_MS), Lifetime());
    if (field && field->GetRacer() && !field->GetRacer()->isSleeping) {
        field->PlayBoatAnimation("Slow");
    }
}

// Sorting first makes the badges show the places after the level. The move is then played through
// the same handler that serves live score signals.
Task SpeedRaceFullScreenPanel::PlayPlayersMove() {
    {
        const ScopedInputOff inputOff;
        co_await Delay(MOVE_DELAY_MS, Lifetime());
    }
    SpeedRace& race = Race();
    race.GetRacers();
    if (const std::shared_ptr<SpeedRace::Racer> player = race.GetRacer(0)) {
        OnRacerScoreUpdated(player);
    }
}

Ref<SpeedRaceEvent::RacerField>
SpeedRaceFullScreenPanel::GetRacerField(const std::shared_ptr<SpeedRace::Racer>& racer) const {
    for (const Ref<SpeedRaceEvent::RacerField>& field : racerFields) {
        if (field->GetRacer() == racer) {
            return field;
        }
    }
    return nullptr;
}

// Plays a change of score: a bot's level, a bot waking or the player's delayed move. A waking bot
// has score 0, so its boat, hidden until now behind the start, sails to the start line. A signal
// is dropped without a known server time, a matching lane or filled lanes.
void SpeedRaceFullScreenPanel::OnRacerScoreUpdated(const std::shared_ptr<SpeedRace::Racer>& racer) {
    SpeedRace& race = Race();
    const Ref<SpeedRaceEvent::RacerField> field = GetRacerField(racer);
    if (!race.IsConnectionAvailable() || !field || !isRacersInitialized) {
        return;
    }
    const bool done = racer->IsRacerCompletedStage(race.LevelCountGoal());
    field->MoveBoat(GetPositionX(racer->score), done ? SAIL_TO_THE_LINE_SECONDS : SAIL_SECONDS,
                    inGameEvent.As<SpeedRace>());
    if (racer->isCurrentPlayer && done) {
        SetUI();
    } else if (!field->IsUsernameBarDisplaying()) {
        // A bot that wakes slides its name in while its boat sails in from behind the start.
        field->DisplayUsernameBar(true, true);
    }
    field->SetRacerScore(racer->score);
    // One racer's step can push others down, so the badges of all awake lanes are looked at again.
    for (const Ref<SpeedRaceEvent::RacerField>& lane : racerFields) {
        if (lane->GetRacer() && !lane->GetRacer()->isSleeping) {
            lane->CheckRacerRank(race);
        }
    }
}

void SpeedRaceFullScreenPanel::FocusOnRewards() {
    Focus();
}

// Turns the page from the race to the chests. In an active event the entry panel is queued at the
// start, to follow this page with the next race.
Task SpeedRaceFullScreenPanel::Focus() {
    if (inGameEvent->eventState == InGameEventState::Active) {
        ShowSpeedRacePanelOnClose();
    }
    // Lane 0 is the player's, whose reward bar comes out as the boat passes the badge; the chests
    // wait until that has been seen.
    co_await WaitUntil(
        [this] { return isRacersInitialized && !racerFields.empty() && racerFields[0]->IsRewardBarDisplaying(); },
        Lifetime());
    // From here on Close queues no panel and does not end the event, and hiding the page becomes a
    // fade; the claim takes care of the race.
    isCollectingReward = true;
    actionButton->node->SetActive(false);
    cancelButton->node->SetActive(false);
    infoButton->node->SetActive(false);
    SetChestGraphics();
    {
        const ScopedInputOff inputOff;
        Tween::AnchorPosY(raceArea, raceAreaPosition.y - RACE_AREA_DROP, RACE_AREA_OUT_SECONDS)
            .SetEase(Ease::InBack, RACE_AREA_OVERSHOOT);
        Tween::AnchorPosY(rewardsBackground, 0, REWARDS_IN_SECONDS).SetDelay(REWARDS_IN_DELAY);
        co_await Delay(RACE_AREA_OUT_SECONDS * 1000, Lifetime());
    }
    tapToClaim->node->SetActive(true);
    tapToClaim->node->SetLocalScale(Vec2(0));
    Tween::Scale(tapToClaim->node, 1, TAP_HINT_SECONDS).SetEase(Ease::OutBack);
}

// The hint is hidden before the command is queued, so a second tap cannot queue another claim.
void SpeedRaceFullScreenPanel::TryToCollectRaceRewards() {
    tapToClaim->node->SetActive(false);
    const Ref<SpeedRaceFullScreenPanel> self = this;
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create([self] { return self ? self->CollectRaceRewards() : Task(); }, "SpeedRaceClaim"),
        true, true);
}

Task SpeedRaceFullScreenPanel::CollectRaceRewards() {
    const Ref<SpeedRace> race = inGameEvent.As<SpeedRace>();
    const int rewards = race->Rewards().ItemCount();
    if (rewards == 0) {
        co_return;
    }
    const int place = std::clamp(race->GetPlayerRank(), 0, rewards - 1);
    // Taken before the claim runs, because its reset moves on to the next stage and the player's
    // place is lost with it.
    const std::shared_ptr<Gifts::Gift> gift = race->Rewards().items[place];
    const Ref<SpeedRaceFullScreenPanel> self = this;
    // The tap that opens the chest ends the race, and the end is stored with the grant, so that a claim is never
    // granted twice, not even to a game closed as its gifts fly.
    const Action claim = [race, self] {
        if (!race) {
            return;
        }
        if (race->eventState == InGameEventState::Active) {
            if (self) {
                self->ResetValues();
            }
            // The last stage's chest ends the event, which stays ended until the entry panel that says so closes.
            if (race->IsReadyToClaimRaceReward()) {
                // A player may claim while the race is still Active; this ends it, which also
                // reports and counts the race. If it is Finished already, nothing happens twice.
                race->SetRaceState(RaceState::Finished);
                // Indexes start at 0, so with five stages index 4 is the last.
                if (race->StageCount() == race->CurrentStageIndex() + 1) {
                    race->CompleteEvent();
                }
            }
        } else {
            race->DisableEvent(true);
        }
        // After CompleteEvent this takes the branch for completed events, which empties the field
        // without moving the stage on. In an event still active it moves to the next stage.
        race->ResetRace();
        InGameEventSystem::Instance()->SaveEventDatas();
    };
    // A stage may pay more places than the page has chests; the gift then starts from the page
    // itself.
    const AnyNode reference =
        place < static_cast<int>(rewardChests.size()) ? AnyNode(rewardChests[place]->node) : AnyNode(node);
    const Ref<GiftSystem> gifts = GiftSystem::Instance();
    if (gift->Source() == Gifts::CollectionSource::Chest || gift->Source() == Gifts::CollectionSource::Box) {
        co_await gifts->packedGiftsUIController->CollectGiftChest(gift, reference, CurrencyChangeSource::SpeedRace,
                                                                  {.onClick = claim, .moveDuration = 1});
    } else {
        co_await gifts->nonPackedGiftsUIController->CollectGifts(gift, CurrencyChangeSource::SpeedRace,
                                                                 {.onClick = claim});
    }
}

// Forgets the last seen level, so that the next race's boat does not start with a move left over
// from this one.
void SpeedRaceFullScreenPanel::ResetValues() {
    Race().SetLastSeenCompletedLevel(std::nullopt);
    initialScoreForCurrentPlayer = 0;
    isCollectingReward = false;
}

// Tells whether the entry panel should follow. A completed event has it follow when the player has
// no reward to claim and rewarded places were left untaken; an active one when the race was lost,
// even if it has been reset since.
bool SpeedRaceFullScreenPanel::CanSpeedRacePanelBeShownOnClose() const {
    const SpeedRace& race = Race();
    switch (race.eventState) {
    case InGameEventState::Completed:
        return !race.IsReadyToClaimRaceReward() && !race.AreAllRewardsClaimed();
    case InGameEventState::Active:
        return didPlayerLoseTheCurrentRace || race.DidPlayerLoseTheCurrentRace();
    default:
        return false;
    }
}

void SpeedRaceFullScreenPanel::ShowSpeedRacePanelOnClose() {
    const Ref<SpeedRace> race = inGameEvent.As<SpeedRace>();
    const Ref<SpeedRaceUIController> controller = ControllerOf(race);
    if (!controller) {
        return;
    }
    // The reset waits until the entry panel is shown, so this page keeps the old race until then.
    // If a claim has already reset it, the second reset changes neither stage nor finish, as the
    // race is ReadyToStart and the finish is back in place.
    ShowWithStep(controller->SpeedRacePanel(), false, [race] {
        if (race) {
            race->ResetRace();
        }
    });
}

// An event with a claimable reward or with the entry panel still to come must outlive this page,
// as both need the race.
bool SpeedRaceFullScreenPanel::CanDisableOnClose() const {
    return InGameEventPanel::CanDisableOnClose() && !CanSpeedRacePanelBeShownOnClose() &&
           !Race().IsReadyToClaimRaceReward();
}

void SpeedRaceFullScreenPanel::Close(Action callback, bool ignoreCommand) {
    SpeedRace& race = Race();
    if (race.eventState != InGameEventState::Completed) {
        race.SetFullScreenPanelForceOpenState(false);
    }
    if (!isCollectingReward && CanSpeedRacePanelBeShownOnClose()) {
        ShowSpeedRacePanelOnClose();
    }
    // Worked out before the base class closes the page and acted on after it. A page closing for a
    // claim leaves the ending to the claim.
    const bool endsTheEvent = !isCollectingReward && CanDisableOnClose();
    InGameEventFullScreenPanel::Close(std::move(callback), ignoreCommand);
    if (endsTheEvent) {
        race.DisableEvent(true);
    }
}

// The bar under the level's details.

void SpeedRaceBar::SpeedRaceBarStyle::Describe(Fields& fields) {
    fields("raceState", raceState);
    fields("objectsToActivate", objectsToActivate);
}

void SpeedRaceBar::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("speedRaceBarStyles", speedRaceBarStyles);
    fields.Required("chestUI", chestUI);
    fields.Required("lostImage", lostImage);
    fields.Required("infoFieldDescription", infoFieldDescription);
    fields.Required("actionButtonText", actionButtonText);
    fields.Required("racerItemUIs", racerItemUIs);
    fields.Required("finishLine", finishLine);
    fields("height", height);
}

// Listens to the race while the bar is enabled. A change of state clears the styles before setting
// new ones, because ActivateObjectsAccordingly switches objects on and not off. Rows are redrawn
// on a score signal while the race is Active.
void SpeedRaceBar::OnEnable() {
    const Ref<SpeedRace> race = Race();
    if (!race) {
        return;
    }
    race->OnRacerScoreUpdated.Subscribe(this, [this, race](const std::shared_ptr<SpeedRace::Racer>&) {
        if (race && race->IsConnectionAvailable() && race->GetRaceState() == RaceState::Active) {
            SetRacerItemUIs();
        }
    });
    race->OnRaceStateChanged.Subscribe(this, [this](RaceState) {
        ResetStyles();
        CheckInfoFields();
    });
    inGameEvent->InGameEventStateChanged.Subscribe(this, [this](InGameEventState) {
        ResetStyles();
        CheckInfoFields();
    });
    for (const Ref<RacerRow>& row : racerItemUIs) {
        if (const Ref<CustomButton> button = row->Button()) {
            button->SetOnClick(this, [this] {
                if (const Ref<SpeedRaceUIController> controller = ControllerOf(inGameEvent)) {
                    MenuCommands::ShowNow(controller->SpeedRaceFullScreenPanel());
                }
            });
        }
    }
    CheckInfoFields();
}

void SpeedRaceBar::OnDisable() {
    if (const Ref<SpeedRace> race = Race()) {
        race->OnRacerScoreUpdated.Unsubscribe(this);
        race->OnRaceStateChanged.Unsubscribe(this);
        race->InGameEventStateChanged.Unsubscribe(this);
    }
    ResetStyles();
}

// Hides the objects of every style, whichever was shown; the lost picture is put away separately,
// as CheckInfoFields shows it outside the styles.
void SpeedRaceBar::ResetStyles() {
    for (const SpeedRaceBarStyle& style : speedRaceBarStyles) {
        for (const Ref<Node>& object : style.objectsToActivate) {
            object->SetActive(false);
        }
    }
    if (userFailed) {
        lostImage->SetActive(false);
    }
}

// Sets buttons and texts for the race's state, then switches on the objects. A claimable reward
// makes an Active race look finished, so a player at the goal need not wait for the bots.
void SpeedRaceBar::CheckInfoFields() {
    if (!Race()) {
        return;
    }
    const SpeedRace& race = *Race();
    userFailed = false;
    const bool claimable = race.IsReadyToClaimRaceReward();
    switch (race.GetRaceState()) {
    case RaceState::Finished:
        SetBarStyleForFinishedRace(race, claimable);
        break;
    case RaceState::Active:
        if (claimable) {
            SetBarStyleForFinishedRace(race, true);
        } else {
            SetRacerItemUIs();
        }
        break;
    case RaceState::ReadyToStart:
        actionButton->SetOnClick(this, [this] { TryToEnterRace(); });
        actionButtonText->SetPhrase("Start");
        infoFieldDescription->SetPhrase("InGameEvents/SpeedRace/Boat/JoinOnBar");
        break;
    }
    ActivateObjectsAccordingly(race);
    // This comes after the styles, since a finished race has the same style whether won or lost,
    // and that may have put the chest on show.
    if (userFailed) {
        chestUI->node->SetActive(false);
        lostImage->SetActive(true);
    }
}

void SpeedRaceBar::SetBarStyleForFinishedRace(const SpeedRace& race, bool didPlayerWin) {
    actionButton->SetOnClick(this, [this] { DoRequiredFinishedAction(); });
    if (didPlayerWin) {
        // The upper bound stays at 0 for a stage without gifts, which keeps the clamp's range
        // valid; the test below then leaves the chest empty.
        const int place = std::clamp(race.GetPlayerRank(), 0, std::max(0, race.Rewards().ItemCount() - 1));
        chestUI->Reset();
        if (place < race.Rewards().ItemCount()) {
            chestUI->Initialize(race.Rewards().items[place]);
        }
        actionButtonText->SetPhrase("Claim");
        infoFieldDescription->SetPhrase(race.GetPlayerRank() < REWARDED_PLACES_WITH_BADGES
                                            ? FinishedPhrase(race.GetPlayerRank(), "InGameEvents/")
                                            : "InGameEvents/SpeedRace/LostOnBar");
    } else {
        userFailed = true;
        infoFieldDescription->SetPhrase("InGameEvents/SpeedRace/LostOnBar");
        actionButtonText->SetPhrase("Continue");
    }
}

void SpeedRaceBar::ActivateObjectsAccordingly(const SpeedRace& race) {
    const RaceState shown = race.IsReadyToClaimRaceReward() ? RaceState::Finished : race.GetRaceState();
    for (const SpeedRaceBarStyle& style : speedRaceBarStyles) {
        if (style.raceState == shown) {
            for (const Ref<Node>& object : style.objectsToActivate) {
                object->SetActive(true);
            }
        }
    }
}

void SpeedRaceBar::SetRacerItemUIs() {
    if (!Race()) {
        return;
    }
    SpeedRace& race = *Race();
    // The line stands behind the rows of those who have finished: with two at the goal it takes
    // position 2, after rows 0 and 1.
    finishLine->SetSiblingIndex(race.GetNumberOfRacersWhoFinishedTheRace());
    // The rows keep the records that they show, so the list is walked as a copy.
    const std::vector<std::shared_ptr<SpeedRace::Racer>> racers = race.GetRacers();
    for (size_t row = 0; row < racerItemUIs.size(); ++row) {
        const std::shared_ptr<SpeedRace::Racer> racer = row < racers.size() ? racers[row] : nullptr;
        racerItemUIs[row]->SetScoreGoal(race.LevelCountGoal());
        racerItemUIs[row]->SetRacer(static_cast<int>(row) + 1, racer, nullptr);
        // A sleeping bot has not set off yet.
        racerItemUIs[row]->node->SetActive(racer && !racer->isSleeping);
    }
}

void SpeedRaceBar::Move(bool display) {
    RaceScreens::SlideBar(node, display, height);
}

// Starts a race from the bar by way of the entry panel, which does the checks and the activation.
// When a name is missing, the same is queued as a step behind the name panel and goes ahead only
// if a name was chosen.
void SpeedRaceBar::TryToEnterRace() {
    const Ref<SpeedRaceUIController> controller = ControllerOf(inGameEvent);
    const Ref<MenuUIController> menu = Menu();
    if (!controller || !menu) {
        return;
    }
    // The level's details come back after the race's panels.
    if (ZubZorphServices::TimeService().IsSynced()) {
        MenuCommands::ShowNext(menu->LevelDetailsPanel().As<Panel>());
    }
    const Ref<SpeedRacePanel> entry = controller->SpeedRacePanel();
    if (!IsNameChosen()) {
        const Ref<InGameEvent> race = inGameEvent;
        RaceScreens::QueueStep("SpeedRaceBarAfterName", [entry, race] {
            if (entry && race && IsNameChosen()) {
                MenuCommands::ShowNow(entry);
                entry->TryToEnterRace("Bar");
            }
        });
        MenuCommands::ShowNow(menu->UsernamePanel());
        return;
    }
    MenuCommands::ShowNow(entry);
    if (inGameEvent->eventState == InGameEventState::Active) {
        entry->TryToEnterRace("Bar");
    }
}

// Serves a won and a lost race alike. A reward needs a known server time, then opens the page
// straight on its chests; a loss opens the entry panel, whose queued step resets the race once it
// is shown.
void SpeedRaceBar::DoRequiredFinishedAction() {
    const Ref<SpeedRace> race = Race();
    const Ref<SpeedRaceUIController> controller = ControllerOf(race);
    const Ref<MenuUIController> menu = Menu();
    if (!controller || !menu) {
        return;
    }
    if (race->IsReadyToClaimRaceReward()) {
        if (!race->IsConnectionAvailable()) {
            RaceScreens::WarnOfConnection();
            return;
        }
        MenuCommands::ShowNext(menu->LevelDetailsPanel().As<Panel>());
        const Ref<SpeedRaceFullScreenPanel> page = controller->SpeedRaceFullScreenPanel();
        ShowWithStep(page, true, [page] {
            if (page) {
                page->FocusOnRewards();
            }
        });
        return;
    }
    MenuCommands::ShowNext(menu->LevelDetailsPanel().As<Panel>());
    ShowWithStep(controller->SpeedRacePanel(), true, [race] {
        if (race) {
            race->ResetRace();
        }
    });
}

// The event button.

void SpeedRaceEventButton::Describe(Fields& fields) {
    fields.Required("rankText", rankText);
    fields.Required("rankBadge", rankBadge);
    fields("propeller", propeller);
    fields.Operation("TryToOpenSpeedRacePanel", [this] { TryToOpenSpeedRacePanel(); });
}

void SpeedRaceEventButton::Start() {
    PlayFrameAnimation();
}

// Ranks start at 0 and the badge at 1; a player missing from the list, -1, is shown as 1.
void SpeedRaceEventButton::SetRank(int rank) {
    SetRankTextState(true);
    rankText->SetText(std::to_string(std::max(rank, 0) + 1));
}

void SpeedRaceEventButton::SetRankTextState(bool isActive) {
    rankBadge->SetActive(isActive);
}

void SpeedRaceEventButton::PlayFrameAnimation() {
    if (!propeller) {
        return;
    }
    Tween::KillTarget(propeller);
    propeller->SetLocalRotation(0);
    Spin(PROPELLER_DELAY);
}

// One tween follows another through the completion callback: the first after 0.5 s, later ones
// after 7 + 0.5 = 7.5 s. The turn is relative, so it goes on from the present angle.
void SpeedRaceEventButton::Spin(float delay) {
    const Ref<SpeedRaceEventButton> self = this;
    Tween::LocalRotate(propeller, -PROPELLER_TURN, PROPELLER_SECONDS, RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::InOutQuad)
        .SetDelay(delay)
        .OnComplete(this, [self] {
            if (self) {
                self->Spin(PROPELLER_PAUSE + PROPELLER_DELAY);
            }
        });
}

void SpeedRaceEventButton::TryToOpenSpeedRacePanel() {
    RaceScreens::OpenFromEventButton(node->Get<InGameEventButton>()->Event());
}

// The controller.

void SpeedRaceUIController::Describe(Fields& fields) {
    InGameEventUIController::Describe(fields);
    fields("activeTextColor", activeTextColor);
    fields("passiveTextColor", passiveTextColor);
}

void SpeedRaceUIController::OnEnable() {
    AttachTo<SpeedRace>();
    UpdateCachedScores();
}

// The remembered place is dropped along with the controller's own score, so that climbs and falls
// are counted anew afterwards.
void SpeedRaceUIController::OnDisable() {
    InGameEventUIController::OnDisable();
    cachedPlayerScore.reset();
    if (const Ref<SpeedRace> race = GetSpeedRace()) {
        race->ResetCachedRacerRankInfo();
    }
}

// Keeps its own copy of the score from before the last level, because the race's copy is cleared
// as soon as the button shows the move, while GetButtonMessage may need it later.
void SpeedRaceUIController::UpdateCachedScores() {
    const Ref<SpeedRace> race = GetSpeedRace();
    if (!race) {
        return;
    }
    // The menu tells of the places won or lost from here on.
    if (!race->CachedRacerRankInfo()) {
        race->UpdateCachedRacerRankInfo(race->GetPlayerRank());
    }
    if (race->cachedPlayerScore) {
        cachedPlayerScore = race->cachedPlayerScore->first;
    }
}

void SpeedRaceUIController::ResetCachedScores() const {
    if (const Ref<SpeedRace> race = GetSpeedRace()) {
        race->ResetCachedRacerRankInfo();
    }
    cachedPlayerScore.reset();
}

Ref<SpeedRaceEventButton> SpeedRaceUIController::RaceButton() const {
    return eventButton ? eventButton->node->Get<SpeedRaceEventButton>() : nullptr;
}

Ref<SpeedRacePanel> SpeedRaceUIController::SpeedRacePanel() {
    return EventPanel().As<InGameEvents::SpeedRacePanel>();
}

Ref<SpeedRaceFullScreenPanel> SpeedRaceUIController::SpeedRaceFullScreenPanel() {
    return EventFullScreenPanel().As<InGameEvents::SpeedRaceFullScreenPanel>();
}

bool SpeedRaceUIController::ReadyToStart() {
    if (IsServerTimeKnown()) {
        return true;
    }
    WarningMessageText::Warning(Phrases::Get("ConnectionError"));
    return false;
}

void SpeedRaceUIController::SetRankOnEventButton() {
    const Ref<SpeedRaceEventButton> button = RaceButton();
    const Ref<SpeedRace> race = GetSpeedRace();
    if (!button || !race) {
        return;
    }
    if (race->GetRaceState() != RaceState::ReadyToStart) {
        button->SetRank(race->GetPlayerRank());
    } else {
        button->SetRankTextState(false);
    }
}

// While the score from before the level is kept, the button goes on showing the old place;
// SetEventButtonProgression brings the new one.
void SpeedRaceUIController::UpdateRank() {
    if (const Ref<SpeedRace> race = GetSpeedRace(); race && !race->cachedPlayerScore) {
        SetRankOnEventButton();
    }
}

void SpeedRaceUIController::InitializeEventButton() {
    const Ref<SpeedRace> race = GetSpeedRace();
    if (!eventButton || !race) {
        return;
    }
    eventButton->CheckLockObjectState();
    SetRankOnEventButton();
    const bool claimable = race->IsReadyToClaimRaceReward();
    const std::shared_ptr<SpeedRace::Racer> player = race->GetRacer(0);
    // A claim waits on the badge until the move of the last level has been shown.
    const bool isMoveShown = !race->cachedPlayerScore || (player && race->cachedPlayerScore->first == player->score);
    if (RaceScreens::SetRaceBadge(*this, *race, race->GetRaceState() == RaceState::Finished || claimable, claimable,
                                  isMoveShown)) {
        SetEventButtonProgression(false);
    }
}

// With animation the kept score is cleared first, since UpdateRank and the reward mark below both
// wait on it; without, the mark alone is brought up to date. Nothing is awaited, and the task
// returned is empty.
Task SpeedRaceUIController::SetEventButtonProgression(bool withAnimation) {
    const Ref<SpeedRace> race = GetSpeedRace();
    if (!race) {
        return {};
    }
    if (withAnimation) {
        race->cachedPlayerScore.reset();
        race->GetRacers();
        SetRankOnEventButton();
    }
    if (eventButton) {
        eventButton->SetProgressionCheckerState(!race->cachedPlayerScore &&
                                                race->GetRaceState() != RaceState::ReadyToStart &&
                                                race->IsReadyToClaimRaceReward());
    }
    return {};
}

// The introduction goes first. After it the entry panel serves a race not yet begun and the race
// page any later state, a lost race included.
void SpeedRaceUIController::ShowPanel() {
    const Ref<SpeedRace> race = GetSpeedRace();
    if (!race) {
        return;
    }
    if (race->IsReadyToIntroduce()) {
        if (const Ref<Panel> shown = IntroduceOr(SpeedRacePanel())) {
            MenuCommands::ShowNow(shown);
        }
        return;
    }
    if (race->GetRaceState() == RaceState::ReadyToStart) {
        MenuCommands::ShowNow(SpeedRacePanel());
    } else {
        MenuCommands::ShowNow(SpeedRaceFullScreenPanel());
    }
    const bool claimable = race->IsReadyToClaimRaceReward();
    SetNotificationObjectState(claimable, claimable ? 1 : 0);
}

void SpeedRaceUIController::ShowFullScreenPanel() {
    MenuCommands::ShowNow(SpeedRaceFullScreenPanel());
}

// Gives one line for the button and spends what it was made from: both memories are copied, then
// cleared, so the same news is not told twice. The hurry message goes ahead of a won place, and a
// won place ahead of a lost one.
std::string SpeedRaceUIController::GetButtonMessage() const {
    const Ref<SpeedRace> race = GetSpeedRace();
    if (!race || race->eventState != InGameEventState::Active || race->GetRaceState() != RaceState::Active ||
        !ZubZorphServices::TimeService().IsSynced()) {
        return "";
    }
    const std::optional<int> kept = cachedPlayerScore;
    const std::optional<RacerSystem::PlaceChange> placeChange = race->CachedRacerRankInfo();
    ResetCachedScores();
    const std::shared_ptr<SpeedRace::Racer> player = race->GetRacer(0);
    // With a goal of 10, a player who went from 6 to 7 has exactly 3 levels left and is told to
    // hurry; the kept score makes sure that a level was just won.
    if (player && kept && *kept < player->score && race->LevelCountGoal() == player->score + LEVELS_LEFT_TO_HURRY) {
        return WithCount("InGameEvents/SpeedRace/HurryUp", LEVELS_LEFT_TO_HURRY);
    }
    if (placeChange && placeChange->second > 0) {
        return Phrases::Get("InGameEvents/SpeedRace/PassedOpponent");
    }
    if (placeChange && placeChange->second < 0) {
        return Phrases::Get("InGameEvents/SpeedRace/PassedByOpponent");
    }
    return "";
}

} // namespace InGameEvents
