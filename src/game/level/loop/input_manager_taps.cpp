/*
 * Resolves a tap on a piece into its effects on the board. CastRay sends it to TapBooster or
 * TapBubble, or refuses it with a sound. An accepted tap opens the turn before anything is popped
 * or triggered, so that pieces finishing early still find a turn to complete, and then spends one
 * move. For a bubble the neighbours of the group are hit as well, nearest first.
 */
#include "game/level/loop/input_manager.h"

#include "engine/services/haptics.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/audio/sound_effect_type.h"
#include "game/foundation/constants.h"
#include "game/foundation/signals.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/colored/bubble.h"
#include "game/level/pieces/unit_lookup.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/tutorials/starter/tutorial_manager.h"

namespace {

constexpr size_t MIN_GROUP_SIZE = 2;
constexpr float TAPPED_BOOSTER_MIN_DELAY = 0.2f;

void Refuse() {
    PlaySound(SoundEffectType::UnclickableUnit);
}

// The piece is marked before it is triggered, so a second tap on it is refused by the IsChecked
// test in TapBooster.
void SetOff(TriggerUnit& trigger, float delay) {
    trigger.SetChecked(true, PopResource::Touch);
    trigger.Trigger(delay, PopResource::Touch);
}

void PopBubbles(const std::vector<Ref<Bubble>>& bubbles, bool isParticleNeeded) {
    for (const Ref<Bubble>& bubble : bubbles) {
        bubble->SetChecked(true, PopResource::Touch);
        bubble->Pop(isParticleNeeded, PopResource::Touch);
    }
    // Done once for the whole group, after the last bubble has popped.
    GameZoneProfiler::Instance()->RefreshRatios();
}

void HitNeighbour(const Ref<Unit>& unit, UnitColor groupColor) {
    // A cage shelters a piece even if it is frozen as well. A chain shelters it only without ice:
    // a piece that is both chained and frozen still takes the hit.
    const bool isFrozen = unit->IsUnitStateMatch(UnitState::FrozenLocked);
    const bool isSheltered =
        unit->IsUnitStateMatch(UnitState::Caged) || (unit->IsUnitStateMatch(UnitState::ChainLocked) && !isFrozen);
    if (isSheltered || !unit->IsTargetable()) {
        return;
    }
    if (const Ref<TriggerUnit> trigger = unit.As<TriggerUnit>()) {
        // A popped group does not set off a booster next to it unless the booster is frozen. Other
        // trigger pieces go off either way, TNT after its own delay.
        if (isFrozen || unit->unitType != UnitType::Booster) {
            SetOff(*trigger, unit->unitType == UnitType::TNT ? Constants::TNT_POP_DELAY : 0);
        }
    } else if (isFrozen) {
        // Whatever the kind of piece, the hit takes its ice and no more.
        unit->SetChecked(true, PopResource::Touch);
        // Called for its effect on the piece; its answer is not needed.
        unit->IsReadyToPop(PopResource::Touch);
    } else if (const auto affected = unit.As<IAffectedByNeighbour>()) {
        affected->NeighbourPopped(groupColor);
    }
}

/// One hit may take later neighbours off the field, and the pool may hand those out again at once.
void PopNeighbourUnits(const OrderedSet<Ref<Unit>>& neighbours, UnitColor groupColor) {
    std::vector<std::pair<Ref<Unit>, CancellationToken>> stillInPlay;
    // All tokens are taken before the first hit. Taken inside the loop below, a token could belong
    // to a piece's new use and pass the test wrongly.
    for (const Ref<Unit>& unit : neighbours) {
        stillInPlay.emplace_back(unit, unit->WhileActive());
    }
    for (const auto& [unit, inPlay] : stillInPlay) {
        if (!inPlay.IsCancelled()) {
            HitNeighbour(unit, groupColor);
        }
    }
}

} // namespace

void InputManager::CastRay(Ref<Unit> checkUnit) {
    if (!checkUnit) {
        return;
    }
    if (const Ref<Booster> booster = checkUnit.As<Booster>()) {
        TapBooster(booster);
    } else if (const Ref<Bubble> bubble = checkUnit.As<Bubble>(); bubble && !bubble->IsChecked()) {
        TapBubble(bubble);
    } else {
        Refuse();
    }
}

// Runs only after a tap has been accepted, so a refused one neither advances the tutorial nor
// restarts the idle time.
void InputManager::BeginTap() {
    if (tutorialManager->isActive) {
        tutorialManager->NextStep();
    }
    highlightSystem->HideHighlightUnits();
    inputTimer = 0;
}

void InputManager::TapBooster(const Ref<Booster>& booster) {
    if (booster->IsChecked() || !booster->IsArmed() || !booster->IsUnlocked()) {
        Refuse();
        return;
    }
    // The turn is open before SetOff, because DecreaseWaitingObjectsCount completes a turn only
    // while isTurnActive is set. The booster's own count ends this turn; nothing below does.
    StartTurn();
    BeginTap();
    SetOff(*booster, booster->GetPopDelay(TAPPED_BOOSTER_MIN_DELAY));
    DecreaseMoveCount(1, false);
    gameUIController->UpdateMoves(false);
}

void InputManager::TapBubble(const Ref<Bubble>& bubble) {
    BubbleGroup group = bubble->FindGroup();
    if (group.bubbles.size() < MIN_GROUP_SIZE) {
        Refuse();
        return;
    }
    // Position and colour are read now, since popping may send the tapped bubble back to its pool,
    // where Shelve clears its local position.
    const Vec2 position = bubble->node->Position();
    const UnitColor color = bubble->unitColor;
    const bool makesBooster = std::ssize(group.bubbles) >= Constants::MERGED_BUBBLES_MIN_LIMIT;

    StartTurn();
    LevelSignals::OnCollectActionStart(position, PopResource::Touch);
    BeginTap();
    if (makesBooster) {
        // The booster is made while the group is still on the field. The bubbles then pop without
        // particles.
        UnitsController::Instance()->CreateBooster(group.bubbles, bubble, position);
    }
    PopBubbles(group.bubbles, !makesBooster);
    // The order matters, as a hit on a near piece can take a farther one out of play before its
    // turn comes.
    Extensions::SortByDistance(group.neighbours, position);
    PopNeighbourUnits(group.neighbours, color);
    // If no trigger piece was set off, nothing will lower the count to 0 later, so the turn has to
    // be completed here. If one is still running, the last to finish does it.
    if (waitingObjectsCountToEnableInputSystem == 0 && isTurnActive) {
        CompleteTurn();
    }

    // The move is spent after a turn that ends at once, so listeners of OnTurnComplete then still
    // see the old count.
    DecreaseMoveCount(1, true);
    LevelSignals::OnCollectActionCompleted();
    gameUIController->UpdateMoves(false);
    Service<Haptics>().Impact(HapticImpact::Light);
    PlaySound(SoundEffectType::BubblePop);
    // Comes last, when the pops and the spent move are both accounted for.
    GameManager::Instance()->CheckGameState();
}
