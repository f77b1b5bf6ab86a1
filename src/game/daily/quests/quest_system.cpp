/*
 * Keeps the daily and weekly quest periods running from one singleton: it reads their stored
 * record, hands each half to the controller of its kind and writes the record back. Start
 * initializes it once the player's last submitted level is high enough; until then saving,
 * countdown ticks and pause handling do nothing. The running groups live in the controllers, so
 * SaveData fetches them back into questSystemData before it serializes. Rewards of closed periods
 * gather in waitingGift, which travels in the same record until the player claims it.
 */
#include "game/daily/quests/quest_system.h"

#include "engine/assets/phrases.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/daily/quests/quest_controllers.h"
#include "game/economy/gifts/gift.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/foundation/extensions/collections.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/loop/game_manager.h"
#include "game/server/services/user_data_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/notifications/notification_system.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(QuestSystem);

using namespace Quests;
namespace Keys = PlayerprefKeys;

namespace {

const Preferences::TextRule questsRule(Keys::questSystemData, QZPlayerPrefs::ReadsAsRecord<QuestSystemData>);

/// The stored record leaves out whatever has its type's default value.
constexpr JsonMode STORED_MODE = JsonMode::OmitDefaults;

} // namespace

void QuestSystemData::Describe(Fields& fields) {
    fields("dailyQuests", dailyQuests);
    fields("weeklyQuests", weeklyQuests);
    fields("waitingGift", waitingGift);
}

void QuestSystem::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("controllers", controllers);
    fields("requiredLevelIndex", requiredLevelIndex);
    fields("lockedButtonMinimumLevelIndex", lockedButtonMinimumLevelIndex);
}

// Text that cannot be parsed gives the same defaults as empty text, so RemoteData() holds a value
// after any call.
void QuestSystem::SetRemoteData(const std::string& json) {
    remoteData = json.empty() ? QuestRemoteData() : Json::TryRead<QuestRemoteData>(json).value_or(QuestRemoteData());
}

// The bound is inclusive: with requiredLevelIndex at 34, a last submitted level of 34 opens the
// quests and 33 does not.
bool QuestSystem::IsSystemAvailable() const {
    return UserDataController::Instance()->lastSubmittedLevel >= requiredLevelIndex;
}

// A gift object alone is not enough: CacheUnclaimedGifts creates one even when the closed period
// had nothing to add.
bool QuestSystem::IsReadyToClaimReward() const {
    return questSystemData.waitingGift && !questSystemData.waitingGift->AllItems().empty();
}

Task QuestSystem::ClaimWaitingGift() {
    const std::shared_ptr<Gifts::Gift> gift = questSystemData.waitingGift;
    if (!gift) {
        co_return;
    }
    const Ref<QuestSystem> self = this;
    co_await GiftSystem::Instance()->nonPackedGiftsUIController->CollectGifts(
        gift, CurrencyChangeSource::QuestSystem,
        {.forceIncrease = false,
         .activateGameUIEventSystem = false,
         .title = Phrases::Get("TrendQuests/CommonQuests/PreviousRewardsMessage"),
         .onClick =
             [self, gift] {
                 // This is the same object as questSystemData.waitingGift. Resetting it has to
                 // come before the save, or the new record would still hold the gift as it was
                 // before the claim. The system itself may be gone by the time of the click, hence
                 // the test of self.
                 gift->Reset();
                 if (self) {
                     self->SaveQuestsDataToCloud();
                 }
             },
         .collect = true});
}

void QuestSystem::Start() {
    // An earlier Initialize, such as a restore from the server, has already loaded the record, so
    // it is not loaded a second time.
    if (IsSystemAvailable() && !isInitialized) {
        Initialize(false);
    }
    if (!IsSystemAvailable()) {
        QZPlayerPrefs::DeleteKey(Keys::questSystemData);
    }
    // Registered even while the quests are locked: both handlers return early until isInitialized
    // is set, so a later Initialize needs no registration of its own.
    TimeController::Instance()->RegisterListener(this, &QuestSystem::SyncRemainingTimes);
    TimeController::Instance()->RegisterOnApplicationPauseAction(this, &QuestSystem::OnApplicationPauseAction, 0);
}

void QuestSystem::OnDestroy() {
    // During teardown a controller may already have been destroyed, so each is tested first.
    for (const auto& controller : controllers) {
        if (controller) {
            controller->Reset();
        }
    }
}

void QuestSystem::Initialize(bool resetControllers) {
    if (resetControllers) {
        for (const auto& controller : controllers) {
            controller->Reset();
        }
    }
    LoadQuestSystemData();
    // From here on GetSerializedData writes the data in memory instead of passing the stored text
    // through, and saves, ticks and pauses take effect.
    isInitialized = true;
    DailyQuestsController().Initialize(questSystemData.dailyQuests);
    WeeklyQuestsController().Initialize(questSystemData.weeklyQuests);
}

