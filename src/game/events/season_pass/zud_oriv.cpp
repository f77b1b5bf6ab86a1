/*
 * Runs one season pass from its stored record through activation, scoring and gift claims to
 * completion and shutdown. The record behind ZudOrivData() is the shared state: score, stage,
 * claim flags, purchase and league data are kept there and written out as JSON. A started level
 * caches its keys with the event system, IncreaseEventScore adds to the score, and
 * CalculateStepIndex derives the stage that decides which gifts can be claimed. Much depends on
 * eventIndex: 0 is the introductory pass, which has no clock and is judged by the levels played, 1
 * is the first calendar pass, which starts below zero, and later ones are plain calendar passes. A
 * template has to be ready before the stages of a run are set up, so activation can wait for one.
 */
#include "game/events/season_pass/zud_oriv.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/platform/device.h"
#include "game/economy/game_economy.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/environments/environment.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/events/season_pass/masters_league/masters_league_tutorial.h"
#include "game/events/season_pass/ui/zud_oriv_full_screen_panel.h"
#include "game/events/season_pass/ui/zud_oriv_section.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv_perks.h"
#include "game/events/season_pass/zud_oriv_stage_sources.h"
#include "game/events/season_pass/zud_oriv_tutorial.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/calendar.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/server/services/time_service.h"
#include "game/server/services/zud_oriv_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(InGameEvents::ZudOriv);

namespace InGameEvents {

namespace Stage = IStageBasedAdditions;
using ZudOrivStageSources::CopyOf;

namespace {

// The part of the stages at which the next template is fetched. With 20 stages, a stage index of
// 18 is the first to ask for it.
constexpr float NEXT_TEMPLATE_SHARE = 0.9f;
constexpr int FORCED_SHOW_STAGE_GAP = 4;
// Two hours. With less time left than this, the league does not start by itself.
constexpr int LEAGUE_SECONDS = 7200;
// On a pass with a clock, 2 seconds left still let keys in and 1 second does not.
constexpr int LAST_SECONDS_TO_SCORE = 2;

// Reads the stored preference, so it needs no UserDataController instance, unlike the checks
// further down that ask the controller for the same number.
int LastSubmittedLevel() {
    return QZPlayerPrefs::GetInt(PlayerprefKeys::lastSubmittedLevel);
}

} // namespace

void ZudOriv::Describe(Fields& fields) {
    InGameEvent::Describe(fields);
    fields("templateCatalogReference", templateCatalogReference);
    fields("fallbackTemplates", fallbackTemplates);
    fields.Required("fallbackCollection", fallbackStages);
    fields("alternateCollection", alternateCollection);
    fields.Required("tokenIcon", tokenIcon);
    fields("mastersLeague", mastersLeague);
    fields("continuePanelCustomFieldPrefab", continuePanelCustomFieldPrefab);
    fields("testValue", testValue);
    // Only reading fills the members, so the wiring that depends on them waits for it:
    // fallbackCollection is set from the stages just read, and the league learns which pass it
    // belongs to.
    if (fields.IsReading()) {
        fallbackCollection = fallbackStages;
        mastersLeague.SetOwner(this);
    }
}

// The time service hands back a subscription, which is kept because OnDisable needs it to
// unsubscribe. The two signals are unsubscribed by object instead.
void ZudOriv::OnEnable() {
    Signals::ZubZorph::Signal::OnLevelStarted.Subscribe(this, &ZudOriv::CacheEventScore);
    CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &ZudOriv::OnPurchaseComplete);
    syncModeSubscription =
        ZubZorphServices::TimeService().OnSyncModeChanged.Subscribe(this, &ZudOriv::OnTimeServiceSyncModeChanged);
}

// Undoes each subscription made in OnEnable. A signal added there needs its counterpart here, or
// it would go on calling a disabled pass.
void ZudOriv::OnDisable() {
    Signals::ZubZorph::Signal::OnLevelStarted.Unsubscribe(this);
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    ZubZorphServices::TimeService().OnSyncModeChanged.Unsubscribe(syncModeSubscription);
}

// Parsed once and kept, so a remote value that changes afterwards is not seen while remoteData is
// set. The defaults are deliberately not stored in remoteData, which leaves the next call free to
// parse the real value.
const ZudOrivRemoteData& ZudOriv::RemoteData() const {
    if (!remoteData) {
        const Ref<RemoteDataController> remote = RemoteDataController::Instance();
        // Asked before the remote configuration has come, the defaults answer, and the record is read once it has.
        if (!remote || !remote->remoteDataReceived) {
            static const ZudOrivRemoteData defaults;
            return defaults;
        }
        remoteData = ZudOrivRemoteData::Parse(remote->GetValue(REMOTE_DATA_KEY, ""));
    }
    return *remoteData;
}

// Made on first use from a copy of the fallback stages, so callers can use the result without a
// null check. fallbackStages must have been read by then, as it is dereferenced here. The method
// is const although it may create the record.
InGameEvents::ZudOrivData& ZudOriv::ZudOrivData() const {
    if (!data) {
        data = std::make_shared<InGameEvents::ZudOrivData>(CopyOf(*fallbackStages));
    }
    return *data;
}

Ref<::ZudOrivUIController> ZudOriv::ZudOrivUIController() const {
    return GetUIController().As<::ZudOrivUIController>();
}

std::string ZudOriv::HeaderText() const {
    constexpr char FALLBACK[] = "Zub Pass";
    return currentTemplate ? currentTemplate->GetLocalizedText("Header", FALLBACK) : FALLBACK;
}

std::optional<std::string> ZudOriv::TemplateID() const {
    return currentTemplate ? std::optional(currentTemplate->ID) : std::nullopt;
}

void ZudOriv::ClearTemplate() {
    currentTemplate.reset();
    mainCharacter = Prefab();
}

// Restoring and saving.

void ZudOriv::PrepareForInitialize() {
    Stage::InitializeCollection<Stages>(*this, "");
}

// A record is usable when it parses, holds stages and shows real use. Broken JSON counts as
// unusable and is not passed on as an exception.
bool ZudOriv::IsInGameEventDataUsable(const InGameEventData& record) const {
    try {
        const auto stored = Json::Read<std::shared_ptr<InGameEvents::ZudOrivData>>(record.eventSpecificData);
        if (!stored || !stored->stages) {
            return false;
        }
        // A calendar pass counts as soon as it has stages. An introductory pass counts only once
        // the free gift of its first stage is claimed; with an empty flag list or an unclaimed
        // first gift it is turned down.
        return record.eventIndex > 0 ||
               (!stored->giftCollectDatas.empty() && stored->giftCollectDatas.front().isFreeGiftCollected);
    } catch (const JsonError&) {
        return false;
    }
}

const EventRecordRule recordRule(InGameEventType::ZudOriv, QZPlayerPrefs::ReadsAsRecord<std::shared_ptr<ZudOrivData>>);

