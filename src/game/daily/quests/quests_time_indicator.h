#pragma once

#include "game/daily/quests/quest.h"
#include "game/ui/widgets/time_indicator.h"

namespace Quests {

class QuestController;

/// The time left in the shown tab's period; before quests open, the level at which they do.
class QuestsTimeIndicator : public TimeIndicator {
public:
    void Describe(Fields& fields) override;

    void SetTimer(int seconds) override;
    /// Follows the daily or the weekly period from now on.
    void UpdateControllerType(QuestControllerType type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RegisterListener() override;
    void RemoveListener() override;
    std::string GetTimerText(int seconds) override;

private:
    QuestControllerType questControllerType = QuestControllerType::Daily;
    Ref<QuestController> questController;
};

} // namespace Quests
