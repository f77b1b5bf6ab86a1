#pragma once

#include "game/minigames/match3/level_data.h"

class CustomSlider;
class ParticleSystem;

namespace MiniGames {

/// The goal bar of the match-3 game: one bar for all the level's goals, filled by the pieces that fly into its end.
/// The count shows the pieces collected over all that are wanted.
class MiniGameGoalUI : public Match3::GoalUI {
public:
    void Describe(Fields& fields) override;
    void SetGoals(std::vector<std::shared_ptr<Match3::Goal>> goals) override;
    /// `score` is the count still shown as missing; the text and the bar follow the goals, which count a piece from
    /// the start of its flight.
    void UpdateScore(int score) override;
    void SetGoalSprite(const Sprite& sprite) override {}
    void Punch() override;
    Task MoveToGoalListener(Ref<Match3::Unit> unit, float duration, bool changeObjectScale) override;
    Vec2 WorldPosition() const override;
    /// The bar never looks empty.
    void SetFillAmount(float target);
    /// The pieces land where the bar's fill ends.
    void SyncTargetPositionTransform() const;
    int TotalMaxScore() const;
    float FillAmount() const;

private:
    /// A piece that does not fly sends a tail in its place.
    Task MoveTailToListener(Ref<Match3::Unit> unit, float duration);
    void Arrive();

    Ref<CustomSlider> customSlider;
    std::vector<Ref<ParticleSystem>> punchParticles;
    Ref<Node> targetPositionTransform;
    Ref<Node> filledImageRightPositionTransform;
    double lastPunchTime = -1;
};

} // namespace MiniGames