// Restores the pass in a fixed order: record, stages, stage index, league, and last the check
// against the levels played. An empty or unreadable record leaves data null, which the steps below
// accept.
void ZudOriv::Initialize(const InGameEventData& record) {
    InGameEvent::Initialize(record);
    try {
        data = record.eventSpecificData.empty()
                   ? nullptr
                   : Json::Read<std::shared_ptr<InGameEvents::ZudOrivData>>(record.eventSpecificData);
    } catch (const JsonError& error) {
        Log::Warning("ZUDORIV: the stored pass is unreadable: {}", error.what());
        data = nullptr;
    }
    // With data null, this call makes a new record from the fallback stages, so the pass ends up
    // with stages whatever was stored. CalculateStepIndex comes after it because it needs those
    // stages.
    collection = ZudOrivData().stages;
    CalculateStepIndex();
    mastersLeague.SetOwner(this);
    mastersLeague.Initialize();
    // The raised life limit belongs to a purchased pass. If it is still set while the restored
    // pass is not purchased, it is taken back.
    if (ZudOrivPerks::HasPurchasedMaxLifeCount() && !Purchased()) {
        ZudOrivPerks::ResetMaxLifeCount();
    }
    // Not awaited: Initialize may return while the check still waits for the level manager.
    VerifyRestoredPass();
}

Task ZudOriv::VerifyRestoredPass() {
    // The level table answers once the level rig is up, which wakes after the event manager.
    co_await WaitUntil([] { return bool(LevelManager::Instance()); }, Lifetime());
    // Only the introductory pass can be recalculated from the levels played. Calendar passes keep
    // their stored score and go straight to the initializer.
    if (eventIndex == 0) {
        if (!ZudOrivData().multipliedScore) {
            // Stored before the pass kept the reward multiplier's share: the keys above the levels' own are that
            // share, which is at most as many again.
            const int own = CalculateCollectableTokenCount();
            // While multipliedScore is unset it counts as 0, so `own` is the levels' share alone.
            // With 30 keys stored and 20 from levels, the share becomes 10; with 50 stored it is
            // held at 20; with 15 stored it is 0.
            ZudOrivData().multipliedScore = std::clamp(CollectedKeyCount() - own, 0, own);
        }
        // Counted again, because the share that may just have been stored is now part of the
        // total.
        const int tokens = CalculateCollectableTokenCount();
        const int stage = StagesAdditions::GetStageIndex(*fallbackStages, tokens);
        // The record is rebuilt only on a mismatch in template, key total or stage. One that
        // agrees keeps its claim flags as they were stored.
        if (ZudOrivData().stages->templateID != fallbackStages->templateID || CollectedKeyCount() != tokens ||
            CurrentStageIndex() != stage) {
            // The rebuild happens whatever the state is, as it stands first in the condition.
            // Completion follows only if it fills all stages and the pass is still active, so a
            // pass that is already completed is not completed twice.
            if (VerifyIntroPass(tokens, stage) && eventState == InGameEventState::Active) {
                CompleteEvent();
            }
        }
    }
    initializer.TryToInitialize();
}

// Drops the catalog, the template and the record before the collection is set up anew. The next
// call of ZudOrivData() then starts a new record.
void ZudOriv::ResetProperties() {
    InGameEvent::ResetProperties();
    templateCatalog.reset();
    ClearTemplate();
    data.reset();
    PrepareForInitialize();
}

InGameEventData ZudOriv::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    // Going through ZudOrivData() means that a pass without a record is saved with the fallback
    // stages and not as null, so the saved text can be read back by Initialize.
    record.eventSpecificData = Json::Write(ZudOrivData(), InGameEventSystem::JSON_MODE);
    return record;
}

int ZudOriv::CalculateCollectableTokenCount() const {
    // Keys past the last stage change nothing, so the count stops there, however many levels are recorded. A win
    // holds back what its level brings beyond the last stage, and so does the count: a pass stored so is as the
    // levels played make it. Rebuilt at the next start, it would mark its last gift claimed without giving it.
    const int enough = StagesAdditions::GetCumulativeRequiredScore(*fallbackStages, fallbackStages->ItemCount() - 1);
    // Starts from the multiplier's share and adds each level from requiredLevelIndex up to, but
    // not including, the last submitted one. With a share of 3, three levels worth 1, 1 and 2 and
    // a limit of 6, the sum goes 4, 5, 7 and is cut to 6. The level manager must be up, which is
    // why VerifyRestoredPass waits for it.
    int tokens = ZudOrivData().multipliedScore.value_or(0);
    for (int level = requiredLevelIndex; level < LastSubmittedLevel() && tokens < enough; ++level) {
        tokens += LevelManager::Instance()->GetRewardMultiplierByLevel(level);
    }
    return std::min(tokens, enough);
}

// Rebuilds the introductory record from the fallback stages to match a key total and stage counted
// from the levels. Only the multiplier's share is carried over; the other values are set here or
// start at their defaults. Returns whether all stages are completed, which the callers use to
// complete the pass.
bool ZudOriv::VerifyIntroPass(int tokens, int stageIndex) {
    // Read before the record is replaced on the next line, or the share would be lost and the next
    // count would come out too low.
    const int multiplied = ZudOrivData().multipliedScore.value_or(0);
    data = std::make_shared<InGameEvents::ZudOrivData>(CopyOf(*fallbackStages));
    // collection has to follow the new record at once: the stage calls below work on the stages it
    // holds, and IndexOf later compares addresses inside it.
    collection = data->stages;
    data->multipliedScore = multiplied;
    data->eventScore = tokens;
    data->cachedScore = tokens;
    data->currentStage = stageIndex;
    // The current stage is still open unless the pass is full. At stage index 4, stages 0 to 3 are
    // marked as claimed. With ten stages and a full score, index 9 becomes 10, so the last stage
    // is marked too.
    const int shown = tokens >= MaxScore() ? stageIndex + 1 : stageIndex;
    data->cachedStage = shown;
    for (int stage = 0; stage < shown; ++stage) {
        if (GiftCollectData* flags = GetGiftCollectData(stage)) {
            flags->isFreeGiftCollected = true;
        }
    }
    return Stage::AreAllStagesCompleted(*this);
}

// Activation.

void ZudOriv::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                            bool checkUIController) {
    // Activation may have to wait for a template, so its task is kept in a member and this call
    // can return before the pass is active. The outcome shows in the event state, not in a return
    // value.
    activation = Activate(currentDate, activationInfo, checkUIController);
}

