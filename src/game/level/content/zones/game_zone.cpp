/*
 * Turns a zone's spawn lines into a shuffled ring of entry positions, and stops or releases the
 * physics of what lies in the zone's square. Awake builds the ring, and GetSpawnPosition then
 * walks it through a shared index. Freezing first gathers bodies, chains and linked units from the
 * colliders found in the square into three sets, then switches them off; releasing works from
 * those sets alone, without a new search.
 */
#include "game/level/content/zones/game_zone.h"

#include "engine/physics/physics.h"
#include "game/foundation/extensions/collections.h"
#include "game/level/content/chains/chain.h"
#include "game/level/content/goals/custom_shaped_listener.h"
#include "game/level/content/goals/padlock.h"
#include "game/level/pieces/blocks/linked_unit.h"
#include "game/level/pieces/level_layers.h"

REGISTER_TYPE(GameZone);

namespace {

constexpr float SPAWN_SPACING = 0.5f;
/// The direction that a spawn position's angle counts from.
constexpr float STRAIGHT_DOWN = 270;
// Offsets from the zone's centre, not world points; AddSpawnZone adds the centre to each.
const SpawnZone DEFAULT_SPAWN_LINE{{-5, 13}, {5, 13}, {0, 10}};

template <class T>
void AddOnce(std::vector<Ref<T>>& list, const Ref<T>& item) {
    if (std::ranges::find(list, item) == list.end()) {
        list.push_back(item);
    }
}

} // namespace

void SpawnZone::Describe(Fields& fields) {
    fields("startPoint", startPoint);
    fields("endPoint", endPoint);
    fields("targetPoint", targetPoint);
}

void GameZone::Describe(Fields& fields) {
    fields.Required("gameUnitSpawner", gameUnitSpawner);
    fields("range", range);
    fields("spawnZones", spawnZones);
}

// The default range of 10 gives a square of 20 by 20.
Rect GameZone::Bounds() const {
    return Rect::FromCenter(node->Position(), Vec2(2 * range));
}

SpawnPositionData GameZone::GetSpawnPosition() {
    // Needs at least one position: `at` throws on an empty list, before the modulo below could
    // divide by zero.
    const SpawnPositionData next = spawnPositionDatas.at(spawnZonePositionIndex);
    spawnZonePositionIndex = (spawnZonePositionIndex + 1) % spawnPositionDatas.size();
    return next;
}

// Has to run again after spawnZones changes, as the positions are copies. It also restarts the
// ring at its first entry.
void GameZone::InitializeSpawnPositionDatas() {
    spawnZonePositionIndex = 0;
    spawnPositionDatas.clear();
    for (const SpawnZone& line : spawnZones) {
        std::ranges::copy(GetSpawnPositions(line), std::back_inserter(spawnPositionDatas));
    }
    // Without the shuffle, units would enter line by line, from one end of each line to the other.
    Extensions::Shuffle(spawnPositionDatas, 0);
}

// Spreads positions evenly over the line, both ends included. A line of length 10 has 20 gaps and
// so 21 positions. A length of 1.2 is cut to 2 gaps, which makes them 0.6 wide, so the spacing is
// never below SPAWN_SPACING. Each position shares one direction, taken from the line's middle to
// the target.
std::vector<SpawnPositionData> GameZone::GetSpawnPositions(const SpawnZone& spawnZone) {
    const auto& [start, end, target] = spawnZone;
    const int gaps = static_cast<int>(Distance(start, end) / SPAWN_SPACING);
    const Vec2 direction = Normalized(target - (start + end) / 2.0f);
    std::vector<SpawnPositionData> positions;
    for (int index = 0; index <= gaps; ++index) {
        // A line shorter than the spacing has 0 gaps; dividing by 1 instead yields a single
        // position at its start.
        const float along = static_cast<float>(index) / static_cast<float>(std::max(gaps, 1));
        positions.push_back({Lerp(start, end, along), direction, AngleOf(direction) - STRAIGHT_DOWN});
    }
    return positions;
}

