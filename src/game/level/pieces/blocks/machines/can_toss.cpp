/*
 * Builds a pyramid of tins from the number of lives and knocks them off one by one.
 * ParseCustomData sets the lives, and SetTinPositions places the tins and queues them in the order
 * of their fall. Pop spends damage one point at a time: each point but the last life goes through
 * LoseTin, and the last one through Unit::Pop. Lives and the queue of standing tins are kept
 * separately, and the queue serves the visuals only.
 */
#include "game/level/pieces/blocks/machines/can_toss.h"

#include "engine/animation/tween.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/level/content/records/custom_data.h"
#include "game/level/loop/pools/object_pool_controller.h"

namespace {

/// Each row holds one tin more than the row above it.
struct Pyramid {
    int tins;
    int rows;
    int topRow;
};

// The tins must equal the sum of the rows: {9, 3, 2} stands for 2 + 3 + 4. The first number is
// matched against the lives.
constexpr Pyramid PYRAMIDS[] = {{3, 2, 1}, {5, 2, 2}, {6, 3, 1}, {9, 3, 2}, {10, 4, 1}};
/// How many margins the booth adds to the pyramid.
constexpr Vec2 BOOTH_MARGINS{2.25f, 2.5f};
constexpr int BLAST_DAMAGE = 2;
constexpr float WOBBLE_DEGREES = 10;
constexpr float WOBBLE_SECONDS = 0.3f;

} // namespace

REGISTER_TYPE(CanToss);

void CanToss::Describe(Fields& fields) {
    FixedBlock::Describe(fields);
    fields("allTins", allTins);
    fields("margin", margin);
    fields("tinSize", tinSize);
}

void CanToss::Reset() {
    FixedBlock::Reset();
    SetLives(0);
    activeTins.clear();
    for (const Ref<Node>& tin : allTins) {
        // Stops a bounce left from the last use, which would go on moving the tin after it is
        // placed again.
        Tween::KillTarget(tin);
        tin->SetActive(false);
    }
    SetBackgroundSize(1, 1);
}

void CanToss::ParseCustomData(const std::string& customData) {
    SetLives(Json::Read<CustomLiveData>(customData).customLive);
    SetTinPositions();
}

void CanToss::SetTinPositions() {
    const Pyramid* const pyramid = std::ranges::find(PYRAMIDS, lives, &Pyramid::tins);
    // A number without a pyramid keeps its lives but shows no tins, and KnockOffTin accepts the
    // empty queue.
    if (pyramid == std::end(PYRAMIDS)) {
        return;
    }
    // The bottom row is the widest: three rows from a top row of two give 3 + 2 - 1 = 4 columns.
    SetBackgroundSize(pyramid->rows, pyramid->rows + pyramid->topRow - 1);
    activeTins.clear();
    // The top row gets the highest order and each lower row one less. The bottom row still ends at
    // topRow + 1 above the booth, so no tin falls behind it.
    const int frontOrder = unitMainSpriteRenderer->SortingOrder() + pyramid->topRow + pyramid->rows;
    size_t next = 0;
    for (int row = 0; row < pyramid->rows; ++row) {
        const int count = pyramid->topRow + row;
        std::vector<Ref<Node>> rowTins;
        for (int column = 0; column < count; ++column) {
            // Cells are centred on the booth and measured up from its foot: a row of three sits at
            // -1, 0 and 1, a row of two at -0.5 and 0.5. In three rows the top one is at height
            // 2.5.
            const Vec2 cell(column - (count - 1) / 2.0, pyramid->rows - row - 0.5);
            const Ref<Node> tin = allTins.at(next++);
            tin->SetActive(true);
            tin->SetLocalPosition(cell * tinSize + Vec2(0, margin.y));
            tin->SetLocalRotation(0);
            tin->Get<SpriteRenderer>()->SetSortingOrder(frontOrder - row);
            rowTins.push_back(tin);
        }
        FillActiveTins(rowTins);
    }
}

