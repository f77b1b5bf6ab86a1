/*
 * Fills the daily and weekly tabs with pooled quest rows and keeps the badges on those tabs up to
 * date. Initialize compares the group it is given with the one already shown: the same group only
 * gets its changed rows refreshed, another one gets all rows returned to the pool and built again.
 * Either way the tab then scrolls to a quest waiting to be collected, or to the top. Badges are
 * updated separately in HandleNotification, from the controller's current group, so they do not
 * depend on the rows.
 */
#include "game/daily/quests/quest_inner_panels.h"

#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "game/daily/quests/quest_controllers.h"
#include "game/daily/quests/quest_system.h"
#include "game/daily/quests/quest_ui_controllers.h"
#include "game/daily/quests/quests_panel.h"
#include "game/foundation/extensions/rects.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/ui/notifications/notification_object.h"

REGISTER_TYPE(Quests::DailyQuestsPanel);
REGISTER_TYPE(Quests::WeeklyQuestsPanel);

namespace Quests {

namespace {

QuestSystem& System() {
    return *QuestSystem::Instance();
}

/// The row of a quest, if the tab shows one.
Ref<QuestContainer> ContainerOf(const std::vector<Ref<QuestContainer>>& containers,
                                const std::shared_ptr<Quest>& quest) {
    const auto found = std::ranges::find_if(
        containers, [&](const Ref<QuestContainer>& container) { return container->AssignedQuest() == quest; });
    // Quests are matched by pointer, not by id. A null quest gives no row, even if some row has no
    // quest assigned.
    return quest && found != containers.end() ? *found : nullptr;
}

} // namespace

void InnerPanel::Describe(Fields& fields) {
    fields.Required("questControllerType", questControllerType);
    fields.Required("activeDescriptionKey", activeDescriptionKey);
    fields.Required("completedDescriptionKey", completedDescriptionKey);
    fields.Required("scrollRect", scrollRect);
    fields.Required("notificationObject", notificationObject);
    fields.Required("notificationTypeToListen", notificationTypeToListen);
}

// The result is null while no UI controller is attached, so callers check it before use.
QuestUIController* InnerPanel::UIController() const {
    return System().GetQuestController(questControllerType).UIController().Get();
}

bool InnerPanel::IsReadyToShowInfoPanel() const {
    const auto& group = System().GetQuestController(questControllerType).Group();
    return group && group->systemState != SystemState::Active;
}

void InnerPanel::TryToInfoPanelOnInitialize() {
    if (QuestUIController* ui = UIController(); ui && IsReadyToShowInfoPanel()) {
        ui->ShowInfoPanel();
    }
}

bool InnerPanel::ShowsGroup(const std::shared_ptr<QuestGroup>& questGroup) const {
    // Before the first fill shownGroup is empty and would equal a null group, hence the flag. The
    // weak pointer does not keep an ended period alive, and it locks to null once that group is
    // gone, so a new group at the same address is not mistaken for it.
    return isInitialized && shownGroup.lock() == questGroup;
}

void InnerPanel::ClearContainers() {
    for (const Ref<QuestContainer>& container : containers) {
        if (container) {
            // The row is reset before its node goes back to the pool. The list is emptied
            // afterwards, so later refreshes cannot touch rows that the pool may have handed out
            // again.
            container->Reset();
            ObjectPoolController::Instance()->ResetObject(container->node);
        }
    }
    containers.clear();
}

Ref<QuestContainer> InnerPanel::AddContainer(const std::shared_ptr<Quest>& quest, const Ref<Node>& parent) {
    const ObjectType type = questControllerType == QuestControllerType::Daily ? ObjectType::DailyQuestContainer
                                                                              : ObjectType::WeeklyQuestContainer;
    const Ref<QuestContainer> container = ObjectPoolController::Instance()->GetObject<QuestContainer>(type);
    // A pooled row may have served another quest, so it is reset, and its parent, name and scale
    // are set anew, before it takes this one.
    container->Reset();
    containers.push_back(container);
    container->node->SetParent(parent, false);
    container->node->SetName(quest->id);
    container->node->SetLocalScale(1);
    container->Initialize(quest);
    return container;
}

void InnerPanel::CheckQuestContainersStateChanges() {
    QuestUIController* ui = UIController();
    for (const Ref<QuestContainer>& container : containers) {
        const auto& quest = container->AssignedQuest();
        // Rows whose score is unchanged are left alone. For a changed one the UI controller first
        // checks the states of its whole difficulty; without a controller the bar is still
        // updated.
        if (quest->score != quest->lastShownScore) {
            if (ui) {
                ui->CheckQuestContainersStates(quest->difficulty);
            }
            container->UpdateProgressBar();
        }
    }
}

void InnerPanel::CheckContainers(std::optional<QuestDifficulty> difficulty) {
    for (const Ref<QuestContainer>& container : containers) {
        if (container && (!difficulty || container->AssignedQuest()->difficulty == *difficulty)) {
            container->CheckProgressBarAndClaimButton();
        }
    }
}

void InnerPanel::FocusOnContainer(const Ref<QuestContainer>& container) {
    if (container) {
        Extensions::FocusOnItem(scrollRect, container->node);
    } else if (scrollRect->VerticalNormalizedPosition() != 1) {
        scrollRect->SetVerticalNormalizedPosition(1);
    }
}

std::string InnerPanel::GetDescriptionKey(const QuestGroup& questGroup) const {
    // IsCompleted depends on the group's kind: a daily period needs one finished quest per
    // difficulty, a weekly one needs them all.
    return questGroup.IsCompleted() ? completedDescriptionKey : activeDescriptionKey;
}

void InnerPanel::DisableNotificationObject() {
    if (notificationObject) {
        notificationObject->SetState(false, NotificationTemplateType::Warning, 0);
    }
}

void DailyQuestsPanel::Describe(Fields& fields) {
    InnerPanel::Describe(fields);
    fields.Required("containersParentLayout", containersParentLayout);
    fields.Required("easyQuestsParent", easyQuestsParent);
    fields.Required("mediumQuestsParent", mediumQuestsParent);
    fields.Required("hardQuestsParent", hardQuestsParent);
}

Ref<Node> DailyQuestsPanel::GetQuestParent(QuestDifficulty difficulty) const {
    switch (difficulty) {
    case QuestDifficulty::Easy:
        return easyQuestsParent;
    case QuestDifficulty::Medium:
        return mediumQuestsParent;
    case QuestDifficulty::Hard:
        return hardQuestsParent;
    }
    return easyQuestsParent;
}

void DailyQuestsPanel::Initialize(std::shared_ptr<QuestGroup> questGroup) {
    const std::shared_ptr<Quest> focus = System().DailyQuestsController().AnyQuestsWaitingToBeCollected();
    if (ShowsGroup(questGroup)) {
        CheckQuestContainersStateChanges();
    } else {
        // The first show, or a new day's quests.
        ClearContainers();
        // This ends the badge that HandleNotification shows for an unseen tab. It is set only when
        // the rows are rebuilt, not on every showing of the same group.
        System().DailyQuestsController().SetQuestsTabSeen(true);
        if (questGroup) {
            for (const auto& quest : questGroup->quests) {
                AddContainer(quest, GetQuestParent(quest->difficulty));
            }
        }
        // The layout is rebuilt before the focus below, which needs the new rows in their final
        // places.
        Layout::RebuildNow(containersParentLayout);
        isInitialized = true;
        shownGroup = questGroup;
    }
    FocusOnContainer(ContainerOf(containers, focus));
}

void DailyQuestsPanel::HandleNotification() {
    if (!GetNotificationObject() || !System().IsSystemAvailable()) {
        return;
    }
    const bool seen = System().DailyQuestsController().IsQuestsTabSeen();
    const auto& group = System().DailyQuestsController().Group();
    const int count = seen && group ? group->GetTotalAvailableRewardCount() : 0;
    // An unseen tab shows its badge with a count of 0, whatever rewards wait. Once seen, the badge
    // needs at least one reward. SetState runs only when visibility changes; going from 2 rewards
    // to 1 just changes the text.
    const bool isShown = !seen || count > 0;
    if (isShown == GetNotificationObject()->IsActive()) {
        GetNotificationObject()->SetNotificationCountText(count, NotificationTemplateType::Green);
        return;
    }
    GetNotificationObject()->SetState(isShown, NotificationTemplateType::Green, count);
}

void WeeklyQuestsPanel::Describe(Fields& fields) {
    InnerPanel::Describe(fields);
    fields.Required("questsParent", questsParent);
}

void WeeklyQuestsPanel::Initialize(std::shared_ptr<QuestGroup> questGroup) {
    WeeklyQuestsController& controller = System().WeeklyQuestsController();
    // Sorting comes first because new rows are added in the order of the quest list and the loop
    // below moves existing ones to match it. The controller sorts its own group, so questGroup has
    // to be that group.
    controller.SortQuests();
    const std::shared_ptr<Quest> focus = controller.AnyQuestsWaitingToBeCollected();
    if (ShowsGroup(questGroup)) {
        CheckQuestContainersStateChanges();
    } else {
        ClearContainers();
        if (questGroup) {
            for (const auto& quest : questGroup->quests) {
                AddContainer(quest, questsParent);
            }
        }
        Layout::RebuildNow(questsParent);
        isInitialized = true;
        shownGroup = questGroup;
        // Being in this branch, the info panel is tried once per group and not at each refresh.
        TryToInfoPanelOnInitialize();
    }
    // The check comes after the rebuild, so a null group still clears the old rows.
    if (!questGroup) {
        return;
    }
    for (const Ref<QuestContainer>& container : containers) {
        if (container->AssignedQuest()->Claimed()) {
            container->SetMaskState(true);
        }
    }
    // The rows follow the sorted list: waiting rewards first, claimed quests last.
    bool isMoved = false;
    // Going from the last index down, each move leaves the rows already placed behind it
    // untouched, so one pass is enough. With rows A, B, C and the sorted list C, A, B, B moves to
    // 2, giving A, C, B; then A moves to 1, giving C, A, B, and C already stands at 0. The indexes
    // match only if questsParent has no other children among the rows.
    for (int index = static_cast<int>(questGroup->quests.size()) - 1; index >= 0; --index) {
        const Ref<QuestContainer> container = ContainerOf(containers, questGroup->quests[index]);
        if (container && container->node->SiblingIndex() != index) {
            container->node->SetSiblingIndex(index);
            isMoved = true;
        }
    }
    if (isMoved) {
        Layout::RebuildNow(questsParent);
    }
    FocusOnContainer(ContainerOf(containers, focus));
}

void WeeklyQuestsPanel::HandleNotification() {
    if (!GetNotificationObject() || !System().IsSystemAvailable()) {
        return;
    }
    const auto& group = System().WeeklyQuestsController().Group();
    // Ready quests and unclaimed chests are added up: two quests and one chest show 3.
    const int count = group ? group->GetTotalAvailableRewardCount() : 0;
    GetNotificationObject()->SetState(count > 0, NotificationTemplateType::Green, count);
}

} // namespace Quests
