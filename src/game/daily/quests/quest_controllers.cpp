/*
 * Runs the daily and weekly quest periods: works out when one starts, builds or restores its
 * group, binds the quests, adds tokens toward the stage chests and closes the period. Initialize
 * serves as both entry and restart, resuming a group it is given and beginning a new period on
 * null. Expiry takes two steps: SetRemainingTime marks the group Completed at zero, and
 * CheckQuestGroupState later makes it Passive, which unbinds the quests, caches unclaimed gifts
 * and calls Initialize(nullptr). Bound quests report back through OnQuestUpdated. Daily quests
 * wait to be selected, while weekly ones count from the start.
 */
#include "game/daily/quests/quest_controllers.h"

#include "engine/core/clock.h"
#include "game/daily/quests/quest_system.h"
#include "game/daily/quests/quest_ui_controllers.h"
#include "game/economy/gifts/gift.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/packed_gifts_ui_controller.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/constants.h"
#include "game/foundation/extensions/calendar.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/services/analytics/event_logger.h"

REGISTER_TYPE(Quests::DailyQuestsController);
REGISTER_TYPE(Quests::WeeklyQuestsController);

namespace Quests {

namespace {

int NextLevel() {
    return UserDataController::Instance()->lastSubmittedLevel + 1;
}

} // namespace

DateTime StartOfDailyQuestPeriod(DateTime utcNow) {
    // A quest day begins at EVENT_DAY_START_HOUR in UTC and not at midnight. If that hour were 10,
    // 09:30 on the 5th would still belong to the period begun on the 4th, and 10:00 sharp would
    // open the new one.
    const DateTime today = DateTime::Utc(utcNow.Year(), utcNow.Month(), utcNow.Day(), Extensions::EVENT_DAY_START_HOUR);
    return today > utcNow ? today - TimeSpan::FromDays(1) : today;
}

DateTime StartOfWeeklyQuestPeriod(DateTime utcNow) {
    const int days =
        static_cast<int>((StartOfDailyQuestPeriod(utcNow) - Constants::ZERO_POINT_OF_WEEKLY_PERIOD).TotalDays());
    // Integer division drops the part of a week: 17 days after the zero point become 17 / 7 * 7 =
    // 14, so the week began on day 14. This holds for times after the zero point, as division
    // rounds toward zero.
    return Constants::ZERO_POINT_OF_WEEKLY_PERIOD + TimeSpan::FromDays(days / 7 * 7);
}

// Uses the same day count as StartOfWeeklyQuestPeriod, so the index and the start date change at
// the same moment. Day 17 is in week 2. The index keeps growing; GetWeeklyQuests wraps it to the
// rotation.
int WeekIndex(DateTime utcNow) {
    return static_cast<int>((StartOfDailyQuestPeriod(utcNow) - Constants::ZERO_POINT_OF_WEEKLY_PERIOD).TotalDays()) / 7;
}

void QuestController::Describe(Fields& fields) {
    fields("tokenIcon", tokenIcon);
    fields("notificationTypeToPush", notificationTypeToPush);
}

std::shared_ptr<QuestInfo> QuestController::GetQuestInfo(const Quest& quest) const {
    return QuestInfoCatalog::Instance()->GetQuestInfo(Type(), quest);
}

// A group with all its stages completed stays open while a gift still waits in it.
bool QuestController::IsInteractable() const {
    return questGroup && (!questGroup->IsCompleted() || !questGroup->GetWaitingGifts().empty());
}

// Attaching a UI is also a moment to close a period that has run out, or to initialize the system
// if that has not happened yet. Both come before the new controller is stored, so the notification
// below speaks for the period now in force.
void QuestController::SetUIController(Ref<QuestUIController> ui) {
    const auto& system = QuestSystem::Instance();
    if (system->IsSystemAvailable()) {
        if (system->IsInitialized()) {
            CheckQuestGroupState();
        } else {
            system->Initialize(false);
        }
    }
    uiController = std::move(ui);
    PushNotification();
}

void QuestController::SetRemainingTime(float seconds) {
    if (!questGroup || questGroup->state == QuestGroupState::Passive) {
        return;
    }
    questGroup->remainingSeconds = std::max(0, questGroup->remainingSeconds - static_cast<int>(seconds));
    // At zero the group becomes Completed and not Passive, so its quests stay bound and tokens
    // still count until CheckQuestGroupState closes the period.
    if (questGroup->remainingSeconds == 0) {
        SetQuestGroupState(QuestGroupState::Completed);
    }
    OnTimerSecondsChanged(questGroup->remainingSeconds);
}

void QuestController::CheckQuestGroupState() {
    if (questGroup && questGroup->state != QuestGroupState::Passive && questGroup->remainingSeconds < 1) {
        SetQuestGroupState(QuestGroupState::Passive);
    }
    // Tested again because going Passive has just run Initialize(nullptr), so questGroup may now
    // be a new group, and it is the new one's time that must be announced.
    if (questGroup) {
        OnTimerSecondsChanged(questGroup->remainingSeconds);
    }
}

void QuestController::SetQuestGroupState(QuestGroupState target) {
    // Ignoring a repeated state keeps later ticks at zero from running the Completed step again.
    if (!questGroup || questGroup->state == target) {
        return;
    }
    questGroup->state = target;
    if (target == QuestGroupState::Completed) {
        if (uiController) {
            uiController->CheckQuestContainersStates();
        }
        return;
    }
    if (target != QuestGroupState::Passive) {
        return;
    }
    for (const auto& quest : questGroup->quests) {
        // Logged before Unbind, which takes an active quest out of that state.
        if (quest->state == QuestState::Active) {
            EventLogger::LogQuestExpired(*quest);
        }
        quest->Unbind();
    }
    // Only the chest of the stage in progress is logged as expired, and only if that stage was not
    // completed.
    const int stage = IStageBasedAdditions::CurrentStageIndex(*questGroup);
    if (!IStageBasedAdditions::IsStageCompleted(*questGroup, stage)) {
        LogChest(stage, "Expired");
    }
    // Must come before Initialize, which replaces questGroup and with it the record of claimed
    // stages. The old group is left in place until then because Initialize reads its systemState
    // to carry it over.
    QuestSystem::Instance()->CacheUnclaimedGifts(*this);
    Initialize(nullptr);
}

void QuestController::LogChest(int index, const std::string& status) const {
    if (Type() == QuestControllerType::Daily) {
        EventLogger::LogDailyQuestChest(index, status);
    } else {
        EventLogger::LogWeeklyQuestChest(index, status);
    }
}

bool QuestController::CanScoreBeIncreased() const {
    return questGroup && questGroup->state != QuestGroupState::Passive &&
           IStageBasedAdditions::CurrentScore(*questGroup) < IStageBasedAdditions::MaxScore(*questGroup);
}

void QuestController::IncreaseScore(int tokens) {
    if (!CanScoreBeIncreased()) {
        return;
    }
    // Tokens beyond the last stage are lost: at 95 of 100, a gain of 10 gives 100.
    const int score =
        std::min(IStageBasedAdditions::CurrentScore(*questGroup) + tokens, IStageBasedAdditions::MaxScore(*questGroup));
    IStageBasedAdditions::SetCurrentScore(*questGroup, score);
    // Derived from the new score instead of stepped by one, since a single gain may pass more than
    // one stage.
    IStageBasedAdditions::SetCurrentStageIndex(*questGroup, IStageBasedAdditions::GetStageIndex(*questGroup, score));
    PushNotification();
}

// Needs a current group and a valid stage index, as neither is checked. The chest opens later as a
// queued command, so the group is captured by shared pointer: the claim is then recorded on the
// group that owns the chest, even if a new period has started meanwhile.
void QuestController::ClaimGifts(int giftIndex, Ref<Node> chest, std::function<void()> claimAction) {
    const auto group = questGroup;
    const CurrencyChangeSource source =
        Type() == QuestControllerType::Daily ? CurrencyChangeSource::DailyQuests : CurrencyChangeSource::WeeklyQuests;
    if (uiController) {
        uiController->PushQuestsPanel();
    }
    const auto gift = group->StageAt(giftIndex).gift;
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create(
            [self = Ref<QuestController>(this), group, gift, giftIndex, chest, source, claimAction]() -> Task {
                co_await GiftSystem::Instance()->packedGiftsUIController->CollectGiftChest(
                    gift, chest, source,
                    {.onClick =
                         [group, giftIndex] {
                             // Marked and saved on the click and not after the await, so an
                             // interruption during the presentation does not offer the chest
                             // again.
                             group->GroupData().claimedStages.push_back(giftIndex);
                             QuestSystem::Instance()->SaveQuestsDataToCloud();
                         },
                     .activateReferenceImage = true,
                     .activateGameUIEventSystem = true,
                     .autoCollect = false,
                     .moveDuration = 1,
                     .ignoreMultipliers = true,
                     .collect = true,
                     .muteIndicator = true});
                if (claimAction) {
                    claimAction();
                }
                // The controller may be gone by the time the chest has been collected, so the Ref
                // is tested before use.
                if (self) {
                    self->PushNotification();
                }
            },
            "QuestChest"),
        true, true);
}

