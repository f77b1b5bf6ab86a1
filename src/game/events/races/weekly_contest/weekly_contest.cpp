/*
 * Runs a weekly contest between the player and bots whose progress is worked out from elapsed
 * server time. Activation fixes the gifts, draws the racers and gives the bots a head start; after
 * that, timer ticks and clock syncs advance the bots and move `lastKnownDateTime`, the moment up
 * to which their time has been counted. At the end the contest stores the player's place and waits
 * as Completed until the gift is claimed, and the claim closes it and tries to start the next one.
 * The whole state lives in `data`, which is written into the event's record.
 */
#include "game/events/races/weekly_contest/weekly_contest.h"

#include "engine/assets/phrases.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/presentation/gift_area.h"
#include "game/economy/presentation/gift_system.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/racers/window_text.h"
#include "game/events/races/weekly_contest/weekly_contest_bar.h"
#include "game/events/races/weekly_contest/weekly_contest_panel.h"
#include "game/events/races/weekly_contest/weekly_contest_rules.h"
#include "game/events/races/weekly_contest/weekly_contest_ui_controller.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/level_ui/server_time.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"
#include "game/server/transport/local_data.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(InGameEvents::WeeklyContest);

namespace InGameEvents {

using namespace RacerSystem;
using WeeklyContestEvent::Racer;

namespace {

constexpr int PLAYER_SORTING_SCORE = 10;
constexpr int SHUFFLE_SEED_LIMIT = 10000;
constexpr int LONG_SESSION_SCORE = 100;
// With less than a day left, the bots' head start is the part of that day already gone: 6 hours
// left, or 21600 seconds, gives 86400 - 21600 = 64800 seconds. With a day or more left it is the
// time a VeryHard bot takes for HEAD_START_LEVELS normal levels.
constexpr int HEAD_START_WINDOW_SECONDS = 86400;
constexpr int HEAD_START_LEVELS = 3;

DateTime ServerNow() {
    return TimeController::Instance()->CurrentTime();
}

// Without a level manager every level counts as Normal, so the bots' times can still be worked
// out.
LevelRank RankOfLevel(int level) {
    const auto levels = LevelManager::Instance();
    return levels ? levels->GetLevelRank(level, true) : LevelRank::Normal;
}

} // namespace

namespace WeeklyContestEvent {

void Racer::Describe(Fields& fields) {
    DescribeUpToScore(fields);
    fields("avatarId", avatarId);
    fields("sessionCount", sessionCount);
    fields("sessionScore", sessionScore);
}

} // namespace WeeklyContestEvent

WeeklyContestData WeeklyContestData::New() {
    WeeklyContestData data;
    // Lies far in the past until ActivateRace sets it. Time counted from it is still held to the
    // contest's length by GetLimitedPassedSeconds.
    data.lastKnownDateTime = Clock::Now().AddYears(-1);
    return data;
}

void WeeklyContestData::Describe(Fields& fields) {
    fields("startDateTime", startDateTime);
    fields("lastKnownDateTime", lastKnownDateTime);
    fields("score", score);
    fields("shuffleSeed", shuffleSeed);
    fields("racersGroupID", racersGroupID);
    fields("racers", racers);
    fields("previousRankOfCurrentPlayer", previousRankOfCurrentPlayer);
    fields("remoteInfo", remoteInfo);
}

// The cast to Racer holds because RacerEntries hands out only the records in `data.racers`, which
// are all of that type. Another kind of bot in that list would break it.
WeeklyContest::WeeklyContest()
    : BotRaceEvent(
          {.levelSeconds = [this](BotRacer& bot, int level) { return LevelSeconds(static_cast<Racer&>(bot), level); },
           .levelPoints = [](const BotRacer&) { return GetFakeRacerScore(); },
           .halveFirstCountdown = false,
           .seedsSessionScore = true,
           .verifyServerTime = [] { ZubZorphServices::TimeService().VerifyServerTime(); }}) {}

void WeeklyContest::Describe(Fields& fields) {
    BotRaceEvent::Describe(fields);
    fields.Required("rankGroupsCollections", rankGroupsCollections);
    fields.Required("fallbackWeeklyContestRemoteInfo", fallbackWeeklyContestRemoteInfo);
    fields.Required("barPrefab", barPrefab);
}

// Gives the seconds until the bot's next step, either a level or a rest. It is more than a query:
// a rest is used up by asking for it. Its length comes from the sessions before it, so the count
// goes up only afterwards, and the session's score starts again from 0.
int WeeklyContest::LevelSeconds(Racer& bot, int level) const {
    if (WeeklyContestRules::IsRacerNeedsToSleep(bot.score, bot.rank, bot.sessionScore)) {
        const int seconds = WeeklyContestRules::SleepSeconds(bot.sessionCount);
        ++bot.sessionCount;
        bot.sessionScore = 0;
        return seconds;
    }
    return WeeklyContestRules::LevelCompleteDuration(bot.rank, RankOfLevel(level));
}

const EventRecordRule recordRule(InGameEventType::WeeklyContest, QZPlayerPrefs::ReadsAsRecord<WeeklyContestData>);

void WeeklyContest::Initialize(const InGameEventData& record) {
    InGameEvent::Initialize(record);
    if (!record.eventSpecificData.empty()) {
        try {
            data = Json::Read<WeeklyContestData>(record.eventSpecificData);
        } catch (const JsonError& error) {
            // `data` is assigned only after the whole record has been read, so a failure here
            // leaves it as it was and the event carries on with that.
            Log::Error("The weekly contest's record cannot be read: {}", error.what());
        }
    }
    if (eventState == InGameEventState::Active) {
        UpdateCachedRacerRankInfo(GetPlayerRank());
    }
}

InGameEventData WeeklyContest::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    record.eventSpecificData = Json::Write(data, JsonMode::WriteNulls);
    return record;
}

