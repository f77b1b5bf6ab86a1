/*
 * Drives the inherited countdown from the quest controller that questControllerType selects.
 * Enabling either shows the required level, while quests are unavailable, or looks up the
 * controller and subscribes to its seconds, which reach the text through SetTimer. Changing the
 * type moves the subscription and disabling ends it.
 */
#include "game/daily/quests/quests_time_indicator.h"

#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "game/daily/quests/quest_controllers.h"
#include "game/daily/quests/quest_system.h"
#include "game/foundation/extensions/labels.h"

REGISTER_TYPE(Quests::QuestsTimeIndicator);

namespace Quests {

void QuestsTimeIndicator::Describe(Fields& fields) {
    TimeIndicator::Describe(fields);
    fields("questControllerType", questControllerType);
}

void QuestsTimeIndicator::OnEnable() {
    const auto& system = QuestSystem::Instance();
    if (!system) {
        return;
    }
    if (!system->IsSystemAvailable()) {
        // The index is one below the level shown: 19 gives level 20. No listener is registered on
        // this path.
        timerText->SetText(
            Strings::Replace(Phrases::Get("LevelNo"), "*", std::to_string(system->requiredLevelIndex + 1)));
        return;
    }
    if (!questController) {
        questController = &system->GetQuestController(questControllerType);
    }
    RegisterListener();
}

void QuestsTimeIndicator::OnDisable() {
    RemoveListener();
}

void QuestsTimeIndicator::RegisterListener() {
    if (!questController) {
        return;
    }
    // OnEnable and UpdateControllerType both lead here, so an earlier subscription is dropped
    // first to avoid a doubled callback.
    questController->OnTimerSecondsChanged.Unsubscribe(this);
    questController->OnTimerSecondsChanged.Subscribe(this, [this](int seconds) { SetTimer(seconds); });
    const auto& group = questController->Group();
    // Shows a value without waiting for a tick. With no group, the 0 makes SetTimer drop the
    // subscription again.
    SetTimer(group ? group->remainingSeconds : 0);
}

void QuestsTimeIndicator::RemoveListener() {
    if (questController) {
        questController->OnTimerSecondsChanged.Unsubscribe(this);
    }
}

void QuestsTimeIndicator::SetTimer(int seconds) {
    timerText->SetText(GetTimerText(seconds));
    // An ended period that has not given way to the next one yet keeps its finished text.
    const auto& group = questController ? questController->Group() : nullptr;
    if (seconds < 1 && (!group || group->state != QuestGroupState::Active)) {
        RemoveListener();
    }
}

std::string QuestsTimeIndicator::GetTimerText(int seconds) {
    return Extensions::GetTimerText(seconds, shortenText);
}

void QuestsTimeIndicator::UpdateControllerType(QuestControllerType type) {
    if (type == questControllerType && questController) {
        return;
    }
    // Has to run before questController changes, because it unsubscribes from the controller held
    // at that moment.
    RemoveListener();
    questControllerType = type;
    if (const auto& system = QuestSystem::Instance()) {
        questController = &system->GetQuestController(type);
    }
    // While hidden, only the controller is stored; OnEnable subscribes later.
    if (node->IsActiveInHierarchy()) {
        RegisterListener();
    }
}

} // namespace Quests
