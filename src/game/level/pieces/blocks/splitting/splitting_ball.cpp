/*
 * Switches the rotation freeze as locks come and go.
 */
#include "game/level/pieces/blocks/splitting/splitting_ball.h"

void SplittingBall::Reset() {
    Block::Reset();
    FreezeRotation(false);
}

void SplittingBall::FollowLock(bool isAdded) {
    // Removing one lock changes nothing while another remains.
    if (isAdded || IsUnlocked()) {
        FreezeRotation(isAdded);
    }
}
