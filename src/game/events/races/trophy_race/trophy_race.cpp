/*
 * Keeps a one-hour race for trophies between the player and bots, from the stored record to the
 * prize. A race goes from ReadyToStart to Active in ActivateTrophyRace, to Finished in
 * FinishTrophyRace and back to ReadyToStart in DisableEvent. SetRemainingTime runs the clocks: the
 * event's own until the start, then the race's, whose bots are played forward by server time. The
 * racer list is shared with the panel and the bar, which read places and scores from it, and
 * GetEventData and Initialize carry it between sessions.
 */
#include "game/events/races/trophy_race/trophy_race.h"

#include "engine/core/clock.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/trophy_race/trophy_race_panel.h"
#include "game/events/races/trophy_race/trophy_race_ui_controller.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/level_ui/server_time.h"
#include "game/menu/flow/menu_offers.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/transport/local_data.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/time_controller.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "game/ui/names/nickname_parser.h"

REGISTER_TYPE(InGameEvents::TrophyRace);

namespace InGameEvents {

using namespace RacerSystem;

namespace {

constexpr int SHUFFLE_SEED_LIMIT = 10000;
// Used as both the cost and the gain of a golden name, so the two stay equal when this number
// changes.
constexpr int GOLDEN_NAME_STEP = 10;

// A running race takes its dates from here and not from Clock, so that they can be subtracted from
// one another.
DateTime ServerNow() {
    return ZubZorphServices::TimeService().SystemTime();
}

// A bot is paid by the multiplier of the level it stands on: at a multiplier of 3 a level brings
// it 3 trophies, which is also what GetFinalScore gives the player for one win at that multiplier.
BotRules TrophyRaceRules() {
    return {
        .levelPoints =
            [](const BotRacer& bot) { return LevelManager::Instance()->GetRewardMultiplierByLevel(bot.levelIndex); },
        .heldBackLevelAdvances = true,
        .goldenNameCost = GOLDEN_NAME_STEP,
        .goldenNameGain = GOLDEN_NAME_STEP,
        .seedsSessionScore = false,
        .verifyServerTime = [] { ZubZorphServices::TimeService().VerifyServerTime(); }};
}

} // namespace

// These keys are the stored format and differ from the members in places: score is kept as
// trophyCount and remainingSeconds as remainingSecondsForNewTrophy. A key that changes no longer
// matches the records already stored.
void TrophyRacer::Describe(Fields& fields) {
    fields("isCurrentPlayer", isCurrentPlayer);
    fields("sortingScore", sortingScore);
    fields("nickname", nickname);
    fields("rank", rank);
    fields("levelIndex", levelIndex);
    fields("trophyCount", score);
    fields("remainingSecondsForNewTrophy", remainingSeconds);
    fields("hasZudOriv", hasZudOriv);
}

// The spelling of remaningRaceTime belongs to the stored record and has to stay as it is for older
// records to be read.
void TrophyRace::TrophyRaceData::Describe(Fields& fields) {
    fields("templateID", templateID);
    fields("trophyRaceState", trophyRaceState);
    fields("jsonStartDateTime", jsonStartDateTime);
    fields("jsonLastKnownDateTime", jsonLastKnownDateTime);
    fields("remaningRaceTime", remaningRaceTime);
    fields("score", score);
    fields("shuffleSeed", shuffleSeed);
    fields("trophyRacers", trophyRacers);
    fields("previousRankOfCurrentPlayer", previousRankOfCurrentPlayer);
}

// A race that has never started holds dates a year back, so its hour counts as long over.
TrophyRace::TrophyRace() : TokenRace(TrophyRaceRules()) {
    startServerTime = Clock::UtcNow().AddYears(-1);
    lastKnownServerTime = startServerTime;
}

// racerCount may be left out and then stays 5, the player and four bots. The rank data and the
// reward items have no such default and are required.
void TrophyRace::Describe(Fields& fields) {
    TokenRace::Describe(fields);
    fields.Required("customRankData", customRankData);
    fields("racerCount", racerCount);
    fields.Required("consumableItems", consumableItems);
}

// The race's clock is shown only while it runs. Before the start and after the finish the timer
// shows what is left of the event itself.
int TrophyRace::TimerSeconds() const {
    return trophyRaceState == TrophyRaceState::Active ? remainingRaceTime : remaningSeconds;
}

void TrophyRace::PrepareForInitialize() {
    ::Extensions::ActivateMultipliers(consumableItems);
}

const EventRecordRule recordRule(InGameEventType::TrophyRace, QZPlayerPrefs::ReadsAsRecord<TrophyRace::TrophyRaceData>);

// The record is parsed whole into data before a member is assigned, so a JsonError from the
// parsing leaves the members below as they were. On a new race that means ReadyToStart with no
// racers.
void TrophyRace::Initialize(const InGameEventData& record) {
    InGameEvent::Initialize(record);
    try {
        const auto data = Json::Read<TrophyRaceData>(record.eventSpecificData);
        templateID = data.templateID;
        trophyRaceState = data.trophyRaceState;
        startServerTime = data.jsonStartDateTime;
        lastKnownServerTime = data.jsonLastKnownDateTime;
        remainingRaceTime = data.remaningRaceTime;
        score = data.score;
        previousRankOfCurrentPlayer = data.previousRankOfCurrentPlayer;
        shuffleSeed = data.shuffleSeed;
        trophyRacers = data.trophyRacers;
    } catch (const JsonError& error) {
        Log::Error("The trophy race's record cannot be read: {}", error.what());
    }
    // Stands outside the try, so the check is made whether or not the record could be read.
    CheckRacersValid();
}

// Before the start an empty list is normal, as PrepareTrophyRacers fills it. A record that says
// Active or Finished without racers has no places to sort or reward, so the event is ended and
// that end is saved.
void TrophyRace::CheckRacersValid() {
    if (trophyRaceState != TrophyRaceState::ReadyToStart && trophyRacers.empty()) {
        QZDebugger::LogError("Active race does not have any racers. Disabling the event...");
        DisableEvent(true);
    }
}

// The counterpart of Initialize. A new stored field has to be added to TrophyRaceData and its
// Describe, here and in Initialize, and the initialisers here must follow the order in which the
// struct declares its members.
InGameEventData TrophyRace::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    record.eventSpecificData = Json::Write(TrophyRaceData{.templateID = templateID,
                                                          .trophyRaceState = trophyRaceState,
                                                          .jsonStartDateTime = startServerTime,
                                                          .jsonLastKnownDateTime = lastKnownServerTime,
                                                          .remaningRaceTime = remainingRaceTime,
                                                          .score = score,
                                                          .shuffleSeed = shuffleSeed,
                                                          .trophyRacers = trophyRacers,
                                                          .previousRankOfCurrentPlayer = previousRankOfCurrentPlayer},
                                           InGameEventSystem::JSON_MODE);
    return record;
}