void WeeklyContest::SetUIController(Ref<InGameEventUIController> controller) {
    if (IsConnectionAvailable()) {
        // Sorts the racers and updates the cached place before the controller is attached, so the
        // controller starts from the current order.
        GetRacers();
    }
    InGameEvent::SetUIController(controller);
}

// The last second takes no more points, which keeps a late score from arriving while the contest
// is being closed.
bool WeeklyContest::CanScoreBeIncreased() const {
    return eventState == InGameEventState::Active && remaningSeconds > 1;
}

void WeeklyContest::CacheEventScore() {
    if (eventState == InGameEventState::Active) {
        InGameEventSystem::Instance()->CacheInGameEventItem(this, 1, true, 1);
    }
}

void WeeklyContest::IncreaseEventScore(int value) {
    if (CanScoreBeIncreased()) {
        AddScore(value);
    }
}

void WeeklyContest::AddTestScore() {
    AddScore(testValue);
}

// Adds to two totals: `data.score`, which the closing log reports, and the score of the player's
// racer, which the standings show. Without a player in the list neither changes, so they stay in
// step.
void WeeklyContest::AddScore(int value) {
    const Entry player = CurrentPlayer();
    if (!player) {
        return;
    }
    data.score += value;
    IncreaseScore(*player, value, true);
}

// The gifts are settled here for the whole contest and saved with it. Items that are unavailable
// are taken out now, before ActivateRace saves the event.
void WeeklyContest::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                                  bool checkUIController) {
    InGameEvent::ActivateEvent(currentDate, activationInfo, checkUIController);
    isReadyToActivation = false;
    data.remoteInfo = ReadWindowText(activationInfo.specificData, *fallbackWeeklyContestRemoteInfo, ReportedName());
    for (std::shared_ptr<Gifts::Gift>& gift : data.remoteInfo->items) {
        gift = ::Extensions::RemoveUnavailableItems(gift);
    }
    ActivateRace();
}

// The order matters: the time left is needed for the head start, the racers must exist before they
// are simulated, and they are sorted only once they have their scores. The save comes after all of
// it, so the stored contest is a complete one.
void WeeklyContest::ActivateRace() {
    EventLogger::LogInGameEventStart(ReportedName(), StartDateString(), startDateTime, EnumName(StartSource));
    EventLogger::LogInGameEventStart(eventType);
    // 0 stands for a seed not drawn yet. The draw starts at 1, so a drawn seed cannot be mistaken
    // for it, and a seed that is already there is kept.
    if (data.shuffleSeed == 0) {
        data.shuffleSeed = Random::Range(1, SHUFFLE_SEED_LIMIT);
    }
    const DateTime now = ServerNow();
    remaningSeconds = std::max(0, static_cast<int>((finishDateTime - now).TotalSeconds()));
    data.lastKnownDateTime = now;
    LastKnownServerTimeString = now.ToIsoString();
    PrepareRacers();
    TryToSimulateRacers();
    GetRacers();
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
    ReadyToNotifyUser = true;
}

