/*
 * Runs a one-hour race of the player against four bots, from the invitation to the gift.
 * ActivateEvent stores the gifts and makes the race ready, ActivateRace builds the racers and
 * starts the hour, and SetRemainingTime or a server time sync moves the bots and runs down the
 * clock. FinishQuickRace then fixes the player's place and completes the event, and DisableEvent
 * sets it back to Passive. The whole state sits in data, which Initialize reads from the event's
 * record as JSON and GetEventData writes back. Methods that move the race on check its state
 * first, so a call out of order does nothing.
 */
#include "game/events/races/quick_race/quick_race.h"

#include "engine/core/clock.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/quick_race/quick_race_bar.h"
#include "game/events/races/quick_race/quick_race_panels.h"
#include "game/events/races/quick_race/quick_race_ui_controller.h"
#include "game/events/races/racers/window_text.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/skill/gameplay_history.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/level_ui/server_time.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/transport/local_data.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/notifications/notification_system.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(InGameEvents::QuickRace);

namespace InGameEvents {

using namespace RacerSystem;
using Notifications::NotificationType;

namespace {

constexpr int BOT_COUNT = QuickRace::MAX_NUMBER_OF_RACERS - 1;
// The bots take 0 to 3 from their index, so 5 keeps the player's sorting score apart from theirs.
constexpr int PLAYER_SORTING_SCORE = 5;
constexpr int SHUFFLE_SEED_LIMIT = 10000;

DateTime ServerNow() {
    return TimeController::Instance()->CurrentTime();
}

// The shared bot code gets its points through the first callback: a bot's score follows from its
// level index alone, by the same multiplier table that scores the player.
BotRules QuickRaceRules() {
    return {.levelPoints = [](const BotRacer& bot) { return QuickRace::GetFakeRacerScoreOf(bot.levelIndex); },
            .verifyServerTime = [] { ZubZorphServices::TimeService().VerifyServerTime(); }};
}

} // namespace

namespace QuickRaceEvent {

void Racer::Describe(Fields& fields) {
    DescribeUpToScore(fields);
    fields("userAvatarId", avatarId);
    fields("sessionScore", sessionScore);
}

} // namespace QuickRaceEvent

// The struct's own default for remainingRaceTime is 0, which the clock checks take for a race that
// has run out, so a fresh record is given the full 3600 seconds here.
QuickRaceData QuickRaceData::New() {
    QuickRaceData data;
    data.lastKnownDateTime = Clock::UtcNow().AddYears(-1);
    data.remainingRaceTime = QuickRace::RACE_DURATION_IN_SECONDS;
    return data;
}

// These strings are the keys in saved games; renaming one would cut a running race off from the
// value stored under the old key.
void QuickRaceData::Describe(Fields& fields) {
    fields("quickRaceState", quickRaceState);
    fields("startDateTime", startDateTime);
    fields("lastKnownDateTime", lastKnownDateTime);
    fields("score", score);
    fields("shuffleSeed", shuffleSeed);
    fields("remainingRaceTime", remainingRaceTime);
    fields("racersGroupID", racersGroupID);
    fields("racers", racers);
    fields("previousRankOfCurrentPlayer", previousRankOfCurrentPlayer);
    fields("remoteInfo", remoteInfo);
    fields("startAwaitingItsLife", startAwaitingItsLife);
}

QuickRace::QuickRace() : TokenRace(QuickRaceRules()) {}

// These come with the authored asset and stay the same for every run; what changes during a race
// goes through QuickRaceData instead.
void QuickRace::Describe(Fields& fields) {
    TokenRace::Describe(fields);
    fields.Required("lifeGift", lifeGift);
    fields.Required("rankGroupsCollections", rankGroupsCollections);
    fields.Required("fallbackQuickRaceRemoteInfo", fallbackQuickRaceRemoteInfo);
    fields.Required("barPrefab", barPrefab);
}

void QuickRace::OnEnable() {
    TokenRace::OnEnable();
    TimeController::Instance()->RegisterOnApplicationPauseAction(this, &QuickRace::OnApplicationPauseAction, 0);
}

void QuickRace::OnDisable() {
    TokenRace::OnDisable();
    // The time controller is tested here, unlike in OnEnable, because it may already be gone when
    // the event is being torn down.
    if (TimeController::Instance()) {
        TimeController::Instance()->RemoveOnApplicationPauseAction(this);
    }
}

// Two clocks run side by side: the race's while it is Active, otherwise the event window's. With
// 900 seconds of race and two hours of window left, a running race shows 900.
int QuickRace::TimerSeconds() const {
    return data.quickRaceState == QuickRaceState::Active ? data.remainingRaceTime : remaningSeconds;
}

const EventRecordRule recordRule(InGameEventType::QuickRace, QZPlayerPrefs::ReadsAsRecord<QuickRaceData>);

// A record that cannot be parsed throws before the assignment, so data keeps what it held, which
// is the fresh record of New() for a new object. The error is logged and goes no further.
void QuickRace::Initialize(const InGameEventData& record) {
    InGameEvent::Initialize(record);
    try {
        data = Json::Read<QuickRaceData>(record.eventSpecificData);
    } catch (const JsonError& error) {
        Log::Error("The quick race's record cannot be read: {}", error.what());
    }
}

// The base fills the common part and the race adds its own as one JSON string, the counterpart of
// what Initialize reads.
InGameEventData QuickRace::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    record.eventSpecificData = Json::Write(data, InGameEventSystem::JSON_MODE);
    return record;
}

