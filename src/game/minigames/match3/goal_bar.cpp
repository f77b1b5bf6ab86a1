/*
 * Shows all the goals of a level as one count and one slider, and takes in the pieces that count
 * for them. A piece lowers its goal when its flight starts. The display is refreshed when the
 * flight ends, through Arrive for a tail or through the base class for a piece that flies itself.
 * The inherited scoreOnUI holds what has yet to land, while the text and the slider are worked out
 * from the goals.
 */
#include "game/minigames/match3/goal_bar.h"

#include "engine/animation/tween.h"
#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "engine/particles/particle_system.h"
#include "engine/text/text.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/minigames/match3/game_manager.h"
#include "game/ui/controls/custom_slider.h"

#include <algorithm>

REGISTER_TYPE(MiniGames::MiniGameGoalUI);

namespace MiniGames {

namespace {

constexpr float SHORTEST_FLIGHT = 0.25f;
constexpr float FILL_SECONDS = 0.5f;
constexpr float LEAST_FILL = 0.01f;
constexpr double PUNCH_PARTICLE_GAP_SECONDS = 0.1;

} // namespace

void MiniGameGoalUI::Describe(Fields& fields) {
    GoalUI::Describe(fields);
    fields.Required("customSlider", customSlider);
    fields("punchParticles", punchParticles);
    fields.Required("targetPositionTransform", targetPositionTransform);
    fields.Required("filledImageRightPositionTransform", filledImageRightPositionTransform);
    fields.Operation("SyncTargetPositionTransform", [this] { SyncTargetPositionTransform(); });
}

void MiniGameGoalUI::SetGoals(std::vector<std::shared_ptr<Match3::Goal>> value) {
    GoalUI::SetGoals(std::move(value));
    UpdateScore(TotalScore());
}

int MiniGameGoalUI::TotalMaxScore() const {
    int total = 0;
    for (const std::shared_ptr<Match3::Goal>& goal : goals) {
        total += goal->maxScore;
    }
    return total;
}

// With goals of 10 and 20 that have 6 and 15 left, collected is 30 - 21 = 9, so the text reads
// "9/30" and the slider heads for 0.3. The parameter decides only whether the sound plays.
void MiniGameGoalUI::UpdateScore(int score) {
    if (score == 0) {
        PlaySound(SoundEffectType::GoalCompleted);
    }
    const int total = TotalMaxScore();
    const int collected = total - TotalScore();
    scoreText->SetText(std::to_string(collected) + "/" + std::to_string(total));
    SetFillAmount(total > 0 ? static_cast<float>(collected) / static_cast<float>(total) : 0);
}

void MiniGameGoalUI::SetFillAmount(float target) {
    // Landings can follow each other within FILL_SECONDS, so the running tween is stopped before a
    // second one drives the same slider.
    Tween::KillTarget(customSlider);
    Tween::SliderValue(customSlider, std::max(target, LEAST_FILL), FILL_SECONDS).SetEase(Ease::Linear);
}

float MiniGameGoalUI::FillAmount() const {
    return customSlider->Value();
}

void MiniGameGoalUI::Punch() {
    GoalUI::Punch();
    const double now = Time::Elapsed();
    // A negative stamp means no punch yet. Skipped punches leave the stamp alone: of punches at
    // 0.00, 0.06 and 0.12 seconds, the first and third get past this check.
    if (lastPunchTime >= 0 && now - lastPunchTime < PUNCH_PARTICLE_GAP_SECONDS) {
        return;
    }
    lastPunchTime = now;
    const auto idle = std::ranges::find_if(
        punchParticles, [](const Ref<ParticleSystem>& particles) { return particles && !particles->IsPlaying(); });
    if (idle != punchParticles.end()) {
        (*idle)->Play();
    }
}

void MiniGameGoalUI::SyncTargetPositionTransform() const {
    targetPositionTransform->SetPosition(filledImageRightPositionTransform->Position());
}

Vec2 MiniGameGoalUI::WorldPosition() const {
    // The marker is brought up to date on each read. A flight reads it once at its start, so a
    // fill that moves later does not bend the path.
    SyncTargetPositionTransform();
    return targetPositionTransform->Position();
}

Task MiniGameGoalUI::MoveToGoalListener(Ref<Match3::Unit> unit, float duration, bool changeObjectScale) {
    duration = std::max(duration, SHORTEST_FLIGHT);
    if (unit->IsMovingToGoalListener()) {
        co_await MoveDirectToListener(std::move(unit), duration, changeObjectScale);
    } else {
        co_await MoveTailToListener(std::move(unit), duration);
    }
}

Task MiniGameGoalUI::MoveTailToListener(Ref<Match3::Unit> unit, float duration) {
    UpdateGoalScore(unit->GetUnitIdentity(), false);
    if (const Ref<Match3::GameManager> game = Match3::GameManager::Instance()) {
        game->AddWaitingObjectsToFinishGame(unit->node);
    }
    const Vec2 start = unit->node->Position();
    unit->node->SetActive(false);
    const Ref<MiniGameGoalUI> self(this);
    const Ref<Match3::ObjectPoolController>& pool = Match3::ObjectPoolController::Instance();
    if (const Ref<Node> tail = pool ? pool->GetObject(Match3::ObjectType::UnitTailParticle) : nullptr) {
        tail->SetPosition(start);
        if (const Ref<ParticleSystem> particles = tail->Get<ParticleSystem>()) {
            particles->Play();
        }
        co_await Tween::Move(tail, WorldPosition(), duration).Await(Lifetime());
        // The name refers to the static instance itself, which turns null when the controller is
        // destroyed, so it is tested again after the wait.
        if (pool) {
            pool->ResetObject(tail, true, true, true);
        }
    }
    // The piece leaves the waited-for objects as it goes back to its pool.
    if (self->IsAlive()) {
        Arrive();
    }
}

void MiniGameGoalUI::Arrive() {
    --scoreOnUI;
    UpdateScore(scoreOnUI);
    Punch();
}

} // namespace MiniGames
