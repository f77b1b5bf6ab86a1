/*
 * Listens for the turn's end only while the block is enabled, on top of FragileBlock's own
 * handling.
 */
#include "game/level/pieces/blocks/toggling/turn_block.h"

#include "game/foundation/signals.h"

void TurnBlock::OnEnable() {
    FragileBlock::OnEnable();
    LevelSignals::OnTurnComplete.Subscribe(this, [this] { OnTurnComplete(); });
}

void TurnBlock::OnDisable() {
    FragileBlock::OnDisable();
    LevelSignals::OnTurnComplete.Unsubscribe(this);
}