// The racers are sorted before the controller arrives and sets up its button, so that what it
// shows starts from the right order. Without a known server time the stored order stands.
void TrophyRace::SetUIController(Ref<InGameEventUIController> controller) {
    if (IsServerTimeKnown()) {
        SortRacers();
    }
    uiController = controller;
    CheckUIController();
}

void TrophyRace::CheckUIController() {
    InGameEvent::CheckUIController();
    if (uiController) {
        uiController->InitializeEventButton();
    }
}

// The last second does not count: with 2 seconds left a win still scores, with 1 it does not.
bool TrophyRace::CanScoreBeIncreased() const {
    // The race's own clock decides, as the event's stands still while the race runs.
    return trophyRaceState == TrophyRaceState::Active && remainingRaceTime > 1 && InGameEvent::CanScoreBeIncreased();
}

int TrophyRace::GetFinalScore(int value) const {
    return value * LevelManager::Instance()->RewardMultiplier();
}

// Works the trophies out at once from the current multiplier but leaves score alone. Adding them
// is the work of IncreaseEventScore, which asks CanScoreBeIncreased again.
void TrophyRace::CacheEventScore() {
    if (CanScoreBeIncreased()) {
        InGameEventSystem::Instance()->CacheInGameEventItem(this, GetFinalScore(1), true,
                                                            InventorySystem::Instance()->GetRewardMultiplier());
    }
}