std::shared_ptr<Quest> QuestController::AnyQuestsWaitingToBeCollected() const {
    if (!questGroup) {
        return nullptr;
    }
    const auto found =
        std::ranges::find_if(questGroup->quests, [](const auto& quest) { return quest->ReadyToBeClaimed(); });
    return found == questGroup->quests.end() ? nullptr : *found;
}

// Stops the active quests without ending the period: the group stays, nothing is logged as expired
// and no gifts are cached.
void QuestController::Reset() {
    if (!questGroup) {
        return;
    }
    for (const auto& quest : questGroup->quests) {
        if (quest->state == QuestState::Active) {
            quest->Unbind();
        }
    }
}

void QuestController::OnQuestUpdated(Quest& quest) {
    if (uiController) {
        uiController->OnQuestUpdated(quest);
    }
    PushNotification();
}

void QuestController::ValidateQuestsToInitialize(std::vector<std::shared_ptr<Quest>>& quests) const {
    // Removes stored quests that have no entry in this period's catalog, for which GetQuestInfo
    // would return null.
    std::erase_if(quests, [this](const auto& quest) { return !GetQuestInfo(*quest); });
}

void QuestController::CheckQuestsToActivate(std::vector<std::shared_ptr<Quest>>& quests) const {
    // The search starts over after each swap, because erase and insert invalidate the iterators
    // and the replacement must pass the same test. The loop ends only if GetAvailableQuest returns
    // an available quest or null.
    while (true) {
        const auto unavailable =
            std::ranges::find_if(quests, [this](const auto& quest) { return !quest->IsAvailable(Type()); });
        if (unavailable == quests.end()) {
            return;
        }
        const auto index = unavailable - quests.begin();
        // Holds its own reference, since the erase below destroys the list's element while its
        // difficulty and gift are still needed.
        const std::shared_ptr<Quest> removed = *unavailable;
        quests.erase(unavailable);
        if (auto replacement = QuestSystem::Instance()->GetAvailableQuest(Type(), removed->difficulty, quests)) {
            replacement->SetGift(removed->gift);
            // The replacement takes the same place in the list. Without one, the list simply gets
            // shorter.
            quests.insert(quests.begin() + index, std::move(replacement));
        }
    }
}

