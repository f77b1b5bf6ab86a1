#include "game/level/pieces/blocks/toggling/turn_block.h"

#include "game/foundation/signals.h"

void TurnBlock::OnEnable() {
    LevelSignals::OnTurnComplete.Subscribe(this, [this] { OnTurnComplete(); });
}

void TurnBlock::OnDisable() {
    Block::OnDisable();
    LevelSignals::OnTurnComplete.Unsubscribe(this);
}