// The value goes both to the race's own score and to the player's entry in the list, and the two
// have to stay in step. The bots catch up last, when the player's new total is known. Without a
// player entry neither is touched.
void TrophyRace::IncreaseEventScore(int value) {
    const Entry player = CurrentPlayer();
    if (!CanScoreBeIncreased() || !player) {
        return;
    }
    score += value;
    IncreaseScore(*player, value, true);
    CatchUpWithRunawayPlayer();
}

bool TrophyRace::HasActivationTutorial() const {
    // The first run waits for its tutorial, once the menu has one to give.
    const Ref<MenuController> menu = GameManager::Instance() ? GameManager::Instance()->menuController : nullptr;
    return InGameEvent::HasActivationTutorial() && menu && menu->inGameEventTutorialManager &&
           menu->inGameEventTutorialManager->GetTutorial(eventType);
}

// Gives an empty answer for a later run of the event, and also while the system has neither remote
// data for the event nor a synced time together with a token.
InGameEventActivationInfo TrophyRace::IsReadyToActivateTutorial() {
    if (!IsItFirstActivationOfEvent()) {
        return {};
    }
    const InGameEventSystem& events = *InGameEventSystem::Instance();
    const bool canAsk = events.IsRemoteDataAvailableForInGameEvent(eventType) ||
                        (ZubZorphServices::TimeService().IsSynced() && LocalData::Token().has_value());
    return canAsk ? events.IsInGameEventReadyToActivation(eventType) : InGameEventActivationInfo{};
}

// The template is set before the base call because the button takes its look from it, and the base
// is told through checkUIController whether to go on to the interface.
void TrophyRace::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                               bool checkUIController) {
    templateID = activationInfo.specificData;
    InGameEvent::ActivateEvent(currentDate, activationInfo, checkUIController);
}

// A second call finds the race already Active and returns, so a repeated start cannot reset the
// hour or redraw the bots.
void TrophyRace::ActivateTrophyRace() {
    if (eventState != InGameEventState::Active || trophyRaceState != TrophyRaceState::ReadyToStart) {
        return;
    }
    EventLogger::LogInGameEventStart(ReportedName(), StartDateString(), startDateTime, RaceActivationSource);
    EventLogger::LogInGameEventStart(eventType);
    if (shuffleSeed == 0) {
        shuffleSeed = Random::Range(1, SHUFFLE_SEED_LIMIT);
    }
    startServerTime = ServerNow();
    // The bots count as played up to this moment. Starting it level with startServerTime gives
    // them the full hour and nothing from before it.
    lastKnownServerTime = startServerTime;
    score = 0;
    trophyRaceState = TrophyRaceState::Active;
    remainingRaceTime = RACE_DURATION_IN_SECONDS;
    PrepareTrophyRacers();
    SortRacers();
    // Saved last, when the racers exist. A record stored as Active without them would be disabled
    // by CheckRacersValid on the next load.
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
}

// Makes racerCount - 1 bots and then the player. With 5 racers the bots get sortingScore 0 to 3
// and the player 5, so no two entries share a value.
void TrophyRace::PrepareTrophyRacers() {
    const int botCount = std::max(0, racerCount - 1);
    const std::vector<std::string> nicknames = NicknameParser::GetNicknames(LocalData::NickName(), botCount);
    // DisableEvent leaves the last race's racers in the list, so they are dropped here and not
    // there.
    trophyRacers.clear();
    const UserDataController& user = *UserDataController::Instance();
    const RankGroup* group = Extensions::GetRandomRankGroup(customRankData, user.lastSubmittedLevel);
    std::vector<RacerRank> ranks = group ? group->ranks : std::vector<RacerRank>{};
    // A missing group or a short one is filled up with VeryEasy, so that ranks[index] exists for
    // each bot: with 4 bots and a group of 3, the fourth becomes VeryEasy.
    if (static_cast<int>(ranks.size()) < botCount) {
        Log::Error("The trophy race has no rank group of {} bots for level {}", botCount, user.lastSubmittedLevel);
        ranks.resize(botCount, RacerRank::VeryEasy);
    }
    for (int index = 0; index < botCount; ++index) {
        auto bot = std::make_shared<TrophyRacer>();
        bot->sortingScore = index;
        bot->nickname = index < static_cast<int>(nicknames.size()) ? nicknames[index] : "";
        bot->rank = ranks[index];
        bot->hasZudOriv = DrawGoldenName(false);
        PrepareBot(*bot, user.levelIndex, user.levelCount);
        trophyRacers.push_back(bot);
    }
    auto player = std::make_shared<TrophyRacer>();
    player->isCurrentPlayer = true;
    player->sortingScore = racerCount;
    player->nickname = LocalData::NickName();
    player->levelIndex = user.levelIndex;
    trophyRacers.push_back(player);
}

