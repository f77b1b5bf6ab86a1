/*
 * Keeps the side that is up in lives, 0 for hidden and 1 for shown, so the same number that block
 * code reads as lives is here a switch. The spawn data sets it, the turn's end flips it, and Pop
 * refuses a hit while it is 0.
 */
#include "game/level/pieces/blocks/toggling/dartboard.h"

#include "engine/animation/animator.h"
#include "game/foundation/audio/sound_and_music.h"

REGISTER_TYPE(Dartboard);

namespace {

constexpr int HIDDEN = 0;
constexpr int SHOWN = 1;

} // namespace

void Dartboard::Describe(Fields& fields) {
    Block::Describe(fields);
    fields.Required("animator", animator);
    fields.Required("innerSpriteRenderer", innerSpriteRenderer);
}

void Dartboard::Initialize(const std::shared_ptr<GameUnit>& unit) {
    SetLives(unit);
    animator->SetEnabled(false);
    innerSpriteRenderer->SetSprite(unit->GetMainSprite());
    // It may have popped in the middle of a turn-over.
    innerSpriteRenderer->node->SetLocalScale(1);
}

void Dartboard::Pop(bool isParticlesNeeded, PopResource popResource) {
    // A locked board takes the other branch even when hidden, so only a free one refuses the hit.
    if (IsUnlocked() && lives == HIDDEN) {
        CancelHit(popResource);
    } else {
        PopIfReady(isParticlesNeeded, popResource);
    }
}

void Dartboard::OnTurnComplete() {
    if (CanToggle()) {
        lives = lives == HIDDEN ? SHOWN : HIDDEN;
        animator->SetEnabled(true);
        // Lives is already flipped here, so a board that was at 0 plays "Show".
        animator->Play(lives == SHOWN ? "Show" : "Hide");
    }
}

void Dartboard::PlayPopParticle() {
    PlayEffect(ObjectType::DartboardPopParticle);
}

void Dartboard::PlayPopSound() {
    PlaySound(SoundEffectType::DartboardPop);
}
