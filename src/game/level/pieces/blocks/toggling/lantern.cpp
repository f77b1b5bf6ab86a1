/*
 * Counts a lantern down from 2 lives, dark, to 1, lit, and shows the state by the alpha of one
 * sprite. Pop notes when a turn's own hit lights it, and the turn's end reads that note to decide
 * whether the light goes out.
 */
#include "game/level/pieces/blocks/toggling/lantern.h"

#include "engine/animation/tween.h"
#include "game/foundation/audio/sound_and_music.h"

REGISTER_TYPE(Lantern);

namespace {

constexpr int LIT = 1;
constexpr int DARK = 2;
constexpr float FADE_SECONDS = 0.3f;

} // namespace

void Lantern::Describe(Fields& fields) {
    Block::Describe(fields);
    fields.Required("turnedOnSpriteRenderer", turnedOnSpriteRenderer);
}

void Lantern::Initialize(const std::shared_ptr<GameUnit>& unit) {
    noChangeOnTurn = false;
    SetLives(unit);
}

void Lantern::SetLives(int value) {
    lives = value;
    SetTurnState(lives == LIT, true);
}

void Lantern::SetLives(const std::shared_ptr<GameUnit>& gameUnit) {
    lives = gameUnit->unitDefaultLives;
    SetTurnState(lives == LIT, false);
}

void Lantern::SetTurnState(bool isOn, bool withAnimation) {
    // An earlier fade would go on writing the alpha against the new one.
    Tween::KillTarget(turnedOnSpriteRenderer);
    const float alpha = isOn ? 1 : 0;
    // A fade starts from the opposite end: lighting up runs from 0 to 1.
    turnedOnSpriteRenderer->SetAlpha(withAnimation ? 1 - alpha : alpha);
    if (withAnimation) {
        Tween::Fade(turnedOnSpriteRenderer, alpha, FADE_SECONDS);
    }
}

void Lantern::Pop(bool isParticlesNeeded, PopResource popResource) {
    // A power-up is no turn, so the next turn's end is the one that counts.
    const bool isPowerUp = popResource == PopResource::PopOne || popResource == PopResource::PopArea;
    // Has to be read before Block::Pop, while lives still tells that the lantern was dark.
    if (IsUnlocked() && lives > LIT && !isPowerUp) {
        noChangeOnTurn = true;
    }
    Block::Pop(isParticlesNeeded, popResource);
}

void Lantern::OnTurnComplete() {
    // The exchange stands first so that the note is cleared even on a locked lantern. Lit in one
    // turn, it survives that turn's end and goes dark at the next.
    if (!std::exchange(noChangeOnTurn, false) && lives == LIT && CanToggle()) {
        SetLives(DARK);
    }
}

void Lantern::PlayPopParticle() {
    PlayEffect(lives == DARK ? ObjectType::LanternTurnOnParticle : ObjectType::LanternPopParticle);
}

void Lantern::PlayPopSound() {
    PlaySound(lives == DARK ? SoundEffectType::LanternPop2 : SoundEffectType::LanternPop1);
}
