/*
 * Runs a team event in which members' points add up to one total that opens stage chests and, at
 * the end, rank and participation gifts. Points are applied to the local record at once and
 * posted; the server's answer then replaces the total and may bring the stage thresholds. The
 * record, created on demand, holds scores, claims and the stage list, and the inherited collection
 * must point to that same list. When time runs out, the team's scores are fetched first, because
 * the rank decides a gift; collecting the end gifts then closes the run and drops the record.
 */
#include "game/events/offer_path_team/team_journey/team_journey.h"

#include "engine/assets/phrases.h"
#include "engine/core/json.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/economy/presentation/packed_gifts_ui_controller.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/team_journey/team_journey_screens.h"
#include "game/events/offer_path_team/team_journey/team_journey_service.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/flow/menu_commands.h"
#include "game/server/services/team_service.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/error_codes.h"
#include "game/services/analytics/event_logger.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(InGameEvents::TeamJourney);

namespace InGameEvents {

namespace TeamJourneyEvent {

namespace {

/// The stage arithmetic assumes these many wherever the server's thresholds are applied.
constexpr int STAGES_OF_A_RANGE = 3;

} // namespace

void TeamJourneyStageInfo::Describe(Fields& fields) {
    StageInfo::Describe(fields);
    fields("gift", gift);
}

void Stages::Describe(Fields& fields) {
    Collection<TeamJourneyStageInfo>::Describe(fields);
    fields("rankGifts", rankGifts);
    fields("contributionGift", contributionGift);
}

// Turns cumulative thresholds into per-stage requirements by subtracting the previous threshold.
// Thresholds 10, 30 and 60 become 10, 20 and 30, whose running sums are 10, 30 and 60 again. The
// thresholds must ascend, or a requirement turns negative; stages after the third keep their own.
void Stages::ApplyScoreRange(const ScoreRange& range) {
    // A list of fewer stages keeps its own requirements.
    if (ItemCount() < STAGES_OF_A_RANGE) {
        return;
    }
    items[0].requiredScore = range.firstScore;
    items[1].requiredScore = range.secondScore - range.firstScore;
    items[2].requiredScore = range.thirdScore - range.secondScore;
}

void StageItem::Describe(Fields& fields) {
    fields("stages", stages);
    fields("id", id);
}

void TeamJourneyStageCollection::Describe(Fields& fields) {
    fields.Required("StageItems", StageItems);
}

// Takes the first entry in list order, so the entries must be sorted by id. With ids 1, 3 and 5, a
// request for 2 gets the list of 3, and a request for 6 gets the last one. An entry without stages
// is passed over in the search, but the final fallback is returned unchecked, so the list must not
// be empty and its last entry needs stages.
const std::shared_ptr<Stages>& TeamJourneyStageCollection::GetStages(std::optional<int> id) const {
    if (id) {
        for (const StageItem& item : StageItems) {
            if (item.id >= *id && item.stages) {
                return item.stages;
            }
        }
    }
    return StageItems.back().stages;
}

} // namespace TeamJourneyEvent

namespace {

namespace Track = IStageBasedAdditions;
using namespace TeamJourneyEvent;

constexpr int COMPLETION_REPORT_DELAY_MS = 2000;
constexpr float CHEST_MOVE_SECONDS = 1;

ZubZorphAPI::TeamService& Teams() {
    return ZubZorphServices::TeamService();
}

bool IsAboutRemoval(const ZubZorphAPI::Models::ZubZorphResultCommon& result) {
    return ErrorCodes::IsReasonOf(result.error, ErrorCodes::KICKED_FROM_TEAM);
}

std::optional<std::int64_t> WideTeamID() {
    const std::optional<int> id = TeamJourney::TeamID();
    return id ? std::optional<std::int64_t>(*id) : std::nullopt;
}

std::shared_ptr<Gifts::Gift> GiftOfItems(const Gifts::GiftItems& items) {
    auto gift = std::make_shared<Gifts::Gift>();
    gift->AddGiftItems(items);
    return gift;
}

} // namespace

// GetEventData writes these fields into the event's stored text and Initialize reads them back, so
// a value that must survive a restart has to be described here.
void TeamJourneyData::Describe(Fields& fields) {
    StageBasedData::Describe(fields);
    fields("collectedGiftIndexes", collectedGiftIndexes);
    fields("userScore", userScore);
    fields("syncedUserScore", syncedUserScore);
    fields("syncRequired", syncRequired);
    fields("stages", stages);
    fields("scoreRange", scoreRange);
    fields("claimableGifts", claimableGifts);
}

// A repeated claim leaves syncRequired as it was, so calling this twice for one stage does not ask
// for another post.
void TeamJourneyData::ClaimGift(int giftIndex) {
    if (!IsGiftCollected(giftIndex)) {
        collectedGiftIndexes.push_back(giftIndex);
        syncRequired = true;
    }
}

void TeamJourneyData::SyncCollectedGiftIndexes(const std::vector<int>& claimedGiftIndexes) {
    // Appended, never overwritten: a chest opened here and not yet confirmed must stay opened.
    for (const int index : claimedGiftIndexes) {
        if (!IsGiftCollected(index)) {
            collectedGiftIndexes.push_back(index);
        }
    }
}

bool TeamJourneyData::IsGiftCollected(int stageIndex) const {
    return std::ranges::find(collectedGiftIndexes, stageIndex) != collectedGiftIndexes.end();
}

// Matches by kind and not by amount: one collected item removes each entry of the same type, or
// the same id for avatars, whatever quantity it holds. An item of some other class removes
// nothing.
void TeamJourneyData::ConsumeClaimableGiftItem(Gifts::Gift& gift, const Gifts::IGiftItem& giftItem) {
    if (const auto* consumable = giftItem.As<Gifts::ConsumableItem>()) {
        std::erase_if(gift.consumableItems, [&](const auto& item) { return item->giftType == consumable->giftType; });
    } else if (const auto* avatar = giftItem.As<Gifts::CollectableAvatar>()) {
        std::erase_if(gift.avatars, [&](const auto& item) { return item->id == avatar->id; });
    } else if (const auto* token = giftItem.As<Gifts::InGameEventToken>()) {
        std::erase_if(gift.inGameEventTokens, [&](const auto& item) { return item->eventType == token->eventType; });
    } else if (const auto* multiplier = giftItem.As<Gifts::InGameEventTokenMultiplier>()) {
        std::erase_if(gift.inGameEventTokenMultipliers,
                      [&](const auto& item) { return item->eventType == multiplier->eventType; });
    }
    // The typed lists were edited directly, so the merged lists built from them have to be reset
    // as well.
    gift.ResetMergedLists();
}

// The end of a run builds two gifts, the chests with the rank's gift and the participation gift,
// so more than one non-empty entry means that both still hold something.
bool TeamJourneyData::IsExistClaimableTeamOrRankingRewards() const {
    return std::ranges::count_if(claimableGifts, [](const auto& gift) { return gift && !gift->AllItems().empty(); }) >
           1;
}

// Null and emptied gifts count as claimed, and so does an empty list.
bool TeamJourneyData::AllGiftsClaimed() const {
    return std::ranges::none_of(claimableGifts, [](const auto& gift) { return gift && !gift->AllItems().empty(); });
}

void TeamJourney::Describe(Fields& fields) {
    InGameEvent::Describe(fields);
    fields.Required("stageCollectionTemplate", stageCollectionTemplate);
    fields.Required("tokenIcon", tokenIcon);
    fields.Required("continuePanelCustomFieldPrefab", continuePanelCustomFieldPrefab);
    fields("testValue", testValue);
}

// The two subscriptions are removed differently in OnDisable: the level signal by its owner, the
// team signal by the handle kept here.
void TeamJourney::OnEnable() {
    LevelSignals::OnLevelStarted.Subscribe(this, &TeamJourney::CacheEventScore);
    teamSubscription = Teams().OnCurrentTeamInfosChanged.Subscribe(this, [this](const auto&) { OnTeamChanged(); });
}

void TeamJourney::OnDisable() {
    LevelSignals::OnLevelStarted.Unsubscribe(this);
    Teams().OnCurrentTeamInfosChanged.Unsubscribe(teamSubscription);
}

bool TeamJourney::UserHasATeam() {
    return Teams().UserHasATeam();
}

std::optional<int> TeamJourney::TeamID() {
    return Teams().TeamID();
}

const std::shared_ptr<Stages>& TeamJourney::FallbackCollection() const {
    return stageCollectionTemplate.GetStages(std::nullopt);
}

// Const getters reach the record through this, so a missing one is built here on the default
// stages. The reference points into the optional and dies with DropRecord; code that resumes after
// a wait should check that the run still exists before calling this, or it brings a fresh record
// to life.
TeamJourneyData& TeamJourney::JourneyData() const {
    if (!record) {
        const_cast<TeamJourney&>(*this).InitializeCollection(std::nullopt);
    }
    return *record;
}

// Replaces the stages and the score range and nothing else: scores and claims of an existing
// record stay, and references to that record remain valid. A clean restart therefore needs
// DropRecord first.
void TeamJourney::InitializeCollection(const std::optional<ScoreRange>& scoreRange) {
    const std::optional<int> id = scoreRange ? std::optional(scoreRange->id) : std::nullopt;
    // A copy, so that no run changes the stages that the event was made with.
    auto copy = Json::Read<std::shared_ptr<Stages>>(Json::Write(*stageCollectionTemplate.GetStages(id)));
    if (scoreRange) {
        copy->ApplyScoreRange(*scoreRange);
    }
    // The collection and the record share one list, so stage arithmetic and saved data cannot
    // disagree about the requirements.
    collection = copy;
    if (!record) {
        record.emplace();
    }
    record->stages = copy;
    record->scoreRange = scoreRange;
}

void TeamJourney::DropRecord() {
    record.reset();
}

const EventRecordRule recordRule(InGameEventType::TeamJourney, QZPlayerPrefs::ReadsAsRecord<TeamJourneyData>);

// A stored text that cannot be read, or that has no stages, is discarded as a whole, scores and
// claims included, and the run begins on the default list.
void TeamJourney::Initialize(const InGameEventData& savedRecord) {
    InGameEvent::Initialize(savedRecord);
    auto parsed = Json::TryRead<TeamJourneyData>(savedRecord.eventSpecificData);
    if (parsed && parsed->stages) {
        record = std::move(*parsed);
    } else {
        record.emplace();
        // This is the template's own list and not a copy, so writing to its stages would change
        // the template too.
        record->stages = FallbackCollection();
    }
    collection = record->stages;
}

void TeamJourney::ResetProperties() {
    InGameEvent::ResetProperties();
    DropRecord();
}

InGameEventData TeamJourney::GetEventData() const {
    InGameEventData saved = InGameEvent::GetEventData();
    // Going through JourneyData means that a record without any progress is still written with a
    // stage list, which Initialize requires to accept it.
    saved.eventSpecificData = Json::Write(JourneyData(), InGameEventSystem::JSON_MODE);
    return saved;
}

void TeamJourney::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                                bool checkUIController) {
    // In other team states the base call is not reached, so this attempt does not activate the
    // event.
    const SystemState teamState = Teams().CurrentState();
    if (teamState != SystemState::Active && teamState != SystemState::ReadyToInfo) {
        return;
    }
    // The window's text carries no stages of its own; the run's list is the record's.
    InGameEvent::ActivateEvent(currentDate, activationInfo, checkUIController);
    collection = JourneyData().stages;
}