bool TrophyRace::SortRacers() {
    return BotRace::SortRacers(trophyRacers);
}

// The returned list is new but its entries are shared: a changed score shows through it, while a
// later sort of trophyRacers does not.
std::vector<BotRace::Entry> TrophyRace::RacerEntries() const {
    return {trophyRacers.begin(), trophyRacers.end()};
}

// Checked against the same bot count that PrepareTrophyRacers asks of a group.
std::vector<std::string> TrophyRace::RankDataFaults() const {
    return RacerSystem::Extensions::RankDataFaults(customRankData, std::max(0, racerCount - 1));
}

// When the new score changes the order, more than one row is out of date and the whole interface
// is set again. Otherwise redrawing the one racer's count is enough, and only if the panel is
// visible.
void TrophyRace::RefreshRacerScores(const Entry& racer) {
    const Ref<TrophyRaceUIController> controller = GetTrophyRaceUIController();
    if (!controller || !IsServerTimeKnown()) {
        return;
    }
    if (SortRacers()) {
        controller->SetUIObjects();
    } else if (controller->IsPanelVisible()) {
        controller->TrophyRacePanel()->RefreshTrophyRacerUI(racer);
    }
}

// The argument is the time that has passed since the last tick, not the time left. Before the
// start its whole seconds come off the event's clock: 10 left and 3.7 passed gives 7, and reaching
// 0 disables the event.
void TrophyRace::SetRemainingTime(float seconds) {
    if (eventState != InGameEventState::Active) {
        return;
    }
    const int whole = static_cast<int>(seconds);
    if (trophyRaceState == TrophyRaceState::ReadyToStart) {
        const int left = remaningSeconds - whole;
        remaningSeconds = std::max(0, left);
        if (left < 1) {
            DisableEvent(true);
        }
    } else if (trophyRaceState == TrophyRaceState::Active) {
        // Read once, so that the bots' tick and the choice between finishing and asking for the
        // time rest on the same answer.
        const bool isSynced = ZubZorphServices::TimeService().IsSynced();
        const int passed =
            TickBots(seconds, startServerTime, lastKnownServerTime, RACE_DURATION_IN_SECONDS, isSynced, ServerNow());
        const int left = remainingRaceTime - passed;
        remainingRaceTime = std::max(0, left);
        if (left < 1) {
            if (isSynced) {
                FinishTrophyRace();
            } else {
                // Without a synced time the race is not ended on the device's word. It stays
                // Active at 0 seconds and asks for the server time.
                AskForServerTimeToEnd();
            }
        }
    }
    OnTimerSecondsChanged(TimerSeconds());
}

// Catches up after a time without sync. With a start at 12:00, bots played to 12:10 and a server
// time of 12:25, the bots advance 900 seconds and 2100 remain. At 13:30 the end is held at 13:00,
// so the bots advance 3000 seconds, and the remaining time becomes -1800.
void TrophyRace::OnTimeServiceSyncModeChanged(SyncMode mode) {
    if (mode != SyncMode::Success || trophyRaceState != TrophyRaceState::Active) {
        return;
    }
    const DateTime now = ServerNow();
    const DateTime limit = startServerTime + TimeSpan::FromSeconds(RACE_DURATION_IN_SECONDS);
    const DateTime end = now < limit ? now : limit;
    // Has to come before lastKnownServerTime moves to end, or the difference would be 0 and the
    // bots would stand still.
    AdvanceBots(static_cast<int>((end - lastKnownServerTime).TotalSeconds()));
    lastKnownServerTime = end;
    // Left unclamped: the next tick clamps it and ends the race.
    remainingRaceTime =
        RACE_DURATION_IN_SECONDS - std::max(0, static_cast<int>((now - startServerTime).TotalSeconds()));
}