// Replaces the racers of the last contest, which DisableEvent leaves in the list. Each bot gets
// its rank from DressBot before its first countdown is worked out, as the countdown depends on
// that rank.
void WeeklyContest::PrepareRacers() {
    data.racers.clear();
    const BotField field = DrawBotField(rankGroupsCollections, BOT_COUNT, "weekly contest");
    data.racersGroupID = field.groupID;
    for (int index = 0; index < BOT_COUNT; ++index) {
        auto bot = std::make_shared<Racer>();
        bot->sortingScore = index;
        DressBot(*bot, field, index);
        // Some of the VeryEasy bots start as if in the middle of a long session. That score goes
        // into the test for a rest in LevelSeconds, and the first rest clears it.
        if (bot->rank == RacerRank::VeryEasy && Random::Range(0, 2) == 0) {
            bot->sessionScore = LONG_SESSION_SCORE;
        }
        bot->remainingSeconds = WeeklyContestRules::LevelCompleteDuration(bot->rank, RankOfLevel(0));
        data.racers.push_back(bot);
    }
    auto player = std::make_shared<Racer>();
    player->isCurrentPlayer = true;
    player->sortingScore = PLAYER_SORTING_SCORE;
    player->nickname = LocalData::NickName();
    data.racers.push_back(player);
    // The player leads the new list, followed by the bots from the last made.
    std::ranges::reverse(data.racers);
}

void WeeklyContest::TryToSimulateRacers() {
    const int headStart =
        remaningSeconds < HEAD_START_WINDOW_SECONDS
            ? HEAD_START_WINDOW_SECONDS - remaningSeconds
            : HEAD_START_LEVELS * WeeklyContestRules::LevelCompleteDuration(RacerRank::VeryHard, LevelRank::Normal);
    for (const std::shared_ptr<Racer>& racer : data.racers) {
        if (racer->IsBot()) {
            AdvanceBot(*racer, headStart);
        }
    }
}

// Sorts the stored list itself, so a call can change the places. The first value tells whether the
// order changed. The returned list is a copy, but its records are the contest's own, and a change
// to one of them shows in the contest.
std::pair<bool, std::vector<std::shared_ptr<Racer>>> WeeklyContest::GetRacers() {
    const bool changed = SortRacers(data.racers);
    if (changed) {
        UpdateCachedRacerRankInfo(GetPlayerRank());
    }
    return {changed, data.racers};
}

std::vector<BotRace::Entry> WeeklyContest::RacerEntries() const {
    return {data.racers.begin(), data.racers.end()};
}

std::vector<std::string> WeeklyContest::RankDataFaults() const {
    return rankGroupsCollections.Faults(BOT_COUNT);
}

// A 0-based place for display: a passive event and a player who is not in the list both give 0.
// Code that must tell a missing player from the leader has to use PlayerPlace, as GetGift does.
int WeeklyContest::GetPlayerRank() const {
    return eventState == InGameEventState::Passive ? 0 : std::max(0, PlayerPlace());
}

// The 0-based place asked for, or the player's own. With 3 gifts, places 0 to 2 have one, while
// place 3 and the negative place of a missing player give null. The fallback list serves only when
// the contest has none of its own.
std::shared_ptr<Gifts::Gift> WeeklyContest::GetGift(std::optional<int> index) const {
    const int place = index.value_or(PlayerPlace());
    const std::shared_ptr<WeeklyContestRemoteInfo> gifts =
        data.remoteInfo ? data.remoteInfo : fallbackWeeklyContestRemoteInfo;
    return place >= 0 && gifts && place < gifts->ItemCount() ? gifts->items[place] : nullptr;
}

// Counts the items inside the gift of the player's place, so one gift with 3 consumable items
// counts as 3.
int WeeklyContest::GetClaimableGiftCount() const {
    const std::shared_ptr<Gifts::Gift> gift = GetGift();
    return gift ? static_cast<int>(gift->consumableItems.size()) : 0;
}

