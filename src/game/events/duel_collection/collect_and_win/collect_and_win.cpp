/*
 * Runs an event in which pieces collected in a level pile up as a pending amount and later fill a
 * row of stages. During a level, `CacheInGameEventItem` hands each gain to `InGameEventSystem`,
 * while the collect-action signals compare that pending amount before and after an action to show
 * what it brought. `IncreaseEventScore` then raises the saved score and sets
 * `isReadyToIncreaseAnimation`, which `OfferToMenu` turns into a menu step that plays the gain on
 * the button. The stage, score, multiplier seconds and variant ID travel through `Initialize` and
 * `GetEventData`. Ending a run reports its progress first and clears the state after.
 */
#include "game/events/duel_collection/collect_and_win/collect_and_win.h"

#include "engine/core/json.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/events/duel_collection/collect_and_win/collect_and_win_ui_controller.h"
#include "game/events/duel_collection/zorph_duel/zorph_duel.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/catalogs/game_unit.h"
#include "game/menu/flow/menu_offers.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/analytics/reports/reporting.h"

REGISTER_TYPE(InGameEvents::CollectAndWin);

namespace InGameEvents {

namespace {

/// Written with every field, as the records of this event always were.
constexpr JsonMode DATA_MODE = JsonMode::Plain;
constexpr int COMPLETION_REPORT_DELAY_MS = 2000;
/// What each collect action of the win sequence shows, before the level's multiplier.
constexpr int WIN_SEQUENCE_GAIN = 5;
// With a level multiplier of 2, an action of the win sequence shows 2 for a booster and 10 for any
// other unit.
constexpr int WIN_SEQUENCE_BOOSTER_GAIN = 1;

} // namespace

// With 90 seconds left, the stored form reads "Multiplier": 90 and "MultiplierRemainingSeconds":
// 2. Uncrossing the keys would make saved runs load 2 seconds and a multiplier of 90.
void CollectAndWin::CollectAndWinData::Describe(Fields& fields) {
    fields("ID", ID);
    fields("currentStage", currentStage);
    fields("eventScore", eventScore);
    fields("Multiplier", multiplierRemainingSeconds);
    fields("MultiplierRemainingSeconds", multiplier);
}

void CollectAndWin::Describe(Fields& fields) {
    MultiStageEvent::Describe(fields);
    fields("requiredLevelIndexToIntroduce", requiredLevelIndexToIntroduce);
    fields.Required("continuePanelCustomFieldPrefab", continuePanelCustomFieldPrefab);
}

// An empty ID, as in a first run, goes straight to the random choice among the `PopObject`
// variants. If the catalog has none, `eventInfo` stays as it was, possibly null, which is why the
// other methods test it before use.
void CollectAndWin::GetRelatedEventInfo(const std::string& eventID) {
    const Ref<MultiStageEventCatalog> catalog = MultiStageEventCatalog::Instance();
    if (!eventID.empty()) {
        if (auto info = catalog->GetEventInfo(eventID)) {
            SetEventInfo(std::move(info));
            return;
        }
        // A variant that is gone: the run goes on with another, from nothing.
        cachedEventScore = 0;
        currentStage = 0;
        eventScore = 0;
    }
    if (auto info = catalog->GetRandomEventInfo(MultiStateEventType::PopObject)) {
        SetEventInfo(std::move(info));
    }
}

void CollectAndWin::SetEventInfo(std::shared_ptr<MultiStageEventInfo> info) {
    MultiStageEvent::SetEventInfo(std::move(info));
    // Read from `eventInfo`, which the base call has just set; `info` has been moved from by now.
    relatedGameUnit = eventInfo->RelatedGameUnit();
}

// Data that cannot be read adds nothing here, so the base rule alone decides then, as it does for
// a score of 0.
bool CollectAndWin::IsInGameEventDataUsable(const InGameEventData& record) const {
    const auto data = Json::TryRead<CollectAndWinData>(record.eventSpecificData);
    return MultiStageEvent::IsInGameEventDataUsable(record) || (data && data->eventScore > 0);
}

const EventRecordRule recordRule(InGameEventType::CollectAndWin,
                                 QZPlayerPrefs::ReadsAsRecord<CollectAndWin::CollectAndWinData>);

void CollectAndWin::Initialize(const InGameEventData& record) {
    // Missing or unreadable data becomes a default record: empty ID, stage 0, score 0 and no
    // multiplier time.
    const CollectAndWinData data =
        Json::TryRead<CollectAndWinData>(record.eventSpecificData).value_or(CollectAndWinData());
    GetRelatedEventInfo(data.ID);
    MultiStageEvent::Initialize(record);
    // The saved values go in after the variant is chosen and the base is set up, so they are what
    // the full-stage test below works with.
    currentStage = data.currentStage;
    eventScore = data.eventScore;
    cachedEventScore = eventScore;
    multiplierRemainingSeconds = data.multiplierRemainingSeconds;
    // A full stage that was not paid before the game closed is shown, and paid, at the next visit of the menu.
    isReadyToIncreaseAnimation = eventInfo && !AreAllStagesCompleted() && GetCurrentStageCompleteRatio(false) >= 1;
}

InGameEventData CollectAndWin::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    // The multiplier is not given here, so it takes its default, `MULTIPLIER`. A null `eventInfo`
    // is saved as an empty ID, which makes the next `Initialize` pick a variant at random.
    record.eventSpecificData = Json::Write(
        CollectAndWinData{eventInfo ? eventInfo->ID : "", currentStage, eventScore, multiplierRemainingSeconds},
        DATA_MODE);
    return record;
}