void QuestSystem::LoadQuestSystemData() {
    // Cleared first, so a second load keeps nothing of the earlier state when there is no record.
    questSystemData = {};
    if (!QZPlayerPrefs::HasKey(Keys::questSystemData)) {
        return;
    }
    try {
        questSystemData = Json::Read<QuestSystemData>(QZPlayerPrefs::GetString(Keys::questSystemData));
    } catch (const std::exception& error) {
        // An unreadable record is no record: both periods start anew.
        Log::Error("QUEST SYSTEM: the stored record cannot be read: {}", error.what());
        questSystemData = {};
    }
}

// Before initialization questSystemData has not been loaded, and serializing it would report a
// player without quests. The stored text is returned unchanged instead.
std::string QuestSystem::GetSerializedData() const {
    if (!isInitialized) {
        return QZPlayerPrefs::HasKey(Keys::questSystemData) ? QZPlayerPrefs::GetString(Keys::questSystemData) : "";
    }
    return Json::Write(questSystemData, STORED_MODE);
}

// Refuses to run before initialization, when the controllers hold nothing from the record and a
// write would replace it with an empty one. The group pointers are fetched anew because a
// controller may have started another period since the load; waitingGift is edited in place and
// needs no copying.
void QuestSystem::SaveData() {
    if (!isInitialized) {
        return;
    }
    questSystemData.dailyQuests = DailyQuestsController().Quests();
    questSystemData.weeklyQuests = WeeklyQuestsController().Quests();
    QZPlayerPrefs::SetString(Keys::questSystemData, GetSerializedData());
}

void QuestSystem::SaveQuestsDataToCloud() {
    // The local record is brought up to date before the upload is requested. Without a services
    // instance the local save is all that happens.
    SaveData();
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::UserDataService().UpdateUserData(false, false,
                                                           {ZubZorphAPI::Models::UserDataType::QuestSystemData});
        Log::Info("QUEST SYSTEM: Data saved to cloud.");
    }
}

// Throws instead of returning null, so callers can use the reference untested. The typed accessors
// below also throw, with std::bad_cast, if a controller reports a type that its class does not
// match.
QuestController& QuestSystem::GetQuestController(QuestControllerType type) const {
    for (const auto& controller : controllers) {
        if (controller->Type() == type) {
            return *controller;
        }
    }
    throw std::logic_error("The quest system has no controller of that kind");
}

Quests::DailyQuestsController& QuestSystem::DailyQuestsController() const {
    return dynamic_cast<Quests::DailyQuestsController&>(GetQuestController(QuestControllerType::Daily));
}

Quests::WeeklyQuestsController& QuestSystem::WeeklyQuestsController() const {
    return dynamic_cast<Quests::WeeklyQuestsController&>(GetQuestController(QuestControllerType::Weekly));
}

// Reads the group known since the last load or save, not the controller's current one; without a
// daily group the state is Passive.
SystemState QuestSystem::StoredDailySystemState() const {
    return questSystemData.dailyQuests ? questSystemData.dailyQuests->systemState : SystemState::Passive;
}

Sprite QuestSystem::GetQuestSprite(const Quest& quest) const {
    const auto info = controllers.empty() ? nullptr : controllers.front()->GetQuestInfo(quest);
    return info ? info->quest->icon : Sprite();
}

int QuestSystem::TargetDetailsMinLevel(const Quest& quest) const {
    const auto& group = GetQuestController(quest.periodType).Group();
    const auto info = QuestInfoCatalog::Instance()->GetQuestInfo(quest.periodType, quest);
    // Zero stands for a quest without catalog info or a period without a group.
    return info && group ? info->GetTargetDetailsMinLevel(quest.difficulty, group->initialLevel) : 0;
}

void QuestSystem::CacheQuestScore(const Quest& quest, int score) {
    const auto& game = GameManager::Instance();
    // No menuController means that a level is running. Scores reported from the menu, and those of
    // weekly quests, are dropped here.
    if (game && !game->menuController && quest.periodType == QuestControllerType::Daily) {
        DailyQuestsController().CacheQuestScore(quest, score);
    }
}

void QuestSystem::ResetCachedQuestScores() {
    DailyQuestsController().ResetCachedQuestScores();
    // A pop quest's own held-back score belongs to the level that it was earned in.
    for (const auto& controller : controllers) {
        if (const auto& group = controller->Group()) {
            for (const auto& quest : group->quests) {
                if (auto* holder = dynamic_cast<ICachedScoreHolder*>(quest.get())) {
                    ICachedScoreHolderAdditions::ResetCachedScore(*holder);
                }
            }
        }
    }
}

std::vector<std::pair<Ref<Object>, int>> QuestSystem::CachedDailyQuestScores() const {
    return DailyQuestsController().CachedQuestScores();
}

