/*
 * Fills the bar with a level's goals, move count and background, and later trades the goals for a
 * gold reward by fading two canvas groups. Initialize starts with Reset, so the same bar can serve
 * one level after another. Goals are placed in the fixed pool `goals`, and the items taken are
 * listed in `goalUIList`. The animations share the move text and the two groups, so running tweens
 * are killed before a new state is set.
 */
#include "game/level_ui/bars/main_top_bar.h"

#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/level/content/goals/goal_ui.h"
#include "game/level/content/level_data.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/ui/catalogs/game_ui_template_catalog.h"

REGISTER_TYPE(MainTopBar);

namespace {

constexpr int SORTING_ORDER = -10;
constexpr int FADED_SORTING_ORDER = -103;
constexpr float PULSE_SCALE = 1.1f;
constexpr float PULSE_SECONDS = 1;
constexpr float PUNCH = 0.2f;
constexpr float PUNCH_SECONDS = 0.25f;
constexpr float SWAP_SECONDS = 0.25f;

} // namespace

void MainTopBar::Describe(Fields& fields) {
    SlidingBar::Describe(fields);
    fields.Required("topBarCanvas", topBarCanvas);
    fields.Required("goalsParentTransform", goalsParentTransform);
    fields.Required("wateryModeGoalsParentTransform", wateryModeGoalsParentTransform);
    fields.Required("goals", goals);
    fields.Required("backgroundImage", backgroundImage);
    fields.Required("moveText", moveText);
    fields.Required("levelGoldRewardText", levelGoldRewardText);
    fields.Required("levelGoldReward", levelGoldReward);
    fields.Required("goalsLayout", goalsLayout);
}

void MainTopBar::Initialize(const LevelData& data) {
    StylizedPanel::Initialize();
    // Has to come before the goals are added: AddGoal takes only items whose `inUse` is false, and
    // the items still hold the goals of the last level.
    Reset();
    const bool isWatery = GameManager::Instance()->gameMode == GameMode::Watery;
    goalsParentTransform->SetActive(!isWatery);
    wateryModeGoalsParentTransform->SetActive(isWatery);
    for (const std::shared_ptr<Goal>& goal : data.GetGoals()) {
        AddGoal(goal);
    }
    backgroundImage->SetSprite(GameManager::Instance()->UiTemplate().topBarBackground);
}

void MainTopBar::AddGoal(const std::shared_ptr<Goal>& goal) {
    // Takes the first free item in the order of the pool. A goal that finds none is neither
    // listened to nor listed: with four items, a fifth goal is passed over.
    const auto free = std::ranges::find_if(goals, [](const Ref<GoalUI>& goalUI) { return !goalUI->inUse; });
    if (free != goals.end()) {
        (*free)->SetGoal(goal);
        LevelManager::Instance()->RegisterGoalListener(goal, *free);
        goalUIList.push_back(*free);
    }
}

void MainTopBar::Reset() {
    // Back to the start of a level: goals at alpha 1, gold at alpha 0, and the bar at its resting
    // place without a slide.
    ShowGoldAtOnce(false);
    Park(0);
    for (const Ref<GoalUI>& goalUI : goals) {
        goalUI->Reset();
    }
    goalUIList.clear();
    SetMoveTextAnimation(false);
}

void MainTopBar::Move(bool display) {
    if (display) {
        StylizedPanel::Initialize();
    }
    Slide(display, ABOVE_SCREEN);
}

void MainTopBar::FadeBar(bool isActive) {
    topBarCanvas->SetSortingLayer(isActive ? "Particle" : "UI");
    topBarCanvas->SetSortingOrder(isActive ? FADED_SORTING_ORDER : SORTING_ORDER);
}

void MainTopBar::UpdateMoves(int count) {
    moveText->SetText(std::to_string(count));
}

void MainTopBar::RestMoveText() {
    // A pulse stopped midway leaves the text at a scale between 1 and 1.1, so the scale is set
    // back as well. The next tween then starts from 1.
    Tween::KillTarget(moveText->node);
    moveText->node->SetLocalScale(1);
}

void MainTopBar::SetMoveTextAnimation(bool isActive) {
    RestMoveText();
    if (isActive) {
        // One second up to 1.1 and one second back, over and over, until RestMoveText ends it.
        Tween::Scale(moveText, PULSE_SCALE, PULSE_SECONDS)
            .SetEase(Ease::OutQuad)
            .SetLoops(Tween::ENDLESS, LoopType::Yoyo);
    }
}

void MainTopBar::PlayWarningAnimation(bool play) {
    // Also ends the endless pulse, as both work on the scale of the same text. With `play` false
    // this is all that happens.
    RestMoveText();
    if (play) {
        Tween::PunchScale(moveText, Vec2(PUNCH), PUNCH_SECONDS);
    }
}

void MainTopBar::DisplayLevelGoldReward(int count, bool withAnimation) {
    SetLevelGoldRewardText(count);
    if (!withAnimation) {
        ShowGoldAtOnce(true);
        return;
    }
    Tween::KillTarget(goalsLayout);
    Tween::KillTarget(levelGoldReward);
    // One after the other: the goals fade out for 0.25 seconds, and only then does the gold fade
    // in, so the swap takes half a second and the two never overlap.
    Tween::Fade(goalsLayout, 0, SWAP_SECONDS).OnComplete([this] { Tween::Fade(levelGoldReward, 1, SWAP_SECONDS); });
}

void MainTopBar::ShowGoldAtOnce(bool isShown) {
    // A fade still running would write over the alphas set below.
    Tween::KillTarget(goalsLayout);
    Tween::KillTarget(levelGoldReward);
    goalsLayout->SetAlpha(isShown ? 0 : 1);
    levelGoldReward->SetAlpha(isShown ? 1 : 0);
}

void MainTopBar::SetLevelGoldRewardText(int count) {
    levelGoldRewardText->SetText(std::to_string(count));
}
