#pragma once

#include "game/minigames/match3/themes/theme_animator.h"

class Animator;
class ParticleSystem;
class SpriteRenderer;
class Image;

namespace MiniGames::Match3::SawInTheMine {

/// A miner walks down the tunnel with a saw coming after him; the won level pulls the lever that stops it.
class MiniGameAnimator : public ThemeAnimator {
public:
    void Describe(Fields& fields) override;
    void SetTriggerOnCharacterAnimator(const std::string& key) override;

protected:
    void Start() override;
    void Move(int levelIndex) override;
    void CheckAnimation(Common::GameState state) override;
    void OnLevelCompleted(int levelIndex) override;
    const char* ThreatChannel() const override { return "SawMove"; }
    float ThreatCeiling() const override { return 5; }

private:
    Task StopTheSaw();
    Task PullTheLever();
    void SetMovingSpeed(float speed);

    Ref<Animator> characterMoveAnimator;
    Ref<Animator> characterStateAnimator;
    Ref<Animator> sawMoveAnimator;
    Ref<Animator> sawTurnAnimator;
    std::vector<Ref<Image>> sawLights;
    Ref<Animator> leverAnimator;
    Ref<Node> leverObject;
    std::vector<Ref<ParticleSystem>> sawMoveParticles;
    AudioClip leverSound;
    AudioClip sawStopSound;
};

} // namespace MiniGames::Match3::SawInTheMine
