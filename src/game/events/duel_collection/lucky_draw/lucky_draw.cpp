/*
 * Holds the state of a card draw that is played in runs: the step reached, the gifts won so far,
 * the fails, and an entry that is paid for but not yet played. The table's panel changes this
 * state through the methods here, and changes that a kill must not undo are saved at once.
 * Initialize reads the record back and starts two tasks: one grants the gifts of a cut-off run,
 * the other gives back an unplayed entry. When its time runs out, the period is closed at once,
 * or, while the table is shown, once the panel closes.
 */
#include "game/events/duel_collection/lucky_draw/lucky_draw.h"

#include "engine/core/json.h"
#include "game/economy/currency_change_controller.h"
#include "game/economy/game_economy.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_panels.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_tutorial.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/flow/menu_offers.h"
#include "game/menu/menu_controller.h"
#include "game/server/services/avatar_service.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/time_controller.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"

REGISTER_TYPE(InGameEvents::LuckyDraw);

namespace InGameEvents {

namespace {

/// The menu's tutorials; empty outside the menu.
Ref<InGameEventTutorialManager> MenuTutorials() {
    const Ref<MenuController> menu = GameManager::Instance() ? GameManager::Instance()->menuController : nullptr;
    return menu ? menu->inGameEventTutorialManager : nullptr;
}

// Indexed by the fail's number less one, so fails 1 to 4 cost 1000 to 5000; a number outside that
// range costs HIGHEST_CONTINUE_COST.
constexpr std::array CONTINUE_COSTS{1000, 2000, 3000, 5000};
constexpr int HIGHEST_CONTINUE_COST = 7500;

/// The simple utility: every field is written.
constexpr JsonMode DATA_MODE = JsonMode::Plain;

std::string TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

} // namespace

void LuckyDrawGift::Describe(Fields& fields) {
    fields("chanceCoefficient", chanceCoefficient);
    fields("consumableItem", consumableItem);
}

std::string LuckyDrawGift::ToString() const {
    if (IsEmpty()) {
        return "Thief";
    }
    return fmt::format("{} : %{}", EnumName(consumableItem->giftType), chanceCoefficient);
}

void LuckyDrawGiftPack::Describe(Fields& fields) {
    fields("emptyGiftChanceCoefficient", emptyGiftChanceCoefficient);
    fields.Required("gifts", gifts);
}

void LuckyDraw::LuckyDrawData::Describe(Fields& fields) {
    fields("restartInPeriod", restartInPeriod);
    fields("step", step);
    fields("cachedGift", cachedGift);
    fields("failed", failed);
    fields("grandPrizeCollected", grandPrizeCollected);
    fields("claimedAvatars", claimedAvatars);
    fields("unplayedEntry", unplayedEntry);
    fields("unplayedOpening", unplayedOpening);
}

LuckyDraw::LuckyDraw() = default;

void LuckyDraw::Describe(Fields& fields) {
    InGameEvent::Describe(fields);
    fields("requiredLevelIndexToIntroduce", requiredLevelIndexToIntroduce);
    fields.Required("grandPrize", grandPrize);
    fields.Required("giftPacks", giftPacks);
}

// The two offers answer different checks: the panel itself when the event is ready to show, or the
// tutorial's command while the event still waits for its tutorial. Outside the menu there are no
// tutorials, so nothing is offered for that check.
void LuckyDraw::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    const Ref<LuckDrawEvent::LuckyDrawUIController> controller = LuckyDrawUIController();
    if (check == MenuCheck::MonetizationEvents && controller && IsReadyToShow()) {
        offers.Add("LuckyDraw", controller->LuckyDrawPanel());
    } else if (check == MenuCheck::Tutorials && HasActivationTutorial()) {
        const Ref<InGameEventTutorialManager> tutorials = MenuTutorials();
        const auto due = tutorials ? tutorials->TutorialTemplate(tutorials->GetTutorial(eventType),
                                                                 CommandTemplateType::LuckyDrawTutorial)
                                   : std::nullopt;
        if (due) {
            offers.Add(*due);
        }
    }
}

Ref<LuckDrawEvent::LuckyDrawUIController> LuckyDraw::LuckyDrawUIController() const {
    return uiController.As<LuckDrawEvent::LuckyDrawUIController>();
}