// Adds to the waiting gift instead of replacing it, so a daily and a weekly period that close
// before a claim are paid out together. Only memory changes here; the record follows with the next
// SaveData.
void QuestSystem::CacheUnclaimedGifts(const QuestController& controller) {
    const auto& group = controller.Group();
    if (!group) {
        return;
    }
    if (!questSystemData.waitingGift) {
        questSystemData.waitingGift = Gifts::Gift::Of({});
    }
    questSystemData.waitingGift->AddGiftItems(group->GetWaitingGifts());
}

PeriodContent QuestSystem::GetDailyQuestCollectionByDayOfWeek() const {
    // The weekday comes from the start of the period, not from the present moment, so the choice
    // stays the same when midnight UTC falls inside a period.
    const DateTime start = StartOfDailyQuestPeriod(Clock::UtcNow());
    return QuestCalendar::Instance()->GetDailyQuests(static_cast<int>(start.DayOfWeek()));
}

PeriodContent QuestSystem::GetWeeklyQuestCollectionByWeekIndex() const {
    const int weekIndex = WeekIndex(Clock::UtcNow());
    const auto& calendar = QuestCalendar::Instance();
    PeriodContent content = calendar->GetWeeklyQuests(weekIndex);
    for (const QuestDifficulty difficulty : EnumValues<QuestDifficulty>()) {
        const auto gifts = calendar->GetWeeklyQuestsGifts(difficulty, weekIndex);
        int index = 0;
        for (const auto& quest : content.quests) {
            if (quest->difficulty == difficulty && !gifts.empty()) {
                // The quests of one difficulty take its gifts in order, and the last gift repeats
                // when there are fewer gifts than quests: three quests and two gifts give indices
                // 0, 1 and 1. Each quest gets a clone, so the calendar's gift is not shared
                // between them.
                quest->SetGift(Clone(gifts.at(std::min<std::size_t>(index++, gifts.size() - 1))));
            }
        }
    }
    return content;
}

// Picks at random among the available quests whose id is not in the selection. Ids are compared
// without the difficulty, so a quest already taken at one difficulty is not offered at another.
// Null means that no candidate is left.
std::shared_ptr<Quest> QuestSystem::GetAvailableQuest(QuestControllerType type, QuestDifficulty difficulty,
                                                      const std::vector<std::shared_ptr<Quest>>& selected) const {
    std::vector<std::shared_ptr<QuestInfo>> candidates;
    for (const auto& info : QuestInfoCatalog::Instance()->Catalog(type)) {
        const bool isTaken =
            std::ranges::any_of(selected, [&](const auto& quest) { return quest->id == info->quest->id; });
        if (!isTaken && info->quest->IsAvailable(type)) {
            candidates.push_back(info);
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    Extensions::ShuffleWithoutSeed(candidates);
    return candidates.front()->GetQuestByDifficulty(difficulty);
}

void QuestSystem::SyncRemainingTimes(float seconds) {
    if (!isInitialized) {
        return;
    }
    for (const auto& controller : controllers) {
        controller->SetRemainingTime(seconds);
    }
}

// Pausing saves and schedules a reminder for the end of each period that has rewards to collect;
// returning refreshes the countdowns and withdraws the reminders.
void QuestSystem::OnApplicationPauseAction(bool paused) {
    if (!isInitialized) {
        return;
    }
    const auto& notifications = Notifications::NotificationSystem::Instance();
    if (paused) {
        SaveData();
        const auto daily = DailyQuestsController().Quests();
        const auto weekly = WeeklyQuestsController().Quests();
        if (daily && daily->GetAvailableStageRewardCount() > 0 && notifications) {
            notifications->TryToScheduleNotification(Notifications::NotificationType::DailyQuestsGetAccumulatedGifts,
                                                     daily->finishDateTime);
            areNotificationsScheduled = true;
        }
        if (weekly && weekly->GetTotalAvailableRewardCount() > 0 && notifications) {
            notifications->TryToScheduleNotification(Notifications::NotificationType::WeeklyQuestsGetAccumulatedGifts,
                                                     weekly->finishDateTime);
            areNotificationsScheduled = true;
        }
        return;
    }
    for (const auto& controller : controllers) {
        if (const auto& group = controller->Group()) {
            group->SetRemainingTime();
        }
    }
    // The exchange clears the flag, so one pause leads to one cancellation. Both kinds are
    // cancelled because the flag does not tell which was scheduled.
    if (std::exchange(areNotificationsScheduled, false) && notifications) {
        notifications->CancelNotification(Notifications::NotificationType::DailyQuestsGetAccumulatedGifts);
        notifications->CancelNotification(Notifications::NotificationType::WeeklyQuestsGetAccumulatedGifts);
    }
}
