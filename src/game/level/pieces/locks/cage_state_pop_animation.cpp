/*
 * Scales the burst of a cage to the piece that it held. The extents are first turned into the
 * snapped size of the cage, and that size then sets the limit of fragments, the stretch of their
 * emitter and the number of sparks in use.
 */
#include "game/level/pieces/locks/cage_state_pop_animation.h"

#include "engine/core/fields.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "game/level/pieces/locks/state_object.h"

namespace {

constexpr Vec2 DEFAULT_CAGE_SIZE{1.18f, 1.17f};
constexpr float SPARK_SPREAD = 0.35f;

/// A number that grows with the area beyond that of the default cage.
struct Amount {
    // The default size has no extra area and gets the least. For fragments, an extra area of 5.25
    // is half of 10.5 and gives 8 + 32 * 0.5 = 24.
    int For(Vec2 size) const {
        const float extra = size.x * size.y - DEFAULT_CAGE_SIZE.x * DEFAULT_CAGE_SIZE.y;
        return Numbers::RoundToInt(Lerp(least, most, extra / extraAreaOfMost));
    }

    float least;
    float most;
    float extraAreaOfMost;
};

constexpr Amount FRAGMENTS{.least = 8, .most = 40, .extraAreaOfMost = 10.5f};
constexpr Amount SPARKS{.least = 1, .most = 4, .extraAreaOfMost = 9.5f};

} // namespace

REGISTER_TYPE(CageStatePopAnimation);

void CageStatePopAnimation::Describe(Fields& fields) {
    fields.Required("pieces", pieces);
    fields("sparks", sparks);
}

void CageStatePopAnimation::PlayPopAnimation(Vec2 extents) {
    const Vec2 size = CageStateObject::GetSpriteSizeValues(extents).spriteSize;
    pieces->Settings().maxParticles = FRAGMENTS.For(size);
    pieces->Settings().shapeScale = size / DEFAULT_CAGE_SIZE;

    int sparksLeft = SPARKS.For(size);
    for (const Ref<ParticleSystem>& spark : sparks) {
        const bool isUsed = sparksLeft-- > 0;
        // The rest are switched off, since an earlier and larger burst may have left them on.
        spark->node->SetActive(isUsed);
        if (isUsed) {
            // Up to 35% of the size either way: 0.7 for a cage 2 wide.
            const Vec2 place{Random::Range(-SPARK_SPREAD, SPARK_SPREAD), Random::Range(-SPARK_SPREAD, SPARK_SPREAD)};
            spark->Settings().shapeOffset = place * size;
        }
    }
    pieces->Play();
}