void QuickRace::SetUIController(Ref<InGameEventUIController> controller) {
    // The list is put in order before the controller is attached, so its first drawing shows the
    // right places. Without a known server time the order is left as it was saved.
    if (IsServerTimeKnown()) {
        SortRacers();
    }
    InGameEvent::SetUIController(controller);
}

// Scoring closes slightly before the race does: at one second left this is already false, while
// FinishQuickRace waits until the clock is below 1.
bool QuickRace::CanScoreBeIncreased() const {
    // The race's own clock decides: a time sync after the window's end leaves the event a second, while the race
    // may have most of its hour left.
    return data.quickRaceState == QuickRaceState::Active && data.remainingRaceTime > 1 &&
           InGameEvent::CanScoreBeIncreased();
}

int QuickRace::GetFinalScore(int value) const {
    return value * LevelManager::Instance()->RewardMultiplier();
}

// The level is clamped to the known list. With 50 levels, level 60 counts as 49 and level -2 as 0.
// An empty list makes lastLevel -1, and the inner max lifts it to 0, since std::clamp needs an
// upper bound that is not below the lower one.
int QuickRace::GetFakeRacerScoreOf(int level) {
    const int lastLevel = static_cast<int>(Gameplay::GameplayHistory::TargetDifficulties().size()) - 1;
    return LevelManager::Instance()->GetRewardMultiplierByLevel(std::clamp(level, 0, std::max(0, lastLevel)));
}

// Looks at the two states only and not at the clock, so it is a weaker test than
// CanScoreBeIncreased, which decides when the points are really added.
bool QuickRace::IsReadyToMakeScore() const {
    return eventState == InGameEventState::Active && data.quickRaceState == QuickRaceState::Active;
}

// One win is worth 1 times the level's multiplier, so a multiplier of 3 queues 3 points. Nothing
// is added to the race yet: the score itself changes in IncreaseEventScore.
void QuickRace::CacheEventScore() {
    if (!IsReadyToMakeScore()) {
        return;
    }
    if (const int amount = GetFinalScore(1); amount > 0) {
        InGameEventSystem::Instance()->CacheInGameEventItem(this, amount, true,
                                                            InventorySystem::Instance()->GetRewardMultiplier());
    }
}

