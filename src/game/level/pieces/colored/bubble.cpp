#include "game/level/pieces/colored/bubble.h"

#include "engine/core/frame_loop.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/level_layers.h"

namespace {

/// A bubble that lands later than this is only settling, and makes no sound.
constexpr double DROP_SOUND_SECONDS = 3;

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
    const int variant = static_cast<int>(unitColor) - 1;
    ObjectPoolController::Instance()->GetParticleEffect(this, ObjectType::BubblePopParticle, variant, node->Position());
}

void Bubble::OnCollisionBegin(const Contact& contact) {
    if (dropSoundPlayed || Time::Elapsed() - onEnableTime >= DROP_SOUND_SECONDS) {
        return;
    }
    if (LevelMasks::Get().wallsLayer.Contains(contact.other->node->Layer()) && IsVisible()) {
        dropSoundPlayed = true;
        if (const Ref<SoundAndMusic>& audio = SoundAndMusic::Instance()) {
            audio->PlayBubbleDropSound();
        }
    }
}
