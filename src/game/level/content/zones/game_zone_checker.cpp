/*
 * Watches a trigger area for units that have fallen out of the current zone and then moves the
 * level and the camera on. Input changes and the game status switch the trigger on and off, each
 * in its own phase of the game. A change of zone switches it off, and the camera switches it on
 * again on arrival.
 */
#include "game/level/content/zones/game_zone_checker.h"

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/zones/game_zone.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/pieces/unit_lookup.h"

REGISTER_TYPE(GameZoneChecker);

namespace {

constexpr float LEAST_FALLING_SPEED = 1;

} // namespace

void GameZoneChecker::Describe(Fields& fields) {
    fields("cameraController", cameraController);
    fields.Required("trigger", trigger);
}

void GameZoneChecker::Start() {
    InputManager::Instance()->OnInputStateChange.Subscribe(this, &GameZoneChecker::FollowInput);
    LevelSignals::OnGameStatusChanged.Subscribe(this, &GameZoneChecker::FollowGameStatus);
}

// Only switching on can wait, and only while there is no current zone. The wait is tied to both
// this component's lifetime and the running game, whichever ends first.
Task GameZoneChecker::SetTriggerActive(bool isActive) {
    const auto hasZone = [] { return bool(LevelManager::Instance()->GetCurrentGameZone()); };
    if (isActive && !trigger->IsEnabled() && !hasZone()) {
        const auto either = CancellationSource::LinkedTo({Lifetime(), GameManager::Instance()->InGameToken()});
        co_await WaitUntil(hasZone, either.Token());
    }
    trigger->SetEnabled(isActive);
}

// While the game is starting, input is ignored and FollowGameStatus decides instead.
void GameZoneChecker::FollowInput(bool isActive) {
    if (!GameManager::Instance()->IsGameStatusMatch(GameStatus::Starting)) {
        SetTriggerActive(isActive);
    }
}

void GameZoneChecker::FollowGameStatus(GameStatus) {
    const GameManager& game = *GameManager::Instance();
    // Starting and StartAnimationPlaying can hold together, so the trigger stays off until the
    // opening is over.
    if (game.IsGameStatusMatch(GameStatus::Starting)) {
        SetTriggerActive(!game.IsGameStatusMatch(GameStatus::StartAnimationPlaying));
    }
}

void GameZoneChecker::OnTriggerStay(const Contact& contact) {
    LevelManager& level = *LevelManager::Instance();
    const Ref<GameZone> zone = level.GetCurrentGameZone();
    // On the way to a zone the area sweeps through the units that fall into it, which must not skip that zone.
    if (!zone || !trigger->IsEnabled() || Time::Scale() != 1 || cameraController->isMoving ||
        level.GetNextGameZone() == zone) {
        return;
    }
    const Ref<Body> body = Extensions::GetRigidbody2DComponent(contact.other);
    // Frozen units have their simulation off and can't count as falling.
    if (!body || !body->IsSimulated()) {
        return;
    }
    // Only height counts. For a zone at height 0 with range 10, a unit at -10.5 has left, and a
    // speed of -3 makes it falling.
    const float distance = std::abs(zone->node->Position().y - contact.other->node->Position().y);
    const bool hasLeft = distance >= zone->range;
    const bool isFalling = body->Velocity().y <= -LEAST_FALLING_SPEED;
    if (hasLeft && isFalling) {
        // Off first, so that further units in the area can't skip another zone. The zone changes
        // before the camera is called, because FocusOnNextMap pans to the current zone.
        SetTriggerActive(false);
        level.SetNextGameZone();
        cameraController->FocusOnNextMap();
        return;
    }
    // Costs nothing once the game lets only exceptions through.
    Log::Error("{} >> {} >> {}", hasLeft ? "True" : "False", distance, zone->range);
    Log::Error("{}", static_cast<int>(body->Velocity().y));
}
