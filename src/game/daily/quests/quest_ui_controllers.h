#pragma once

#include "engine/assets/prefab.h"
#include "engine/scene/component.h"
#include "game/daily/quests/quest.h"

namespace Quests {

class DailyQuestsController;
class DailyQuestsPanel;
class InnerPanel;
class DailyQuestContainer;
class QuestController;
class QuestsPanel;
class QuestSwitchPanel;
class WeeklyQuestsController;
class WeeklyQuestContainer;
class WeeklyQuestsPanel;

/// Connects one period kind's controller to its tab of the quests panel. Each enabling lets the controller close an
/// ended period and start the next one.
class QuestUIController : public Component {
public:
    virtual Quests::QuestControllerType QuestControllerType() const = 0;

    /// The menu's quests panel, made on first use.
    Ref<Quests::QuestsPanel> QuestsPanel();
    void SetInnerPanel(Ref<Quests::InnerPanel> panel) { innerPanel = std::move(panel); }
    const Ref<Quests::InnerPanel>& InnerPanel() const { return innerPanel; }
    Ref<QuestController> Controller() const;

    /// Refreshes the rows of the tab, or only those of one difficulty.
    void CheckQuestContainersStates(std::optional<QuestDifficulty> difficulty = std::nullopt);
    void OnQuestUpdated(Quest& quest);
    /// Puts the quests panel at the head of the queue, to open again after what comes first.
    void PushQuestsPanel();
    /// The info panel first, over a closed quests panel, which opens again after it.
    void ShowInfoPanel();

protected:
    void OnEnable() override;

    Ref<Quests::QuestsPanel> questsPanel;
    Ref<Quests::InnerPanel> innerPanel;
};

/// The daily tab's side: choosing and switching quests, and a finished quest's token on its way to the stages.
class DailyQuestsUIController : public QuestUIController {
public:
    void Describe(Fields& fields) override;
    Quests::QuestControllerType QuestControllerType() const override { return Quests::QuestControllerType::Daily; }

    Ref<Quests::QuestSwitchPanel> QuestSwitchPanel();
    /// Over the quests panel, which comes to the front again after it.
    void ShowQuestSwitchPanel(std::shared_ptr<Quest> quest);
    /// The row's tokens go into the stages, fly to the bar, and the bar moves.
    Task CollectQuestGift(Ref<DailyQuestContainer> container);
    Quests::DailyQuestsController& DailyQuestsController() const;
    Ref<Quests::DailyQuestsPanel> DailyQuestsPanel() const;

private:
    Prefab questSwitchPanelPrefab;
    Ref<Quests::QuestSwitchPanel> questSwitchPanel;
};

/// The weekly tab's side: a claimed quest's token and gift, and the stages they move.
class WeeklyQuestsUIController : public QuestUIController {
public:
    void Describe(Fields& fields) override;
    Quests::QuestControllerType QuestControllerType() const override { return Quests::QuestControllerType::Weekly; }

    Task CollectQuestGift(Ref<WeeklyQuestContainer> container);
    Quests::WeeklyQuestsController& WeeklyQuestsController() const;
    Ref<Quests::WeeklyQuestsPanel> WeeklyQuestsPanel() const;

private:
    float containerCollectAnimationDuration = 0.5f;
};

} // namespace Quests