bool WeeklyContest::IsReadyToClaimRaceRewards() const {
    return eventState == InGameEventState::Completed && GetGift() != nullptr;
}

void WeeklyContest::UpdateCachedRacerRankInfo(int newRank) {
    if (eventState != InGameEventState::Active) {
        return;
    }
    cachedRacerRankInfo = WeeklyContestRules::TrackPlace(cachedRacerRankInfo, newRank);
}

void WeeklyContest::RefreshRacerScores(const Entry& racer) {
    const Ref<WeeklyContestUIController> controller = GetWeeklyContestUIController();
    if (!controller || !IsConnectionAvailable()) {
        return;
    }
    // A changed order touches many rows, so the controller sets all of them again. With the order
    // unchanged only this racer's row needs its new score, and only while the panel can be seen.
    if (GetRacers().first) {
        controller->SetUIObjects(false);
    } else if (controller->IsPanelVisible()) {
        controller->WeeklyContestPanel()->RefreshRacerItemUI(racer);
    }
}

// Seconds that the bots have not yet been given, counted no further than the contest's end. With
// the last count at 10:00, the end at 12:00 and the clock at 15:00, it gives 7200 and not 18000.
// It reads `lastKnownDateTime`, so it must be called before that is moved on.
int WeeklyContest::GetLimitedPassedSeconds() const {
    const DateTime now = ServerNow();
    const DateTime end = now < finishDateTime ? now : finishDateTime;
    const double passed = (end - data.lastKnownDateTime).TotalSeconds();
    const double length = (finishDateTime - startDateTime).TotalSeconds();
    return static_cast<int>(std::min(passed, length));
}

// One step of the countdown. The bots move only while the server's clock is known; without it
// `lastKnownDateTime` stays put as well, and OnTimeServiceSyncModeChanged later gives them the
// whole gap at once.
void WeeklyContest::SetRemainingTime(float seconds) {
    if (eventState != InGameEventState::Active) {
        return;
    }
    const bool isSynced = ZubZorphServices::TimeService().IsSynced();
    if (isSynced) {
        // An ordinary tick of about a second is taken as it is. Anything else, such as the return
        // from a pause, is measured again on the server's clock, before the next line but one
        // moves the moment it is measured from.
        if (!IsAboutOneSecond(seconds)) {
            seconds = static_cast<float>(GetLimitedPassedSeconds());
        }
        data.lastKnownDateTime = ServerNow();
        AdvanceBots(static_cast<int>(seconds));
    }
    const int left = remaningSeconds - static_cast<int>(seconds);
    remaningSeconds = std::max(0, left);
    if (left < 1) {
        // Only a known server time may end the contest. Otherwise it stays Active with 0 seconds
        // left and asks for the time, and a later tick finishes it.
        if (isSynced) {
            FinishWeeklyContest();
        } else {
            ZubZorphServices::TimeService().GetSystemTime();
        }
        if (const Ref<WeeklyContestUIController> controller = GetWeeklyContestUIController()) {
            controller->PushNotification();
        }
    }
    OnTimerSecondsChanged(remaningSeconds);
}

void WeeklyContest::OnTimeServiceSyncModeChanged(SyncMode mode) {
    if (mode != SyncMode::Success || eventState != InGameEventState::Active) {
        return;
    }
    const int passed = GetLimitedPassedSeconds();
    data.lastKnownDateTime = ServerNow();
    LastKnownServerTimeString = data.lastKnownDateTime.ToIsoString();
    AdvanceBots(passed);
}

// Has two steps, by state: an active contest is completed and keeps its gift for the claim, and a
// call in another state closes the event. TryToActivateNextPeriod relies on the second to close a
// claimed contest.
void WeeklyContest::FinishWeeklyContest() {
    if (eventState != InGameEventState::Active) {
        DisableEvent(true);
        return;
    }
    GetRacers();
    // Stored after the sort above, as a 0-based place, which the closing log turns into a 1-based
    // rank.
    data.previousRankOfCurrentPlayer = std::max(0, PlayerPlace());
    CompleteEvent();
    const Ref<WeeklyContestUIController> controller = GetWeeklyContestUIController();
    if (controller && controller->IsPanelVisible()) {
        // A place without a gift leaves nothing to claim, so the event closes at once. The panel
        // is still refreshed afterwards to show the final standings.
        if (!GetGift()) {
            DisableEvent(true);
        }
        const Ref<WeeklyContestPanel> panel = controller->WeeklyContestPanel();
        panel->RefreshRacerItemUIs();
        panel->SetActiveBottomBar(true);
    }
}

