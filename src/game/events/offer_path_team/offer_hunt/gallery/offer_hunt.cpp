/*
 * Plays an offer hunt from its start to its offer and saves pictures on the way. The constant at
 * the end registers the tour under its name. The steps rely on the screen that the ones before
 * them left, such as a panel closed before its button is tapped again, so their order matters.
 */
#include "game/events/offer_path_team/offer_hunt/offer_hunt.h"
#include "driver/gallery.h"
#include "game/events/framework/in_game_event_system.h"

using namespace InGameEvents;

namespace {

void TourOfferHunt(Gallery& gallery) {
    gallery.Launch({.level = 31});
    gallery.PutEventOn(InGameEventType::OfferHunt);
    gallery.DismissPopUps();
    const Ref<OfferHunt> hunt = InGameEventSystem::Instance()->GetInGameEvent<OfferHunt>();
    // Activation is needed only when the event is still passive; one already under way is left as
    // it is.
    if (hunt->eventState == InGameEventState::Passive) {
        InGameEventSystem::ActivateEvent(
            hunt, InGameEventSystem::Instance()->IsInGameEventReadyToActivation(hunt->EventType()), true);
    }
    gallery.Step();
    gallery.Tap("OfferHuntButton");
    gallery.Save("started");
    gallery.Tap("OfferHuntPanel/Close");
    hunt->testValue = 5;
    hunt->AddTestScore();
    gallery.Save("button");
    gallery.Tap("OfferHuntButton");
    gallery.Save("searching", 0.3f);
    gallery.Tap("OfferHuntPanel/Close");
    hunt->testValue = 15;
    hunt->AddTestScore();
    gallery.Tap("OfferHuntButton");
    gallery.Save("filling", 0.6f);
    gallery.Save("found", 3);
    gallery.Tap("OfferHuntPanel/Action");
    gallery.WaitFor("Packed/TapToClaim");
    gallery.Save("chest");
    gallery.TapAt({20, 1000});
    gallery.WaitFor("OfferHuntOfferPanel/Buy");
    gallery.Save("offer", 1.5f);
}

const GalleryTour offerHunt("events-offer-hunt", TourOfferHunt);

} // namespace