// Sets up a run from the window's stage data, or from the fallback stages when there is none. The
// activation info is taken by value because the coroutine changes it and still needs it after a
// wait, when the caller's object may be gone.
Task ZudOriv::Activate(DateTime currentDate, InGameEventActivationInfo activationInfo, bool checkUIController) {
    // Tested after the wait below to find out whether the pass still exists.
    const Ref<ZudOriv> self = this;
    // Missing stage data is replaced by the fallback stages in their written form, so the rest of
    // the method has just one kind of input.
    if (activationInfo.specificData.empty()) {
        activationInfo.specificData = Json::Write(*fallbackStages);
    }
    std::shared_ptr<Stages> target;
    try {
        target = Json::Read<std::shared_ptr<Stages>>(activationInfo.specificData);
    } catch (const JsonError& error) {
        Log::Warning("ZUDORIV: the window's stages are unreadable: {}", error.what());
        co_return;
    }
    // The changed stages are written back to text, because InitializeCollection below takes
    // specificData and not `target`.
    if (eventIndex > 0 && RemoteData().stageData.alternateStages) {
        ZudOrivStageSources::ReplaceWithAlternateStages(*target, *alternateCollection);
        activationInfo.specificData = Json::Write(*target);
    }
    const std::string targetTemplateID = target->templateID;
    bool isIntroOverridden = false;
    // Levels played beyond the required one already count toward the introductory pass. If they
    // fill it, it is completed here without being activated. If not, the rebuilt record is kept,
    // and the flag stops it from being replaced further down.
    if (eventIndex == 0 && requiredLevelIndex < LastSubmittedLevel()) {
        const int tokens = CalculateCollectableTokenCount();
        if (VerifyIntroPass(tokens, StagesAdditions::GetStageIndex(*fallbackStages, tokens))) {
            CalculateStepIndex();
            CompleteEvent();
            initializer.TryToInitialize();
            co_return;
        }
        isIntroOverridden = true;
    }
    // Waits only when another template is needed. If the pass is gone afterwards or its template
    // is not ready, the activation ends before the base class is told of it.
    if (!currentTemplate || currentTemplate->ID != targetTemplateID) {
        co_await initializer.TryToInitialize(targetTemplateID);
        if (!self || !initializer.IsZudOrivReady()) {
            co_return;
        }
    }
    Stage::InitializeCollection<Stages>(*this, activationInfo.specificData);
    auto stages = std::static_pointer_cast<Stages>(collection);
    ZudOrivStageSources::VerifyStageGifts(*stages);
    // A date in the past marks a pass that is not bought; a purchase moves it to the pass's end.
    ZudOrivPerks::SendExpireDate(activationInfo.startDate.AddYears(-1));
    // A new run gets a new record, so score, claim flags and purchase start over; only the list of
    // past templates and the league's data move across. In the other case the rebuilt record
    // stays, and collection must point back to its stages because InitializeCollection has just
    // set it to others.
    if (!isIntroOverridden) {
        auto next = std::make_shared<InGameEvents::ZudOrivData>(stages);
        next->outdatedTemplates = ZudOrivData().outdatedTemplates;
        next->mastersLeagueData = ZudOrivData().mastersLeagueData;
        data = std::move(next);
    } else {
        collection = ZudOrivData().stages;
    }
    // Stored after the record may have been replaced, or the new one would miss it.
    if (eventIndex > 0) {
        data->stageMultiplier = static_cast<float>(RemoteData().stageData.multiplier);
    }
    // The first calendar pass starts below zero by what the player's current level is worth. For a
    // level worth 2 it starts at -2, and winning that level brings it to 0. IsLocked and
    // IsReadyToActivateTutorial rely on this.
    if (eventIndex == 1) {
        const int locked =
            -LevelManager::Instance()->GetRewardMultiplierByLevel(UserDataController::Instance()->levelIndex);
        data->eventScore = locked;
        data->cachedScore = locked;
    }
    CalculateStepIndex();
    InGameEvent::ActivateEvent(currentDate, activationInfo, checkUIController);
    // Only index 1 waits for a tutorial to clear this flag. The introductory pass has none, so the
    // flag is cleared here, after the base activation has run.
    if (eventIndex == 0) {
        isReadyToActivation = false;
    }
    // The list was gathered from the stages of the run before. PremiumAvatars fills it again when
    // next asked.
    premiumAvatars.reset();
}

// True for the introductory pass until it is completed. The caller may pass another index to ask
// about, but the state looked at is still that of this pass.
bool ZudOriv::IsCalendarFree(std::optional<int> targetEventIndex) const {
    return targetEventIndex.value_or(eventIndex) == 0 && eventState != InGameEventState::Completed;
}

bool ZudOriv::IsTimeFree(std::optional<int> targetEventIndex) const {
    return IsCalendarFree(targetEventIndex);
}

void ZudOriv::ConfigureEventDependencies() {
    // A disabled pass keeps its flag until the next run starts; its lives must not come back with a restore.
    if (Purchased() && eventIndex > 0 && eventState != InGameEventState::Passive) {
        ZudOrivPerks::RaiseMaxLifeCount();
    }
}

// Keys and stages.

void ZudOriv::CacheEventScore() {
    // Cleared before any early return, so a level that caches nothing cannot leave the share of
    // the level before it to be added later.
    multipliedKeysOfTheLevel = 0;
    if (eventState != InGameEventState::Active) {
        return;
    }
    // Used as a divisor below, so the inventory must not answer 0.
    const int multiplier = InventorySystem::Instance()->GetRewardMultiplier();
    int amount = GetFinalScore(1);
    const int own = amount / multiplier;
    // Without a league, keys beyond the last stage have no use and are cut off here. An active
    // league counts them all, so the amount stays whole.
    if (!IsMastersLeagueActive()) {
        amount = std::min(amount, std::max(0, MaxScore() - CollectedKeyCount()));
    }
    if (amount > 0) {
        InGameEventSystem::Instance()->CacheInGameEventItem(this, amount, true, multiplier);
        if (eventIndex == 0) {
            multipliedKeysOfTheLevel = amount - std::min(own, amount);
        }
    }
}

void ZudOriv::OnCachedScoreCollected() {
    // The introductory pass's keys are judged by the levels played at each start, which must count this share too.
    if (eventIndex == 0) {
        std::optional<int>& multiplied = ZudOrivData().multipliedScore;
        // The exchange empties the share as it is added, so a second call for the same level adds
        // 0.
        multiplied = multiplied.value_or(0) + std::exchange(multipliedKeysOfTheLevel, 0);
    }
}

// When all stages are completed, the multiplier stays in use only while the league is active.
bool ZudOriv::IsEventScoreLevelBasedMultiplierActive() const {
    return eventState == InGameEventState::Active &&
           (IsMastersLeagueActive() || !Stage::AreAllStagesCompleted(const_cast<ZudOriv&>(*this)));
}

int ZudOriv::GetFinalScore(int value) const {
    return value * LevelManager::Instance()->RewardMultiplier();
}

bool ZudOriv::IsReadyToShownInCollectedObjectsField() const {
    // After a won level the pass is shown among the collected objects only in bonus mode. In any
    // other game status, or without a game manager, the answer is yes.
    const Ref<GameManager> game = GameManager::Instance();
    if (game && game->IsGameStatusMatch(GameStatus::Success)) {
        return UserDataController::Instance()->IsBonusModeActive();
    }
    return true;
}

void ZudOriv::AddTestScore() {
    IncreaseEventScore(testValue);
    if (IsMastersLeagueActive()) {
        mastersLeague.cachedPlayerScore.reset();
        if (const auto player = mastersLeague.CurrentPlayer()) {
            mastersLeague.RefreshRacerScores(player);
        }
    }
}

// Moves the score to the cumulative requirement of the stage in testValue by adding the
// difference: a target of 50 with 20 keys adds 30, and a lower target adds a negative amount.
// IncreaseEventScore still applies its checks, so a full pass without a league does not move.
void ZudOriv::SetTestStage() {
    IncreaseEventScore(Stage::GetCumulativeRequiredScore(*this, testValue) - CollectedKeyCount());
    CalculateStepIndex();
}

Task ZudOriv::CompleteCurrentStageToDebug() {
    // Written straight to the record, past CanScoreBeIncreased and the league's score. The stage
    // index therefore has to be recalculated by hand on the next line.
    ZudOrivData().eventScore = Stage::GetCumulativeRequiredScore(*this, StageIndex());
    CalculateStepIndex();
    if (const Ref<::ZudOrivUIController> controller = ZudOrivUIController()) {
        co_await controller->SetEventButtonProgression(true);
    }
    // Gives the input back once the bar's animation is over, and also when there is no controller
    // to animate.
    CommonSignals::SetInputState(true);
}

