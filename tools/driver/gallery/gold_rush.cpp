/*
 * Puts the gold rush event on, gives it a test score of 8, then loses a level to save the event's
 * card for continuing. The score must be in place before the level is lost, and the view waits
 * until the buy button has stopped loading.
 */
#include "game/events/duel_collection/gold_rush/gold_rush.h"
#include "driver/gallery.h"
#include "game/events/framework/in_game_event_system.h"

using namespace InGameEvents;

namespace {

void TourGoldRush(Gallery& gallery) {
    gallery.Launch({.level = 13});
    gallery.PutEventOn(InGameEventType::GoldRush);
    gallery.DismissPopUps();
    const Ref<GoldRush> rush = InGameEventSystem::Instance()->GetInGameEvent<GoldRush>();
    rush->testValue = 8;
    rush->AddTestScore();
    gallery.Step();
    gallery.EnterLevel();
    gallery.LoseLevel();
    gallery.WaitFor("GoldRushEndGamePanel/Buy");
    gallery.WaitUntilGone("GoldRushEndGamePanel/Buy/Loading");
    gallery.Save("continue-card", 0.5f);
}

const GalleryTour goldRush("events-gold-rush", TourGoldRush);

} // namespace
