/*
 * Plays a duel event through its screens and saves a picture at each stage, once for a win and
 * once for a loss. Both tours start from Launch and join the duel through its panel; the first
 * also plays a level to show the duel's labels and points. Each then writes a score straight into
 * the running event and lets 21 minutes pass to reach the result.
 */
#include "game/events/duel_collection/zorph_duel/zorph_duel.h"
#include "driver/gallery.h"
#include "driver/stage.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/pieces/unit.h"
#include "game/server/transport/local_data.h"

using namespace InGameEvents;

namespace {

Ref<ZorphDuel> Duel() {
    return InGameEventSystem::Instance()->GetInGameEvent<ZorphDuel>();
}

void Launch(Gallery& gallery) {
    gallery.Launch({.level = 21, .prepare = [] {
                        LocalData::SetNickName("Zed");
                        QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, true);
                    }});
    gallery.DismissPopUps();
}

void TourDuel(Gallery& gallery) {
    Launch(gallery);
    gallery.Tap("ZorphDuelButton");
    gallery.Save("offer");
    gallery.Tap("ZorphDuelPanel/Header/Info");
    gallery.Save("info", 3);
    gallery.Tap("ZorphDuelInfoPanel");
    gallery.Tap("ZorphDuelPanel/Action");
    gallery.Save("search", 0.5f);
    gallery.WaitSeconds(5);
    gallery.Save("active");
    gallery.Tap("ZorphDuelPanel/Close");
    gallery.Tap("PlayButton");
    gallery.Save("bar");
    gallery.Tap("LevelDetailsPanel/Play");
    gallery.Tap("GuideFullScreenPanel");
    gallery.WaitFor("ZorphDuelLabels/Player");
    gallery.Save("labels", 1.1f);
    gallery.WaitUntilPlaying();
    // Done only once play has begun, so that a known row and bomb replace the level's own pieces
    // and the tap below has something certain to blow up.
    Stage::Clear();
    Stage::PlaceRow("kkkkk", {-2.5f, 0});
    const Ref<Unit> bomb = Stage::Place("bomb", {-0.5f, 1});
    gallery.TapWorld(bomb->node->Position());
    // Waits for the text itself rather than a fixed time, then saves almost at once, while the
    // points still show.
    gallery.WaitUntilTrue("the points", [&] { return gallery.ShowsText("+"); });
    gallery.Save("points", 0.1f);
    gallery.WinLevel();
    gallery.WaitFor("SuccessPanel/Continue");
    gallery.Save("success");
    gallery.Tap("SuccessPanel/Continue");
    gallery.DismissPopUps();

    // Set before the time passes, so that the result is decided with this score, whatever the
    // level brought.
    Duel()->currentPlayer.score = 5000;
    gallery.Minimise(TimeSpan::FromMinutes(21));
    gallery.Save("won-button");
    gallery.Tap("ZorphDuelButton");
    gallery.Save("won");
    gallery.Tap("ZorphDuelPanel/Action");
    gallery.Save("claim", 2.5f);
    gallery.DismissPopUps();
    gallery.Tap("ZorphDuelButton");
    gallery.Save("again");
}

void TourLostDuel(Gallery& gallery) {
    Launch(gallery);
    gallery.Tap("ZorphDuelButton");
    gallery.Tap("ZorphDuelPanel/Action");
    gallery.WaitSeconds(5);
    gallery.Tap("ZorphDuelPanel/Close");
    // No level is played in this tour, so a small score is enough to put the opponent ahead.
    Duel()->opponent.score = 300;
    gallery.Minimise(TimeSpan::FromMinutes(21));
    gallery.Tap("PlayButton");
    gallery.Save("bar");
    gallery.Tap("LevelDetailsPanel/Close");
    gallery.Tap("ZorphDuelButton");
    gallery.Save("panel");
}

const GalleryTour duel("events-duel", TourDuel);
const GalleryTour lost("events-duel-lost", TourLostDuel);

} // namespace