// The gate for added keys: no late keys on a pass with a clock, no keys for a full pass unless the
// league is active, and none outside the active state.
bool ZudOriv::CanScoreBeIncreased() const {
    if (!IsTimeFree() && remaningSeconds < LAST_SECONDS_TO_SCORE) {
        return false;
    }
    if (CollectedKeyCount() >= MaxScore() && !IsMastersLeagueActive()) {
        return false;
    }
    return eventState == InGameEventState::Active;
}

// The introductory pass takes no keys from gifts. The first calendar pass takes them only after
// isReadyToActivation is cleared, so that a win unlocks it and not a gift.
bool ZudOriv::CanBeCollectedAsGift() const {
    return eventIndex >= 1 && CanScoreBeIncreased() && (eventIndex != 1 || !isReadyToActivation);
}

// The gate is checked before the addition and the result is not capped. At 95 of 100, 10 more keys
// give 105, which is why the tests for a full pass use >= and not equality. Refused keys are
// dropped without notice to the caller.
void ZudOriv::IncreaseEventScore(int value) {
    if (!CanScoreBeIncreased()) {
        return;
    }
    ZudOrivData().eventScore += value;
    CalculateStepIndex();
    if (IsMastersLeagueActive()) {
        mastersLeague.IncreasePlayerScore(value);
    }
}

// The argument is the time that has passed, not the time left. The introductory pass has no clock
// and is skipped.
void ZudOriv::SetRemainingTime(float seconds) {
    if (eventState != InGameEventState::Active || IsTimeFree()) {
        return;
    }
    const bool isSynced = ZubZorphServices::TimeService().IsSynced();
    if (IsMastersLeagueActive() && isSynced) {
        // A resume counts what the server's clock says has passed, within the pass, for the league and the pass alike.
        const float tolerance = 0.000001f * std::max(std::abs(seconds), 1.0f);
        // A step of one second is an ordinary tick and is used as it is. Another value, such as
        // 300 after a resume, is replaced by the seconds that GetLimitedPassedSeconds works out
        // from the synced clock.
        const int passed = std::abs(1 - seconds) < tolerance ? 1 : GetLimitedPassedSeconds();
        seconds = static_cast<float>(passed);
        // Must come after GetLimitedPassedSeconds, which measures from the old value. Moved up,
        // the time that passed would shrink to nothing.
        mastersLeague.SetLastKnownServerTime(TimeController::Instance()->CurrentTime());
        mastersLeague.SetRemainingTimeForOtherRacers(passed);
    }
    // Without a synced clock the countdown stops at 1, so an unconfirmed clock cannot end the
    // pass. With 5 seconds left and 8 passed, the result is 0 when synced and 1 when not.
    remaningSeconds = std::max(isSynced ? 0 : 1, Numbers::ToInt(remaningSeconds - static_cast<double>(seconds)));
    // With an active league the end goes through FinishRace, and otherwise straight to
    // CompleteEvent.
    if (remaningSeconds == 0) {
        if (IsMastersLeagueActive()) {
            mastersLeague.FinishRace();
        } else {
            CompleteEvent();
        }
    }
    OnTimerSecondsChanged(TimerSeconds());
}

int ZudOriv::MaxScore() const {
    return Stage::MaxScore(*this);
}

int ZudOriv::CurrentStageIndex() const {
    return Stage::CurrentStageIndex(*this);
}

int ZudOriv::GetRequiredScore(int stageIndex) const {
    return Stage::GetRequiredScore(*this, stageIndex);
}

int ZudOriv::LastShownScore() const {
    return Stage::LastShownScore(const_cast<ZudOriv&>(*this));
}

int ZudOriv::LastShowedStageIndex() const {
    return Stage::LastShowedStageIndex(const_cast<ZudOriv&>(*this));
}

// The stored stage is derived from the key count, so code that changes eventScore has to call this
// afterwards, or currentStage keeps its old value. Without stages nothing is touched.
void ZudOriv::CalculateStepIndex() {
    if (StageCount() == 0) {
        return;
    }
    ZudOrivData().currentStage = Stage::GetStageIndex(*this, CollectedKeyCount());
    // Not on the first pass: its next season's template is fetched when it ends, where a slow or lost connection
    // leaves the menu free. Fetched early, it would start the book's turn at the end, which then waits for the
    // season's pages with the menu held.
    if (static_cast<float>(StageIndex()) >= NEXT_TEMPLATE_SHARE * static_cast<float>(StageCount()) && eventIndex > 0) {
        TryToDownloadNextTemplate();
    }
}

void ZudOriv::UpdateKeyCountAtLastShow() {
    Stage::SetLastShownScore(*this, CollectedKeyCount());
}

void ZudOriv::SetLastShowedStageIndex(int stageIndex) {
    Stage::SetLastShowedStageIndex(*this, stageIndex);
}

// The stage before the last collected keys came in. With 25 keys of which 5 are new, it is the
// stage for 20.
int ZudOriv::PreviousStepIndex() const {
    const int cached = InGameEventSystem::Instance()->GetLastCollectedItemCount(eventType);
    return Stage::GetStageIndex(*this, CollectedKeyCount() - cached);
}

bool ZudOriv::IsNewStageUnlockedSinceLastShowToUser() const {
    // The last stage has no next index that could show its completion, so it is judged apart. With
    // ten stages and index 9 completed, a last shown index of 9 still counts as news and 10 does
    // not. That is the value VerifyIntroPass stores for a full pass.
    const int current = StageIndex();
    if (current == StageCount() - 1 && Stage::IsStageCompleted(*this, current)) {
        return current >= LastShowedStageIndex();
    }
    return LastShowedStageIndex() < CurrentStageIndex();
}

bool ZudOriv::IsLocked() const {
    if (eventIndex != 1) {
        return false;
    }
    // The lock stays until the player has seen it open. Starting at -2, a win of 2 gives a score
    // of 0, but without the new keys it is still -2 and so is the last shown score, so the pass
    // counts as locked. Once the shown score reaches 0 it is open.
    const int cached = InGameEventSystem::Instance()->GetLastCollectedItemCount(eventType);
    return CollectedKeyCount() - cached < 0 && LastShownScore() < 0;
}

bool ZudOriv::IsZudOrivPurchasable() const {
    // A completed pass can still be bought, which makes the premium gifts of its reached stages
    // claimable. The introductory pass and one still waiting for its tutorial cannot be bought.
    return eventState != InGameEventState::Passive && eventIndex != 0 && !Purchased() && !isReadyToActivation;
}

bool ZudOriv::IsProductPurchasable() const {
    const Ref<InAppPurchaseController> store = InAppPurchaseController::Instance();
    return store && store->GetInAppProduct(ZudOrivData().stages->inAppProduct.name) != nullptr;
}

// A pass that is not purchased is not ready, however full it is. A purchased one must be full and
// have nothing left to claim.
bool ZudOriv::IsReadyToComplete() const {
    return Purchased() && GetClaimableGiftCount(StageIndex()) == 0 && CollectedKeyCount() >= MaxScore();
}

// Gifts.

GiftCollectData* ZudOriv::GetGiftCollectData(int stageIndex) const {
    // Null for an index outside the stages. Otherwise the list is grown with default entries up to
    // the index, so a short or empty stored list is no problem. Use the pointer at once, since a
    // later call may grow the list again.
    if (stageIndex < 0 || stageIndex >= StageCount()) {
        return nullptr;
    }
    auto& flags = ZudOrivData().giftCollectDatas;
    while (std::ssize(flags) <= stageIndex) {
        flags.emplace_back();
    }
    return &flags[stageIndex];
}

