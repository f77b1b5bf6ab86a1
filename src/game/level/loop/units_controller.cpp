/*
 * Works on one shared list of the pieces in play: it filters them by type, sorts them by distance,
 * regroups bubbles by colour and has spawn listeners check their limits. Beside the list it holds
 * body settings that wait for their piece, and a line of animating pieces whose front decides
 * which type may join. `Reset` empties the list, the animating line and the booster queue between
 * uses.
 */
#include "game/level/loop/units_controller.h"

#include "engine/animation/tween.h"
#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/feedback/collect_indicator.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/blocks/spawn_listener.h"
#include "game/level/pieces/colored/bubble.h"

namespace {

constexpr float SHUFFLE_MOVE_SECONDS = 0.5f;
constexpr float SHUFFLE_SECONDS = 0.6f;

// Both passes of the shuffle rely on this test: a piece that passes has a body to ask about and is
// treated as a `Bubble`.
bool IsShuffled(const Ref<Unit>& unit) {
    return unit->unitType == UnitType::Bubble && unit->IsVisible() && unit->GetRigidbody();
}

} // namespace

RigidbodyParameters RigidbodyParameters::Of(Body& body) {
    return {body.Material(),     body.UsesAutoMass(), body.Mass(),
            body.IsContinuous(), body.CanSleep(),     body.IsInterpolated()};
}

void RigidbodyParameters::ApplyTo(Body& body) const {
    body.SetMaterial(sharedMaterial);
    body.SetMass(mass);
    body.SetUseAutoMass(useAutoMass);
    body.SetContinuous(isContinuous);
    body.SetCanSleep(canSleep);
    body.SetInterpolated(isInterpolated);
}

void UnitsController::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("unitsParent", unitsParent);
    fields.Required("effectsParent", effectsParent);
    fields.Required("missileTargetHeightLimitPos", missileTargetHeightLimitPos);
    fields("comboTypes", comboTypes);
}

void UnitsController::Reset() {
    isLateGameComboAnimationActive = false;
    allActiveUnits.clear();
    ResetAnimatingUnitsList();
    firing.Renew();
    triggeredBoosters.clear();
    waitingBalloonSpawnCountFromCannon = 0;
}

std::vector<Ref<Unit>> UnitsController::GetActiveUnitList(UnitType unitType) const {
    // Filtering a copy leaves the shared list whole, and lets the caller pop pieces while walking
    // the result.
    std::vector<Ref<Unit>> units = allActiveUnits;
    std::erase_if(units, [unitType](const Ref<Unit>& unit) { return unit->unitType != unitType; });
    return units;
}

void UnitsController::SortByDistance(std::vector<Ref<Unit>>& units, Vec2 reference) {
    std::ranges::stable_sort(
        units, {}, [reference](const Ref<Unit>& unit) { return Distance(unit->node->Position(), reference); });
}

void UnitsController::AutoShuffle() {
    const bool hasLooseBubble = std::ranges::any_of(
        allActiveUnits, [](const Ref<Unit>& unit) { return IsShuffled(unit) && !unit->GetRigidbody()->IsKinematic(); });
    // A loose bubble proves that the list is not empty, so `front` is valid. The reference is the
    // first piece of the list, which need not be the loose bubble itself.
    const AnyNode reference =
        hasLooseBubble ? AnyNode(allActiveUnits.front()) : AnyNode(GameManager::Instance()->cameraController);
    // This reorders the shared list itself, and the new order stays after the shuffle. It also
    // makes `places` below run from nearest to farthest.
    SortByDistance(allActiveUnits, reference->Position());
    InputManager::Instance()->SetAllInputActive(false);

    std::vector<Ref<Bubble>> bubbles;
    std::vector<Vec2> places;
    for (const Ref<Unit>& unit : allActiveUnits) {
        if (IsShuffled(unit)) {
            bubbles.push_back(unit.As<Bubble>());
            places.push_back(unit->node->Position());
        }
    }
    // Only the bubbles are sorted, not the places, and that pairing is the shuffle. If bubbles A,
    // B and C at places 0, 1 and 2 have colour values 2, 1 and 2, the order becomes B, A, C: B
    // moves to place 0, A to place 1 and C stays.
    std::ranges::stable_sort(bubbles, {}, [](const Ref<Bubble>& bubble) { return bubble->unitColor; });

    // Game time stands still during the shuffle, so the tweens and the delayed call must run
    // unscaled or they would never advance.
    Time::SetScale(0);
    for (size_t index = 0; index < bubbles.size(); ++index) {
        Tween::Move(bubbles[index], places[index], SHUFFLE_MOVE_SECONDS).Unscaled();
    }
    // The moves take 0.5 seconds and input returns after 0.6, when the bubbles have arrived. The
    // time scale is restored in the kill handler, so that stopping the call early does not leave
    // the game frozen.
    Tween::DelayedCall(this, SHUFFLE_SECONDS, [] { InputManager::Instance()->SetAllInputActive(true); })
        .Unscaled()
        .OnKill([] { Time::SetScale(1); });
}

void UnitsController::CachedUnitRigidbody(const Ref<Unit>& unit, const Ref<Body>& body) {
    cachedRigidbodies.try_emplace(unit, RigidbodyParameters::Of(*body));
}

std::optional<RigidbodyParameters> UnitsController::TryToGetRigidbodyParameters(const Ref<Unit>& unit) {
    // `extract` removes the record while finding it; a piece without a record gives an empty
    // handle and so no value.
    const auto record = cachedRigidbodies.extract(unit);
    return record ? std::optional(record.mapped()) : std::nullopt;
}

bool UnitsController::CanBeAnimatedBeforeMoveToGoalListener(const Ref<Unit>& unit) const {
    // While a piece is at the front, others of its type may animate along with it, and other types
    // wait until the front changes.
    return animatingUnits.empty() || animatingUnits.front()->unitType == unit->unitType;
}

void UnitsController::CheckForSpawnListenerLimits(UnitType unitType) {
    // Walks a copy, because a limit check runs the listener's own code, which could change the
    // shared list and break the loop.
    for (const Ref<Unit>& unit : std::vector(allActiveUnits)) {
        const auto listener = unit.As<Gameplay::Interfaces::ISpawnListener>();
        if (listener && unit->IsActiveAndEnabled() && !listener->Disabled() &&
            listener->GetGameZone() == LevelManager::Instance()->GetCurrentGameZone() &&
            (unitType == UnitType::None || listener->SpawnUnitType() == unitType)) {
            listener->CheckSpawnLimit();
        }
    }
}

void UnitsController::PlayCollectIndicator(const Sprite& icon, int score, Vec2 position, int style) {
    const auto indicator = ObjectPoolController::Instance()->GetObject<CollectIndicator>(ObjectType::CollectIndicator);
    // The parent is set before the position, so that the position has the last word on where the
    // indicator stands.
    indicator->node->SetParent(unitsParent);
    indicator->node->SetPosition(position);
    indicator->PlayAnimation(icon, score, style);
}

REGISTER_TYPE(UnitsController);