void QuickRace::IncreaseEventScore(int value) {
    const Entry player = CurrentPlayer();
    if (!CanScoreBeIncreased() || !player) {
        return;
    }
    // The player's standing is copied before the points go in; taken after IncreaseScore, it would
    // hold the new score and the old one would be lost.
    cachedPlayerScore = CachedScore{player->score, player->sortingScore};
    // The value is added as given. The multiplier has been applied when the points were queued, so
    // applying GetFinalScore here would count it twice.
    data.score += value;
    IncreaseScore(*player, value, true);
}

void QuickRace::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                              bool checkUIController) {
    // The finish is later moved by MINUTES_KEPT_FOR_THE_RACE in ActivateRace, so the two calls
    // belong together: changing how the time is kept in one needs the same change in the other.
    ActivateKeepingTheRaceTime(currentDate, activationInfo, checkUIController);
    data.remoteInfo =
        RacerSystem::ReadWindowText(activationInfo.specificData, *fallbackQuickRaceRemoteInfo, ReportedName());
    // Each gift is replaced in its own slot. The index is the place it rewards, so taking an entry
    // out of the list would shift the gifts of all lower places.
    for (std::shared_ptr<Gifts::Gift>& gift : data.remoteInfo->items) {
        gift = ::Extensions::RemoveUnavailableItems(gift);
    }
    data.quickRaceState = QuickRaceState::ReadyToStart;
    // A start left waiting from an earlier run must not bring up its life in this one.
    data.startAwaitingItsLife.clear();
}

// The state stays ReadyToStart, so ActivateRace still accepts the start when the tap comes. The
// save follows at once because OfferToMenu finds the waiting start by this text in a later
// session.
void QuickRace::AwaitTheLifeOfTheStart(const std::string& raceActivationSource) {
    if (eventState != InGameEventState::Active || data.quickRaceState != QuickRaceState::ReadyToStart) {
        return;
    }
    data.startAwaitingItsLife = raceActivationSource;
    InGameEventSystem::Instance()->SaveEventDatas();
}

// Turns an accepted invitation into a running race. A second call does nothing, since the first
// has already moved the state from ReadyToStart to Active.
void QuickRace::ActivateRace(const std::string& raceActivationSource) {
    if (eventState != InGameEventState::Active || data.quickRaceState != QuickRaceState::ReadyToStart) {
        return;
    }
    Notifications::NotificationSystem::Instance()->CancelNotification(NotificationType::QuickRaceLast1Day);
    EventLogger::LogInGameEventStart(ReportedName(), StartDateString(), startDateTime, raceActivationSource);
    EventLogger::LogInGameEventStart(eventType);
    // Zero stands for a seed not drawn yet, which is why the range starts at 1. A seed already in
    // the record is kept.
    if (data.shuffleSeed == 0) {
        data.shuffleSeed = Random::Range(1, SHUFFLE_SEED_LIMIT);
    }
    // Read once, so that the start and the time the bots have been moved to are the same instant
    // and the first tick counts no time twice.
    const DateTime now = ServerNow();
    finishDateTime = finishDateTime + TimeSpan::FromMinutes(MINUTES_KEPT_FOR_THE_RACE);
    const int untilFinish = static_cast<int>((finishDateTime - now).TotalSeconds());
    // The event's own clock follows the finish it has been given back, or a race started in its last minutes would
    // end with the window that was kept for it.
    remaningSeconds = std::max(0, untilFinish);
    // The race is cut to what the window has left: with 7200 seconds to the finish it gets 3600,
    // with 2000 it gets 2000.
    data.remainingRaceTime = std::min(RACE_DURATION_IN_SECONDS, untilFinish);
    data.startDateTime = now;
    data.lastKnownDateTime = now;
    data.quickRaceState = QuickRaceState::Active;
    data.score = 0;
    data.startAwaitingItsLife.clear();
    cachedPlayerScore.reset();
    // The racers have to exist before they are sorted, and the save comes last so that the stored
    // record holds the complete field.
    PrepareRacers();
    SortRacers();
    if (uiController) {
        uiController->SetNotificationObjectState(false);
    }
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
}