void GameZone::AddSpawnZone() {
    const auto& [start, end, target] = DEFAULT_SPAWN_LINE;
    const Vec2 center = node->Position();
    spawnZones.push_back({center + start, center + end, center + target});
}

void GameZone::AddGameplayPadlock(const Ref<Padlock>& padlock) {
    AddOnce(padlocks, padlock);
}

void GameZone::AddCustomShapedListener(const Ref<CustomShapedListener>& listener) {
    AddOnce(customShapedListeners, listener);
}

std::vector<Ref<GoalListener>> GameZone::GoalListeners() const {
    std::vector<Ref<GoalListener>> listeners(padlocks.begin(), padlocks.end());
    listeners.insert(listeners.end(), customShapedListeners.begin(), customShapedListeners.end());
    return listeners;
}

void GameZone::FreezeItems(bool isActive) {
    if (isActive) {
        // Only freezing searches the square. The sets keep one entry for a chain or body met
        // through several colliders.
        const LayerMask layers = LevelMasks::Get().gameZoneTargetLayer;
        for (const Ref<Collider>& collider : Physics::OverlapBox(node->Position(), Bounds().Size(), 0, layers)) {
            CollectFrozen(collider);
        }
    }
    for (const Ref<Body>& body : freezeItems) {
        if (body) {
            body->SetSimulated(!isActive);
        }
    }
    for (const Ref<Chain>& chain : chains) {
        if (chain) {
            chain->SetRigidbodyState(!isActive);
        }
    }
    for (const Ref<LinkedUnit>& linkedUnit : linkedUnits) {
        if (linkedUnit && linkedUnit->node->IsActiveInHierarchy()) {
            linkedUnit->SetRigidbodyState(!isActive);
        }
    }
}

// Decides what a collider stands for: a whole chain, a whole linked unit, or a single body.
void GameZone::CollectFrozen(const Ref<Collider>& collider) {
    const Ref<Node> object = collider->node;
    const std::string& tag = object->Tag();
    // An impervious object is frozen only as part of its chain. Without one inside the zone it is
    // left alone.
    if (tag == LevelTags::IMPERVIOUS) {
        TryToAddChain(object);
        return;
    }
    const bool isChainPiece = tag == LevelTags::CHAIN;
    const bool isLinkedPiece = tag == LevelTags::LINKED_UNIT_PIECE;
    if ((isChainPiece && TryToAddChain(object)) || (isLinkedPiece && TryToAddLinkedUnit(object))) {
        return;
    }
    // A piece whose chain or linked unit isn't wholly inside gets here too, and is frozen singly
    // through its parent's body.
    const Ref<Node> owner = isChainPiece || isLinkedPiece || tag == LevelTags::FROZEN ? object->Parent() : object;
    if (const Ref<Body> body = owner->Get<Body>()) {
        freezeItems.insert(body);
    }
}

// Takes the chain only if both of its ends lie in the zone, so one that reaches into a
// neighbouring zone isn't stopped as a whole.
bool GameZone::TryToAddChain(const Ref<Node>& piece) {
    const Ref<Chain> chain = piece->GetInParent<Chain>();
    const bool isInside = chain && Bounds().Contains(chain->firstChain->node->Position()) &&
                          Bounds().Contains(chain->lastChain->node->Position());
    if (isInside) {
        chains.insert(chain);
    }
    return isInside;
}

bool GameZone::TryToAddLinkedUnit(const Ref<Node>& piece) {
    const Ref<LinkedUnit> unit = piece->GetInParent<LinkedUnit>();
    const bool isInside =
        unit && Bounds().Contains(unit->FirstPiecePosition()) && Bounds().Contains(unit->LastPiecePosition());
    if (isInside) {
        linkedUnits.insert(unit);
    }
    return isInside;
}
