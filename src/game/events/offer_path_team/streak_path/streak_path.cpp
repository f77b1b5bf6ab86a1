/*
 * Keeps the run of a staged event: the score climbs through the stages, falls back when a level is
 * lost, and opens gifts on the way. ActivateEvent gives the run its own stages, shared between
 * data and collection, so that a claim marked on one is in the other. The level signals then move
 * the score, while prevStage and prevScore hold the last baseline, against which falls are logged
 * and IsReadyToShow decides. DisableEvent reports the result before the run is closed.
 */
#include "game/events/offer_path_team/streak_path/streak_path.h"

#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/streak_path/streak_path_screens.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/loop/game_manager.h"
#include "game/services/analytics/event_logger.h"

REGISTER_TYPE(InGameEvents::StreakPath);

namespace InGameEvents {

namespace StreakPathEvent {

void StreakPathStageInfo::Describe(Fields& fields) {
    StageInfo::Describe(fields);
    fields("gift", gift);
    fields("isCollected", isCollected);
}

} // namespace StreakPathEvent

namespace {

namespace Track = IStageBasedAdditions;
using StreakPathEvent::Stages;

constexpr int COMPLETION_REPORT_DELAY_MS = 2000;

/// A run's own copy of the stages, without the avatars already taken and what cannot be granted now.
std::shared_ptr<Stages> ForNewRun(const Stages& stages, const std::vector<int>& claimedAvatars) {
    // Copies the stage entries, but their gift pointers still lead to the shared gifts. Setting
    // stage.gift below therefore changes this run alone, while changing what it points to would
    // not.
    auto copy = std::make_shared<Stages>(stages);
    for (auto& stage : copy->items) {
        if (!stage.gift) {
            continue;
        }
        const auto& avatars = stage.gift->avatars;
        // The first avatar of a gift is the one compared and taken out. With avatar 7 among the
        // claimed, a gift led by avatar 7 loses it and keeps its other items.
        if (!avatars.empty() && std::ranges::find(claimedAvatars, avatars.front()->id) != claimedAvatars.end()) {
            // A copy: the gift is the catalog's own, which no run may change.
            stage.gift = Clone(stage.gift);
            stage.gift->avatars.erase(stage.gift->avatars.begin());
        }
        stage.gift = Extensions::RemoveUnavailableItems(stage.gift);
    }
    return copy;
}

} // namespace

void StreakPathData::Describe(Fields& fields) {
    StageBasedData::Describe(fields);
    fields("stages", stages);
    fields("claimedAvatars", claimedAvatars);
}

void StreakPath::Describe(Fields& fields) {
    InGameEvent::Describe(fields);
    fields.Required("fallbackCollection", fallbackCollection);
    fields.Required("tokenIcon", tokenIcon);
    fields.Required("continuePanelCustomFieldPrefab", continuePanelCustomFieldPrefab);
    fields("testValue", testValue);
}

void StreakPath::OnEnable() {
    LevelSignals::OnLevelStarted.Subscribe(this, &StreakPath::CacheEventScore);
    LevelSignals::OnLevelTryCountChanged.Subscribe(this, &StreakPath::OnLevelTryCountChanged);
}

void StreakPath::OnDisable() {
    LevelSignals::OnLevelStarted.Unsubscribe(this);
    LevelSignals::OnLevelTryCountChanged.Unsubscribe(this);
}

void StreakPath::ResetData() {
    // The claimed avatars belong to the player and not to the run, so they are carried over the
    // wipe of data.
    const auto claimed = data.claimedAvatars;
    data = {};
    // A copy, so that no run can change the stages that the event was made with.
    data.stages = fallbackCollection ? std::make_shared<Stages>(*fallbackCollection) : nullptr;
    data.claimedAvatars = claimed;
    // Both pointers lead to the same stages, so that a gift marked as collected through collection
    // is also marked in the data. Without a fallback both are null.
    collection = data.stages;
}

std::string StreakPath::ActiveEventStr() const {
    return EnumName(eventType) + "_" + std::to_string(data.currentStage);
}

void StreakPath::PrepareForInitialize() {
    Track::InitializeCollection<Stages>(*this, "");
    ResetData();
}

const EventRecordRule recordRule(InGameEventType::StreakPath, QZPlayerPrefs::ReadsAsRecord<StreakPathData>);

void StreakPath::Initialize(const InGameEventData& record) {
    InGameEvent::Initialize(record);
    // The claimed avatars are cleared by hand when no record can be restored, because ResetData
    // would carry them over.
    if (!Track::RestoreRecord(*this, data, record.eventSpecificData)) {
        data.claimedAvatars.reset();
        ResetData();
    }
    // Taken before the score is cut to the path below. If the path has become shorter, prevScore
    // stays above the score, and IsReadyToShow takes that as a fall.
    ResetPrevScoreAndStage();
    // The stages may have changed under the record.
    data.eventScore = std::min(data.eventScore, Track::MaxScore(*this));
    // The stage is derived from the score, so it has to follow the cut. With 12 points stored and
    // 10 on the path now, the score becomes 10 and the stage is looked up for 10.
    data.currentStage = Track::GetStageIndex(*this, data.eventScore);
    data.cachedScore = std::min(Track::LastShownScore(*this), data.eventScore);
    // The stage last shown may stand one past the current one, so the page limits it to the last
    // stage before using it.
    data.cachedStage = std::min(Track::LastShowedStageIndex(*this), data.currentStage + 1);
}

bool StreakPath::CanScoreBeIncreased() const {
    return InGameEvent::CanScoreBeIncreased() && data.eventScore < Track::MaxScore(*this);
}

void StreakPath::CacheEventScore() {
    if (eventState != InGameEventState::Active) {
        return;
    }
    // The clamp turns the points still missing into 0 or 1: with 9 of 10 points it gives 1 and the
    // level carries an item, with 10 of 10 it gives 0 and none is cached.
    if (std::clamp(Track::MaxScore(*this) - data.eventScore, 0, 1) == 1) {
        InGameEventSystem::Instance()->CacheInGameEventItem(this, 1, true, 1);
    }
    ResetPrevScoreAndStage();
}

void StreakPath::IncreaseEventScore(int value) {
    // At the full score CanScoreBeIncreased turns false, so the win below is not signalled again
    // by further levels.
    if (CanScoreBeIncreased() && Track::AddToScore(*this, value)) {
        SetClaimImageVisible(true);
        if (HasReachedTop()) {
            CommonSignals::OnInGameEventEngaged(InGameEventType::StreakPath, InGameEventEngagementType::Win);
        }
    }
}

void StreakPath::OnLevelTryCountChanged(int tryCount) {
    // A try count of zero is no loss, and a path climbed to its top no longer falls.
    if (tryCount <= 0 || eventState != InGameEventState::Active || HasReachedTop()) {
        return;
    }
    Track::ResetCurrentStage(*this);
    // Stored with the loss that the try count has just stored, or a game killed now would keep the stage's score.
    InGameEventSystem::Instance()->SaveEventDatas();
    // Comes after the reset, because the fall is measured from the score that is left.
    LogFailed();
}

void StreakPath::LogFailed() {
    const int score = data.eventScore;
    if (score >= prevScore) {
        return;
    }
    // With 7 points at the level's start and a stage 2 that begins at 5, the score is now 5, the
    // fall is 2 and the details read "2:2".
    const int fall = prevScore - score;
    EventLogger::LogInGameEventFail(eventType, StartDateString(), startDateTime,
                                    std::to_string(data.currentStage) + ":" + std::to_string(fall),
                                    {{"stage", data.currentStage}, {"fallAmount", fall}});
}

int StreakPath::ClaimableStageLimit() const {
    // Stages below the current one are passed. At the top the index stays on the last stage, so
    // that stage has to be added: of 5 stages, index 4 gives 4 while climbing and 5 at the full
    // score.
    return HasReachedTop() ? StageCount() : std::min(data.currentStage, StageCount());
}

int StreakPath::ClaimableGiftCount() const {
    int count = 0;
    for (int i = 0; i < ClaimableStageLimit(); ++i) {
        // A stage without a gift counts as well until it is marked as collected.
        count += StageAt(i).isCollected ? 0 : 1;
    }
    return count;
}

bool StreakPath::HasReachedTop() const {
    // An empty path has no top. The index does not go past the last stage, so the full score is
    // what tells the top from a last stage still being climbed.
    return StageCount() > 0 && StageCount() == data.currentStage + 1 && data.eventScore == Track::MaxScore(*this);
}

std::shared_ptr<Gifts::Gift> StreakPath::GetUnclaimedGift() const {
    // With nothing to claim the result is an empty gift, not null.
    auto merged = std::make_shared<Gifts::Gift>();
    for (int i = 0; i < ClaimableStageLimit(); ++i) {
        const auto& stage = StageAt(i);
        if (!stage.isCollected && stage.gift) {
            merged->AddGiftItems(stage.gift->AllItems());
        }
    }
    return merged;
}

void StreakPath::ResetPrevScoreAndStage() {
    prevStage = data.currentStage;
    prevScore = data.eventScore;
}

void StreakPath::RecordClaimedAvatar(int avatarID) {
    if (!data.claimedAvatars) {
        data.claimedAvatars.emplace();
    }
    data.claimedAvatars->push_back(avatarID);
}

bool StreakPath::IsReadyToShowCustomFieldInContinuePanel() const {
    // Shown while the current stage holds points that a loss would take; at the very start of a
    // stage the ratio is 0. The stage count is checked before a stage is looked up.
    return eventState != InGameEventState::Passive && !HasReachedTop() && StageCount() > 0 &&
           Track::GetStageCompleteRatio(*this, data.currentStage, data.eventScore) > 0;
}

void StreakPath::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                               bool checkUIController) {
    Track::InitializeCollection<Stages>(*this, activationInfo.specificData);
    // The activation's own data comes first, and the second call is tried if it yields no stages.
    // ForNewRun needs a collection, since it is dereferenced below.
    if (!collection) {
        Track::InitializeCollection<Stages>(*this, "");
    }
    // Read before data is wiped, both to filter the new run's gifts and to be put back afterwards.
    const auto claimed = data.claimedAvatars;
    collection = ForNewRun(*collection, claimed.value_or(std::vector<int>{}));
    data = {};
    data.stages = collection;
    data.claimedAvatars = claimed;
    ResetPrevScoreAndStage();
    // The base activates last, when the stages, the zero score and the baseline of the new run are
    // in place.
    InGameEvent::ActivateEvent(currentDate, activationInfo, checkUIController);
}