// Replaces the whole list with four bots from one drawn field and then the player. The bots are
// prepared from the player's current level index and count, so their strength is tied to the
// moment of the start.
void QuickRace::PrepareRacers() {
    data.racers.clear();
    const BotField field = DrawBotField(rankGroupsCollections, BOT_COUNT, "quick race");
    data.racersGroupID = field.groupID;
    goldenNameCounter = 0;
    const UserDataController& user = *UserDataController::Instance();
    for (int index = 0; index < BOT_COUNT; ++index) {
        auto bot = std::make_shared<QuickRaceEvent::Racer>();
        bot->sortingScore = index;
        DressBot(*bot, field, index);
        PrepareBot(*bot, user.levelIndex, user.levelCount);
        data.racers.push_back(bot);
    }
    auto player = std::make_shared<QuickRaceEvent::Racer>();
    player->isCurrentPlayer = true;
    player->sortingScore = PLAYER_SORTING_SCORE;
    player->nickname = LocalData::NickName();
    player->levelIndex = user.levelIndex;
    data.racers.push_back(player);
}

bool QuickRace::SortRacers() {
    return BotRace::SortRacers(data.racers);
}

// The vector is new, but its entries refer to the same racers. Sorting data.racers later does not
// reorder a list already handed out, while score changes show through it.
std::vector<BotRace::Entry> QuickRace::RacerEntries() const {
    return {data.racers.begin(), data.racers.end()};
}

std::vector<std::string> QuickRace::RankDataFaults() const {
    return rankGroupsCollections.Faults(BOT_COUNT);
}

// Draws as little as it can: if the new score changes the order, the whole UI is set anew;
// otherwise only that racer's row is, and only while the full-screen page shows.
void QuickRace::RefreshRacerScores(const Entry& racer) {
    const Ref<QuickRaceUIController> controller = GetQuickRaceUIController();
    if (!controller || !IsServerTimeKnown()) {
        return;
    }
    if (SortRacers()) {
        controller->SetUIObjects(false);
    } else if (controller->IsFullScreenPanelVisible()) {
        controller->RefreshRacerItemUI(racer);
    }
}

// The argument is the time that has passed, not the time left. It comes off the window's clock as
// whole seconds, so 1.9 counts as 1, while the race's clock loses what TickBots reports.
void QuickRace::SetRemainingTime(float seconds) {
    if (eventState != InGameEventState::Active) {
        return;
    }
    remaningSeconds = std::max(0, remaningSeconds - static_cast<int>(seconds));
    const bool isSynced = ZubZorphServices::TimeService().IsSynced();
    if (data.quickRaceState == QuickRaceState::Active) {
        const int passed = TickBots(seconds, data.startDateTime, data.lastKnownDateTime, RACE_DURATION_IN_SECONDS,
                                    isSynced, ServerNow());
        data.remainingRaceTime = std::max(0, data.remainingRaceTime - passed);
    }
    // Either clock can bring the end, and a race not yet started ends with the window. Without
    // synced time nothing is finished; the server time is requested and the next tick checks
    // again.
    if (remaningSeconds < 1 || (data.quickRaceState == QuickRaceState::Active && data.remainingRaceTime < 1)) {
        if (isSynced) {
            FinishQuickRace();
        } else {
            AskForServerTimeToEnd();
        }
    }
    // Read after a possible finish: a race that has just ended is no longer Active, so listeners
    // then get the window's clock.
    OnTimerSecondsChanged(TimerSeconds());
}

// Catches up with the server after a sync. The bots advance by the time since lastKnownDateTime,
// which has to be measured before that field is overwritten; setting it to now keeps the next tick
// from counting the same stretch again.
void QuickRace::OnTimeServiceSyncModeChanged(SyncMode mode) {
    if (mode != SyncMode::Success || data.quickRaceState != QuickRaceState::Active) {
        return;
    }
    const DateTime now = ServerNow();
    const int passed = LimitedPassedSeconds(data.lastKnownDateTime, data.startDateTime, RACE_DURATION_IN_SECONDS, now);
    data.lastKnownDateTime = now;
    AdvanceBots(passed);
    // The time left is worked out from the start instead of being subtracted step by step. A race
    // begun at 12:00 and synced at 12:20 has 3600 - 1200 = 2400 seconds; after five hours the
    // clamp gives 0 and the race finishes, its bots already moved.
    const int elapsed =
        std::clamp(static_cast<int>((now - data.startDateTime).TotalSeconds()), 0, RACE_DURATION_IN_SECONDS);
    data.remainingRaceTime = RACE_DURATION_IN_SECONDS - elapsed;
    if (data.remainingRaceTime < 1) {
        FinishQuickRace();
    }
}