// Does nothing unless the contest is completed and the player's place has a gift. With a podium
// item the gift is collected from the leaderboard; without one it counts as claimed on the way out
// of a level.
Task WeeklyContest::CollectGifts(Ref<WeeklyContestTopItemUI> targetTopItemUI) {
    const std::shared_ptr<Gifts::Gift> gift = GetGift();
    if (!gift || eventState != InGameEventState::Completed) {
        co_return;
    }
    const Source source = targetTopItemUI ? Source::LeaderboardTab : Source::LevelExit;
    const Ref<WeeklyContest> self = this;
    // Copied now because the claim starts the next contest, which has a start date of its own,
    // while the log has to name the contest that was won. `self` is tested in the action and after
    // the waits, as the event may be gone by then.
    const DateTime startDate = startDateTime;
    const Action claimed = [self, source, startDate] {
        EventLogger::LogInGameEventRewardClaimed(InGameEventType::WeeklyContest, startDate, EnumName(source));
        if (self) {
            self->TryToActivateNextPeriod(source);
        }
    };
    const Ref<GiftSystem> gifts = GiftSystem::Instance();
    PackedGiftOptions packed{.onClick = claimed,
                             .activateGameUIEventSystem = false,
                             .moveDuration = 1,
                             .title = Phrases::Get("InGameEvents/WeeklyContest/Rewards/Title")};
    const AnyNode reference = targetTopItemUI ? AnyNode(targetTopItemUI->GiftArea()) : AnyNode();
    switch (gift->Source()) {
    case Gifts::CollectionSource::Box:
        co_await gifts->packedGiftsUIController->CollectGiftPackage(gift, reference,
                                                                    CurrencyChangeSource::WeeklyContest, packed);
        break;
    case Gifts::CollectionSource::Chest:
        co_await gifts->packedGiftsUIController->CollectGiftChest(gift, reference, CurrencyChangeSource::WeeklyContest,
                                                                  packed);
        break;
    default:
        co_await CollectNonPackedGift(gift, targetTopItemUI, source);
        break;
    }
    if (self) {
        if (const Ref<WeeklyContestUIController> controller = self->GetWeeklyContestUIController()) {
            controller->PushNotification();
        }
    }
}

// Follows the same rule for the claim as CollectGifts. From the podium the items come from the
// place's gift area, and `gift` is used only when there is no podium item.
Task WeeklyContest::CollectNonPackedGift(std::shared_ptr<Gifts::Gift> gift, Ref<WeeklyContestTopItemUI> targetTopItemUI,
                                         Source source) {
    const Ref<WeeklyContest> self = this;
    const DateTime startDate = startDateTime;
    const Action claimed = [self, source, startDate] {
        EventLogger::LogInGameEventRewardClaimed(InGameEventType::WeeklyContest, startDate, EnumName(source));
        if (self) {
            self->TryToActivateNextPeriod(source);
        }
    };
    const Ref<GiftSystem> gifts = GiftSystem::Instance();
    if (targetTopItemUI) {
        // From the podium the items rise out of the place's gift, and are granted as they leave.
        const Ref<GiftArea> area = targetTopItemUI->GiftArea();
        constexpr float RISE = 1;
        constexpr float RISE_SECONDS = 0.5f;
        co_await area->CollectAndMoveUpCurrencyObjects(CurrencyChangeSource::WeeklyContest, claimed, RISE,
                                                       RISE_SECONDS);
        co_return;
    }
    co_await gifts->nonPackedGiftsUIController->CollectGifts(
        gift, CurrencyChangeSource::WeeklyContest,
        {.title = Phrases::Get("InGameEvents/WeeklyContest/Rewards/Title"), .onClick = claimed});
}

