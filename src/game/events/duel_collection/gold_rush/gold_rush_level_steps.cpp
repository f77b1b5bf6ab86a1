#include "game/event_face/level_steps.h"
#include "game/events/duel_collection/gold_rush/gold_rush.h"
#include "game/events/framework/in_game_event_system.h"

namespace InGameEvents {
namespace {

/// Offers the gold once the level is lost, and takes the offer away while it may still go on.
void OfferOnContinuePanel(bool isGameFinished, const std::function<void(const AnyNode&)>& show) {
    const Ref<GoldRush> goldRush = InGameEventSystem::Instance()->GetInGameEvent<GoldRush>();
    if (goldRush && !isGameFinished) {
        goldRush->SetEndGamePanelState(false);
    } else if (goldRush && goldRush->CanEndGamePanelBeShown()) {
        goldRush->SetEndGamePanelState(true);
        show(goldRush->EndGamePanel());
    }
}

const bool added = LevelSteps::Add(LevelSteps::ContinueOffer{.rank = 0, .offer = OfferOnContinuePanel});

} // namespace
} // namespace InGameEvents