// Has two outcomes. A running race becomes Finished and keeps the event for its gift; in another
// state, such as an invitation never taken, the event is disabled.
void QuickRace::FinishQuickRace() {
    if (data.quickRaceState == QuickRaceState::Active) {
        data.quickRaceState = QuickRaceState::Finished;
        data.previousRankOfCurrentPlayer = std::max(0, PlayerPlace());
        CompleteEvent();
        // Places count from 0, so 0 is the first place and the only one reported as a win.
        if (data.previousRankOfCurrentPlayer == 0) {
            CommonSignals::OnInGameEventEngaged(eventType, InGameEventEngagementType::Win);
        }
    } else {
        // Set before DisableEvent, which therefore logs a completion value of 0 and not a rank.
        data.quickRaceState = QuickRaceState::Passive;
        DisableEvent(true);
    }
    if (const Ref<QuickRaceUIController> controller = GetQuickRaceUIController();
        controller && controller->IsFullScreenPanelVisible()) {
        controller->RefreshPanelStates();
    }
}

// The fallback is cloned so that the record owns its list, apart from the authored one. Unlike
// GetGift, this stores the fallback in data, and so it goes into the next save.
std::shared_ptr<QuickRaceRemoteInfo> QuickRace::SavedRemoteInfo() {
    if (!data.remoteInfo) {
        data.remoteInfo = std::make_shared<QuickRaceRemoteInfo>(Clone(*fallbackQuickRaceRemoteInfo));
    }
    return data.remoteInfo;
}

// Counts places from 0. With three gifts, places 0 to 2 are rewarded and place 3 gets null, as
// does a negative place for a player not in the list.
std::shared_ptr<Gifts::Gift> QuickRace::GetGift(std::optional<int> index) const {
    const int place = index.value_or(PlayerPlace());
    const std::shared_ptr<QuickRaceRemoteInfo> gifts = data.remoteInfo ? data.remoteInfo : fallbackQuickRaceRemoteInfo;
    return place >= 0 && gifts && place < gifts->ItemCount() ? gifts->items[place] : nullptr;
}

// Says nothing about the race being over: it is true during the race as well while the player
// holds a rewarded place. Callers that need a finished race must check RaceState too.
bool QuickRace::IsReadyToClaimRaceRewards() const {
    return eventState != InGameEventState::Passive && GetGift() != nullptr;
}

void QuickRace::DisableEvent(bool saveEventDataToCloud) {
    // The rank has to be read while the state is still Finished. Place 0 is logged as 1 and place
    // 3 as 4; 0 means that the run did not end as a finished race.
    const float completeRatio =
        data.quickRaceState == QuickRaceState::Finished ? static_cast<float>(std::max(0, PlayerPlace()) + 1) : 0;
    LogEventCompleteWithDelay(completeRatio);
    InGameEvent::DisableEvent(saveEventDataToCloud);
    data.quickRaceState = QuickRaceState::Passive;
    data.score = 0;
    data.startAwaitingItsLife.clear();
    CloseRun(saveEventDataToCloud);
}

Task QuickRace::LogEventCompleteWithDelay(float completeRatio) {
    // Copied before the two-second wait, because DisableEvent goes on to close the run in the
    // meantime.
    const std::string groupID = data.racersGroupID;
    const DateTime startDate = startDateTime;
    const std::string startDateText = StartDateString();
    co_await Delay(2000);
    EventLogger::LogInGameEventComplete(eventType, startDateText, startDate, groupID, completeRatio,
                                        {{"racersGroupID", groupID}, {"rank", static_cast<int>(completeRatio)}});
}

