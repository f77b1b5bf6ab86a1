/*
 * Adds flame, glow and shaking to the crushing of BarCrusher. OnCrushing starts all three and
 * OnCrushingStopped ends them, while CoolDown can put out the glow alone. The glow tweens are tied
 * to the two hot sprites and the shake to the girder's node, so each group can be killed without
 * touching the other.
 */
#include "game/level/pieces/blocks/machines/super_crusher.h"

#include "engine/particles/particle_system.h"

namespace {

constexpr float HOT_IRON_ALPHA = 0.8f;
constexpr float GLOW_SECONDS = 0.2f;
/// The glow on the girder's last piece goes out before the piece is gone.
constexpr float LAST_GLOW_SECONDS = 0.25f;
constexpr float SHAKE_SECONDS = 0.025f;

} // namespace

REGISTER_TYPE(SuperCrusher);

void SuperCrusher::Describe(Fields& fields) {
    BarCrusher::Describe(fields);
    fields.Required("flameParticle", flameParticle);
    fields.Required("hotIron", hotIron);
    fields.Required("hotBack", hotBack);
}

void SuperCrusher::Reset() {
    BarCrusher::Reset();
    StopGlowTweens();
    hotIron->SetAlpha(0);
    hotBack->SetAlpha(0);
}

// Up to 9 lives shake in full. Above that, 10 gives 0.9 clamped to 0.8, 12 gives 0.7, and 17 or
// more stay at 0.2.
float SuperCrusher::ShakeAmplitude(int lives) {
    constexpr int LONGEST_AT_FULL_SHAKE = 9;
    constexpr float DAMPING_PER_LIFE = 0.1f;
    const int excess = lives - LONGEST_AT_FULL_SHAKE;
    return excess <= 0 ? 1 : std::clamp(1 - static_cast<float>(excess) * DAMPING_PER_LIFE, 0.2f, 0.8f);
}

void SuperCrusher::OnCrushing() {
    flameParticle->Play();
    SetActiveShaking(true);
    StopGlowTweens();
    Tween::Fade(hotIron, HOT_IRON_ALPHA, 0.15f).SetDelay(GLOW_SECONDS);
    Tween::Fade(hotBack, 1, GLOW_SECONDS);
    // The call is bound to hotIron so that StopGlowTweens cancels it with the fades.
    if (lives < 1) {
        Tween::DelayedCall(this, LAST_GLOW_SECONDS, [this] { CoolDown(); }).SetTarget(hotIron);
    }
}

void SuperCrusher::OnCrushingStopped() {
    // The parts may have gone first when the whole field is destroyed.
    if (flameParticle && hotIron && hotBack && rawMaterialSpriteRenderer) {
        flameParticle->Stop();
        SetActiveShaking(false);
        CoolDown();
    }
}

void SuperCrusher::CoolDown() {
    StopGlowTweens();
    Tween::Fade(hotIron, 0, GLOW_SECONDS);
    Tween::Fade(hotBack, 0, GLOW_SECONDS);
}

void SuperCrusher::StopGlowTweens() {
    Tween::KillTarget(hotIron);
    Tween::KillTarget(hotBack);
}

void SuperCrusher::SetActiveShaking(bool isActive) {
    const Ref<Node> girder = rawMaterialSpriteRenderer->node;
    const float swing = isActive ? ShakeAmplitude(lives) / 2 : 0;
    // The endless swing must be killed first, or it would go on turning the girder after the
    // rotation is set. Starting at -swing and going to +swing spans the whole amplitude; stopping
    // leaves the girder at 0.
    Tween::KillTarget(girder);
    girder->SetLocalRotation(-swing);
    if (isActive) {
        Tween::LocalRotate(girder, swing, SHAKE_SECONDS).SetEase(Ease::Linear).SetLoops(Tween::ENDLESS, LoopType::Yoyo);
    }
}