bool TeamJourney::CanScoreBeIncreased() const {
    // The limit is above one second, which matters together with SetRemainingTime: a run held at 1
    // while the server's time is unknown stays active but takes no more points.
    return eventState == InGameEventState::Active && remaningSeconds > 1;
}

int TeamJourney::GetFinalScore(int value) const {
    return value * LevelManager::Instance()->RewardMultiplier();
}

// Runs when a level starts and caches what a win would be worth, already multiplied: a reward
// multiplier of 3 caches 3. An amount below 1 is not cached.
void TeamJourney::CacheEventScore() {
    if (eventState != InGameEventState::Active || !UserHasATeam() || (eventIndex == 0 && isReadyToActivation)) {
        return;
    }
    const int amount = GetFinalScore(1);
    if (amount >= 1) {
        InGameEventSystem::Instance()->CacheInGameEventItem(this, amount, true,
                                                            InventorySystem::Instance()->GetRewardMultiplier());
    }
}

// Sets an absolute total, not an increment, and derives the current stage from it in the same
// step. Changing the score elsewhere without this would leave the stage index behind.
void TeamJourney::SetJourneyTotal(int total) {
    TeamJourneyData& data = JourneyData();
    data.eventScore = total;
    data.currentStage = Track::GetStageIndex(*this, total);
}

