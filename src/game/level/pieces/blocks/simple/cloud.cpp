/*
 * Pops the cloud and sends the unit itself to the goal, with its sprite hidden and its particle
 * system still attached. Reset undoes this for the next use.
 */
#include "game/level/pieces/blocks/simple/cloud.h"

#include "engine/particles/particle_system.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/level/content/goals/goal_listener.h"

REGISTER_TYPE(Cloud);

namespace {

constexpr float FLIGHT_SECONDS_PER_UNIT = 0.075f;

} // namespace

void Cloud::Describe(Fields& fields) {
    Block::Describe(fields);
    fields.Required("ps", ps);
}

void Cloud::Reset() {
    Block::Reset();
    // UpdateScore leaves the sprite fully transparent.
    unitMainSpriteRenderer->SetAlpha(1);
    ps->Play();
}

void Cloud::Pop(bool isParticlesNeeded, PopResource popResource) {
    // A lock left on it could be hit during the flight.
    if (!IsUnlocked()) {
        ClearUnitState();
    }
    OnPopActionStart();
    PlayPopSound();
    // Goes straight to Unit::Pop and so passes over Block::Pop.
    Unit::Pop(isParticlesNeeded, popResource);
}

void Cloud::UpdateScore(const Ref<GoalListener>& listener, bool) {
    unitMainSpriteRenderer->SetAlpha(0);
    listener->goal->UpdateScore(false);
    const float distance = Distance(node->Position(), listener->node->Position());
    // The flight time grows with the distance, which keeps the average speed equal: 4 units take
    // 0.3 seconds.
    listener->MoveToGoalListener(Ref<Unit>(this), distance * FLIGHT_SECONDS_PER_UNIT);
}

void Cloud::SetSortingLayer(std::string_view layerName) {
    ps->SetSortingLayer(layerName);
}

void Cloud::PlayPopSound() {
    PlaySound(SoundEffectType::CloudPop);
}