// States other than Active and Completed leave the button as it is.
void CollectAndWin::CheckUIController() {
    if (!uiController) {
        return;
    }
    if (eventState == InGameEventState::Active) {
        uiController->SetEventButtonState(true);
        uiController->InitializeEventButton();
    } else if (eventState == InGameEventState::Completed) {
        uiController->SetEventButtonState(false);
    }
}

bool CollectAndWin::ChangeEventState(InGameEventState state) {
    if (!MultiStageEvent::ChangeEventState(state)) {
        return false;
    }
    // Reached once the base has accepted the change, so a refused change leaves the subscriptions
    // alone.
    RefreshCollectActionListeners();
    return true;
}

void CollectAndWin::RefreshCollectActionListeners() {
    // Both are dropped before the state is looked at, so entering Active again cannot subscribe
    // twice, and leaving it ends the listening.
    LevelSignals::OnCollectActionStart.Unsubscribe(this, &CollectAndWin::RefreshCachedScoreForAnimation);
    LevelSignals::OnCollectActionCompleted.Unsubscribe(this, &CollectAndWin::AnimateInGameIncreaseAnimation);
    if (eventState == InGameEventState::Active) {
        LevelSignals::OnCollectActionStart.Subscribe(this, &CollectAndWin::RefreshCachedScoreForAnimation);
        LevelSignals::OnCollectActionCompleted.Subscribe(this, &CollectAndWin::AnimateInGameIncreaseAnimation);
    }
}

void CollectAndWin::CacheInGameEventItem(bool readyToCacheItem) {
    if (!readyToCacheItem || eventState != InGameEventState::Active) {
        return;
    }
    // A won level is told only once its status has Success and its input is off, so that kind skips both tests.
    const bool countsWonLevels = eventInfo && eventInfo->multiStageEventType == MultiStateEventType::CompleteLevel;
    if (!countsWonLevels) {
        const Ref<InputManager> input = InputManager::Instance();
        const Ref<GameManager> game = GameManager::Instance();
        // Pieces that go while input is off, or once the level is won, do not count.
        if (!input || !input->isActive || !game || game->IsGameStatusMatch(GameStatus::Success)) {
            return;
        }
    }
    // One piece is worth the level's multiplier: at 2 it adds 2. The inventory's multiplier is
    // passed beside the amount, not worked into it.
    InGameEventSystem::Instance()->CacheInGameEventItem(this, GetFinalScore(1), true,
                                                        InventorySystem::Instance()->GetRewardMultiplier());
}

void CollectAndWin::ForceCacheInGameEventItem(int count) {
    if (eventState != InGameEventState::Active) {
        return;
    }
    // Three pieces at a level multiplier of 2 add 6.
    InGameEventSystem::Instance()->CacheInGameEventItem(this, count * GetFinalScore(1), true,
                                                        InventorySystem::Instance()->GetRewardMultiplier());
    // Moves the baseline past this gain, so a collect action that completes next does not show it
    // as its own.
    cachedScoreForAnimation = PendingAmount();
}

// `Ref` needs a non-const pointer, hence the cast in this const method.
int CollectAndWin::PendingAmount() const {
    return InGameEventSystem::Instance()->GetCachedInGameEventItemCount(
        Ref<InGameEvent>(const_cast<CollectAndWin*>(this)));
}

