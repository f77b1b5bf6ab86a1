/*
 * Runs the locks on the field from the first count to the return to the pool. A count of zero
 * leads to Unlock, where BeginToOpen lets only the first call through until Reset. A Padlock turns
 * its shackle before it releases its chains, while an Itemlock pulls them in at once, but not
 * before its waiting units have popped. Both end in DropAway, which frees the body and schedules
 * the return. A reused lock needs Reset before its new chains and goal, because Reset clears the
 * old links and the open state.
 */
#include "game/level/content/goals/padlock.h"

#include "engine/text/text.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/level/content/chains/chain.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/catalogs/color_catalog.h"
#include "game/level/pieces/unit.h"

REGISTER_TYPE(Padlock);
REGISTER_TYPE(Itemlock);

namespace {

constexpr int LOCKED_SORTING_ORDER = 200;
constexpr float PUNCH_SCALE = 1.15f;
constexpr float OPEN_SHACKLE_ANGLE = 60;
constexpr float OPENING_SECONDS = 0.3f;
constexpr Vec2 HOP_FORCE(0, 400);
constexpr float FALL_SECONDS = 5;

} // namespace

void Padlock::Describe(Fields& fields) {
    fields.Required("countText", countText);
    fields.Required("sortingGroup", sortingGroup);
    fields.Required("spriteRenderer", spriteRenderer);
    fields.Required("targetUnitIcon", targetUnitIcon);
    fields("padlockPiece", padlockPiece);
    fields.Required("padlockRigidbody", padlockRigidbody);
    fields.Required("circleCollider2D", circleCollider2D);
}

void Padlock::Reset() {
    isOpen = false;
    isCollisionDetectionActive = true;
    linkedChains.clear();
    SetSortingGroup("Wall", LOCKED_SORTING_ORDER);
    if (padlockPiece) {
        Tween::KillTarget(padlockPiece);
        // The last opening left the shackle turned.
        padlockPiece->SetLocalRotation(0);
    }
    padlockRigidbody->SetSimulated(true);
    // Also cancels a return to the pool that is still pending, which would otherwise take the lock
    // off the field while it is in use.
    SetRigidbodyState(false);
}

void Padlock::SetGoal(std::shared_ptr<Goal> value) {
    GoalListener::SetGoal(std::move(value));
    const UnitColor color = goal->GetGoalIdentity().color;
    const Color outline = ColorCatalog::Instance()->GetPadlockOutlineColor(color);
    SetGoalSprite(ColorCatalog::Instance()->GetPadlockSprite(color));
    ShowFitted(*targetUnitIcon, goal->unit->GetIcon());
    countText->SetOutlineColor(outline);
    countText->SetColor(outline.a != 0 ? Color::White() : outline);
}

void Padlock::SetGoalSprite(Sprite sprite) {
    spriteRenderer->SetSprite(std::move(sprite));
}

void Padlock::ShowCount(int score) {
    countText->SetText(std::to_string(std::max(score, 0)));
}

void Padlock::UpdateScore(int score) {
    ShowCount(score);
    if (score == 0) {
        Unlock();
    }
}

float Padlock::GetGoalCompleteRatio() const {
    // A lock whose goal is half claimed reports 0.25.
    return FIELD_LISTENER_WEIGHT * goal->GetCompleteRatio();
}

void Padlock::Punch() {
    if (TryToSwell(spriteRenderer->node, PUNCH_SCALE)) {
        PlaySound(SoundEffectType::UnitMovedToListener, 0.5f);
        GoalListener::Punch();
    }
}

// Works on a copy, so linkedChains keeps its entries. Chains that are destroyed or inactive are
// left out, because they need no release.
std::vector<Ref<Chain>> Padlock::UnbrokenChains() const {
    std::vector<Ref<Chain>> chains = linkedChains;
    std::erase_if(chains, [](const Ref<Chain>& chain) { return !chain || !chain->node->IsActiveSelf(); });
    return chains;
}

void Padlock::Unlock() {
    if (!BeginToOpen()) {
        return;
    }
    const auto release = [this] {
        // The chains are looked up when the shackle has finished turning, so one that broke during
        // those 0.3 seconds is skipped.
        for (const Ref<Chain>& chain : UnbrokenChains()) {
            chain->Unlock();
        }
        DropAway();
        PlaySound(goal->unit->unitType == UnitType::Key ? SoundEffectType::UnlockWithKey : SoundEffectType::Unlock);
    };
    Tween::LocalRotate(padlockPiece, OPEN_SHACKLE_ANGLE, OPENING_SECONDS).SetTarget(node).OnComplete(release);
}

void Padlock::DropAway() {
    SetRigidbodyState(true);
    SetSortingGroup("Particle", -1);
}

void Padlock::SetRigidbodyState(bool isActive) {
    // The body turns dynamic before the force is added, since a kinematic body does not respond to
    // forces. The collider goes off at the same time, which lets the lock fall past the other
    // pieces.
    padlockRigidbody->SetKinematic(!isActive);
    circleCollider2D->SetEnabled(!isActive);
    // Whichever way the state changes, an earlier timer must not fire: there is at most one
    // pending return.
    returnToPool.Kill();
    if (isActive) {
        padlockRigidbody->AddForce(HOP_FORCE);
        const auto giveBack = [this] { ObjectPoolController::Instance()->ResetObject(node); };
        returnToPool = Tween::DelayedCall(this, FALL_SECONDS, giveBack).SetTarget(node).Unscaled();
    } else {
        // A kinematic body keeps moving at its last velocity, so a lock that fell before would
        // drift.
        padlockRigidbody->SetVelocity({0, 0});
    }
}

void Padlock::SetSortingGroup(std::string_view sortingLayerName, int sortingOrder) {
    sortingGroup->SetSortingLayer(sortingLayerName);
    sortingGroup->SetSortingOrder(sortingOrder);
}

void Itemlock::SetGoal(std::shared_ptr<Goal> value) {
    // Has to precede the base call, which reports the score at once: units left from the last use
    // would hold the lock shut at zero.
    waitingUnits.clear();
    // Skips Padlock's version on purpose of the item icon: no colour sprite or outline is chosen
    // here.
    GoalListener::SetGoal(std::move(value));
    SetGoalSprite(goal->unit->GetIcon());
}

void Itemlock::SetGoalSprite(Sprite sprite) {
    ShowFitted(*targetUnitIcon, std::move(sprite));
}

void Itemlock::UpdateScore(int score) {
    ShowCount(score);
    // Zero alone is not enough while units are waiting; RemoveWaitingUnit then opens the lock
    // later.
    if (score == 0 && waitingUnits.empty()) {
        Unlock();
    }
}

void Itemlock::Unlock() {
    if (!BeginToOpen()) {
        return;
    }
    for (const Ref<Chain>& chain : UnbrokenChains()) {
        chain->PullBack(node->Position());
    }
    DropAway();
}

void Itemlock::AddWaitingUnit(Ref<Unit> unit) {
    // The unit is listed before it registers, so the callback finds it.
    waitingUnits.push_back(unit);
    unit->RegisterOnPopActionComplete(this, [this](Ref<Unit> popped) { RemoveWaitingUnit(popped); });
}

void Itemlock::RemoveWaitingUnit(Ref<Unit> unit) {
    // With the goal at zero and two units waiting, the first pop only shortens the list and the
    // second opens the lock. A unit that is not listed changes nothing. If the list empties while
    // the goal is above zero, UpdateScore opens the lock later.
    if (std::erase(waitingUnits, unit) > 0 && waitingUnits.empty() && goal->score == 0) {
        Unlock();
    }
}
