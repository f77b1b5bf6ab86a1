/*
 * Shows a goal as an item in the top bar, with a count that gives way to a tick at zero. SetGoal
 * fills the item and marks it as used; Reset hides it and swaps the tick for the count again, so
 * that it can take another goal. Landings reach it through GoalListener, which calls UpdateScore
 * and then Punch. Flights are moved into the bar's row, so their targets and scales are in canvas
 * units. The reward badge runs as a separate task that stops with the item's lifetime.
 */
#include "game/level/content/goals/goal_ui.h"

#include "engine/ui/canvas_group.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/constants.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/bars/main_top_bar.h"
#include "game/level_ui/game_ui_controller.h"

REGISTER_TYPE(GoalUI);

namespace {

constexpr float PUNCH_SCALE = 1.25f;
constexpr float TICK_START_SCALE = 3.5f;
constexpr float TICK_SECONDS = 0.5f;
constexpr Vec2 BADGE_START(-80, 80);
constexpr float BADGE_GROW_SECONDS = 0.25f;

bool IsWateryLevelWon() {
    const auto& game = GameManager::Instance();
    // Without a GameManager this is simply false.
    return game && game->gameMode == GameMode::Watery && game->IsGameStatusMatch(GameStatus::Success);
}

} // namespace

void GoalUI::Describe(Fields& fields) {
    fields.Required("goalImage", goalImage);
    fields.Required("scoreCompletedIcon", scoreCompletedIcon);
    fields.Required("scoreText", scoreText);
    fields("rewardMultiplierImage", rewardMultiplierImage);
    fields("defaultItemCountTextMaterial", defaultItemCountTextMaterial);
    fields("itemCountTextMaterialWithRewardMultiplier", itemCountTextMaterialWithRewardMultiplier);
    fields.Required("jumpPower", jumpPower);
    fields.Required("alphaDelay", alphaDelay);
    fields.Required("jumpDuration", jumpDuration);
    fields.Required("jumpEase", jumpEase);
}

void GoalUI::Start() {
    // Punch swells from this scale and returns to it, so it is read once, before any swell has
    // changed it.
    originalScale = node->LocalScale();
}

void GoalUI::SetGoal(std::shared_ptr<Goal> value) {
    GoalListener::SetGoal(std::move(value));
    // The base call has to come first: it stores the goal that this line reads.
    SetGoalSprite(goal->unit->GetIcon());
    inUse = true;
    SetActive(true);
}

void GoalUI::UpdateScore(int value) {
    score = value;
    // A won Watery level brings the tick whatever the count is. The check for an active icon keeps
    // the animation and sound from starting again when a later landing reports zero once more.
    if ((value == 0 || IsWateryLevelWon()) && !scoreCompletedIcon->node->IsActiveSelf()) {
        PlayCompleteIconAnimation();
        PlaySound(SoundEffectType::GoalCompleted);
    }
    // Only the text is held at zero or above; the score field keeps the value as it came.
    SetScoreText(std::to_string(std::max(value, 0)));
}

void GoalUI::PlayCompleteIconAnimation() {
    Tween::KillTarget(scoreCompletedIcon->node);
    Tween::KillTarget(scoreCompletedIcon);
    Tween::Scale(scoreCompletedIcon, 1, TICK_SECONDS).From(Vec2(TICK_START_SCALE));
    Tween::Fade(scoreCompletedIcon, 1, TICK_SECONDS).From(0.0f);
    scoreCompletedIcon->node->SetActive(true);
    // The tick takes the place of the count until ResetCompletedIcon swaps them back.
    SetScoreTextState(false);
}

void GoalUI::SetGoalSprite(Sprite sprite) {
    goalImage->SetSprite(std::move(sprite));
}

Sprite GoalUI::GetGoalSprite() const {
    return goalImage->GetSprite();
}

float GoalUI::GetGoalCompleteRatio() const {
    return goal->GetCompleteRatio();
}

void GoalUI::Punch() {
    // The sound and the haptics depend on the swell: below the high quality level a landing is
    // silent as well as still.
    if (TryToSwell(node, PUNCH_SCALE)) {
        PlaySound(SoundEffectType::UnitMovedToListener, 0.5f);
        GoalListener::Punch();
    }
}

Tween GoalUI::FlyHere(const Ref<Node>& object, float duration) {
    // In the row's space the flight follows the bar, and with it the camera.
    const Ref<Node> row = LevelManager::Instance()->gameUIController->mainTopBar->goalsLayout->node;
    object->SetParent(row);
    // LocalMove works in the parent's space, so the object joins the row first and the item's
    // world position is converted to that same space.
    return Tween::LocalMove(object, row->InverseTransformPoint(node->Position()), duration);
}

float GoalUI::LandingScale() const {
    // The object ends up under a canvas, where the base scale alone would make it far too small.
    return GoalListener::LandingScale() * CANVAS_UNITS_PER_WORLD_UNIT;
}

void GoalUI::SetScoreText(std::string_view text) {
    scoreText->SetText(text);
}

void GoalUI::SetScoreTextState(bool isActive) {
    scoreText->node->SetActive(isActive);
}

void GoalUI::Reset() {
    inUse = false;
    ResetCompletedIcon();
    SetActive(false);
}

void GoalUI::ResetCompletedIcon() {
    SetScoreTextState(true);
    scoreCompletedIcon->node->SetActive(false);
}

void GoalUI::SetUnderlayColor(std::string_view textStyle) {
    scoreText->SetStyle(textStyle);
}

void GoalUI::SetScoreTextColor(bool hasRewardMultiplier) {
    scoreText->SetStyle(hasRewardMultiplier ? itemCountTextMaterialWithRewardMultiplier : defaultItemCountTextMaterial);
    scoreText->SetColor(GetItemCountTextColor(hasRewardMultiplier));
}

Color GoalUI::GetItemCountTextColor(bool hasRewardMultiplier) {
    return hasRewardMultiplier ? Color::Parse(Constants::ZUDORIV_TEXT_COLOR).value() : Color::White();
}

// Grows the badge at an offset, then lets it jump to the local origin while it fades. The fade is
// timed to end with the jump: with a duration of 1 and an alphaDelay of 0.6, it starts at 0.6 and
// lasts 0.4 seconds.
Task GoalUI::PlayRewardMultiplierAnimation() {
    const CancellationToken cancellation = Lifetime();
    const Ref<Node> badge = rewardMultiplierImage->node;
    badge->SetActive(true);
    badge->SetAnchoredPosition(BADGE_START);
    badge->SetLocalScale(0);
    // The previous run left the image faded out.
    rewardMultiplierImage->SetAlpha(1);
    co_await Tween::Scale(badge, 1, BADGE_GROW_SECONDS).Await(cancellation);

    const float duration = jumpDuration->value;
    Tween::LocalJump(badge, {0, 0}, jumpPower->value, 1, duration).SetEase(jumpEase->type);
    co_await DelaySeconds(duration * alphaDelay->value, cancellation);
    co_await Tween::Fade(rewardMultiplierImage, 0, duration * (1 - alphaDelay->value)).Await(cancellation);
    // The badge may have been destroyed during the waits above.
    if (badge) {
        badge->SetActive(false);
    }
}