void TeamJourney::IncreaseEventScore(int value) {
    if (!UserHasATeam() || !CanScoreBeIncreased()) {
        return;
    }
    TeamJourneyData& data = JourneyData();
    const int before = data.eventScore;
    SetJourneyTotal(before + value);
    // The sum is made as an int and clamped before it is narrowed, so 32760 plus 20 is stored as
    // 32767 instead of wrapping. The lower bound matters as well, since SetTestStage can pass a
    // negative value.
    data.userScore = static_cast<std::int16_t>(std::clamp<int>(data.userScore + value, 0, INT16_MAX));
    // Not awaited, so the caller does not wait for the server; the total in a successful answer
    // later replaces the local one.
    UpdateUserScore();
    // Tests the stage that the old total was in against the new total: going from 8 to 12 in a
    // first stage that needs 10 shows the claim image. The maximum check keeps points won after
    // the last stage from showing it again.
    if (before < Track::MaxScore(*this) && Track::IsStageCompleted(*this, Track::GetStageIndex(*this, before))) {
        SetClaimImageVisible(true);
    }
}

void TeamJourney::SetRemainingTime(float seconds) {
    if (eventState != InGameEventState::Active) {
        return;
    }
    // Without the server's time the run never ends on the device's clock.
    const int floor = ZubZorphServices::TimeService().IsSynced() ? 0 : 1;
    // Whole seconds are subtracted and the result is held at the floor: with 5 seconds left and 10
    // passed, it becomes 0 with synced time and 1 without.
    remaningSeconds = std::max(floor, remaningSeconds - static_cast<int>(seconds));
    if (remaningSeconds <= 0) {
        TryToCompleteEvent();
    }
    OnTimerSecondsChanged(TimerSeconds());
}