void DailyQuestsController::Initialize(std::shared_ptr<QuestGroup> group) {
    if (group) {
        // Done before the group is restored and bound, so neither step meets a quest that the
        // catalog lacks.
        ValidateQuestsToInitialize(group->quests);
        group->Restore();
        questGroup = std::move(group);
        BindQuests();
        questGroup->SetRemainingTime();
        PushNotification();
        return;
    }
    isQuestsTabSeen = false;
    // The system state outlives the period: it comes from the group being replaced, or from
    // storage when there is no group yet.
    const SystemState carried =
        questGroup ? questGroup->systemState : QuestSystem::Instance()->StoredDailySystemState();
    const DateTime start = StartOfDailyQuestPeriod(Clock::UtcNow());
    PeriodContent content = QuestSystem::Instance()->GetDailyQuestCollectionByDayOfWeek();
    CheckQuestsToActivate(content.quests);
    auto daily = std::make_shared<DailyQuests>();
    daily->Start(carried, std::move(content.quests), content.stages, NextLevel(), start, start + TimeSpan::FromDays(1));
    questGroup = daily;
    BindQuests();
    // Known before the wait, so that no tick meanwhile takes the new period for an ended one.
    questGroup->SetRemainingTime();
    PushNotification();
    // Not awaited, so Initialize returns at once and the player can already pick quests while the
    // remote data is on its way.
    WaitForRemoteDataAndChooseDefaults(questGroup);
}