void CanToss::FillActiveTins(std::vector<Ref<Node>> rowTins) {
    for (bool fromLeft = true; !rowTins.empty(); fromLeft = !fromLeft) {
        const auto tin = fromLeft ? rowTins.begin() : std::prev(rowTins.end());
        // The tin is copied out before erase invalidates the iterator. A row A, B, C, D is queued
        // as A, D, B, C.
        activeTins.push_back(*tin);
        rowTins.erase(tin);
    }
}

void CanToss::SetBackgroundSize(int rowCount, int columnCount) {
    const Vec2 size = tinSize * Vec2(columnCount, rowCount) + BOOTH_MARGINS * margin;
    unitMainSpriteRenderer->SetSize(size);
    // The pivot is at the foot, so the box is centred half its height above it. OriginPosition
    // reads this offset back as the booth's middle.
    SetColliderBox(unitMainSpriteRenderer->node->LocalPosition() + Vec2(0, size.y / 2), size);
}

Vec2 CanToss::OriginPosition() const {
    return node->TransformPoint(GetColliderOffset());
}

int CanToss::CalculateDamage(PopResource popResource) const {
    using enum PopResource;
    const bool isBlast = popResource == Rocket || popResource == Bomb || popResource == TNT || popResource == PopArea;
    return std::min(lives, isBlast ? BLAST_DAMAGE : 1);
}

void CanToss::Pop(bool isParticlesNeeded, PopResource popResource) {
    // CalculateDamage is capped by lives and can be zero, but a hit has to reach IsReadyToPop at
    // least once.
    for (int damage = std::max(CalculateDamage(popResource), 1); damage > 0; --damage) {
        if (!IsReadyToPop(popResource)) {
            // A refused point does not end the hit: the next point of a blast asks again.
            continue;
        }
        // A blast on a booth with two lives takes one tin in the first round and ends here in the
        // second.
        if (lives <= 1) {
            OnPopActionStart();
            PlaySound(SoundEffectType::CanTossPop1);
            Unit::Pop(isParticlesNeeded, popResource);
            return;
        }
        LoseTin(isParticlesNeeded, popResource);
    }
}

void CanToss::LoseTin(bool isParticlesNeeded, PopResource popResource) {
    if (isParticlesNeeded) {
        KnockOffTin();
    }
    SetLives(lives - 1);
    SetChecked(false, popResource);
    // Each lost tin counts for the goal, so listeners are checked after every one, with the lives
    // already lowered.
    CheckGoalListeners();
}

void CanToss::PlayPopParticle() {
    KnockOffTin();
    ObjectPoolController::Instance()->GetParticleEffect(ObjectType::CanTossPopParticle, OriginPosition());
}

void CanToss::PlayPopSound() {
    PlaySound(SoundEffectType::CanTossPop2);
}

void CanToss::KnockOffTin() {
    if (activeTins.empty()) {
        return;
    }
    const Ref<Node> tin = activeTins.front();
    activeTins.erase(activeTins.begin());
    tin->SetActive(false);
    ObjectPoolController::Instance()->GetParticleEffect(ObjectType::CanTossTinPopParticle, tin->Position());
    Shake();
}

void CanToss::Shake() {
    for (const Ref<Node>& tin : activeTins) {
        // A tin in motion is not at its resting place. Taking its present height as rest would
        // leave it hanging too high.
        if (Tween::IsTweening(tin)) {
            continue;
        }
        const Vec2 rest = tin->LocalPosition();
        tin->SetLocalPosition(rest + Vec2(0, Random::Range(0.05f, 0.2f)));
        Tween::LocalMoveY(tin, rest.y, Random::Range(0.2f, 0.35f)).SetEase(Ease::OutBounce);
        Tween::ShakeRotation(tin, WOBBLE_DEGREES, WOBBLE_SECONDS);
        PlaySound(SoundEffectType::CanTossPop1);
    }
}