// On the first opening with eventIndex 0 the first fail is free and the later ones move down one
// price: fail 2 costs 1000, fail 5 costs 5000, fail 6 costs 7500. Otherwise fail 1 costs 1000,
// fail 4 costs 5000 and fail 5 costs 7500.
int LuckyDraw::ContinueCost() const {
    int fail = failCount;
    if (eventIndex == 0 && restartInPeriod == 1) {
        if (failCount == 1) {
            return 0;
        }
        fail = failCount - 1;
    }
    return fail >= 1 && fail <= std::ssize(CONTINUE_COSTS) ? CONTINUE_COSTS[fail - 1] : HIGHEST_CONTINUE_COST;
}

const EventRecordRule recordRule(InGameEventType{}, QZPlayerPrefs::ReadsAsRecord<LuckyDraw::LuckyDrawData>);

void LuckyDraw::Initialize(const InGameEventData& record) {
    InGameEvent::Initialize(record);
    const LuckyDrawData data = Json::TryRead<LuckyDrawData>(record.eventSpecificData).value_or(LuckyDrawData());
    failed = data.failed;
    step = data.step;
    restartInPeriod = data.restartInPeriod;
    grandPrizeCollected = data.grandPrizeCollected;
    claimedAvatars = data.claimedAvatars;
    // Replaced when the record has none, because HasCachedItems, CacheGift and others use the
    // pointer without a check.
    cachedGift = data.cachedGift ? data.cachedGift : std::make_shared<Gifts::Gift>();
    unplayedEntry = data.unplayedEntry;
    unplayedOpening = data.unplayedOpening;
    // Started before step is cleared below, since the task copies the restored step for its
    // reports.
    TryToCollectCachedEventsOnStart();
    TryToRefundUnplayedEntryOnStart();
    // A run never outlives the game.
    step = 0;
    lastFailedStep = 0;
    failCount = 0;
}

// Runs in two parts. What needs the restored values happens before the first wait; the reports and
// the grant follow once the logger and the currency controller exist. Gifts lost to the thief are
// still reported, with "False" in the detail, but are not granted.
Task LuckyDraw::TryToCollectCachedEventsOnStart() {
    // Taken before any wait: the period may end meanwhile and empty the event's own gift.
    const std::shared_ptr<Gifts::Gift> gift = cachedGift;
    const bool wasFailed = std::exchange(failed, false);
    const int restoredStep = step;
    if (wasFailed) {
        // Left on the thief: the gifts are lost, together with the mark.
        cachedGift = std::make_shared<Gifts::Gift>();
        lastFailedStep = 0;
    }
    // The local pointer still holds the old gifts even when a fail has just replaced cachedGift,
    // so this asks whether there is something to report or grant.
    if (gift->AllItems().empty()) {
        co_return;
    }
    if (!wasFailed) {
        // Owed until granted: a period that is closed meanwhile keeps it.
        handedOverOnStart = gift;
    }
    const std::string detail = std::to_string(restartInPeriod) + "_" + TrueOrFalse(!wasFailed);
    const Ref<LuckyDraw> self(this);
    co_await WaitUntil([] { return bool(EventLogger::Instance()); }, Lifetime());
    EventLogger::LogInGameEventCustom(ReportedName(), StartDateString() + ReportSuffix(), detail,
                                      static_cast<float>(restoredStep));
    EventLogger::LogLuckyDrawCachedItems(startDateTime, restartInPeriod, !wasFailed, WithAvatar(), restoredStep);
    if (wasFailed) {
        SaveAll();
        co_return;
    }
    co_await WaitUntil([] { return bool(CurrencyChangeController::Instance()); }, Lifetime());
    co_await NextFrame(Lifetime());
    // The event may be gone after the waits; its fields must not be touched then.
    if (!self) {
        co_return;
    }
    // Granted and forgotten in one frame, so that a restart finds either the gifts or nothing owed.
    Grant(*gift);
    // A run begun during the waits may have put a new gift here through ResetProgression, and that
    // one must stay.
    if (cachedGift == gift) {
        cachedGift = std::make_shared<Gifts::Gift>();
    }
    handedOverOnStart.reset();
    SaveAll();
}

// KeepUnplayedEntry numbers the opening one above the count it finds. With a count of 2 the
// opening is 3, and the count comes back as 2 whether the kill came before the panel raised it to
// 3 or after.
Task LuckyDraw::TryToRefundUnplayedEntryOnStart() {
    // Taking the opening back twice, after a kill before the next save, comes to the same count.
    if (const int opening = std::exchange(unplayedOpening, 0); opening > 0) {
        restartInPeriod = std::min(restartInPeriod, opening - 1);
    }
    // A free entry has no gold to return; taking back its opening above is enough to make it free
    // again.
    if (unplayedEntry <= 0) {
        co_return;
    }
    const Ref<LuckyDraw> self(this);
    co_await WaitUntil([] { return bool(CurrencyChangeController::Instance()); }, Lifetime());
    co_await NextFrame(Lifetime());
    // Checked again because the entry may have been forgotten during the waits, by a card drawn or
    // a table closed.
    if (!self || unplayedEntry <= 0) {
        co_return;
    }
    // Given back and forgotten in one frame, like the gifts.
    GameEconomy::Instance()->CollectItem(
        Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, std::exchange(unplayedEntry, 0)),
        CurrencyChangeSource::LuckyDrawEnter, true, false);
    SaveAll();
}

