#pragma once

#include "engine/scene/component.h"
#include "game/daily/quests/quest.h"
#include "game/ui/notifications/notification_center.h"

class ScrollView;

namespace Quests {

class QuestContainer;
class QuestGroup;
class QuestsPanel;
class QuestUIController;

/// One tab of the quests panel: the rows of one period kind and the badge on its tab.
class InnerPanel : public Component, public Badges::INotificationListener, public Badges::INotificationViewer {
public:
    void Describe(Fields& fields) override;

    Ref<NotificationObject> GetNotificationObject() const override { return notificationObject; }
    Badges::NotificationType NotificationTypeToListen() const override { return notificationTypeToListen; }
    QuestControllerType QuestControllerType() const { return questControllerType; }
    /// Until the player has been told about this period kind.
    bool IsReadyToShowInfoPanel() const;
    /// Fills the rows the first time, and for each new period; refreshes the changed ones otherwise.
    virtual void Initialize(std::shared_ptr<QuestGroup> questGroup) = 0;
    void TryToInfoPanelOnInitialize();

    /// Moves each row whose quest has scored since it was last shown.
    void CheckQuestContainersStateChanges();
    /// Refreshes every row, or those of one difficulty.
    void CheckContainers(std::optional<QuestDifficulty> difficulty = std::nullopt);
    /// Centres the row in view, or goes to the top without one.
    void FocusOnContainer(const Ref<QuestContainer>& container);
    std::string GetDescriptionKey(const QuestGroup& questGroup) const;
    /// Hides the tab's badge while the panel is away.
    void DisableNotificationObject();

    const std::vector<Ref<QuestContainer>>& Containers() const { return containers; }
    void SetOwner(Ref<QuestsPanel> panel) { owner = std::move(panel); }
    const Ref<QuestsPanel>& Owner() const { return owner; }

protected:
    QuestUIController* UIController() const;
    /// Whether the rows show this group; a new period's group needs new rows.
    bool ShowsGroup(const std::shared_ptr<QuestGroup>& questGroup) const;
    void ClearContainers();
    Ref<QuestContainer> AddContainer(const std::shared_ptr<Quest>& quest, const Ref<Node>& parent);

    bool isInitialized = false;
    std::vector<Ref<QuestContainer>> containers;
    std::weak_ptr<QuestGroup> shownGroup;

private:
    Quests::QuestControllerType questControllerType = Quests::QuestControllerType::Daily;
    std::string activeDescriptionKey;
    std::string completedDescriptionKey;
    Ref<ScrollView> scrollRect;
    Ref<NotificationObject> notificationObject;
    Badges::NotificationType notificationTypeToListen = Badges::NotificationType::None;
    Ref<QuestsPanel> owner;
};

/// The daily tab: the quests to choose from, easy, medium and hard apart.
class DailyQuestsPanel : public InnerPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(std::shared_ptr<QuestGroup> questGroup) override;
    void HandleNotification() override;
    Ref<Node> GetQuestParent(QuestDifficulty difficulty) const;

private:
    Ref<Node> containersParentLayout;
    Ref<Node> easyQuestsParent;
    Ref<Node> mediumQuestsParent;
    Ref<Node> hardQuestsParent;
};

/// The weekly tab: every quest of the week, those with a reward waiting first.
class WeeklyQuestsPanel : public InnerPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(std::shared_ptr<QuestGroup> questGroup) override;
    void HandleNotification() override;

private:
    Ref<Node> questsParent;
};

} // namespace Quests