Task DailyQuestsController::WaitForRemoteDataAndChooseDefaults(std::shared_ptr<QuestGroup> group) {
    const Ref<DailyQuestsController> self = this;
    co_await WaitUntil([] { return QuestSystem::RemoteData().has_value(); });
    // During the wait the controller may go away or the period may be replaced. Comparing the
    // group keeps a late answer from activating defaults in a newer period.
    if (!self || self->questGroup != group) {
        co_return;
    }
    if (QuestSystem::RemoteData()->isDefaultQuestActive) {
        ActivateDefaultQuests();
    }
    // Runs with or without defaults, because Initialize does not itself save a new daily period.
    QuestSystem::Instance()->SaveQuestsDataToCloud();
}

void DailyQuestsController::BindQuests() {
    if (!questGroup) {
        return;
    }
    for (const auto& quest : questGroup->quests) {
        if (quest->state == QuestState::Active) {
            // Only quests already chosen are bound again; the others just learn their period and
            // wait for SelectQuest. The lambda holds this controller's pointer, so the quest must
            // be unbound before the controller is destroyed.
            quest->Bind(QuestControllerType::Daily, [this](Quest& updated) { OnQuestUpdated(updated); });
        } else {
            quest->periodType = QuestControllerType::Daily;
        }
    }
}

// Keeps one active quest per difficulty. With an Easy quest active, choosing another Easy one
// unbinds the first and leaves Medium and Hard alone. Completed quests are not touched, as only
// Active ones count as previous.
void DailyQuestsController::SelectQuest(const std::shared_ptr<Quest>& quest) {
    const auto daily = Quests();
    std::shared_ptr<Quest> previous;
    for (const auto& other : daily->OfDifficulty(quest->difficulty)) {
        if (other != quest && other->state == QuestState::Active) {
            previous = other;
        }
    }
    if (previous) {
        previous->Unbind();
        EventLogger::LogDailyQuestSwitched(*previous, *quest);
    } else {
        EventLogger::LogDailyQuestChosen(*quest);
    }
    quest->Bind(QuestControllerType::Daily, [this](Quest& updated) { OnQuestUpdated(updated); });
    QuestSystem::Instance()->SaveQuestsDataToCloud();
}

void DailyQuestsController::ActivateDefaultQuests() {
    for (const QuestDifficulty difficulty : EnumValues<QuestDifficulty>()) {
        const auto ofDifficulty = Quests()->OfDifficulty(difficulty);
        // A difficulty may have no quests left after unavailable ones were removed, and front
        // needs at least one.
        if (!ofDifficulty.empty()) {
            ofDifficulty.front()->Bind(QuestControllerType::Daily, [this](Quest& updated) { OnQuestUpdated(updated); });
        }
    }
}