// The current stage counts as reached only when the whole pass is full. At index 3 the reached
// stages are 0 to 2; on the last stage with a full score, that stage is reached too.
bool ZudOriv::IsReachedStage(int stageIndex) const {
    return stageIndex < StageIndex() || (stageIndex == StageIndex() && CollectedKeyCount() >= MaxScore());
}

int ZudOriv::GetClaimableGiftCount(int stageIndex) const {
    int count = 0;
    for (int stage = 0; stage <= std::min(stageIndex, StageCount() - 1); ++stage) {
        // The stage asked about counts only in a full pass, as in IsReachedStage. Asked for index
        // 3 of a pass that is not full, stages 0 to 2 are counted. Premium gifts depend on
        // Purchased().
        if (stage < stageIndex || CollectedKeyCount() >= MaxScore()) {
            count += GetGiftCollectData(stage)->GetCollectableGiftCount(Purchased());
        }
    }
    return count;
}

// Merges the unclaimed gifts of the reached stages into one list without marking anything;
// SetAllClaimableGiftToCollected does that. The returned reference is to a member that the next
// call clears and fills again, so copy the items if they must last.
const Gifts::GiftItems& ZudOriv::CheckAllClaimableGifts() {
    claimableGifts.clear();
    auto merged = std::make_shared<Gifts::Gift>();
    for (int stage = 0; stage < StageCount(); ++stage) {
        if (!IsReachedStage(stage)) {
            continue;
        }
        const GiftCollectData& flags = *GetGiftCollectData(stage);
        const ZudOrivStageGifts& gifts = StageAt(stage).gifts;
        if (!flags.isFreeGiftCollected && !gifts.free->IsEmpty()) {
            // The qualified call takes the AllItems of Gift itself, even if the stage gift's class
            // has its own, which CollectGifts uses instead.
            merged->AddGiftItems(gifts.free->Gift::AllItems());
        }
        if (Purchased() && !flags.isPremiumGiftCollected && !gifts.premium->IsEmpty()) {
            merged->AddGiftItems(gifts.premium->Gift::AllItems());
        }
    }
    claimableGifts = merged->AllItems();
    return claimableGifts;
}

void ZudOriv::SetAllClaimableGiftToCollected() {
    for (int stage = 0; stage < StageCount(); ++stage) {
        if (IsReachedStage(stage)) {
            GiftCollectData& flags = *GetGiftCollectData(stage);
            flags.isFreeGiftCollected = true;
            // Without a purchase the premium flag stays as it was, so a later purchase still finds
            // these gifts unclaimed.
            flags.isPremiumGiftCollected = flags.isPremiumGiftCollected || Purchased();
        }
    }
}

// Compares addresses, so the argument must be an element of collection and not a copy. Otherwise
// the result is the number of items, for which GetGiftCollectData answers null.
int ZudOriv::IndexOf(const ZudOrivStageInfo& stage) const {
    const auto& stages = collection->items;
    const auto found = std::ranges::find_if(stages, [&stage](const auto& item) { return &item == &stage; });
    return static_cast<int>(found - stages.begin());
}

// Claims one gift in full: flag, environment items, economy, then the save. It does not check
// whether the stage is reached or the gift already claimed; that is up to the caller.
ZudOriv::EnvironmentItems ZudOriv::CollectGifts(const ZudOrivStageInfo& stage, bool freeGifts) {
    const int stageIndex = IndexOf(stage);
    const ZudOrivGift& gift = freeGifts ? *stage.gifts.free : *stage.gifts.premium;
    if (GiftCollectData* flags = GetGiftCollectData(stageIndex)) {
        (freeGifts ? flags->isFreeGiftCollected : flags->isPremiumGiftCollected) = true;
    }
    EnvironmentItems items = CollectEnvironmentItems(gift, stageIndex);
    // Set before the economy takes the gift, so the avatars arrive with their stage index as
    // display priority.
    for (const auto& avatar : gift.avatars) {
        avatar->displayingPriority = stageIndex;
    }
    GameEconomy::Instance()->CollectItems(
        gift.AllItems(), freeGifts ? CurrencyChangeSource::ZudOrivFree : CurrencyChangeSource::ZudOrivVip, true, false);
    // The gift is stored as collected with what it grants, or a game killed now would let it be claimed again.
    InGameEventSystem::Instance()->SaveEventDatas();
    return items;
}

Task ZudOriv::CollectGiftsAsync(const ZudOrivStageInfo& stage, Ref<Node> giftSectionTransform, bool freeGifts) {
    const int stageIndex = IndexOf(stage);
    // The claim is made and saved before the animation is awaited, so an animation that is cut
    // short costs the player nothing.
    EnvironmentItems items = CollectGifts(stage, freeGifts);
    if (const auto controller = ZudOrivUIController(); controller && giftSectionTransform) {
        co_await controller->AnimateClaimedGift(giftSectionTransform,
                                                freeGifts ? *stage.gifts.free : *stage.gifts.premium);
    }
    // The items join the build queue only after the animation. Until then only the counter raised
    // in CollectEnvironmentItems tells that something waits to be built.
    buildWaitingEnvironmentItems.insert(buildWaitingEnvironmentItems.end(), items.begin(), items.end());
    EventLogger::LogInGameEventCustom(EnumName(eventType), StartDateString(),
                                      std::string(freeGifts ? "Free" : "Premium") + "Gift_Collected",
                                      static_cast<float>(stageIndex));
    EventLogger::LogZudOrivStageClaimed(startDateTime, freeGifts, stageIndex);
}

// More than a question: asking it disables a completed calendar pass that has nothing left to
// claim, unless the league's complete panel is still due.
bool ZudOriv::IsReadyToCollectZudOrivGifts() {
    if (eventIndex > 0 && eventState == InGameEventState::Completed && GetClaimableGiftCount(StageIndex()) == 0) {
        if (!IsReadyToDisplayMastersLeagueCompletePanel()) {
            DisableEvent(true);
        }
        return false;
    }
    // The panel comes last in the condition because asking for it may create it. That way it is
    // made only for a completed pass that has gifts to hand out.
    const bool isDue =
        eventState == InGameEventState::Completed && !CheckAllClaimableGifts().empty() && ZudOrivCompletePanel();
    // The introductory pass also waits until a new template is available.
    return isDue && (eventIndex > 0 || EnvironmentSystem::Instance()->IsNewTemplateAvailable());
}

// Holds the first premium avatar of each stage that has one, gathered once per run and kept until
// the next activation. Outside the active state the answer is empty and the kept list is left
// alone.
std::vector<int> ZudOriv::PremiumAvatars() {
    if (eventState != InGameEventState::Active) {
        return {};
    }
    if (!premiumAvatars) {
        premiumAvatars.emplace();
        for (int stage = 0; stage < StageCount(); ++stage) {
            if (const auto& avatars = StageAt(stage).gifts.premium->avatars; !avatars.empty()) {
                premiumAvatars->push_back(avatars.front()->id);
            }
        }
    }
    return *premiumAvatars;
}

