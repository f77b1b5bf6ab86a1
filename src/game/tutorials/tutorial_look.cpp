/*
 * Gives the tutorials their shared screen helpers: the level's HUD, stressed phrases and the
 * pointing hand. Both forms of pointing drive the same guide hand, the one for a node by way of
 * its centre.
 */
#include "game/tutorials/tutorial_look.h"

#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "game/level/loop/game_manager.h"
#include "game/ui/widgets/guide_hand_controller.h"

namespace TutorialLook {

const Ref<GameUIController>& Hud() {
    return GameManager::Instance()->gameUIController;
}

std::string StressedPhrase(std::string_view key) {
    // Brackets are replaced one by one, not as pairs, so each opening one in a phrase needs its
    // closing one.
    return Strings::Replace(Strings::Replace(Phrases::Get(key), "[", "<color=#E31B28>"), "]", "</color>");
}

void PointAt(Vec2 position, float handDegrees) {
    constexpr int HAND_SORTING_ORDER = 252;
    GuideHandController::Instance()->SetRotation(handDegrees);
    GuideHandController::Instance()->Click(position, GuideHandController::ENDLESS, "UI", HAND_SORTING_ORDER);
}

void PointAt(const Ref<Node>& target, float handDegrees) {
    const Rect rect = target->WorldRect();
    PointAt(rect.Center(), handDegrees);
    GuideHandController::Instance()->ReachInto(rect);
}

} // namespace TutorialLook
