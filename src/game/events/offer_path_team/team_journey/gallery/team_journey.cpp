/*
 * Plays one run of the team journey as a scripted tour, from a player without a team to the home
 * screen after the run has ended, and saves a named picture at each stop. Each tap relies on the
 * screen that the steps before it left open, so the order of steps matters. The waits let panels
 * and animations settle before the next picture or tap.
 */
#include "game/events/offer_path_team/team_journey/team_journey.h"
#include "driver/gallery.h"
#include "game/events/framework/in_game_event_system.h"

using namespace InGameEvents;

namespace {

void TourTeamJourney(Gallery& gallery) {
    gallery.Launch({.level = 24});
    gallery.PutEventOn(InGameEventType::TeamJourney);
    gallery.DismissPopUps();
    gallery.Tap("TeamJourneyButton");
    gallery.Save("teamless");
    gallery.Tap("TeamJourneyPanel/Action");
    gallery.Tap("TeamPage/Content/Info/Card/Join");
    gallery.Tap("TeamRow/View");
    gallery.Tap("TeamDetailsPanel/Safe/Body/Content/Card/Join");
    gallery.Tap("UsernamePanel/Confirm");
    gallery.WaitUntilGone("TeamDetailsPanel");
    gallery.Tap("HomeTab");
    gallery.WaitSeconds(1);
    gallery.Save("button");
    gallery.Tap("TeamJourneyButton");
    gallery.WaitFor("TeamJourneyFullScreenPanel/Safe/Body/List/Rows");
    gallery.Save("page", 1);
    gallery.Drag({576, 500}, {576, 1100}, 0.5f);
    gallery.Save("page-scrolled", 1);
    gallery.Drag({576, 400}, {576, 1000}, 0.5f);
    gallery.Save("page-still-to-play", 1);
    gallery.Tap("TeamJourneyFullScreenPanel/Safe/Body/BottomPin/Content");
    gallery.Save("page-own-row", 1);
    gallery.Drag({576, 1000}, {576, 300}, 0.5f);
    gallery.Save("page-back-up", 1);
    gallery.Tap("TeamJourneyFullScreenPanel/Safe/Body/Info");
    gallery.Save("info", 0.5f);
    // The info button opens the same panel that met the teamless player, so it has to be closed
    // before the page can be used again.
    gallery.Tap("TeamJourneyPanel/Close");
    gallery.WaitFor("TeamJourneyFullScreenPanel/Safe/Body/List/Rows");
    const Ref<TeamJourney> journey = InGameEventSystem::Instance()->GetInGameEvent<TeamJourney>();
    // The event's own test entry moves the journey on while the page is open, so that the first
    // chest can be claimed below.
    journey->testValue = 2;
    journey->SetTestStage();
    gallery.WaitSeconds(1.5f);
    gallery.Save("chest-reached");
    gallery.Tap("TeamJourneyFullScreenPanel/Safe/Body/Progress/Bar/Chest1/Claim");
    gallery.WaitFor("Packed/TapToClaim");
    gallery.Save("chest-open", 0.5f);
    // A tap at the left edge of the screen dismisses the opened chest and leads back to the page.
    gallery.TapAt({20, 1000});
    gallery.WaitFor("TeamJourneyFullScreenPanel/Safe/Body/List/Rows");
    gallery.Save("chest-claimed", 1.5f);
    gallery.Minimise(TimeSpan::FromDays(3));
    gallery.WaitFor("TeamJourneyFullScreenPanel/Safe/Body/BottomBar/Action");
    gallery.Save("finished", 1);
    // One tap here hands over two gifts in turn, and each is dismissed by its own tap at the edge.
    gallery.Tap("TeamJourneyFullScreenPanel/Safe/Body/BottomBar/Action");
    gallery.WaitSeconds(1.5f);
    gallery.Save("rank-gift");
    gallery.TapAt({20, 1000});
    gallery.WaitSeconds(2);
    gallery.Save("participation-gift");
    gallery.TapAt({20, 1000});
    gallery.WaitSeconds(2);
    // The days away bring the daily gift of the first week, which waited behind the page.
    gallery.Tap("DailyLifeGiftPanel/Footer/Claim");
    gallery.WaitUntilGone("DailyLifeGiftPanel");
    gallery.WaitSeconds(2);
    gallery.Save("ended");
}

const GalleryTour teamJourney("events-team-journey", TourTeamJourney);

} // namespace
