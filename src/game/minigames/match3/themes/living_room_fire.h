#pragma once

#include "game/minigames/match3/themes/theme_animator.h"

class Animator;
class Image;

namespace MiniGames::Match3::LivingRoomFire {

/// A living room burns while the level runs; the won level puts the fire out with an extinguisher.
class MiniGameAnimator : public ThemeAnimator {
public:
    void Describe(Fields& fields) override;
    void SetTriggerOnCharacterAnimator(const std::string& key) override;
    void PlayFireExtinguisherSound();
    /// The room loses its red glow.
    void ChangeRoomColor();
    /// The named system, and every one below it, stops emitting.
    void StopParticleSystem(const std::string& system);
    Task OnPutOutTheFireAnimationComplete();

protected:
    void Start() override;
    void Move(int levelIndex) override;
    void CheckAnimation(Common::GameState state) override;
    void OnLevelCompleted(int levelIndex) override;
    const char* ThreatChannel() const override { return "Fire"; }
    float ThreatCeiling() const override { return 0; }

private:
    Task StartFire();

    Ref<Animator> mainAnimator;
    Ref<Animator> characterAnimator;
    Ref<Image> redBackground;
};

} // namespace MiniGames::Match3::LivingRoomFire
