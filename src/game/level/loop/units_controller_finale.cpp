/*
 * Plays out the end of a level: remaining moves become boosters, explosive pieces fire, and the
 * leftover pieces pop. CreateBoosterCombos, PopAllActiveBoostersAsync and PopAllActiveUnitsAsync
 * each start one stage and return while its tweens or callbacks still run. A stage reports its end
 * through its own flag, and sets that flag at once if it finds nothing to do. The firing stage
 * takes its pieces out of allActiveUnits, so the last stage does not pop them again.
 */
#include "game/level/loop/units_controller.h"

#include "engine/animation/tween.h"
#include "game/economy/gold/currency_system.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/audio/sound_effect_type.h"
#include "game/foundation/extensions/paths.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/block.h"
#include "game/level/pieces/boosters/booster.h"

namespace {

constexpr float COMBO_FLIGHT_SECONDS = 0.5f;
constexpr float COMBO_SETTLE_SECONDS = 0.25f;
constexpr float BOOSTER_FIRING_DELAY = 0.15f;
constexpr float POP_INTERVAL = 0.01f;
// Leftovers start 0.01 seconds apart, so with one sound for every fourth index the sounds are at
// least 0.04 seconds apart.
constexpr int POPS_PER_SOUND = 4;

void PopLeftover(Unit& unit, bool withSound) {
    if (withSound) {
        PlaySound(SoundEffectType::BubblePop);
    }
    unit.Pop(unit.unitType != UnitType::MissilePack, PopResource::Unknown);
}

} // namespace

// Gives one type per remaining move, as a view into comboTypes rather than a copy. With five
// types, 3 moves give the first three, 9 give all five, and a negative number gives none.
std::span<const BoosterType> UnitsController::ComboTypesFor(int movesLeft) const {
    return std::span(comboTypes).first(std::clamp(movesLeft, 0, static_cast<int>(comboTypes.size())));
}

int UnitsController::GetComboCount(BoosterType type) const {
    return static_cast<int>(std::ranges::count(ComboTypesFor(InputManager::Instance()->GetMovesLeft()), type));
}

// Adds the gold for boosters that the remaining moves would still create to the gold for those
// already on the field. Both parts are read live, so the answer depends on when it is asked.
int UnitsController::BoosterPopGoldReward() const {
    int gold = 0;
    for (const BoosterType type : ComboTypesFor(InputManager::Instance()->GetMovesLeft())) {
        gold += CurrencySystem::Instance()->GetTurningGoldCountByBoosterType(type);
    }
    for (const Ref<Unit>& booster : GetActiveUnitList(UnitType::Booster)) {
        gold += CurrencySystem::Instance()->GetTurningGoldCountByBoosterType(booster->GetUnitIdentity().boosterType);
    }
    return gold;
}

void UnitsController::CreateBoosterCombos(Vec2 instantiatePosition, int cachedMovesLeft) {
    std::vector<Ref<Node>> spots = GetSafePositions(static_cast<int>(ComboTypesFor(cachedMovesLeft).size()));
    // GetSafePositions fills up its answer with nulls when it finds too few places. Dropping them
    // here also drops the last combo types, which then get no booster.
    std::erase(spots, nullptr);
    allComboBoostersCreated = spots.empty();
    if (spots.empty()) {
        return;
    }
    GameManager::Instance()->SetGameStatus(GameStatus::GameComboAnimationPlaying);
    isLateGameComboAnimationActive = true;
    for (size_t index = 0; index < spots.size(); ++index) {
        // Spreads the launches over less than a second whatever their number: four spots start at
        // 0, 0.25, 0.5 and 0.75.
        const float delay = static_cast<float>(index) / static_cast<float>(spots.size());
        const bool isLast = index + 1 == spots.size();
        Tween::DelayedCall(this, delay, [=, this, spot = spots[index]] {
            SendComboBooster(instantiatePosition, spot, comboTypes[index], isLast);
        });
    }
}

void UnitsController::SendComboBooster(Vec2 from, Ref<Node> spot, BoosterType type, bool isLast) {
    PlaySound(SoundEffectType::GameComboMovedToTarget);
    const auto effect = ObjectPoolController::Instance()->GetParticleEffect(ObjectType::BoosterComboParticle, from);
    Tween::Path(effect, Extensions::GetCurvedPath(from, spot->Position()), COMBO_FLIGHT_SECONDS).OnComplete([=, this] {
        effect->Stop();
        // The piece may have gone while the effect was in flight. No booster is made then, but the
        // code below must still run, or the stage would never end.
        if (spot->IsActiveInHierarchy()) {
            ReplaceWithBooster(*spot->Get<Unit>(), type);
        }
        // All flights take equally long, so the last one launched is also the last to land.
        if (isLast) {
            isLateGameComboAnimationActive = false;
            Tween::DelayedCall(this, COMBO_SETTLE_SECONDS, [this] { allComboBoostersCreated = true; });
        }
    });
}