// With the time at 0, further timer updates call this again, and the flag keeps them from starting
// a second request. It is cleared after a failed answer, so a later update tries again.
Task TeamJourney::TryToCompleteEvent() {
    if (waitForFinalScores) {
        co_return;
    }
    waitForFinalScores = true;
    if (!UserHasATeam()) {
        DisableEvent(true);
    } else {
        // The scores have to arrive before CompleteEvent, which reads the player's rank from them.
        // The state is checked again afterwards because the run can end during the wait.
        const std::optional<GetTeamScoreResult> answer = co_await GetTeamScore();
        if (answer && answer->Success() && eventState == InGameEventState::Active) {
            CompleteEvent();
        }
    }
    waitForFinalScores = false;
}

void TeamJourney::CompleteEvent() {
    // The base call comes first because the rank's gift is added below only while the state is
    // Completed.
    InGameEvent::CompleteEvent();
    CreateClaimableGiftsListOnEventCompleted();
}

// Builds exactly two entries, even when one is empty, because CollectEndGift addresses them by
// position: 0 for unopened chests and the rank's gift, 1 for participation. The old list is
// cleared first, so a repeated call does not double the gifts.
void TeamJourney::CreateClaimableGiftsListOnEventCompleted() {
    TeamJourneyData& data = JourneyData();
    const Stages& stages = *data.stages;
    Gifts::GiftItems items;
    const int reached = Track::GetStageIndex(*this, data.eventScore);
    for (int stage = 0; stage < stages.ItemCount() && stage <= reached; ++stage) {
        const auto& gift = stages.items[stage].gift;
        if (gift && Track::IsStageCompleted(*this, stage) && !data.IsGiftCollected(stage)) {
            std::ranges::copy(gift->AllItems(), std::back_inserter(items));
        }
    }
    if (eventState == InGameEventState::Completed) {
        const int rank = GetPlayerRank();
        if (rank >= 0 && rank < static_cast<int>(stages.rankGifts.size()) && stages.rankGifts[rank]) {
            std::ranges::copy(stages.rankGifts[rank]->AllItems(), std::back_inserter(items));
        }
    }
    data.claimableGifts.clear();
    data.AddClaimableGifts(GiftOfItems(Extensions::MergeSameGifts(items)));
    data.AddClaimableGifts(
        GiftOfItems(stages.contributionGift ? stages.contributionGift->AllItems() : Gifts::GiftItems{}));
}

