/*
 * Saves the leaderboards first as locked at level 40, then after a second launch at level 60,
 * where players, country, teams and a team's details are visited in turn. Both launches use the
 * same fixed time, so the day does not change the result.
 */
#include "driver/gallery.h"

namespace {

/// A Tuesday, whose race has no bar in the level's details.
const DateTime TUESDAY = DateTime::Utc(2026, 3, 10, 12);

void TourLeaderboards(Gallery& gallery) {
    gallery.Launch({.level = 40, .utcNow = TUESDAY});
    gallery.DismissPopUps();
    gallery.Tap("LeaderboardTab");
    gallery.WaitSeconds(1);
    gallery.Save("locked");
    gallery.Launch({.level = 60, .utcNow = TUESDAY});
    gallery.DismissPopUps();
    gallery.Tap("LeaderboardTab");
    gallery.WaitSeconds(1);
    gallery.Tap("Tabs/Buttons/Players");
    gallery.WaitFor("Rankings/List");
    gallery.WaitSeconds(1);
    gallery.Save("players");
    gallery.Tap("Rankings/List/Pinned/PlayerRow");
    gallery.WaitSeconds(2);
    gallery.Save("players-own-row");
    gallery.Tap("Sections/Local");
    gallery.WaitSeconds(1);
    gallery.Save("players-country");
    gallery.Tap("Tabs/Buttons/Teams");
    gallery.WaitSeconds(1);
    gallery.Save("teams");
    // The rows have no names of their own to tap, so the second child of the visible list is
    // taken; at least two teams must be listed.
    gallery.TapNode(gallery.FindVisible("Rankings/List/Rows")->Child(1));
    gallery.WaitSeconds(0.5f);
    gallery.Save("team-options");
    gallery.Tap("Rankings/Options/View");
    gallery.WaitFor("TeamDetailsPanel");
    gallery.WaitSeconds(1);
    gallery.Save("team-details");
    gallery.Tap("TeamDetailsPanel/Safe/Close");
    gallery.WaitSeconds(1);
    // The server fails only from here on, because the views above need its answers.
    gallery.SetFailing("server", true);
    gallery.Tap("Tabs/Buttons/Players");
    gallery.WaitSeconds(2);
    gallery.Save("no-connection");
}

const GalleryTour leaderboards("menu-leaderboards", TourLeaderboards);

} // namespace
