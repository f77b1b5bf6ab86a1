#pragma once

#include "engine/core/ordered_set.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "game/foundation/singleton.h"

#include <deque>
#include <map>

class Booster;
class Bubble;
class Rocket;
class Unit;
enum class BoosterType;
enum class PopResource;
enum class UnitColor;
enum class UnitType;

/// The settings of a body that is taken from a piece, for the body that it gets later.
struct RigidbodyParameters {
    static RigidbodyParameters Of(Body& body);
    void ApplyTo(Body& body) const;

    PhysicsMaterial sharedMaterial;
    bool useAutoMass = false;
    float mass = 1;
    bool isContinuous = false;
    bool canSleep = true;
    bool isInterpolated = true;
};

/// The keeper of the pieces in play, and of what takes several of them: making and merging boosters, firing them in
/// turn, choosing targets, the shuffle and clearing the board after a win.
class UnitsController : public Singleton<UnitsController> {
public:
    /// The id of tweens that must stop before the board is cleared.
    static constexpr char KILL_BEFORE_ASYNC_POP[] = "KillBeforeAsyncPop";
    static constexpr char MERGE_TWEEN_ID[] = "MergeBoosters";

    void Describe(Fields& fields) override;

    void Reset();
    std::vector<Ref<Unit>> GetActiveUnitList(UnitType unitType) const;

    /// Gathers a group that is about to pop into a rocket at the tapped bubble.
    void CreateBooster(const std::vector<Ref<Bubble>>& mergedBubbles, const Ref<Bubble>& refBubble, Vec2 mergePosition);
    /// Two line rockets make a cross rocket, and two cross rockets a bomb.
    void CheckBoostersIfMerge(const Ref<Rocket>& rocket0, const Ref<Rocket>& rocket1);
    void MergeBoosters(Ref<Rocket> rocket0, Ref<Rocket> rocket1);

    /// Queues a delayed trigger piece. They go off one at a time, each once it has stopped falling.
    void PopBooster(const Ref<Unit>& targetUnit);
    /// Orders the targets by distance, and lets go of every booster but the nearest that is ready to pop.
    void ClearTargetsList(OrderedSet<Ref<Unit>>& targets, Vec2 referencePosition, PopResource resource);
    /// Whether the hit only peeled a lock off the piece, which then leaves the targets.
    bool IsReadyToRemove(OrderedSet<Ref<Unit>>& targets, Ref<Unit> unit, PopResource resource);

    /// Bubbles of other colours, sparing those that goals need. For each one missing, a bubble is spawned instead.
    std::vector<Ref<Unit>> GetTargetsToPaint(int paintCount, Physics::Colliders candidates, UnitColor targetColor);
    /// These two drop the colliders that belong to no piece. The first is the order in which missiles choose.
    void SortForObjectives(Physics::Colliders& targets) const;
    void SortForVerticalPosition(Physics::Colliders& targets) const;
    /// Reserves plain bubbles in view that new pieces may replace. Always `length` entries; the last may be empty.
    std::vector<Ref<Node>> GetSafePositions(int length, int seed = 0, bool sortForVerticalPosition = false);
    bool CheckUnitIsBehindTopBar(const Unit& unit) const;

    /// Nearest first.
    static void SortByDistance(std::vector<Ref<Unit>>& units, Vec2 reference);
    /// Regroups the bubbles by colour, at no cost.
    void AutoShuffle();

    /// The three stages of clearing a won board. Each raises its flag below when it is done.
    void CreateBoosterCombos(Vec2 instantiatePosition, int cachedMovesLeft);
    void PopAllActiveBoostersAsync();
    void PopAllActiveUnitsAsync();
    void KillBeforeAsyncPopTweens();
    /// How many of the leftover moves become this booster.
    int GetComboCount(BoosterType type) const;
    /// The gold for the leftover moves and the boosters on the board.
    int BoosterPopGoldReward() const;

    /// The first record of a piece is kept, and handed back once.
    void CachedUnitRigidbody(const Ref<Unit>& unit, const Ref<Body>& body);
    std::optional<RigidbodyParameters> TryToGetRigidbodyParameters(const Ref<Unit>& unit);

    /// The pieces that play their short animation before they fly to a goal.
    void AddAnimatingUnitsList(const Ref<Unit>& unit) { animatingUnits.push_back(unit); }
    void RemoveFromAnimatingUnitsList(const Ref<Unit>& unit) { std::erase(animatingUnits, unit); }
    void ResetAnimatingUnitsList() { animatingUnits.clear(); }
    bool CanBeAnimatedBeforeMoveToGoalListener(const Ref<Unit>& unit) const;

    /// Has the current zone's spawning blocks check their limits: those that make this type, or all for `None`.
    void CheckForSpawnListenerLimits(UnitType unitType);
    void PlayCollectIndicator(const Sprite& icon, int score, Vec2 position, int style = 0);

    /// Every piece in the play field. Pops change it: walk a copy.
    std::vector<Ref<Unit>> allActiveUnits;

    Ref<Node> unitsParent;
    Ref<Node> effectsParent;
    /// What the leftover moves become, in order. Its length caps their number.
    std::vector<BoosterType> comboTypes;

    int waitingBalloonSpawnCountFromCannon = 0;
    int linkedUnitPieceSortingIndex = 0;
    bool isLateGameComboAnimationActive = false;
    bool allComboBoostersCreated = false;
    bool allActiveBoostersPopped = false;
    bool allActiveUnitsPopped = false;
    /// The coins of the win sequence that are still turning.
    int turningGoldCount = 0;

private:
    static constexpr float BOOSTER_APPEAR_SECONDS = 0.5f;

    static Ref<Booster> TakeBooster(BoosterType type, Vec2 position, bool mayBeGolden);
    Task PopActivatedBoosters(CancellationToken cancellation);
    int GetPhysicalMargin(const Unit& unit) const;
    void SendComboBooster(Vec2 from, Ref<Node> spot, BoosterType type, bool isLast);
    static void ReplaceWithBooster(Unit& unit, BoosterType type);
    void DecreaseTriggeredUnitsCount();
    std::span<const BoosterType> ComboTypesFor(int movesLeft) const;

    /// Pieces above it lie behind the top bar.
    Ref<Node> missileTargetHeightLimitPos;

    std::map<Ref<Unit>, RigidbodyParameters> cachedRigidbodies;
    std::vector<Ref<Unit>> animatingUnits;
    std::deque<Ref<Unit>> triggeredBoosters;
    int triggeredUnitsCount = 0;
    /// Ends the work on the firing queue of the level before.
    CancellationSource firing;
};
