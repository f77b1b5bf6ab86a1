/*
 * Decides when to advise boosters before a level, shows the usable ones and keeps the player's
 * answer. Open notes the level and try count, which Displayable and TryToLogUsage compare with
 * later values.
 */
#include "game/services/ads/pre_level_advice_panel.h"

#include "engine/core/fields.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/content/skill/user_ranking_system.h"
#include "game/services/analytics/event_logger.h"

REGISTER_TYPE(PreLevelAdvicePanel);

namespace {

constexpr int FIRST_LEVEL = 14;
/// Before it, the advice is given once.
constexpr int FIRST_LEVEL_WITH_REPEATS = 99;
constexpr int TRIES_BEFORE_ADVICE = 5;
constexpr int TRIES_BETWEEN_REPEATS = 4;
// Paired by index with the panel's nodes, so both must keep the same order.
constexpr std::array BOOSTERS{InventoryItemType::HorizontalRocket, InventoryItemType::CrossRocket,
                              InventoryItemType::Bomb};

int TotalTryCount() {
    return std::max(UserRankingSystem::Instance()->LevelTryCount(), 0);
}

} // namespace

void PreLevelAdvicePanel::Describe(Fields& fields) {
    StylizedPanel::Describe(fields);
    fields("boosters", boosters);
}

bool PreLevelAdvicePanel::Displayable() {
    const int level = UserDataController::Instance()->lastSubmittedLevel;
    if (level < FIRST_LEVEL || !InventorySystem::Instance()->AnyInventoryItemCanBeSelected()) {
        return false;
    }
    const int sessionTries = UserRankingSystem::Instance()->LevelTryCountInSession();
    if (level < FIRST_LEVEL_WITH_REPEATS) {
        // On levels 14 to 98 the advice needs the first try of the session and a panel that has
        // not opened before.
        return sessionTries == 1 && lastShowedLevel == 0;
    }
    // On the level last advised, the panel returns at session tries 1, 5, 9 and so on, until the
    // player agrees. A higher level needs only the total of 5 tries.
    const bool isRepeatDue = lastShowedLevel == level && !useButtonClicked && sessionTries % TRIES_BETWEEN_REPEATS == 1;
    return TotalTryCount() >= TRIES_BEFORE_ADVICE && (lastShowedLevel < level || isRepeatDue);
}

Task PreLevelAdvicePanel::Open(Action callback) {
    lastShowedLevel = UserDataController::Instance()->lastSubmittedLevel;
    levelTryCountAtUseClicked = TotalTryCount();
    cancelButton->SetOnClick(this, [this] { Answer(false); });
    actionButton->SetOnClick(this, [this] { Answer(true); });
    for (std::size_t index = 0; index < BOOSTERS.size(); ++index) {
        boosters[index]->SetActive(InventorySystem::Instance()->IsUsable(BOOSTERS[index]));
    }
    const Task opening = StylizedPanel::Open(std::move(callback));
    Initialize();
    return opening;
}

void PreLevelAdvicePanel::Answer(bool usesBoosters) {
    EventLogger::LogUserBehaviourForPreLevelAdvicePanel(usesBoosters);
    // Stored before Close, so that anything closing sets off reads the new answer.
    useButtonClicked = usesBoosters;
    Close();
}

void PreLevelAdvicePanel::TryToLogUsage() {
    if (useButtonClicked && InventorySystem::Instance()->AnyInventoryItemCanBeSelected()) {
        // The flag tells whether the level is still on the same try as when the panel opened.
        EventLogger::LogPreLevelUsageFromAdvicePanel(TotalTryCount() == levelTryCountAtUseClicked);
    }
}
