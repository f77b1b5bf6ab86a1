/*
 * Runs a booster from its appearance to its blast. SetType and SetSize make it armed, at once or
 * after Appear; an unarmed one ignores Trigger. CheckAsyncTrigger hands it to UnitsController,
 * TriggerAsync plays the fuse effects, and Pop fires the blast and then pushes the neighbours. The
 * marking pass of GetHits collects those neighbours beforehand, so they are known when Pop runs.
 */
#include "game/level/pieces/boosters/booster.h"

#include "engine/animation/animator.h"
#include "game/foundation/constants.h"
#include "game/foundation/signals.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/level/loop/pools/particle_modifiers.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/boosters/blast_push.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/startup/quality_system.h"

namespace {

constexpr float HIGHLIGHT_FADE_SECONDS = 0.2f;
constexpr int PUNCH_PARTICLE_INDEX = 2;
constexpr int MILLISECONDS_UNTIL_TAPPABLE = 150;

} // namespace

void Booster::Describe(Fields& fields) {
    Explosive::Describe(fields);
    fields.Required("renderObject", renderObject);
    fields.Required("sortingGroup", sortingGroup);
    fields("unlockedScale", unlockedScale);
}

void Booster::Reset() {
    // Leaves the booster unarmed until SetSize shows it again.
    isRenderObjectVisible = false;
    targetsNeighbors.clear();
    Explosive::Reset();
    // The fuse may have changed the speed, which must not carry over into the next use.
    ActiveAnimator()->SetSpeed(1);
    FreezeRotation(false);
}

void Booster::Initialize(const std::shared_ptr<GameUnit>& unit) {
    SetType(unit);
    // Without a duration it is shown at once, and with collisions turned on by SetType it is armed
    // from here on.
    SetSize(BoosterSize::Small);
}

void Booster::SetType(const std::shared_ptr<GameUnit>& gameUnit) {
    isCollisionDetectionActive = true;
    boosterType = gameUnit->boosterType;
    ActiveAnimator()->node->SetActive(true);
    ActiveAnimator()->SetEnabled(true);
    ActiveAnimator()->Rebind();
}

void Booster::InitializeUnitState(UnitState state) {
    state == UnitState::Unlocked ? PlayAnimation("idle") : Explosive::InitializeUnitState(state);
}

int Booster::GetPopPriority() const {
    // Near the end of the moves boosters get their own priority; before that the inherited one
    // holds.
    return AreMovesRunningOut() ? Constants::BOOSTER_POP_PRIORITY : Explosive::GetPopPriority();
}

void Booster::SetSortingLayer(std::string_view layerName) {
    sortingGroup->SetSortingLayer(layerName == "Unit" ? "Wall" : layerName);
}

BoosterSize Booster::SizeOf(int bubbleCount) {
    constexpr int MEDIUM_FROM = 6;
    constexpr int LARGE_FROM = 10;
    // A count below the merge limit is no merge and also gives Large. Otherwise 6 to 9 bubbles
    // give Medium, and 10 or more Large.
    if (bubbleCount < Constants::MERGED_BUBBLES_MIN_LIMIT || bubbleCount >= LARGE_FROM) {
        return BoosterSize::Large;
    }
    return bubbleCount < MEDIUM_FROM ? BoosterSize::Small : BoosterSize::Medium;
}

void Booster::SetSize(int bubbleCount, float duration, float delaySeconds) {
    SetSize(SizeOf(bubbleCount), duration, delaySeconds);
}

void Booster::SetSize(BoosterSize, float duration, float delaySeconds) {
    // An older Appear still waiting would otherwise show and arm the booster at the wrong time.
    appearing.Stop();
    node->SetLocalScale(TransformScaler());
    // Only whether the duration is 0 matters here, not its length.
    isRenderObjectVisible = duration == 0;
    renderObject->SetLocalScale(isRenderObjectVisible ? 1 : 0);
    if (!isRenderObjectVisible) {
        appearing = Appear(delaySeconds);
    }
}

Routine Booster::Appear(float delaySeconds) {
    co_await DelaySeconds(delaySeconds);
    renderObject->SetLocalScale(1);
    PunchParticles()->InvokeModifiers(PUNCH_PARTICLE_INDEX);
    PunchParticles()->node->Get<ParticleSystem>()->Play();
    if (ActiveAnimator()->IsEnabled()) {
        ActiveAnimator()->ResetTrigger("idle");
        ActiveAnimator()->Play("show");
    }
    // It is already drawn, but a tap or a blast in these 150 milliseconds finds it unarmed.
    co_await Delay(MILLISECONDS_UNTIL_TAPPABLE);
    isRenderObjectVisible = true;
}