// The state changes first, so that whatever CompleteEvent sets off, and the panel after it,
// already sees a finished race. A negative place, which means no player was found, is kept as 0.
void TrophyRace::FinishTrophyRace() {
    trophyRaceState = TrophyRaceState::Finished;
    remainingRaceTime = 0;
    previousRankOfCurrentPlayer = std::max(0, PlayerPlace());
    CompleteEvent();
    if (const Ref<TrophyRaceUIController> controller = GetTrophyRaceUIController();
        controller && controller->IsPanelVisible()) {
        controller->TrophyRacePanel()->SetPanelStates();
    }
}

// Places count from 0, so with three reward items places 0 to 2 have a prize and place 3 has none.
bool TrophyRace::IsReadyToClaimRaceRewards() const {
    const int place = PlayerPlace();
    return place >= 0 && place < static_cast<int>(consumableItems.size());
}

std::shared_ptr<Gifts::ConsumableItem> TrophyRace::RewardOf(int place) const {
    return place >= 0 && place < static_cast<int>(consumableItems.size()) ? consumableItems[place] : nullptr;
}

void TrophyRace::DisableEvent(bool saveEventDataToCloud) {
    // Taken before the state is reset below, since it depends on it. A race that never started
    // reports 0, a started one the place counted from 1, so place 2 reports 3.
    const float completeRatio =
        trophyRaceState == TrophyRaceState::ReadyToStart ? 0 : static_cast<float>(std::max(0, PlayerPlace()) + 1);
    LogEventCompleteWithDelay(completeRatio);
    InGameEvent::DisableEvent(saveEventDataToCloud);
    remainingRaceTime = 0;
    score = 0;
    // Reset before the panel is closed below: ClosePanel then finds no finished race and simply
    // closes, where it would otherwise queue a claim.
    trophyRaceState = TrophyRaceState::ReadyToStart;
    // The racers stay: a claim that runs after the panel has closed the event still reads its place.
    if (const Ref<TrophyRaceUIController> controller = GetTrophyRaceUIController();
        controller && controller->IsPanelVisible()) {
        controller->TrophyRacePanel()->ClosePanel();
    }
    CloseRun(saveEventDataToCloud);
}

bool TrophyRace::IsReadyToShow() {
    if (!Device::IsNetworkReachable() || IsReadyToActivateTutorial().isReady) {
        return false;
    }
    // In the event's first run a score of 1 with an item still cached shows the panel at once,
    // without asking whether a level has been entered.
    if (eventIndex == 0 && score == 1 && InGameEventSystem::Instance()->GetCachedInGameEventItemCount(this) > 0) {
        return true;
    }
    return LevelManager::Instance()->anyLevelEntered &&
           (isReadyToActivation || trophyRaceState == TrophyRaceState::Finished);
}

void TrophyRace::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    const Ref<TrophyRaceUIController> controller = GetTrophyRaceUIController();
    if (check == MenuCheck::RaceEvents && controller && IsReadyToShow()) {
        offers.Add("TrophyRace", controller->TrophyRacePanel());
    }
}

Ref<TrophyRaceUIController> TrophyRace::GetTrophyRaceUIController() const {
    return uiController.As<TrophyRaceUIController>();
}

// A finished race without a prize loses its bar once the event is Completed. One with a prize
// keeps it, so that the prize can be reached from there.
bool TrophyRace::HasPreLevelBar() {
    return eventState == InGameEventState::Active ||
           (eventState == InGameEventState::Completed && IsReadyToClaimRaceRewards());
}

// The bar is created when there is none and kept afterwards. Later calls move the same bar under
// the new parent and set its scale back to 1 before it slides in.
void TrophyRace::ShowBar(const AnyNode& parent) {
    const Ref<TrophyRaceUIController> controller = GetTrophyRaceUIController();
    if (!controller) {
        return;
    }
    if (!bar) {
        bar = controller->CreateTrophyRaceBar(parent);
    }
    bar->node->SetParent(parent, false);
    bar->node->SetLocalScale(Vec2(1));
    bar->Move(true);
}

// Only hides. A call with true does nothing, as ShowBar does the showing, and a bar that is
// already inactive is not slid out again.
void TrophyRace::SetBarState(bool isActive) {
    if (bar && !isActive && bar->node->IsActiveSelf()) {
        bar->Move(false);
    }
}

} // namespace InGameEvents
