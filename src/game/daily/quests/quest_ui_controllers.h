#pragma once

#include "engine/scene/component.h"
#include "game/daily/quests/quest.h"

namespace Quests {

class QuestController;

/// Connects one period kind's controller to the menu. Each enabling lets the controller close an ended period and
/// start the next one.
class QuestUIController : public Component {
public:
    void Describe(Fields& fields) override;

    QuestControllerType Type() const { return type; }
    /// Refreshes the rows of the tab, or only those of one difficulty.
    void CheckQuestContainersStates(std::optional<QuestDifficulty> difficulty = std::nullopt);
    void OnQuestUpdated(Quest& quest);
    /// Puts the quests panel at the head of the queue, to open again after what comes first.
    void PushQuestsPanel();

protected:
    void OnEnable() override;

private:
    QuestControllerType type = QuestControllerType::Daily;
};

} // namespace Quests
