/*
 * Runs a charge from lit fuse to blast. A delayed trigger arrives in `CheckAsyncTrigger`, which
 * starts the fuse and hands the piece to `UnitsController`; `TriggerAsync` then reddens it while
 * the base class waits, and `Pop` blasts what `CheckTargets` has collected. `Rollback` puts the
 * fuse out instead.
 */
#include "game/level/pieces/boosters/tnt.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/particles/particle_system.h"
#include "engine/services/haptics.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/constants.h"
#include "game/level/loop/units_controller.h"

namespace {

constexpr Color RED_HOT{1, 0, 0};

} // namespace

REGISTER_TYPE(TNT);

void TNT::Describe(Fields& fields) {
    Explosive::Describe(fields);
    fields.Required("sparkles", sparkles);
    fields.Required("animator", animator);
}

void TNT::Reset() {
    Explosive::Reset();
    // The tint must be stopped before the colour is set, or a tween still running would paint the
    // white over again.
    Tween::KillTarget(unitMainSpriteRenderer);
    unitMainSpriteRenderer->SetColor(Color::White());
    animator->Rebind();
}

int TNT::GetPopPriority() const {
    return AreMovesRunningOut() ? Constants::TNT_POP_PRIORITY : Explosive::GetPopPriority();
}

void TNT::SetSortingLayer(std::string_view layerName) {
    Explosive::SetSortingLayer(layerName);
    sparkles->SetSortingLayer(layerName);
}

void TNT::CheckTargets(bool markAsChecked) {
    targets.clear();
    // The direction stays at zero, which makes the sweep a plain circle around the charge.
    GetHits({.from = node->Position(), .radius = Constants::TNT_OVERLAP_RADIUS}, markAsChecked);
}

void TNT::CheckAsyncTrigger() {
    PlayAnimation("ready-to-explode");
    sparkles->Play();
    // Unlike the base class, this does not start `TriggerAsync` itself; the charge is lit here and
    // left to the controller.
    UnitsController::Instance()->PopBooster(this);
}

Task TNT::TriggerAsync() {
    // The tint lasts exactly as long as the delay that `Trigger` stored, so full red falls
    // together with the blast.
    Tween::Tint(unitMainSpriteRenderer, RED_HOT, delay).SetEase(Ease::InQuad);
    return Explosive::TriggerAsync();
}

void TNT::Rollback() {
    // Withdraws the earlier trigger first, so that one still pending cannot light the charge again
    // after the rollback.
    ResetAnimation("ready-to-explode");
    PlayAnimation("rollback");
    sparkles->Stop();
    Explosive::Rollback();
}

void TNT::Pop(bool isParticlesNeeded, PopResource popArgument) {
    // Without particles the charge goes quietly: nothing is blasted, and only the base class's pop
    // runs.
    if (isParticlesNeeded) {
        sparkles->Stop();
        OnPopActionStart();
        Blast(popArgument);
    }
    Explosive::Pop(isParticlesNeeded, popArgument);
}

void TNT::PlayAnimation(std::string_view key) {
    animator->SetTrigger(key);
}

void TNT::ResetAnimation(std::string_view key) {
    animator->ResetTrigger(key);
}

void TNT::PlayPopParticle() {
    PlayEffect(ObjectType::TNTPopParticle);
}

void TNT::PlayPopSound() {
    Service<Haptics>().Impact(HapticImpact::Light);
    PlaySound(SoundEffectType::TNTPop);
}
