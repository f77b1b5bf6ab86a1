/*
 * Turns a rocket's `boosterType` into what it does and shows: the axes it sweeps for targets, the
 * look it wears, and the effect, sound and haptics of its pop. `SetType` picks the look; after
 * that, a lock that is laid on or lifted goes through `OnLockChanged`, which keeps the arrows in
 * step with it. `Trigger` lets a ready rocket into the firing sequence of the base classes, for
 * which `CheckTargets` fills `targets`. Contact with another rocket is handed to
 * `UnitsController`, which checks for a merge.
 */
#include "game/level/pieces/boosters/rocket.h"

#include "engine/animation/animator.h"
#include "engine/services/haptics.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/constants.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/pools/particle_modifiers.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/boosters/rocket_pop_animation.h"
#include "game/level/pieces/level_layers.h"

namespace {

// Together with the time below this sets the speed of the small rockets: 15 units in 0.5 seconds,
// or 30 units a second.
constexpr float FLIGHT_DISTANCE = 15;
constexpr float FLIGHT_SECONDS = 0.5f;

} // namespace

REGISTER_TYPE(Rocket);
REGISTER_TYPE(GoldenRocket);

void Rocket::Template::Describe(Fields& fields) {
    fields.Required("animator", animator);
    fields.Required("arrowsParent", arrowsParent);
    fields.Required("punchParticleSystem", punchParticleSystem);
}

void Rocket::Describe(Fields& fields) {
    Booster::Describe(fields);
    fields.Required("horizontalTemplate", horizontalTemplate);
    fields.Required("crossTemplate", crossTemplate);
}

const Rocket::Template& Rocket::ActiveTemplate() const {
    return boosterType == BoosterType::HorizontalRocket ? horizontalTemplate : crossTemplate;
}

void Rocket::Reset() {
    Booster::Reset();
    node->SetTag(LevelTags::ROCKET);
    gameUnit = nullptr;
}

void Rocket::SetType(const std::shared_ptr<GameUnit>& unit) {
    gameUnit = unit;
    // Both looks are switched off first, since the rocket may have worn either one under its
    // former type.
    horizontalTemplate.animator->node->SetActive(false);
    crossTemplate.animator->node->SetActive(false);
    Booster::SetType(unit);
    // The arrows are found through `boosterType`, so this waits until the base class has dealt
    // with the new unit. It also brings back arrows that an earlier lock had hidden.
    SetActiveArrowsParent(true);
}

void Rocket::Trigger(float delaySeconds, PopResource resource) {
    if (IsReadyToPop(resource)) {
        Booster::Trigger(delaySeconds, resource);
    }
}

void Rocket::CheckTargets(bool markAsChecked) {
    const auto sweepAlong = [&](Vec2 axis) {
        constexpr float REACH = Constants::BOOSTER_EFFECT_DISTANCE;
        // Half the sprite's width, so the swept circle is as wide as the rocket: a sprite 1 unit
        // wide gives a radius of 0.5.
        const float radius = unitMainSpriteRenderer->Bounds().Width() / 2;
        GetHits({node->Position() + axis * REACH, -axis, radius, REACH}, markAsChecked);
    };

    // Cleared once, ahead of both sweeps, because `GetHits` adds to what is there. A cross rocket
    // thus gathers two sweeps in one set, where a piece met by both stands once.
    targets.clear();
    if (boosterType != BoosterType::VerticalRocket) {
        sweepAlong({1, 0});
    }
    if (boosterType != BoosterType::HorizontalRocket) {
        sweepAlong({0, 1});
    }
}

ObjectType Rocket::PopParticleType() const {
    return boosterType == BoosterType::CrossRocket ? ObjectType::CrossRocketPopParticle
                                                   : ObjectType::HorizontalRocketPopParticle;
}

ObjectType GoldenRocket::PopParticleType() const {
    return boosterType == BoosterType::CrossRocket ? ObjectType::GoldenCrossRocketPopParticle
                                                   : ObjectType::GoldenHorizontalRocketPopParticle;
}

void Rocket::PlayPopParticle() {
    const Ref<Node> effect = PlayEffect(PopParticleType())->node;
    // The effect takes on the rocket's own scale, so a rocket drawn larger also sends out larger
    // small ones.
    effect->SetLocalScale(node->LocalScale());
    effect->Get<RocketPopAnimation>()->PlayPopAnimation(boosterType, node->Position(), FLIGHT_DISTANCE, FLIGHT_SECONDS);
}

void Rocket::PlayPopSound() {
    const bool isCross = boosterType == BoosterType::CrossRocket;
    Service<Haptics>().Impact(isCross ? HapticImpact::Medium : HapticImpact::Light);
    PlaySound(isCross ? SoundEffectType::CrossRocketPop : SoundEffectType::RocketPop);
}

void Rocket::SetCagedState(bool isActive) {
    Booster::SetCagedState(isActive);
    OnLockChanged(isActive, false);
}

void Rocket::OnLockChanged(bool isActive, bool letsItRoll) {
    // Locks can overlap. If a chain goes while ice still holds the rocket, `IsUnlocked` is false
    // and the locked look stays; only lifting the last lock gets past this point.
    if (!isActive && !IsUnlocked()) {
        return;
    }
    if (letsItRoll || !isActive) {
        FreezeRotation(isActive);
    }
    SetActiveArrowsParent(!isActive);
    isActive ? ShowLocked() : ShowUnlocked();
}

void Rocket::OnCollisionStay(const Contact& contact) {
    const Ref<Node>& other = contact.other->node;
    // The tag is just a first filter. What the level builder created may be another kind of piece,
    // so the component lookup below decides.
    const bool mayBeRocket = other->Tag() == LevelTags::ROCKET || other->Tag() == LevelTags::CREATED_BY_LEVEL_BUILDER;
    if (isCollisionDetectionActive && mayBeRocket) {
        if (const Ref<Rocket> rocket = other->Get<Rocket>()) {
            UnitsController::Instance()->CheckBoostersIfMerge(this, rocket);
        }
    }
}