// Closes what is left of the old contest first, even if no new one can start. Without the server's
// time it stops there and returns false.
bool WeeklyContest::TryToActivateNextPeriod(Source source) {
    if (eventState != InGameEventState::Passive) {
        FinishWeeklyContest();
    }
    if (!ZubZorphServices::TimeService().IsSynced()) {
        return false;
    }
    // Set before the activation, because ActivateRace logs it as the source of the start. A failed
    // try puts the default back, so a later start is not logged with this source.
    StartSource = source;
    const bool activated = InGameEventSystem::Instance()->TryToActivateInGameEvent(this, false);
    if (!activated) {
        StartSource = Source::LevelExit;
    }
    return activated;
}

void WeeklyContest::TryToDisableEvent() {
    if (eventState == InGameEventState::Completed && !GetGift()) {
        DisableEvent(true);
    }
}

void WeeklyContest::DisableEvent(bool saveEventDataToCloud) {
    // Must come before the lines below: it copies the score, the group and the start date before
    // its wait, and the score is cleared here right after.
    LogEventCompleteWithDelay(0);
    InGameEvent::DisableEvent(saveEventDataToCloud);
    data.score = 0;
    cachedRacerRankInfo.reset();
    // The racers stay until the next contest replaces them, so that a claim in flight still reads its place.
    CloseRun(saveEventDataToCloud && InGameEventSystem::Instance());
}

// Everything that the next contest could overwrite is copied before the wait. The place is read
// after it, where a stored 0 becomes rank 1, and rank 0 means that the event was gone by then.
Task WeeklyContest::LogEventCompleteWithDelay(float completeRatio) {
    const std::string groupID = data.racersGroupID;
    const DateTime startDate = startDateTime;
    const std::string startDateText = StartDateString();
    const int score = data.score;
    const Ref<WeeklyContest> self = this;
    co_await Delay(2000);
    const int rank = self ? self->data.previousRankOfCurrentPlayer + 1 : 0;
    EventLogger::LogInGameEventComplete(eventType, startDateText, startDate, groupID, completeRatio,
                                        {{"racersGroupID", groupID}, {"score", score}, {"rank", rank}});
}

bool WeeklyContest::IsConnectionAvailable() {
    return IsServerTimeKnown();
}

Ref<WeeklyContestUIController> WeeklyContest::GetWeeklyContestUIController() const {
    return uiController.As<WeeklyContestUIController>();
}

Ref<Interfaces::ILeaderboardTabController> WeeklyContest::LeaderboardTabController() const {
    return GetWeeklyContestUIController();
}

// The bar is made once and then moved from parent to parent. Its scale is set again each time
// because it keeps its local transform when it moves.
void WeeklyContest::ShowBar(const AnyNode& parent) {
    if (!bar) {
        bar = Instantiate<WeeklyContestEvent::WeeklyContestBar>(barPrefab, parent);
    }
    bar->node->SetParent(parent, false);
    bar->node->SetLocalScale(Vec2(1));
    bar->node->SetActive(true);
    bar->Move(true);
}

void WeeklyContest::SetBarState(bool isActive) {
    if (!bar) {
        return;
    }
    if (isActive) {
        bar->node->SetActive(true);
    } else if (bar->node->IsActiveSelf()) {
        // Hiding goes through the bar's own movement instead of switching the node off here, and a
        // bar that is already off is left alone.
        bar->Move(false);
    }
}

namespace {

Task CollectRewards(Ref<WeeklyContest> contest) {
    // Checked again here, as the command runs later than the offer that queued it and the reward
    // may have been claimed in between.
    if (contest->IsReadyToClaimRaceRewards()) {
        // Collecting switches input off; it comes back however the collection ends.
        const ScopedInputOff inputOff;
        co_await contest->CollectGifts();
    }
}

} // namespace

// Offers the reward only on the way back from a level; the leaderboard's podium is the other way
// to it. The command holds a reference to the contest and collects without a podium item, so the
// claim is logged as LevelExit.
void WeeklyContest::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check == MenuCheck::WeeklyContestReward && offers.isBackFromLevel && IsReadyToClaimRaceRewards()) {
        CommandManager::PushCommandInMainFlow(
            Commands::BaseCommand::Create([contest = Ref<WeeklyContest>(this)] { return CollectRewards(contest); },
                                          "WeeklyContestReward"),
            false, true);
    }
}

} // namespace InGameEvents