// Unlike PremiumAvatars, this lists every avatar of each premium gift, in any event state, and
// gathers them anew at each call.
std::vector<int> ZudOriv::GetPremiumAvatars() const {
    std::vector<int> avatars;
    for (int stage = 0; stage < StageCount(); ++stage) {
        for (const auto& avatar : StageAt(stage).gifts.premium->avatars) {
            avatars.push_back(avatar->id);
        }
    }
    return avatars;
}

// Environments.

int ZudOriv::CollectedEnvironmentItemCount() const {
    // A claimed free gift with builders counts as one, however many builders it holds.
    // CollectEnvironmentItems raises its counter by one per gift as well, so the two numbers can
    // be subtracted in ActiveEnvironmentIndex.
    int count = 0;
    for (int stage = 0; stage < StageCount(); ++stage) {
        const GiftCollectData* flags = GetGiftCollectData(stage);
        count += StageAt(stage).gifts.free->HasItemBuilders() && flags && flags->isFreeGiftCollected ? 1 : 0;
    }
    return count;
}

int ZudOriv::ActiveEnvironmentIndex() const {
    if (!currentTemplate) {
        return 0;
    }
    // Claimed items that still wait to be built do not turn the page. With 7 claimed and 2
    // waiting, the page is the one for 5.
    const int index = currentTemplate->GetEnvironmentIndexByTokenCount(CollectedEnvironmentItemCount() -
                                                                       buildWaitingEnvironmentItemCount);
    // Until the league's environment is active, the index stops at the last page that can be
    // built: with 5 such pages it is at most 4. The inner max keeps it at 0 when there are none.
    return IsMastersLeagueEnvironmentActive()
               ? index
               : std::min(index, std::max(0, currentTemplate->GetTotalBuildableEnvironmentCount() - 1));
}

std::optional<std::vector<int>> ZudOriv::AvailableBrushStepIndexes() const {
    std::vector<int> indexes;
    for (int stage = 0; stage < StageCount(); ++stage) {
        const GiftCollectData* flags = GetGiftCollectData(stage);
        if (IsReachedStage(stage) && !flags->isFreeGiftCollected && StageAt(stage).gifts.free->HasItemBuilders()) {
            indexes.push_back(stage);
        }
    }
    // No steps are reported as an empty optional, not as an empty list, so callers need to test
    // only one thing.
    return indexes.empty() ? std::nullopt : std::optional(indexes);
}

bool ZudOriv::AnyEnvironmentItemWaitingToBuild() const {
    // Both are tested because the counter can be above 0 with no item queued, for instance during
    // a claim animation or when the page had no room.
    return !buildWaitingEnvironmentItems.empty() || buildWaitingEnvironmentItemCount > 0;
}

ZudOriv::EnvironmentItems ZudOriv::CollectEnvironmentItems(const ZudOrivGift& gift, int stageIndex) {
    if (!gift.HasItemBuilders()) {
        return {};
    }
    // Raised before the checks below, so the claim is counted even if no item can be added.
    // Otherwise ActiveEnvironmentIndex would treat it as built.
    ++buildWaitingEnvironmentItemCount;
    const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance();
    // The queue may not hold more items than the page has left to build. With 3 waiting and 3
    // left, the gift is counted but adds no item.
    if (!environments || !environments->currentEnvironment ||
        std::ssize(buildWaitingEnvironmentItems) >= environments->PassiveItemCount()) {
        return {};
    }
    return environments->currentEnvironment->AddActiveItems(1);
}

// Completion.

void ZudOriv::CompleteEvent() {
    InGameEvent::CompleteEvent();
    // CalculateStepIndex leaves the introductory pass out, so for that pass the next template is
    // asked for here.
    TryToDownloadNextTemplate();
}

// Ends the run. The check for Passive makes a second call harmless, as the template would
// otherwise be listed as outdated twice. The record is updated before the base class disables the
// event and CloseRun finishes.
void ZudOriv::DisableEvent(bool saveEventDataToCloud) {
    if (eventState == InGameEventState::Passive) {
        return;
    }
    Log::Info("ZUDORIV: DisableEvent {} in {}", eventIndex, EnumName(eventState));
    if (Purchased()) {
        ZudOrivPerks::ResetMaxLifeCount();
    }
    // Activate copies this list into the record of the next run, so it grows over the seasons.
    ZudOrivData().outdatedTemplates.push_back(ZudOrivData().stages->templateID);
    if (ZudOrivData().mastersLeagueData) {
        ZudOrivData().mastersLeagueData = std::make_shared<MastersLeagueData>();
    }
    // Integer percent of the stages passed: index 7 of 20 gives 35. Without stages it is 0, which
    // avoids a division by zero.
    const int ratio = StageCount() > 0 ? StageIndex() * 100 / StageCount() : 0;
    LogEventCompleteWithDelay(static_cast<float>(ratio));
    // The base class is told not to save to the cloud; the caller's wish goes to CloseRun, which
    // comes last.
    InGameEvent::DisableEvent(false);
    CloseRun(saveEventDataToCloud);
}

std::shared_ptr<::InAppProduct> ZudOriv::InAppProduct() const {
    const Ref<InAppPurchaseController> store = InAppPurchaseController::Instance();
    return store ? store->GetInAppProduct(ZudOrivData().stages->inAppProduct.name) : nullptr;
}

// Hears of purchases of other packages too, so failed ones and those with another ID are sorted
// out first.
void ZudOriv::OnPurchaseComplete(const std::string& packageID, bool isSucceeded) {
    const auto product = InAppProduct();
    // A shop without the pass's product matches no purchase.
    if (!isSucceeded || !product || packageID != product->GetID()) {
        return;
    }
    // Set before the perks, the bar and the open screen are updated, and before the save at the
    // end, which has to include it.
    ZudOrivData().zudOrivPurchased = true;
    ZudOrivPerks::OfferExtraMovesToFailedLevel();
    ZudOrivPerks::RaiseMaxLifeCount();
    ZudOrivPerks::SendExpireDate(finishDateTime);
    // The purchase can arrive after the pass has ended. The flag and the perks are still set then,
    // but the service is told only about an active pass.
    if (eventState == InGameEventState::Active) {
        ZubZorphServices::ZudOrivService().AddZudOrivPurchase(finishDateTime);
    }
    if (const auto controller = ZudOrivUIController()) {
        controller->SetEventButtonProgression(false);
        // The open screen drops its locks and its offer at once.
        if (controller->IsFullScreenPanelVisible()) {
            controller->ZudOrivFullScreenPanel()->zudOrivSection->OnZudOrivPurchase();
        }
    }
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
}

// Screens and tutorials.

bool ZudOriv::IsReadyToShow() {
    return eventIndex != 0 && !IsAnyTutorialActive() && eventState == InGameEventState::Active &&
           AreThereEnoughGiftsForForcedShowingUp();
}

// Compares strictly: from a last shown stage of 2, stage 7 brings up the screen and stage 6 does
// not. A completed pass also qualifies as long as its full score has not been shown.
bool ZudOriv::AreThereEnoughGiftsForForcedShowingUp() {
    return StageIndex() - LastShowedStageIndex() > FORCED_SHOW_STAGE_GAP ||
           (Stage::AreAllStagesCompleted(*this) && LastShownScore() < MaxScore());
}

// True while one of the two tutorials is due to start. A league tutorial that is already running
// does not count.
bool ZudOriv::IsAnyTutorialActive() {
    return IsReadyToActivateTutorial().isReady || IsReadyToActivateMastersLeagueTutorial();
}