// Takes the baseline for the action that begins: with 6 pending now and 9 when it completes, the
// indicator shows 3.
void CollectAndWin::RefreshCachedScoreForAnimation(Vec2 referencePosition, PopResource) {
    animationReferencePosition = referencePosition;
    cachedScoreForAnimation = PendingAmount();
}

void CollectAndWin::AnimateInGameIncreaseAnimation() {
    const Ref<UnitsController> units = UnitsController::Instance();
    if (!units) {
        return;
    }
    const int pending = PendingAmount();
    int amount = 0;
    // In the win sequence the amount is a fixed one, because pieces no longer add to the pending
    // amount once the level has Success and the difference would stay at 0. It is for show:
    // nothing is added to the score here.
    if (units->isLateGameComboAnimationActive && pending > 0) {
        const bool isBooster = relatedGameUnit && relatedGameUnit->unitType == UnitType::Booster;
        amount =
            LevelManager::Instance()->RewardMultiplier() * (isBooster ? WIN_SEQUENCE_BOOSTER_GAIN : WIN_SEQUENCE_GAIN);
    } else {
        amount = pending - cachedScoreForAnimation;
        cachedScoreForAnimation = pending;
    }
    // Covers an action that brought nothing, and a pending amount that has shrunk below the
    // baseline.
    if (amount < 1) {
        return;
    }
    // A running duel keeps this event's indicator off the board. The baseline has already moved on
    // in the ordinary case, so the hidden gain does not turn up in a later indicator.
    const Ref<ZorphDuel> duel = InGameEventSystem::Instance()->GetInGameEvent<ZorphDuel>();
    if (duel && duel->eventState == InGameEventState::Active && duel->duelState == ZorphDuel::DuelState::Active) {
        return;
    }
    units->PlayCollectIndicator(CollectIndicatorIcon(), amount, animationReferencePosition);
}

// A score that can no longer grow also leaves the flag alone, so the menu gets no progress step
// for it.
void CollectAndWin::IncreaseEventScore(int value) {
    if (!CanScoreBeIncreased()) {
        return;
    }
    MultiStageEvent::IncreaseEventScore(value);
    isReadyToIncreaseAnimation = true;
}

void CollectAndWin::LogCollectedEventScore() const {
    if (eventState != InGameEventState::Active) {
        return;
    }
    const std::string unitType = relatedGameUnit ? EnumName(relatedGameUnit->unitType) : "";
    const std::string message =
        fmt::format("ItemCollect:{}:{}", Reporting::LevelLabel(UserDataController::Instance()->levelIndex), unitType);
    // The value is the pending amount, so the report has to go out before that amount is cleared.
    EventLogger::LogInGameEventCustom(EnumName(eventType), message, static_cast<float>(PendingAmount()));
}

int CollectAndWin::GetLastSeenEventScore() const {
    // Holds while the level's gain is in `eventScore` and still pending: a score of 40 with 6
    // pending gives 34.
    return eventScore - PendingAmount();
}

bool CollectAndWin::IsCollectAnimationCompleted() const {
    const Ref<CollectAndWinEvent::CollectAndWinUIController> controller = CollectAndWinUIController();
    // Without a controller there is no animation to wait for, so the answer is true and
    // `ShowProgress` cannot hang on it.
    return !controller || controller->isIncreaseAnimationCompleted;
}

Ref<CollectAndWinEvent::CollectAndWinUIController> CollectAndWin::CollectAndWinUIController() const {
    return uiController.As<CollectAndWinEvent::CollectAndWinUIController>();
}

int CollectAndWin::GetFinalScore(int value) const {
    return value * LevelManager::Instance()->RewardMultiplier();
}

void CollectAndWin::ActivateMultiplier(int seconds) {
    // Adds to the time left: 300 seconds running and 600 more make 900.
    multiplierRemainingSeconds += seconds;
    if (const auto controller = CollectAndWinUIController()) {
        controller->ActivateMultiplierGraphics(true);
    }
}