// The rank is the zero-based position of the player's row in the order the server sent; nothing is
// sorted here. The first row gives 0, which is also the index into rankGifts, and a missing row
// gives -1.
int TeamJourney::GetPlayerRank() const {
    // A player without a team ends the run before any answer is held.
    if (!teamScoreResult || teamScoreResult->userScores.empty()) {
        return -1;
    }
    const auto& rows = teamScoreResult->userScores;
    const auto own = std::ranges::find_if(rows, [](const auto& row) { return row.IsCurrentPlayer(); });
    return own == rows.end() ? -1 : static_cast<int>(own - rows.begin());
}

int TeamJourney::GetClaimableStageGiftCount() const {
    const TeamJourneyData& data = JourneyData();
    int count = 0;
    for (int stage = 0; stage < data.stages->ItemCount(); ++stage) {
        if (!data.IsGiftCollected(stage) && Track::IsStageCompleted(*this, stage)) {
            ++count;
        }
    }
    return count;
}

int TeamJourney::ClaimableGiftCount() const {
    if (!IsEligibleToClaimAnyGifts()) {
        return 0;
    }
    const int count = GetClaimableStageGiftCount();
    // The participation gift counts only when no chest is left: a finished run with two unopened
    // chests gives 2, not 3.
    return count == 0 && eventState == InGameEventState::Completed ? 1 : count;
}

std::shared_ptr<Gifts::Gift> TeamJourney::StageGift(int stageIndex) const {
    return StageCount() > 0 ? Track::GetStageInfo(*this, stageIndex).gift : nullptr;
}

int TeamJourney::GetCumulativeRequiredScore(int stageIndex) const {
    return Track::GetCumulativeRequiredScore(*this, stageIndex);
}

// Whether both gifts remain is read once, before anything is pushed. If so, participation is
// pushed first with its first flag off, then the chests and rank gift with the flag on; the push
// order and the flags belong together. Each command checks the event again because it may run
// later.
void TeamJourney::ClaimAllAvailableGifts() {
    const bool hasStageOrRankGifts = JourneyData().IsExistClaimableTeamOrRankingRewards();
    const Ref<TeamJourney> self = this;
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create(
            [self] { return self ? self->CollectEndGift(1, "InGameEvents/ParticipationReward") : Task(); },
            "TeamJourneyParticipationReward"),
        !hasStageOrRankGifts, true);
    if (hasStageOrRankGifts) {
        CommandManager::PushCommandInMainFlow(
            Commands::BaseCommand::Create([self] { return self ? self->CollectEndGift(0, "Congratulations") : Task(); },
                                          "TeamJourneyRankReward"),
            true, true);
    }
}

