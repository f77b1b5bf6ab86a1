/*
 * Turns a successful pop in a level into one cached item for the jigsaw event, and shows that
 * event's collect indicator where the piece stood. The event is looked up afresh each time, and
 * without it both steps are skipped.
 */
#include "game/events/duel_collection/jigsaw_puzzle/jigsaw_puzzle_piece.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/units_controller.h"

REGISTER_TYPE(JigsawPuzzlePiece);

namespace {

Ref<InGameEvents::InGameEvent> JigsawEvent() {
    return InGameEvents::InGameEventSystem::Instance()->GetInGameEvent(InGameEvents::InGameEventType::JigsawPuzzle);
}

} // namespace

// Once the game is finished a piece is no target, whatever Block answers.
bool JigsawPuzzlePiece::IsTargetable() const {
    return Block::IsTargetable() && !GameManager::Instance()->IsGameFinished();
}

void JigsawPuzzlePiece::Pop(bool isParticlesNeeded, PopResource popResource) {
    // A pop that PopIfReady refuses must not score, so its result guards the count.
    if (PopIfReady(isParticlesNeeded, popResource)) {
        IncreaseEventScore();
    }
}

void JigsawPuzzlePiece::IncreaseEventScore() {
    if (const auto event = JigsawEvent()) {
        InGameEvents::InGameEventSystem::Instance()->CacheInGameEventItem(event, 1, true, 1);
    }
}

void JigsawPuzzlePiece::PlayPopParticle() {
    if (const auto display = JigsawEvent().As<InGameEvents::Interfaces::IDisplayInCollectIndicator>()) {
        UnitsController::Instance()->PlayCollectIndicator(display->CollectIndicatorIcon(), 1, node->Position());
    }
}