// The position is read and the booster taken before the old piece pops. GetSafePositions left that
// piece checked, so its state is cleared before the pop.
void UnitsController::ReplaceWithBooster(Unit& unit, BoosterType type) {
    const Vec2 position = unit.node->Position();
    const Ref<Booster> booster = TakeBooster(type, position, false);
    unit.ClearUnitState();
    LevelSignals::OnCollectActionStart(position, PopResource::Unknown);
    LevelSignals::OnAnyBoosterSpawn(booster, BoosterSpawnResource::GameCombo);
    unit.Pop(false, PopResource::Unknown);
    LevelSignals::OnCollectActionCompleted();
    booster->SetSize(BoosterSize::Small, BOOSTER_APPEAR_SECONDS);
    booster->isRenderObjectVisible = true;
}

void UnitsController::PopAllActiveBoostersAsync() {
    turningGoldCount = 0;
    GameManager::Instance()->SetGameStatus(GameStatus::PopAllUnits);
    // A copy, because the loop below erases from allActiveUnits.
    std::vector<Ref<Unit>> explosives = allActiveUnits;
    std::erase_if(explosives, [](const Ref<Unit>& unit) {
        // One that is not armed would never report back.
        return unit.Is<Booster>() ? !unit.As<Booster>()->IsArmed() : !unit.Is<Explosive>();
    });
    // The full count is set before anything is triggered, so an early callback cannot bring it to
    // zero while others are still to fire.
    triggeredUnitsCount = static_cast<int>(explosives.size());
    allActiveBoostersPopped = explosives.empty();

    for (const Ref<Unit>& unit : explosives) {
        const Ref<TriggerUnit> trigger = unit.As<TriggerUnit>();
        // Registered before the trigger, so that the report cannot be missed.
        trigger->RegisterDelayedCallback(this, [this] { DecreaseTriggeredUnitsCount(); });
        trigger->ClearUnitState();
        trigger->SetChecked(true, PopResource::Touch);
        trigger->Trigger(BOOSTER_FIRING_DELAY, PopResource::Unknown);
        std::erase(allActiveUnits, unit);
    }
}

// Runs once per fired piece; with three explosives the third call sets the flag.
void UnitsController::DecreaseTriggeredUnitsCount() {
    if (--triggeredUnitsCount == 0) {
        allActiveBoostersPopped = true;
    }
}

void UnitsController::KillBeforeAsyncPopTweens() {
    Tween::KillId(KILL_BEFORE_ASYNC_POP);
}

void UnitsController::PopAllActiveUnitsAsync() {
    KillBeforeAsyncPopTweens();
    ObjectPoolController::Instance()->GetObjectPool(ObjectType::Missile).Reset();
    if (allActiveUnits.empty()) {
        allActiveUnitsPopped = true;
        return;
    }
    // Taken before invisible pieces are removed, since the last piece may be one of them and the
    // list may end up empty.
    const Vec2 reference = allActiveUnits.back()->node->Position();
    for (const Ref<Unit>& unit : std::vector(allActiveUnits)) {
        if (!unit->IsVisible()) {
            std::erase(allActiveUnits, unit);
            ObjectPoolController::Instance()->ResetObject(unit, true);
        }
    }
    // A second copy keeps the order and the delays fixed, whatever later pops do to
    // allActiveUnits.
    std::vector<Ref<Unit>> leftovers = allActiveUnits;
    SortByDistance(leftovers, reference);

    int index = 0;
    for (const Ref<Unit>& unit : leftovers) {
        const UnitIdentity identity = unit->GetUnitIdentity();
        if (identity.IsBlock()) {
            // Block::Pop takes just one life from a block that has several, so it is cut to its
            // last life for a single pop to finish it.
            unit.As<Block>()->SetLives(1);
        }
        unit->ClearUnitState();
        // Event objects and Ivy have their state cleared but are not popped. They still use up an
        // index, which leaves a gap in the rhythm.
        if (!identity.IsEventObject() && identity.type != UnitType::Ivy) {
            Tween::DelayedCall(this, POP_INTERVAL * index, [unit, index, inPlay = unit->WhileActive()] {
                if (!inPlay.IsCancelled()) {
                    PopLeftover(*unit, index % POPS_PER_SOUND == 0);
                }
            });
        }
        ++index;
    }
    // Falls after the last pop: three leftovers pop at 0, 0.01 and 0.02 seconds, and the flag
    // follows at 0.04.
    Tween::DelayedCall(this, POP_INTERVAL * (index + 1), [this] { allActiveUnitsPopped = true; });
}
