/*
 * Keeps pieces at the foot of a watery level from settling, in two independent ways. A countdown,
 * set from outside, ends in a push for what lies near the bottom of the view and then starts over,
 * while a contact with the trigger sends a piece back to a spawn point.
 */
#include "game/level/pieces/water/water_system_ball_cleaner.h"

#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/level_layers.h"
#include "game/level/pieces/unit_lookup.h"
#include "game/level/pieces/water/water_system.h"

namespace {

constexpr Vec2 STIRRED_AREA{15, 6};
constexpr size_t MAX_PUSHED = 15;
constexpr int WEAKEST_PUSH = 10;
constexpr int STRONGEST_PUSH = 19;
constexpr float DOWNWARD_PUSH = -7.5f;

Ref<Body> LooseBodyOf(const Ref<Collider>& collider) {
    const Ref<Unit> unit = Extensions::GetUnitComponent(collider);
    return unit && unit->IsAffectedByBoosterPop() ? unit->GetRigidbody() : nullptr;
}

} // namespace

REGISTER_TYPE(WaterSystemBallCleaner);

void WaterSystemBallCleaner::Update() {
    // Zero means switched off. Without this return the delay would fall below zero and push in
    // every frame.
    if (delay <= 0) {
        return;
    }
    delay -= Time::Delta();
    if (delay <= 0) {
        PushLowestPieces();
        delay = SECONDS_BETWEEN_PUSHES;
    }
}

void WaterSystemBallCleaner::PushLowestPieces() {
    // Raised by half the box's height, 3, so that its lower edge lies on the bottom of the view.
    const Vec2 center =
        GameManager::Instance()->cameraController->GetCameraBottomPosition() + Vec2(0, STIRRED_AREA.y / 2);
    std::array<Ref<Collider>, MAX_PUSHED> found;
    const int count = Physics::OverlapBox(center, STIRRED_AREA, 0, found, LevelMasks::Get().unitsTargetLayer);
    // Only the first `count` entries were filled by the query.
    for (const Ref<Collider>& collider : std::span(found).first(count)) {
        if (const Ref<Body> body = LooseBodyOf(collider)) {
            // The upper bound is exclusive, so the strength lies between 10 and 19.
            const int strength = Random::Range(WEAKEST_PUSH, STRONGEST_PUSH + 1);
            body->AddImpulse({Random::Range(0, 2) == 0 ? strength : -strength, DOWNWARD_PUSH});
        }
    }
}

void WaterSystemBallCleaner::OnTriggerBegin(const Contact& contact) {
    if (const Ref<Body> body = LooseBodyOf(contact.other)) {
        body->node->SetPosition(WaterSystem::Instance()->GetSpawnPosition());
        // Without this the piece would enter with the speed it had at the bottom.
        body->SetVelocity({});
    }
}