void LuckyDraw::IncreaseEventScore(int value) {
    if (CanScoreBeIncreased()) {
        step += value;
    }
}

// Stops at the last step's index, so that the last card can still be drawn.
void LuckyDraw::AddTestScore() {
    step = std::min(step + testValue, StepCount() - 1);
}

bool LuckyDraw::HasActivationTutorial() const {
    return InGameEvent::HasActivationTutorial() && !*LuckyDrawTutorial::isDebugMode;
}

InGameEventActivationInfo LuckyDraw::IsReadyToActivateTutorial() {
    if (!IsItFirstActivationOfEvent()) {
        return {};
    }
    return InGameEventSystem::Instance()->IsInGameEventReadyToActivation(eventType);
}

// Takes the given seconds off the time left, with the fraction dropped: 1.9 takes off 1. At zero a
// period without a shown table closes here. With the table shown it is only completed, and the
// panel's Close disables it when no gifts are left.
void LuckyDraw::SetRemainingTime(float seconds) {
    if (eventState != InGameEventState::Active) {
        return;
    }
    remaningSeconds = std::max(0, remaningSeconds - static_cast<int>(seconds));
    if (remaningSeconds == 0) {
        const Ref<LuckDrawEvent::LuckyDrawUIController> controller = LuckyDrawUIController();
        if (!controller || !controller->IsDrawShown()) {
            // Must come before DisableEvent, which replaces the cached gift and zeroes the step
            // and the count that the reports read.
            HandOverTheRunLeftOpen();
            DisableEvent(true);
        } else {
            CompleteEvent();
        }
    }
    OnTimerSecondsChanged(TimerSeconds());
}

InGameEventData LuckyDraw::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    const LuckyDrawData data{.restartInPeriod = restartInPeriod,
                             .step = step,
                             .cachedGift = cachedGift,
                             .failed = failed,
                             .grandPrizeCollected = grandPrizeCollected,
                             .claimedAvatars = claimedAvatars,
                             .unplayedEntry = unplayedEntry,
                             .unplayedOpening = unplayedOpening};
    record.eventSpecificData = Json::Write(data, DATA_MODE);
    return record;
}

// Clears the run and the period's counters. claimedAvatars stays, so that an avatar already won is
// not offered again in a later period, and unplayedEntry stays, so that gold still owed can be
// given back.
void LuckyDraw::DisableEvent(bool saveEventDataToCloud) {
    // Logged first, since restartInPeriod is zeroed below.
    LogEventCompleteWithDelay(static_cast<float>(restartInPeriod));
    InGameEvent::DisableEvent(true);
    lastFailedStep = 0;
    step = 0;
    restartInPeriod = 0;
    unplayedOpening = 0;
    // A new period in this session starts its continues from the lowest price again.
    failCount = 0;
    grandPrizeCollected = false;
    failed = false;
    // What the start has still to hand over stays owed, so that a kill before it arrives does not lose it.
    cachedGift = handedOverOnStart ? handedOverOnStart : std::make_shared<Gifts::Gift>();
    CloseRun(saveEventDataToCloud);
}

bool LuckyDraw::IsReadyToShow() {
    const Ref<TimeController> time = TimeController::Instance();
    return !IsReadyToActivateTutorial().isReady && isReadyToActivation && time &&
           time->isItFirstSessionOfTheDay == false;
}

void LuckyDraw::IncreaseRestartCountInPeriod(int value) {
    if (eventState == InGameEventState::Active) {
        restartInPeriod += value;
    }
}

// To be called before the panel opens: the opening's number is one above the present count, which
// the panel raises on becoming active. A first, free entry is kept as cost 0 and opening 1.
void LuckyDraw::KeepUnplayedEntry(int cost) {
    unplayedEntry = cost;
    unplayedOpening = restartInPeriod + 1;
    InGameEventSystem::Instance()->SaveEventDatas();
}