bool DailyQuestsController::IsQuestsTabSeen() {
    // Tests whether an answer is stored, not whether it is true. Once worked out, the answer is
    // kept, and a stored false is returned as it is.
    if (!isQuestsTabSeen) {
        isQuestsTabSeen = false;
        if (QuestSystem::Instance()->IsSystemAvailable() && questGroup) {
            const auto chosen = std::ranges::count_if(
                questGroup->quests, [](const auto& quest) { return quest->state != QuestState::Passive; });
            // With three difficulties, three quests must have left Passive, whether they are
            // active, completed or claimed.
            isQuestsTabSeen = chosen >= static_cast<long>(EnumValues<QuestDifficulty>().size());
        }
    }
    return *isQuestsTabSeen;
}

bool DailyQuestsController::IsReadyToShowInfoPanel() const {
    return !questGroup || questGroup->systemState != SystemState::Active;
}

void DailyQuestsController::CacheQuestScore(const Quest& quest, int score) {
    // Entries are keyed by the quest object and not by its id, so a clone would get an entry of
    // its own. The cast is there to form the Ref; the quest is not changed here.
    const Ref<Object> key = const_cast<Quest*>(&quest);
    for (auto& [cached, value] : cachedQuestScores) {
        if (cached == key) {
            value = score;
            return;
        }
    }
    cachedQuestScores.emplace_back(key, score);
}

void WeeklyQuestsController::Initialize(std::shared_ptr<QuestGroup> group) {
    if (group) {
        ValidateQuestsToInitialize(group->quests);
        group->Restore();
        questGroup = std::move(group);
    } else {
        // Without an earlier group the state starts as Passive; unlike the daily controller, this
        // one does not ask storage.
        const SystemState carried = questGroup ? questGroup->systemState : SystemState::Passive;
        const DateTime start = StartOfWeeklyQuestPeriod(Clock::UtcNow());
        PeriodContent content = QuestSystem::Instance()->GetWeeklyQuestCollectionByWeekIndex();
        CheckQuestsToActivate(content.quests);
        auto weekly = std::make_shared<WeeklyQuests>();
        weekly->Start(carried, std::move(content.quests), content.stages, NextLevel(), start,
                      start + TimeSpan::FromDays(7));
        questGroup = weekly;
        // Saved straight away, as a weekly period has no default quests to wait for.
        QuestSystem::Instance()->SaveQuestsDataToCloud();
    }
    BindQuests();
    questGroup->SetRemainingTime();
    PushNotification();
}

void WeeklyQuestsController::BindQuests() {
    for (const auto& quest : questGroup->quests) {
        // Everything unfinished is bound, Passive quests included, so no weekly quest has to be
        // chosen. Finished ones only learn their period.
        if (quest->state == QuestState::Completed || quest->state == QuestState::Claimed) {
            quest->periodType = QuestControllerType::Weekly;
        } else {
            quest->Bind(QuestControllerType::Weekly, [this](Quest& updated) { OnQuestUpdated(updated); });
        }
    }
}

bool WeeklyQuestsController::IsInteractable() const {
    // The base check comes first because it also proves that questGroup is set before it is used
    // here.
    return QuestController::IsInteractable() && questGroup->systemState == SystemState::Active;
}

void WeeklyQuestsController::SortQuests() {
    // Puts claimed quests last, then goes from Easy to Hard, then from most to least progress:
    // Easy at 5 of 10 comes before Easy at 2 of 10, and both before Medium at 9 of 10. The
    // comparisons must stay strict for sort to be valid, and equal quests may change places. The
    // group's own list is reordered.
    std::ranges::sort(questGroup->quests, [](const auto& first, const auto& second) {
        if (first->Claimed() != second->Claimed()) {
            return !first->Claimed();
        }
        if (first->difficulty != second->difficulty) {
            return first->difficulty < second->difficulty;
        }
        return first->CompleteRatio() > second->CompleteRatio();
    });
}

} // namespace Quests
