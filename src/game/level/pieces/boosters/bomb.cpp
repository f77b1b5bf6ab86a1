/*
 * Gives the bomb its reach, its look and its shake, and leaves fuse and blast to the base classes.
 * TargetAreaRadius depends on the lock, and both the search for targets and the drawn explosion
 * start from it. Changes of a lock end in ShowLockState, which picks the still or the idling look.
 */
#include "game/level/pieces/boosters/bomb.h"

#include "engine/animation/animator.h"
#include "engine/services/haptics.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/constants.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/particle_modifiers.h"
#include "game/level/pieces/level_layers.h"

namespace {

constexpr Vec2 SHAKE{0.3f, 0.3f};
constexpr float LARGEST_DRAWN_RADIUS = 8.5f;
constexpr float EXPLODE_SLOWDOWN = 0.5f;

} // namespace

REGISTER_TYPE(Bomb);
REGISTER_TYPE(GoldenBomb);

void Bomb::Describe(Fields& fields) {
    Booster::Describe(fields);
    fields.Required("animator", animator);
    fields.Required("punchParticleSystem", punchParticleSystem);
}

void Bomb::Reset() {
    Booster::Reset();
    node->SetTag(LevelTags::BOMB);
}

float Bomb::TargetAreaRadius() const {
    return IsUnlocked() ? Constants::BOMB_MEDIUM_OVERLAP_RADIUS : Constants::BOMB_SMALL_OVERLAP_RADIUS;
}

float GoldenBomb::TargetAreaRadius() const {
    return IsUnlocked() ? Constants::BOMB_LARGE_OVERLAP_RADIUS : Constants::BOMB_MEDIUM_OVERLAP_RADIUS;
}

float Bomb::ExplodeSpeed(float delaySeconds) const {
    // A delay of 0.5 seconds gives 1 / 0.5 - 0.5 = 1.5. The delay must be above 0, and the speed
    // is positive only below 2 seconds.
    return 1 / delaySeconds - EXPLODE_SLOWDOWN;
}

void Bomb::CheckTargets(bool markAsChecked) {
    // GetHits only adds, so targets of an earlier check would stay in the set.
    targets.clear();
    GetHits({.from = node->Position(), .radius = TargetAreaRadius()}, markAsChecked);
}

void Bomb::Pop(bool isParticlesNeeded, PopResource popArgument) {
    // A bomb that just disappears does not shake the camera.
    if (isParticlesNeeded) {
        GameManager::Instance()->cameraController->Shake(SHAKE, {}, LoopType::Yoyo);
    }
    Booster::Pop(isParticlesNeeded, popArgument);
}

void Bomb::PlayPopParticle() {
    // The effect is drawn for the small radius at scale 1 and grows in proportion, up to a radius
    // of 8.5.
    const float scale = std::min(TargetAreaRadius(), LARGEST_DRAWN_RADIUS) / Constants::BOMB_SMALL_OVERLAP_RADIUS;
    PlayEffect(ObjectType::BombPopParticle)->node->SetLocalScale(scale);
}

void GoldenBomb::PlayPopParticle() {
    PlayEffect(ObjectType::GoldenBombPopParticle)->node->SetLocalScale(TransformScaler());
}

void Bomb::PlayPopSound() {
    Service<Haptics>().Impact(HapticImpact::Heavy);
    PlaySound(SoundEffectType::BombPop);
}

void Bomb::SetCagedState(bool isActive) {
    Booster::SetCagedState(isActive);
    ShowLockState();
}

void Bomb::ShowLockState() {
    // Goes by the lock state itself, not by the flag the setters receive.
    IsUnlocked() ? ShowUnlocked() : ShowLocked();
}