// Takes the time that has passed, not the time left. 30 seconds left and 45 passed give 0, never a
// negative number. The graphics go off in the call that reaches 0, while the signal fires on every
// call, even with no multiplier running.
void CollectAndWin::SetMultiplierRemainingSeconds(float seconds) {
    if (multiplierRemainingSeconds > 0) {
        multiplierRemainingSeconds = std::max(0, multiplierRemainingSeconds - static_cast<int>(seconds));
        const auto controller = CollectAndWinUIController();
        if (multiplierRemainingSeconds < 1 && controller) {
            controller->DisableMultiplierGraphics();
        }
    }
    OnMultiplierTimerSecondsChanged(multiplierRemainingSeconds);
}

void CollectAndWin::SetRemainingTime(float seconds) {
    MultiStageEvent::SetRemainingTime(seconds);
    if (eventState == InGameEventState::Active) {
        SetMultiplierRemainingSeconds(seconds);
    }
}

void CollectAndWin::CompleteEvent() {
    // Leaving Active first also ends the listening to collect actions.
    ChangeEventState(InGameEventState::Completed);
    remaningSeconds = 0;
    multiplierRemainingSeconds = 0;
    if (uiController) {
        uiController->SetEventButtonState(false);
    }
    DisableEvent(true);
}

void CollectAndWin::DisableEvent(bool saveEventDataToCloud) {
    const int stageCount = eventInfo ? static_cast<int>(eventInfo->eventStageInfos.size()) : 0;
    // The share of stages passed, capped at 1: stage 1 of 3 is reported as 33, the fraction cut
    // off. A run without stages counts as complete, which also avoids dividing by zero.
    const float passed =
        stageCount == 0 ? 1 : std::min(static_cast<float>(currentStage) / static_cast<float>(stageCount), 1.0f);
    // Must come before the resets below, since the report copies the run's start and ID.
    LogEventCompleteWithDelay(std::trunc(passed * 100));
    multiplierRemainingSeconds = 0;
    MultiStageEvent::DisableEvent(true);
    cachedEventScore = 0;
    currentStage = 0;
    eventScore = 0;
    isReadyToIncreaseAnimation = false;
    if (saveEventDataToCloud) {
        // Saved last, so the cloud gets the cleared run and not the finished one.
        InGameEventSystem::Instance()->SaveEventDatasToCloud();
    }
}

Task CollectAndWin::LogEventCompleteWithDelay(float completeRatio) {
    // Taken now: the run is reset before the report goes out.
    const std::string startDateText = StartDateString();
    const DateTime startDate = startDateTime;
    const std::string id = eventInfo ? eventInfo->ID : "";
    co_await Delay(COMPLETION_REPORT_DELAY_MS);
    EventLogger::LogInGameEventComplete(eventType, startDateText, startDate, id, completeRatio,
                                        {{"eventID", id}, {"completeRatio", completeRatio}});
}

bool CollectAndWin::IsReadyToShow() {
    // A tutorial that is ready goes first and holds the panel back.
    return !IsReadyToActivateTutorial().isReady && isReadyToActivation;
}

void CollectAndWin::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    const Ref<CollectAndWinEvent::CollectAndWinUIController> controller = CollectAndWinUIController();
    if (check != MenuCheck::OtherEvents || !controller) {
        return;
    }
    // Progress comes before the panel: while a gain waits and the button is visible, the panel is
    // not offered in the same check.
    if (isReadyToIncreaseAnimation && eventState == InGameEventState::Active && controller->IsButtonVisible()) {
        // Nothing else moves the stages on: this step must survive whatever else the pass offers.
        offers.Add(
            {.kind = "CollectAndWinProgress", .force = true, .task = [controller, event = Ref<CollectAndWin>(this)] {
                 return event->ShowProgress(controller);
             }});
    } else if (IsReadyToShow()) {
        offers.Add("CollectAndWin", controller->EventPanel());
    }
}

Task CollectAndWin::ShowProgress(Ref<CollectAndWinEvent::CollectAndWinUIController> controller) {
    // The animation leaves input off after a full stage; this gives it back however the step ends.
    const ScopedInputOff inputOff;
    controller->IncreaseEventScore(false);
    // The animation goes on in tasks of its own after each full stage, so its flag tells when it is over.
    co_await WaitUntil([this] { return IsCollectAnimationCompleted(); }, controller->Lifetime());
}

Sprite CollectAndWin::TokenIcon() const {
    // Empty until a variant with a unit is set.
    return relatedGameUnit ? relatedGameUnit->GetIcon() : Sprite();
}

Sprite CollectAndWin::CollectIndicatorIcon() const {
    return eventInfo ? eventInfo->collectIndicatorIcon : Sprite();
}

} // namespace InGameEvents
