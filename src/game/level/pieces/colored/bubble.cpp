/*
 * Finds the bubbles of one colour that hang together, with the pieces that border on them, and
 * sounds a fresh bubble's first landing on a wall. FindGroup walks a list that CheckAround makes
 * longer as it goes, so the two work on the same group until no visit adds a bubble.
 */
#include "game/level/pieces/colored/bubble.h"

#include "engine/core/frame_loop.h"
#include "engine/physics/physics.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/constants.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/level_layers.h"
#include "game/level/pieces/unit_lookup.h"

namespace {

/// A bubble that lands later than this is only settling, and makes no sound.
constexpr double DROP_SOUND_SECONDS = 3;
constexpr size_t MAX_TOUCHING = 15;

} // namespace

REGISTER_TYPE(Bubble);

void Bubble::OnEnable() {
    onEnableTime = Time::Elapsed();
}

void Bubble::Reset() {
    dropSoundPlayed = false;
    ColorUnit::Reset();
    FreezeRotation(false);
}

void Bubble::SetState(UnitState state) {
    ColorUnit::SetState(state);
    SetChecked(false, PopResourceType());
}

void Bubble::PlayPopParticle() {
    // Variants count from 0, one below the number of the colour: colour 3 asks for variant 2.
    const int variant = static_cast<int>(unitColor) - 1;
    ObjectPoolController::Instance()->GetParticleEffect(this, ObjectType::BubblePopParticle, variant, node->Position());
}

BubbleGroup Bubble::FindGroup() {
    BubbleGroup group{.bubbles = {this}};
    const UnitIdentity identity = GetUnitIdentity();
    // The list grows during the walk, so the loop goes by index and reads the size anew each time;
    // a push would invalidate iterators.
    for (size_t next = 0; next < group.bubbles.size(); ++next) {
        group.bubbles[next]->CheckAround(identity, group);
    }
    return group;
}

void Bubble::CheckAround(const UnitIdentity& checkIdentity, BubbleGroup& group) {
    // Matters for the starting bubble only, as locked ones are never added to the list later.
    if (!IsUnlocked()) {
        return;
    }
    std::array<Ref<Collider>, MAX_TOUCHING> touching;
    const int count = Physics::OverlapCircle(node->Position(), *Constants::BUBBLE_OVERLAP_RADIUS, touching,
                                             LevelMasks::Get().unitsTargetLayer);
    for (const Ref<Collider>& collider : std::span(touching).first(count)) {
        const Ref<Unit> unit = Extensions::GetUnitComponent(collider);
        if (!unit || unit == this || unit->IsChecked()) {
            continue;
        }
        const Ref<Bubble> bubble = unit.As<Bubble>();
        if (!bubble || bubble->unitColor != checkIdentity.color || !bubble->IsUnlocked()) {
            // A locked bubble of the right colour lands here too: it borders on the group, but the
            // fill does not go on through it.
            group.neighbours.insert(unit);
        } else if (std::ranges::find(group.bubbles, bubble) == group.bubbles.end()) {
            group.bubbles.push_back(bubble);
        }
    }
}

void Bubble::OnCollisionBegin(const Contact& contact) {
    // A bubble enabled at 10 s can sound until just before 13 s.
    if (dropSoundPlayed || Time::Elapsed() - onEnableTime >= DROP_SOUND_SECONDS) {
        return;
    }
    if (LevelMasks::Get().wallsLayer.Contains(contact.other->node->Layer()) && IsVisible()) {
        // Set before the audio is looked up, so a landing without audio uses up the one sound as
        // well.
        dropSoundPlayed = true;
        if (const Ref<SoundAndMusic>& audio = SoundAndMusic::Instance()) {
            audio->PlayBubbleDropSound();
        }
    }
}
