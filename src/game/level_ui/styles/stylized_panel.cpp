/*
 * Picks a level, looks up its rank and has the shared rank styles dress the panel's node.
 * Initialize does this for the user's level, while ShowRank takes a rank directly and stores it
 * for subclasses to read.
 */
#include "game/level_ui/styles/stylized_panel.h"

#include "game/foundation/extensions/tweens.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/content/level_manager.h"
#include "game/level_ui/styles/level_rank_styles.h"

REGISTER_TYPE(StylizedPanel);

void StylizedPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields("initializeAfterLevelComplete", initializeAfterLevelComplete);
}

void StylizedPanel::Initialize(Ref<MenuController>) {
    const UserDataController& user = *UserDataController::Instance();
    const int level = initializeAfterLevelComplete ? user.GetPreviousLevelIndex() : user.levelIndex;
    ShowRank(LevelManager::Instance()->GetLevelRank(level));
}

void StylizedPanel::ShowRank(LevelRank rank) {
    levelRank = rank;
    LevelRankStyles::Instance()->Apply(rank, node);
}

void StylizedPanel::RevealLater(const AnyNode& target, float seconds) {
    // SetTarget below ties the waiting call to the target, so a second reveal cancels the first
    // here and starts the wait anew.
    Tween::KillTarget(target);
    target->SetLocalScale(0);
    Tween::DelayedCall(target, seconds, [target] { Extensions::DOJellyScale(target); }).SetTarget(target);
}