void LuckyDraw::ForgetUnplayedEntry() {
    // The panel calls this at each closing, so a save is skipped when there is nothing to forget.
    if (unplayedEntry == 0 && unplayedOpening == 0) {
        return;
    }
    unplayedEntry = 0;
    unplayedOpening = 0;
    // Kept at once, as the entry was: a start after a kill must not give back what the table has had.
    InGameEventSystem::Instance()->SaveEventDatas();
}

void LuckyDraw::CacheGift(const Gifts::GiftItems& items) {
    // Added before the entry is forgotten, as that call saves too: a record without the entry must
    // already hold the gift.
    cachedGift->AddGiftItems(items);
    // A card won: the entry has been played.
    ForgetUnplayedEntry();
    // Kept at once, so that a run cut off by the game's end is still owed at the next start.
    InGameEventSystem::Instance()->SaveEventDatas();
}

// A step beyond the end uses the last pack: with 8 packs, step 8 gives the pack at index 7. There
// must be at least one pack.
const LuckyDrawGiftPack& LuckyDraw::GetCurrentGiftPack() const {
    return giftPacks.at(std::clamp(step, 0, StepCount() - 1));
}

// Changes the event's own grand prize, not a copy, and tests just the front avatar in one call.
std::shared_ptr<Gifts::Gift> LuckyDraw::GetGrandPrize() {
    auto& avatars = grandPrize->avatars;
    if (!avatars.empty() && std::ranges::count(claimedAvatars, avatars.front()->id) > 0) {
        avatars.erase(avatars.begin());
        grandPrize->ResetMergedLists();
    }
    return grandPrize;
}

// A fail raises the continue price and uses up the entry. Both directions note the present step as
// the last failed one, from which the panel works out the thief's chance, and save.
void LuckyDraw::SetFailState(bool isActive) {
    failed = isActive;
    if (isActive) {
        ++failCount;
        ForgetUnplayedEntry();
    }
    lastFailedStep = step;
    InGameEventSystem::Instance()->SaveEventDatas();
}

// Puts in a new gift instead of emptying the old one, which a start task may still hold. Nothing
// is saved here; the panel follows with SetFailState(false), which saves and leaves lastFailedStep
// at 0.
void LuckyDraw::ResetProgression() {
    failed = false;
    cachedGift = std::make_shared<Gifts::Gift>();
    step = 0;
    failCount = 0;
    lastFailedStep = 0;
}

void LuckyDraw::HandOverTheRunLeftOpen() {
    // A run on the thief has lost its gifts; those that a start restored are the start's to hand over.
    if (failed || !HasCachedItems() || cachedGift == handedOverOnStart) {
        return;
    }
    // Taken out before the grant, because claiming an avatar saves, and that save must not show
    // these gifts as still cached.
    const std::shared_ptr<Gifts::Gift> gift = std::exchange(cachedGift, std::make_shared<Gifts::Gift>());
    EventLogger::LogInGameEventCustom(ReportedName(), StartDateString() + ReportSuffix(),
                                      std::to_string(restartInPeriod) + "_" + TrueOrFalse(true),
                                      static_cast<float>(step));
    EventLogger::LogLuckyDrawCachedItems(startDateTime, restartInPeriod, true, WithAvatar(), step);
    // The period's closing stores the emptied run in this same frame.
    Grant(*gift);
}

// Claiming the avatar changes what WithAvatar answers, so reports about this gift have to be
// logged before this call.
void LuckyDraw::Grant(const Gifts::Gift& gift) {
    ClaimAvatarOf(gift, true);
    GameEconomy::Instance()->CollectItems(gift.CurrencyObjectItems(), CurrencyChangeSource::LuckyDraw, true, false);
}

void LuckyDraw::TryToClaimAvatarReward(bool executeAvatarService) {
    ClaimAvatarOf(*cachedGift, executeAvatarService);
}

// Records the gift's front avatar and saves. A gift without avatars returns early and saves
// nothing, so callers that need a save do it themselves.
void LuckyDraw::ClaimAvatarOf(const Gifts::Gift& gift, bool executeAvatarService) {
    if (gift.avatars.empty()) {
        return;
    }
    const int id = gift.avatars.front()->id;
    claimedAvatars.push_back(id);
    if (executeAvatarService) {
        ZubZorphServices::AvatarService().ClaimAvatar({{id, CurrencyChangeSource::LuckyDraw, 0}});
    }
    SaveAll();
}

void LuckyDraw::SaveAll() const {
    InGameEventSystem::Instance()->SaveEventDatas();
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
}

} // namespace InGameEvents
