/*
 * Uses lives as the size of a round block: above one, a hit splits it into two thrown pieces, and
 * at one it simply pops.
 */
#include "game/level/pieces/blocks/splitting/splitting_block.h"

#include "engine/physics/colliders.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/blocks/unit_throw.h"

namespace {

constexpr std::array RADIUS_BY_SIZE = {0.58f, 0.725f, 0.95f};
constexpr int HALVES = 2;

} // namespace

void SplittingBlock::Initialize(const std::shared_ptr<GameUnit>& unit) {
    Block::Initialize(unit);
    unitCollider.As<CircleCollider>()->SetRadius(ColliderRadius());
}

float SplittingBlock::ColliderRadius() const {
    // The clamp keeps the index in the table: 0 lives give 0.58, 2 give 0.725 and 5 give 0.95.
    return RADIUS_BY_SIZE[std::clamp<int>(lives, 1, RADIUS_BY_SIZE.size()) - 1];
}

void SplittingBlock::Pop(bool isParticlesNeeded, PopResource popResource) {
    if (lives <= 1) {
        PopIfReady(isParticlesNeeded, popResource);
    } else if (IsReadyToPop(popResource)) {
        OnPopActionStart();
        // Has to precede LoseLife, since effects may depend on the old lives.
        PlaySplitEffects();
        LoseLife(false, popResource);
        SplitThisObject();
        FinishPop();
        TryToAddUnitDataOnSpawnerQueue(popResource);
    }
}

void SplittingBlock::SplitThisObject() {
    // Once the game is finished the block still pops, but throws no halves.
    if (!GameManager::Instance()->IsGameFinished()) {
        UnitThrow{.gameUnit = Template(), .from = node->Position()}.Launch(HALVES);
    }
}

bool SplittingBlock::FixRigidbody() {
    Block::FixRigidbody();
    if (IsUnlocked()) {
        FreezeRotation(false);
    }
    return true;
}