Task TeamJourney::CollectEndGift(int giftIndex, std::string title) {
    TeamJourneyData& data = JourneyData();
    if (giftIndex >= static_cast<int>(data.claimableGifts.size())) {
        co_return;
    }
    // A shared pointer keeps the gift alive for the screen and its click handler even if the
    // record is dropped meanwhile.
    const std::shared_ptr<Gifts::Gift> shown = data.claimableGifts[giftIndex];
    const Ref<TeamJourney> self = this;
    const Subscription collected =
        CommonSignals::OnGiftItemCollected.Subscribe(this, [self](std::shared_ptr<Gifts::IGiftItem> item) {
            if (!self || !self->record) {
                return;
            }
            // A collected item is taken from the first gift that still holds something, which is
            // entry 0 until it is empty and entry 1 after that.
            for (const auto& gift : self->record->claimableGifts) {
                if (gift && !gift->AllItems().empty()) {
                    TeamJourneyData::ConsumeClaimableGiftItem(*gift, *item);
                    return;
                }
            }
        });
    const Action onClick = [self, shown, collected] {
        // Unsubscribed before anything is granted, so a collection signal raised by the steps
        // below no longer reaches the handler above.
        CommonSignals::OnGiftItemCollected.Unsubscribe(collected);
        if (!self || !self->record) {
            return;
        }
        // The screen shows no avatars and grants none: they are handed over here, or the run could never end.
        for (const auto& avatar : std::vector(shown->avatars)) {
            GameEconomy::Instance()->CollectItem(avatar, CurrencyChangeSource::TeamJourney);
            // Erases from the gift's own avatar list, which is why the loop walks a copy of it.
            TeamJourneyData::ConsumeClaimableGiftItem(*shown, *avatar);
        }
        for (const auto& item : shown->AllItems()) {
            TeamJourneyData::ConsumeClaimableGiftItem(*shown, *item);
        }
        // The run ends once both end gifts are empty; otherwise what remains is saved for a later
        // claim. The Passive check avoids ending a run that is already over.
        if (self->record->AllGiftsClaimed() && self->eventState != InGameEventState::Passive) {
            self->DisableEvent(true);
        } else {
            InGameEventSystem::Instance()->SaveEventDatas();
        }
    };
    const auto controller = GiftSystem::Instance()->nonPackedGiftsUIController;
    controller->Initialize(Phrases::Get(title));
    co_await controller->CollectGifts(shown, CurrencyChangeSource::TeamJourney, {.onClick = onClick});
}

void TeamJourney::DisableEvent(bool saveEventDataToCloud) {
    // The share is cut to a whole percent: 20 of 60 points gives 33. A maximum of 0 gives 0
    // instead of a division by zero.
    const int maximum = Track::MaxScore(*this);
    const float percent = maximum > 0
                              ? static_cast<float>(static_cast<int>(static_cast<float>(Track::CurrentScore(*this)) /
                                                                    static_cast<float>(maximum) * 100))
                              : 0;
    // Has to come before the record and the team scores are dropped, because the report takes its
    // range and rank from them.
    LogEventCompleteWithDelay(percent);
    InGameEvent::DisableEvent(saveEventDataToCloud);
    DropRecord();
    teamScoreResult.reset();
    CloseRun(saveEventDataToCloud);
}

// Everything the report needs is copied into locals before the delay, since the run's data is gone
// when it resumes. The rank becomes one-based, with 0 for none: range 4 and second place give the
// text 4:2. Without a range the text is empty and the rank is sent as 0.
Task TeamJourney::LogEventCompleteWithDelay(float completeRatio) {
    const std::string startDateText = StartDateString();
    const DateTime startDate = startDateTime;
    const std::optional<ScoreRange>& range = JourneyData().scoreRange;
    const std::optional<int> rangeId = range ? std::optional(range->id) : std::nullopt;
    const int rank = GetPlayerRank() + 1;
    const std::string details = rangeId ? fmt::format("{}:{}", *rangeId, rank) : "";
    const InGameEventType type = eventType;
    co_await Delay(COMPLETION_REPORT_DELAY_MS);
    EventLogger::LogInGameEventComplete(
        type, startDateText, startDate, details, completeRatio,
        {{"scoreRange", rangeId}, {"rank", rangeId ? rank : 0}, {"completeRatio", completeRatio}});
}

void TeamJourney::OnTeamChanged() {
    if (UserHasATeam() || eventState == InGameEventState::Passive) {
        return;
    }
    // The decision rests on what the server accepted, not on userScore: points that were won but
    // not yet confirmed do not end the run.
    const std::optional<std::int16_t> synced = JourneyData().syncedUserScore;
    if (synced && *synced != 0) {
        DisableEvent(true);
        return;
    }
    // Nothing of the player's counted yet: the run starts again clean, in whatever team comes next. Stored at once,
    // or a kill would bring back the points of the team that was left.
    DropRecord();
    // Works as a reset only because the record was dropped just before; an existing one would keep
    // its scores and claims.
    InitializeCollection(std::nullopt);
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
    if (const auto controller = GetUIController()) {
        controller->InitializeEventButton();
    }
}