InGameEventActivationInfo ZudOriv::IsReadyToActivateTutorial() {
    // The first calendar pass starts one win below 0. The win that unlocks it may bring more than that (a doubled
    // win), so any score from 0 up calls for the tutorial; its end clears `isReadyToActivation`.
    if (eventIndex == 1 && isReadyToActivation && CollectedKeyCount() >= 0 && !*ZudOrivTutorial::isDebugMode) {
        return {.isReady = true, .startDate = startDateTime, .finishDate = finishDateTime};
    }
    return {};
}

Ref<Panel> ZudOriv::ZudOrivFullScreenPanel() const {
    // Without a controller there is no panel, and the result is null. The other panel getters of
    // this class work the same way.
    const auto controller = ZudOrivUIController();
    return controller ? controller->ZudOrivFullScreenPanel() : nullptr;
}

Ref<Panel> ZudOriv::ZudOrivCompletePanel() const {
    const auto controller = ZudOrivUIController();
    return controller ? controller->ZudOrivCompletePanel() : nullptr;
}

// Looks like a plain question but can fill in the record's rewards and save to the cloud. Without
// a template, or with one that has no league, it stops before touching the record.
bool ZudOriv::IsCurrentTemplateContainsMastersLeague() const {
    if (!currentTemplate || !currentTemplate->MastersLeagueExist()) {
        return false;
    }
    auto& rewards = ZudOrivData().stages->mastersLeagueRewards;
    if (!rewards.empty()) {
        return true;
    }
    // Stages that came without the league's rewards take them from the window that named this template.
    const std::shared_ptr<Stages> window = GetCalendarStage(currentTemplate->ID);
    if (!window || window->mastersLeagueRewards.empty()) {
        return false;
    }
    // Written into the record through the reference, so the next call finds the rewards there and
    // does not go to the calendar.
    rewards = window->mastersLeagueRewards;
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
    return true;
}

std::shared_ptr<Stages> ZudOriv::GetCalendarStage(const std::string& templateID) const {
    const Ref<InGameEventSystem> events = InGameEventSystem::Instance();
    // Read on first need and then kept. An empty result is not taken as final, so a calendar or
    // template that arrives later is still used at the next call.
    if (calendarStages.empty() && currentTemplate && events && events->inGameEventCalendar) {
        calendarStages = ZudOrivStageSources::ReadCalendarStages(*events->inGameEventCalendar, currentTemplate->ID);
    }
    const auto found =
        std::ranges::find(calendarStages, templateID, [](const auto& stages) { return stages->templateID; });
    return found != calendarStages.end() ? *found : nullptr;
}

bool ZudOriv::IsRemainingTimeLongEnoughToStartMastersLeague() const {
    return remaningSeconds >= LEAGUE_SECONDS;
}

bool ZudOriv::IsReadyToShowCustomFieldInContinuePanel() const {
    if (eventState != InGameEventState::Active ||
        UserDataController::Instance()->lastSubmittedLevel < requiredLevelIndex ||
        (isReadyToActivation && eventIndex != 1) || IsMastersLeagueInteractable()) {
        return false;
    }
    const int cached =
        InGameEventSystem::Instance()->GetCachedInGameEventItemCount(Ref<InGameEvent>(const_cast<ZudOriv*>(this)));
    if (cached <= 0) {
        return false;
    }
    // The cached keys are not part of the score yet, so they are added here to see where a win
    // would lead. If a stage needs 10 keys and has 7, then 3 cached keys give a ratio of 1 and the
    // field is shown, while 2 give 0.9 and it is not.
    const float ratio = Stage::GetStageCompleteRatio(*this, CurrentStageIndex(), CollectedKeyCount() + cached);
    return std::abs(ratio - 1.0f) < 0.000001f;
}

bool ZudOriv::IsMastersLeagueInteractable() const {
    const MastersLeagueState state = mastersLeague.State();
    return state == MastersLeagueState::Active || state == MastersLeagueState::Finished;
}

bool ZudOriv::IsMastersLeagueEnvironmentActive() const {
    return mastersLeague.HasData() && mastersLeague.State() != MastersLeagueState::Passive;
}

// Picks the moment between the league leaving Passive and its race starting. A network, a synced
// clock and enough time are needed, and no tutorial may be due.
bool ZudOriv::IsReadyToActivateMastersLeagueAutomatically() const {
    return !const_cast<ZudOriv*>(this)->IsAnyTutorialActive() && eventState == InGameEventState::Active &&
           Device::IsNetworkReachable() && ZubZorphServices::TimeService().IsSynced() &&
           IsMastersLeagueEnvironmentActive() && !IsMastersLeagueInteractable() &&
           IsRemainingTimeLongEnoughToStartMastersLeague();
}

bool ZudOriv::IsReadyToActivateMastersLeagueTutorial() const {
    // The running check comes first. After it, the tutorial object is made if it does not exist
    // yet, even when the answer turns out to be no.
    return eventState == InGameEventState::Active && !IsMastersLeagueTutorialActive() &&
           const_cast<ZudOriv*>(this)->MastersLeagueTutorial().As<::MastersLeagueTutorial>()->IsReadyToActivate();
}

// Made on first request and held by the member. IsMastersLeagueTutorialActive looks at the member
// directly, so that question does not create it.
Ref<Object> ZudOriv::MastersLeagueTutorial() const {
    if (!mastersLeagueTutorial) {
        mastersLeagueTutorial = std::make_shared<::MastersLeagueTutorial>(const_cast<ZudOriv&>(*this));
    }
    return Ref<Object>(mastersLeagueTutorial.get());
}

void ZudOriv::ActivateMastersLeagueTutorial() {
    MastersLeagueTutorial().As<::MastersLeagueTutorial>()->Activate();
}

bool ZudOriv::IsMastersLeagueTutorialActive() const {
    return mastersLeagueTutorial && mastersLeagueTutorial->isActive;
}

bool ZudOriv::IsReadyToDisplayMastersLeagueCompletePanel() const {
    return eventState == InGameEventState::Completed && mastersLeague.State() == MastersLeagueState::Finished;
}

std::optional<int> ZudOriv::MastersLeagueAvatarID() const {
    const std::shared_ptr<Gifts::Gift> reward = mastersLeague.GreatReward();
    if (!reward || reward->avatars.empty()) {
        return std::nullopt;
    }
    return reward->avatars.front()->id;
}

// Seconds since the last known server time, not counted past the pass's end and not more than its
// full length. For a pass of 1000 seconds last seen at second 900, a clock at 1200 gives 100.
// Without league data there is nothing to measure from and the result is 0.
int ZudOriv::GetLimitedPassedSeconds() const {
    if (!mastersLeague.HasData()) {
        return 0;
    }
    const DateTime now = TimeController::Instance()->CurrentTime();
    const DateTime end = now < finishDateTime ? now : finishDateTime;
    return std::min(static_cast<int>((end - mastersLeague.LastKnownServerTime()).TotalSeconds()),
                    static_cast<int>((finishDateTime - startDateTime).TotalSeconds()));
}

// When the clock is synced again, an active league is told how much time went by in the meantime.
void ZudOriv::OnTimeServiceSyncModeChanged(SyncMode mode) {
    if (mode == SyncMode::Success && IsMastersLeagueActive()) {
        mastersLeague.OnTimeServiceSyncModeChanged(GetLimitedPassedSeconds());
    }
}