void Booster::ShowLocked() {
    // Rebinding comes before switching off, so the animator stops in its starting pose and not
    // halfway through a clip.
    ActiveAnimator()->Rebind();
    ActiveAnimator()->SetEnabled(false);
    SetSize(BoosterSize::Medium);
}

void Booster::ShowUnlocked() {
    ActiveAnimator()->SetEnabled(true);
    PlayAnimation("idle");
    SetSize(BoosterSize::Medium);
}

float Booster::GetPopDelay(float minDelay) const {
    // Half of the extra scale is added as seconds: a scale of 1.6 with a minimum of 0.5 gives 0.8.
    // A locked booster, at scale 1, gets just the minimum.
    return (TransformScaler() - 1) / 2 + minDelay;
}

float Booster::GetRadius() const {
    return GetColliderExtents().x / 2 * node->LocalScale().x;
}

void Booster::PlayAnimation(std::string_view key) {
    ActiveAnimator()->SetTrigger(key);
}

void Booster::ResetAnimation(std::string_view key) {
    ActiveAnimator()->ResetTrigger(key);
}

void Booster::Trigger(float delaySeconds, PopResource resource) {
    if (IsArmed()) {
        Explosive::Trigger(delaySeconds, resource);
    }
}

void Booster::CheckAsyncTrigger() {
    PlayAnimation("ready-to-explode");
    // It does not fire here but waits for its turn in the controller.
    UnitsController::Instance()->PopBooster(this);
}

Task Booster::TriggerAsync() {
    ShowTriggerVisualFX(delay);
    return Explosive::TriggerAsync();
}

void Booster::ShowTriggerVisualFX(float delaySeconds) {
    const Ref<QualitySystem>& quality = QualitySystem::Instance();
    if (quality && quality->EnableForQualityLevel(QualityLevel::High)) {
        // The fade is taken off the delay: a fuse of 0.8 seconds passes on 0.6.
        HighlightSystem::HighlightBoosterArea(this, true, HIGHLIGHT_FADE_SECONDS,
                                              delaySeconds - HIGHLIGHT_FADE_SECONDS);
    }
    // Without a fuse there is no time to animate, and ExplodeSpeed may divide by the delay.
    if (delaySeconds > 0) {
        // Triggers still set would compete with "explode".
        ResetAnimation("idle");
        ResetAnimation("ready-to-explode");
        ActiveAnimator()->SetSpeed(ExplodeSpeed(delaySeconds));
        PlayAnimation("explode");
    }
}

void Booster::Rollback() {
    ResetAnimation("ready-to-explode");
    PlayAnimation("idle");
    Explosive::Rollback();
}

void Booster::GetHits(const Sweep& sweep, bool markAsChecked) {
    // Has to run first, since the filter below leaves out what is already in targets.
    Explosive::GetHits(sweep, markAsChecked);
    if (markAsChecked) {
        // The same sweep, made wider, finds the ring around the blast. Boosters and pieces that do
        // not react to a push are dropped from it.
        targetsNeighbors = FindExposedUnits(sweep, Constants::BOOSTER_AFFECTED_NEIGHBORS_DISTANCE);
        std::erase_if(targetsNeighbors, [this](const Ref<Unit>& unit) {
            return unit.Is<Booster>() || targets.contains(unit) || !unit->IsAffectedByBoosterPop();
        });
    }
}

void Booster::OnBlastStarted() {
    LevelSignals::OnAnyBoosterPop(this);
}

void Booster::UpdateProfiler(PopResource popArgument) {
    // A tap counts as a move in the profiler; a booster set off otherwise only refreshes the
    // ratios.
    if (popArgument == PopResource::Touch) {
        GameZoneProfiler::Instance()->DecreaseMoveCount();
    } else {
        Explosive::UpdateProfiler(popArgument);
    }
}

void Booster::Pop(bool isParticlesNeeded, PopResource popArgument) {
    OnPopActionStart();
    if (isParticlesNeeded) {
        Blast(popArgument);
    }

    const Vec2 position = node->Position();
    const Ref<GameManager>& game = GameManager::Instance();
    if (game->IsGameStatusMatch(GameStatus::PopAllUnits)) {
        game->gameUIController->PlayBoosterPopRewardAnimation(boosterType, position);
    }
    // This tests the stored popResource, not the argument: with no known cause the neighbours stay
    // still.
    if (popResource != PopResource::Unknown) {
        ApplyPopEffectToNeighbors(targetsNeighbors, position);
    }
    // Comes last, after the position and the neighbours have been used.
    Explosive::Pop(isParticlesNeeded, popArgument);
}