bool TeamJourney::IsReadyToShowCustomFieldInContinuePanel() const {
    if (eventState == InGameEventState::Passive) {
        return false;
    }
    const int cached = InGameEventSystem::Instance()->GetLastCollectedItemCount(InGameEventType::TeamJourney);
    if (cached <= 0 || Track::AreAllStagesCompleted(*this)) {
        return false;
    }
    const int total = Track::CurrentScore(*this);
    // Asks how far the current stage would be if the cached points were added to the total. The
    // field is shown when they bring that ratio to 1.
    const float ratio = Track::GetStageCompleteRatio(*this, Track::GetStageIndex(*this, total), total + cached);
    // Near 1 the tolerance is one millionth, so a rounding error such as 0.9999999 still passes
    // while 0.999 does not.
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(ratio), 1.0f), 8 * std::numeric_limits<float>::denorm_min());
    return std::abs(ratio - 1) <= tolerance;
}

void TeamJourney::AddTestScore() {
    IncreaseEventScore(testValue);
    if (const auto controller = TeamJourneyUIController()) {
        controller->RefreshShownProgress();
    }
}

void TeamJourney::SetTestStage() {
    // The test value counts stages from 1, and smaller values are treated as 1. With 2 entered, a
    // cumulative requirement of 30 and a total of 12, 18 points are added; a total of 40 would
    // give -10 and lower the score.
    const int target = Track::GetCumulativeRequiredScore(*this, std::max(testValue - 1, 0));
    IncreaseEventScore(target - Track::CurrentScore(*this));
    if (const auto controller = TeamJourneyUIController()) {
        controller->RefreshShownProgress();
    }
}

void TeamJourney::OnRemovedFromTeam() {
    if (GameManager::Instance()->menuController) {
        WarningMessageText::Warning(Phrases::Get("Team/Warning/KickedByLeader"));
    }
    Teams().ResetCachedData(true);
}

TaskOf<std::optional<TeamJourney::UpdateUserScoreResult>> TeamJourney::UpdateUserScore() {
    if (!UserHasATeam()) {
        co_return std::nullopt;
    }
    const Ref<TeamJourney> self = this;
    const std::int16_t sent = JourneyData().userScore;
    UpdateUserScoreResult answer = co_await ZubZorphServices::TeamJourneyService().UpdateUserScore(WideTeamID(), sent);
    // Checked before the record is touched: after the run has ended, JourneyData would create a
    // new record for it.
    if (!self || eventState == InGameEventState::Passive) {
        co_return answer;
    }
    if (answer.Success()) {
        TeamJourneyData& data = JourneyData();
        // What was sent, not what is held now: points won meanwhile have not been posted.
        data.syncedUserScore = sent;
        data.SyncCollectedGiftIndexes(answer.claimGift);
        SetJourneyTotal(answer.totalTeamScore);
        // Thresholds are adopted once per run, so later answers do not alter the requirements. The
        // new list can place the same total in another stage, hence the total is set a second
        // time.
        if (!data.scoreRange && answer.scoreRange) {
            InitializeCollection(answer.scoreRange);
            SetJourneyTotal(answer.totalTeamScore);
        }
        // What the server counted decides whether leaving the team ends the run, so it outlives a kill.
        InGameEventSystem::Instance()->SaveEventDatas();
    } else if (IsAboutRemoval(answer)) {
        OnRemovedFromTeam();
    }
    co_return answer;
}