void ZudOriv::SetUIController(Ref<InGameEventUIController> controller) {
    if (IsMastersLeagueInteractable() && Device::IsNetworkReachable() && ZubZorphServices::TimeService().IsSynced()) {
        mastersLeague.GetRacers();
    }
    InGameEvent::SetUIController(controller);
}

Task ZudOriv::ActivateMastersLeague(bool withAnimation) {
    // Worked out before the league starts and gifts are claimed, since both can change the active
    // page. The league's page is the one without items to build.
    const bool isOnLeaguePage = currentTemplate && currentTemplate->MastersLeagueExist() &&
                                currentTemplate->GetEnvironmentItemCountByIndex(ActiveEnvironmentIndex()) == 0;
    mastersLeague.ActivateMasterLeague();
    // Without animation only the league is started; no gifts are claimed and no page is turned
    // here.
    if (!withAnimation) {
        co_return;
    }
    // What the page still lacks is claimed now, and built before the page turns to the league's; the builders past
    // it are claimed as well, and their pages are left behind.
    const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance();
    int unbuilt = environments && environments->currentEnvironment ? environments->PassiveItemCount() : 0;
    for (int index = 0; index < StageCount(); ++index) {
        const ZudOrivStageInfo& stage = StageAt(index);
        const GiftCollectData* flags = GetGiftCollectData(index);
        if (!flags || flags->isFreeGiftCollected || !stage.gifts.free->HasItemBuilders()) {
            continue;
        }
        if (unbuilt > 0) {
            // Passing no row means there is no animation to wait for, so the item goes into the
            // build queue at once. With 2 items unbuilt and 5 such gifts unclaimed, the first 2 go
            // this way and the other 3 are only claimed.
            CollectGiftsAsync(stage, nullptr, true);
            --unbuilt;
        } else {
            CollectGifts(stage, true);
        }
    }
    // The claims above raised this counter. With it at 0, ActiveEnvironmentIndex treats all
    // claimed items as built and gives the league's page, while the queued items stay in their own
    // list for the command below.
    buildWaitingEnvironmentItemCount = 0;
    if (isOnLeaguePage) {
        co_return;
    }
    // The command runs later in the main flow, when the pass may be gone, so it carries this
    // reference and tests it before use.
    const Ref<ZudOriv> self = this;
    CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create(
                                              [self]() -> Task {
                                                  const auto system = EnvironmentSystem::Instance();
                                                  if (self && system) {
                                                      // Queued items are built first; with nothing queued,
                                                      // the page is completed by its animation alone.
                                                      if (self->AnyEnvironmentItemWaitingToBuild()) {
                                                          co_await system->BuildCachedEnvironmentItems();
                                                      } else {
                                                          co_await system->CompleteEnvironmentWithAnimation(0.5f);
                                                      }
                                                  }
                                                  // The league's tutorial gives the input back once it points.
                                                  if (!self || !self->IsMastersLeagueTutorialActive()) {
                                                      CommonSignals::SetInputState(true);
                                                  }
                                              },
                                              "MastersLeaguePage"),
                                          true, true);
}

bool ZudOriv::IsReadyToShowDetailedOfferPanel() const {
    if (eventIndex == 0 || eventState == InGameEventState::Passive || Purchased() || isReadyToActivation ||
        !Device::IsNetworkReachable() || !ZubZorphServices::TimeService().IsSynced()) {
        return false;
    }
    const ZudOrivDetailedOfferPanelData& seen = ZudOrivData().detailedOfferPanelData;
    if (!IsMastersLeagueInteractable()) {
        // Before the league, the offer follows configured stages. If the next one after the last
        // seen is 5, the panel is due from stage index 6 on; with no further stage it is not due.
        const auto next = RemoteData().detailedPanelDisplayConditions.GetNextStageIndex(seen.lastSeenStageIndex);
        return next && *next < StageIndex();
    }
    // From here on the league is running or finished, and three limits apply together: the shown
    // flag, a number of levels since the last time, and a new day.
    if (detailedOfferPanelShown) {
        return false;
    }
    const UserDataController& user = *UserDataController::Instance();
    // Ordinary and ultimate levels are added up. Last seen at level 100 with a frequency of 10,
    // the panel waits until the sum reaches 110. If it has not been seen yet, this limit does not
    // apply.
    if (seen.lastSeenLevel &&
        user.lastSubmittedLevel + user.ultimateModeLevelIndex <
            *seen.lastSeenLevel + RemoteData().detailedPanelDisplayConditions.levelFrequencyForMastersLeague) {
        return false;
    }
    // Due when the panel has not been seen yet or was last seen on another day of the year, with
    // today taken in fixed local time.
    return !seen.lastSeenDate ||
           seen.lastSeenDate->DayOfYear() !=
               Extensions::ToFixedLocalTime(TimeController::Instance()->CurrentTime()).DayOfYear();
}

Ref<Panel> ZudOriv::ZudOrivDetailedOfferPanel() const {
    const auto controller = ZudOrivUIController();
    return controller ? controller->ZudOrivDetailedOfferPanel() : nullptr;
}

Ref<Panel> ZudOriv::MastersLeaguePanel() const {
    const auto controller = ZudOrivUIController();
    return controller ? controller->MastersLeaguePanel() : nullptr;
}

Ref<Panel> ZudOriv::MastersLeagueInfoPanel() const {
    const auto controller = ZudOrivUIController();
    return controller ? controller->MastersLeagueInfoPanel() : nullptr;
}

Ref<Panel> ZudOriv::MastersLeagueCompletePanel() const {
    const auto controller = ZudOrivUIController();
    return controller ? controller->MastersLeagueCompletePanel() : nullptr;
}

// Null when there is no template, no bundle or no matching asset, so callers need a single check.
const StylizedAsset* ZudOriv::GetAsset(const StylizedComponent& component) const {
    const auto* bundle = currentTemplate ? currentTemplate->StylizedAssetBundle() : nullptr;
    return bundle ? bundle->GetAsset(component) : nullptr;
}

const StylizedAsset* ZudOriv::GetAsset(StylizedAssetKind kind, const std::string& assetID) const {
    const auto* bundle = currentTemplate ? currentTemplate->StylizedAssetBundle() : nullptr;
    return bundle ? bundle->GetAsset(kind, assetID) : nullptr;
}

std::shared_ptr<StylizedSprite> ZudOriv::GetStylizedSprite(const std::string& assetID) const {
    const auto* bundle = currentTemplate ? currentTemplate->StylizedAssetBundle() : nullptr;
    return bundle ? bundle->FindSprite(assetID) : nullptr;
}

void ZudOriv::AddStylizedAssetAsset(const std::shared_ptr<StylizedAsset>& asset) {
    // Without a template or its bundle the asset is dropped silently.
    if (auto* bundle = currentTemplate ? currentTemplate->StylizedAssetBundle() : nullptr) {
        bundle->AddStylizedAsset(asset);
    }
}

void ZudOriv::InitializeStylizedComponents(const std::vector<Ref<StylizedComponent>>& components) const {
    for (const Ref<StylizedComponent>& component : components) {
        if (component) {
            // Called even when no asset is found, so a component must be able to take null here.
            // Empty references in the list are skipped.
            component->Initialize(GetAsset(*component));
        }
    }
}

} // namespace InGameEvents