Task StreakPath::LogEventCompleteWithDelay(float completeRatio) {
    // Stage, score and details are copied before the wait, because DisableEvent goes on to close
    // the run while this task sleeps.
    const int stage = data.currentStage;
    const int score = data.eventScore;
    const std::string details = std::to_string(stage) + ":" + fmt::format("{}", completeRatio);
    co_await Delay(COMPLETION_REPORT_DELAY_MS);
    EventLogger::LogInGameEventComplete(eventType, StartDateString(), startDateTime, details, completeRatio,
                                        {{"stage", stage}, {"score", score}, {"completeRatio", completeRatio}});
}

void StreakPath::DisableEvent(bool saveEventDataToCloud) {
    // The ratio is sent as a whole percentage: 0.333 becomes 33. The task is not awaited, but is
    // started before the run is closed.
    LogEventCompleteWithDelay(std::nearbyint(GetEventCompleteRatio() * 100));
    InGameEvent::DisableEvent(saveEventDataToCloud);
    // The finished run's record stays until the next activation starts a new one.
    CloseRun(saveEventDataToCloud);
}

bool StreakPath::IsReadyToShow() {
    if (eventState == InGameEventState::Passive) {
        return false;
    }
    // Worth showing are a changed stage, a first run ready to activate, a top just reached, a
    // fall, and a finished event. A gain within a stage is not enough: going from 3 to 4 points in
    // the same stage returns false.
    return prevStage != data.currentStage || (isReadyToActivation && eventIndex == 0) ||
           (HasReachedTop() && prevScore < data.eventScore) || data.eventScore < prevScore ||
           eventState == InGameEventState::Completed;
}

void StreakPath::AddTestScore() {
    IncreaseEventScore(testValue);
    if (const auto controller = GetUIController();
        controller && GameManager::Instance() && GameManager::Instance()->menuController) {
        controller->SetEventButtonProgression(false);
    }
    // Moves the baseline up to the new score, so that test points do not make the page ask to be
    // shown.
    ResetPrevScoreAndStage();
}

Ref<StreakPathUIController> StreakPath::StreakPathUIController() const {
    // The class is named with its namespace because inside StreakPath the short name means this
    // method.
    return uiController.As<InGameEvents::StreakPathUIController>();
}

Ref<Panel> StreakPath::StreakPathFullScreenPanel() const {
    const auto controller = StreakPathUIController();
    return controller ? Ref<Panel>(controller->StreakPathFullScreenPanel()) : nullptr;
}

} // namespace InGameEvents