TaskOf<std::optional<TeamJourney::GetTeamScoreResult>> TeamJourney::GetTeamScore() {
    if (!UserHasATeam()) {
        co_return std::nullopt;
    }
    const Ref<TeamJourney> self = this;
    GetTeamScoreResult answer = co_await ZubZorphServices::TeamJourneyService().GetTeamScore(WideTeamID());
    if (!self) {
        co_return answer;
    }
    // Kept whatever the outcome, replacing the previous answer; GetPlayerRank gives -1 for one
    // without rows.
    teamScoreResult = answer;
    if (answer.Success()) {
        SetJourneyTotal(answer.totalTeamScore);
        const auto own = std::ranges::find_if(answer.userScores, [](const auto& row) { return row.IsCurrentPlayer(); });
        TeamJourneyData& data = JourneyData();
        // When the server's row differs, both the held and the synced score take its value: 12
        // held against 9 in the row leaves 9 in both.
        if (eventState != InGameEventState::Passive && own != answer.userScores.end() &&
            own->userScore != data.userScore) {
            data.userScore = own->userScore;
            data.syncedUserScore = own->userScore;
        }
    } else if (IsAboutRemoval(answer)) {
        OnRemovedFromTeam();
    }
    co_return answer;
}

// Posts the whole list of claims and not just the new one, so a claim whose earlier post failed
// goes out with the next. Until a post succeeds, syncRequired stays set.
TaskOf<std::optional<TeamJourney::ClaimGiftResult>> TeamJourney::SyncGifts(std::optional<int> giftIndex) {
    if (!UserHasATeam()) {
        co_return std::nullopt;
    }
    if (giftIndex) {
        JourneyData().ClaimGift(*giftIndex);
    }
    const Ref<TeamJourney> self = this;
    ClaimGiftResult answer =
        co_await ZubZorphServices::TeamJourneyService().ClaimGift(WideTeamID(), JourneyData().collectedGiftIndexes);
    // Tests the record directly instead of calling JourneyData, so that a run dropped during the
    // wait is not created anew.
    if (self && record && answer.Success()) {
        record->syncRequired = false;
        if (answer.teamJourneyUser) {
            record->SyncCollectedGiftIndexes(answer.teamJourneyUser->claimGift);
        }
    }
    co_return answer;
}

void TeamJourney::ClaimGift(int giftIndex, Ref<Node> chest) {
    const Ref<TeamJourney> self = this;
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create(
            [self, giftIndex, chest] { return self ? self->OpenStageChest(giftIndex, chest) : Task(); },
            "TeamJourneyChest"),
        true, true);
}

Task TeamJourney::OpenStageChest(int giftIndex, Ref<Node> chest) {
    const std::shared_ptr<Gifts::Gift> gift = StageGift(giftIndex);
    if (!gift) {
        co_return;
    }
    const Ref<TeamJourney> self = this;
    const Action onOpened = [self, giftIndex] {
        if (!self) {
            return;
        }
        // Marked here at once, so that a restart before the answer cannot open the chest again.
        self->JourneyData().ClaimGift(giftIndex);
        // Claims the same index again, which changes nothing, and starts the post without waiting
        // for it.
        self->SyncGifts(giftIndex);
        if (const auto controller = self->GetUIController()) {
            // Refreshed after the claim is recorded, so the button no longer counts this chest.
            controller->InitializeEventButton();
        }
        InGameEventSystem::Instance()->SaveEventDatasToCloud();
    };
    co_await GiftSystem::Instance()->packedGiftsUIController->CollectGiftChest(
        gift, chest, CurrencyChangeSource::TeamJourney,
        {.onClick = onOpened, .moveDuration = CHEST_MOVE_SECONDS, .ignoreMultipliers = true});
    // The run may have ended while the chest was opening, and then the page is not shown again.
    if (self && eventState != InGameEventState::Passive) {
        if (const Ref<Panel> page = TeamJourneyFullScreenPanel()) {
            MenuCommands::ShowNext(page);
        }
    }
}

Ref<TeamJourneyUIController> TeamJourney::TeamJourneyUIController() const {
    return uiController.As<InGameEvents::TeamJourneyUIController>();
}

Ref<Panel> TeamJourney::TeamJourneyPanel() const {
    const auto controller = TeamJourneyUIController();
    return controller ? Ref<Panel>(controller->TeamJourneyPanel()) : nullptr;
}

Ref<Panel> TeamJourney::TeamJourneyFullScreenPanel() const {
    const auto controller = TeamJourneyUIController();
    return controller ? Ref<Panel>(controller->TeamJourneyFullScreenPanel()) : nullptr;
}

} // namespace InGameEvents
