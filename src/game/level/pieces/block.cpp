/*
 * Takes a block down one life per accepted hit, and leaves the last life to PopIfReady.
 */
#include "game/level/pieces/block.h"

void Block::Pop(bool isParticlesNeeded, PopResource popResource) {
    if (lives <= 1) {
        PopIfReady(isParticlesNeeded, popResource);
    } else if (IsReadyToPop(popResource)) {
        LoseLife(isParticlesNeeded, popResource);
    }
}

void Block::LoseLife(bool isParticlesNeeded, PopResource popResource) {
    if (isParticlesNeeded) {
        PlayPopParticle();
        PlayPopSound();
    }
    SetLives(lives - 1);
    SetChecked(false, popResource);
}

void Block::SetLives(int value) {
    lives = value;
    // At zero or below, the number is kept and the old picture stays, as no template is applied.
    if (lives >= 1) {
        SetLives(Template());
    }
}

void Block::SetLives(const std::shared_ptr<GameUnit>& gameUnit) {
    lives = gameUnit->unitDefaultLives;
    gameUnit->SetSprites(unitMainSpriteRenderer);
}