// A pending tutorial comes first, and a race under way is never offered.
bool QuickRace::IsReadyToShow() {
    return IsServerTimeKnown() && !IsReadyToActivateTutorial().isReady &&
           (data.quickRaceState == QuickRaceState::ReadyToStart || data.quickRaceState == QuickRaceState::Finished);
}

void QuickRace::OnApplicationPauseAction(bool paused) {
    const auto notifications = Notifications::NotificationSystem::Instance();
    if (!notifications) {
        return;
    }
    if (!paused) {
        if (areNotificationsScheduled) {
            notifications->CancelNotification(NotificationType::QuickRaceFinished);
            notifications->CancelNotification(NotificationType::QuickRaceLast1Day);
            areNotificationsScheduled = false;
        }
        return;
    }
    if (data.quickRaceState == QuickRaceState::Active || data.quickRaceState == QuickRaceState::Finished) {
        // With time left, the notice falls an hour after the start: a race begun at 10:00
        // announces its end at 11:00. If the time is already used up, it falls an hour from now.
        const DateTime from = data.remainingRaceTime < 1 ? Clock::UtcNow() : data.startDateTime;
        notifications->TryToScheduleNotification(NotificationType::QuickRaceFinished,
                                                 from + TimeSpan::FromSeconds(RACE_DURATION_IN_SECONDS));
        areNotificationsScheduled = true;
    } else if (data.quickRaceState == QuickRaceState::ReadyToStart && remaningSeconds > 24 * 3600) {
        // With a day or less left, the moment one day before the finish would lie in the past. At
        // 30 hours left the notice comes in 6.
        notifications->TryToScheduleNotification(NotificationType::QuickRaceLast1Day,
                                                 finishDateTime - TimeSpan::FromDays(1));
    }
}

Ref<QuickRaceUIController> QuickRace::GetQuickRaceUIController() const {
    return uiController.As<QuickRaceUIController>();
}

Ref<Panel> QuickRace::QuickRacePanel() {
    const Ref<QuickRaceUIController> controller = GetQuickRaceUIController();
    return controller ? Ref<Panel>(controller->QuickRacePanel()) : nullptr;
}

Ref<Panel> QuickRace::QuickRaceFullScreenPanel() {
    const Ref<QuickRaceUIController> controller = GetQuickRaceUIController();
    return controller ? Ref<Panel>(controller->QuickRaceFullScreenPanel()) : nullptr;
}

Ref<QuickRaceBar> QuickRace::CreateBar(const AnyNode& parent) {
    bar = Instantiate<QuickRaceBar>(barPrefab, parent);
    return bar;
}

bool QuickRace::IsBarVisible() const {
    return bar && bar->node->IsActiveInHierarchy();
}

void QuickRace::SetBarState(bool isActive) {
    if (isActive) {
        const Ref<MenuController> menu = GameManager::Instance()->menuController;
        // An existing bar is reused; a new one is created only when there is none and the menu
        // exists to hold it. Hiding, below, never creates a bar.
        if (bar || (menu && CreateBar(menu->menuUIController->LevelDetailsPanel()->GetBottomLayout()))) {
            bar->Move(true);
        }
    } else if (bar && bar->node->IsActiveSelf()) {
        bar->Move(false);
    }
}

// A finished race without a gift gets no bar, as there would be nothing to claim on it.
bool QuickRace::HasPreLevelBar() {
    return eventState != InGameEventState::Passive &&
           (RaceState() != QuickRaceState::Finished || IsReadyToClaimRaceRewards());
}

void QuickRace::ShowBar(const AnyNode& parent) {
    if (!bar) {
        CreateBar(parent);
    }
    // The bar may have been made under another parent, so it is moved and its scale set back to 1
    // before it slides in.
    bar->node->SetParent(parent, false);
    bar->node->SetLocalScale(Vec2(1));
    bar->Move(true);
}

} // namespace InGameEvents
