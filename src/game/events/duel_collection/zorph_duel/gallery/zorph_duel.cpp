/*
 * Drives the running game through three staged duels, one followed from offer to level success,
 * one won and one lost, and saves a picture at each stage worth seeing. Each tour starts with
 * Launch, which prepares the player and, for a short duel, the server's settings, and then taps
 * interface objects by their names. The order of the taps matters, since each one relies on the
 * panel that the tap before it opened or closed.
 */
#include "game/events/duel_collection/zorph_duel/zorph_duel.h"
#include "driver/gallery.h"
#include "driver/stage.h"
#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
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

/// A player at the duel's level who has chosen a name. A duel of so many seconds, given by the server, ends soon
/// after a level.
void Launch(Gallery& gallery, std::optional<int> duelSeconds = {}) {
    gallery.Launch({.level = 21, .prepare = [duelSeconds] {
                        LocalData::SetNickName("Zed");
                        QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, true);
                        if (duelSeconds) {
                            // The settings are JSON text held as a string inside the outer JSON
                            // object. With 29 seconds the inner text is {"duelDuration": 29}; it
                            // names no reward, so ZorphDuelRemoteData::Parse fills in the default
                            // one.
                            Files::Write(
                                Paths::Data() / "remote_config.json",
                                Json::Write(std::map<std::string, std::string>{
                                    {"ZorphDuelRemoteData", fmt::format(R"({{"duelDuration": {}}})", *duelSeconds)}}));
                        }
                    }});
    gallery.DismissPopUps();
}

/// Sets off a bomb among bubbles in the level that is playing.
void BlowUpABomb(Gallery& gallery) {
    // The level has to be playing before the bomb goes off, because ZorphDuel::OnBombPopStart
    // ignores bombs in any other game status.
    gallery.WaitUntilPlaying();
    Stage::Clear();
    Stage::PlaceRow("kkkkk", {-2.5f, 0});
    const Ref<Unit> bomb = Stage::Place("bomb", {-0.5f, 1});
    gallery.TapWorld(bomb->node->Position());
    gallery.WaitUntilTrue("the points", [&] { return gallery.ShowsText("+"); });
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
    // The search takes at most 3999 ms and another 333 ms pass before input returns, so five
    // seconds cover both when the clock is already synced.
    gallery.WaitSeconds(5);
    gallery.Save("active");
    gallery.Tap("ZorphDuelPanel/Close");
    gallery.Tap("PlayButton");
    gallery.Save("bar");
    gallery.Tap("LevelDetailsPanel/Play");
    gallery.Tap("GuideFullScreenPanel");
    gallery.WaitFor("ZorphDuelLabels/Player");
    gallery.Save("labels", 1.1f);
    BlowUpABomb(gallery);
    gallery.Save("points", 0.1f);
    gallery.WinLevel();
    gallery.WaitFor("SuccessPanel/Continue");
    gallery.Save("success");
    gallery.Tap("SuccessPanel/Continue");
    gallery.DismissPopUps();
}

/// A short duel, won by the bombs of one level before the opponent's first points.
void TourWonDuel(Gallery& gallery) {
    constexpr int DUEL_SECONDS = 29;
    Launch(gallery, DUEL_SECONDS);
    gallery.Tap("ZorphDuelButton");
    gallery.Tap("ZorphDuelPanel/Action");
    gallery.WaitSeconds(5);
    gallery.Tap("ZorphDuelPanel/Close");
    gallery.EnterLevel();
    BlowUpABomb(gallery);
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.DismissPopUps();
    // The duel ends by its own countdown and not by winning the level, so the tour waits out what
    // is left of the 29 seconds.
    gallery.WaitUntilTrue("the duel's end", [] { return Duel()->duelState == DuelState::Finished; });
    gallery.Save("won-button");
    gallery.Tap("ZorphDuelButton");
    gallery.Save("won");
    gallery.Tap("ZorphDuelPanel/Action");
    gallery.Save("claim", 2.5f);
    gallery.DismissPopUps();
    gallery.Tap("ZorphDuelButton");
    gallery.Save("again");
}

// The player opens the level's details but never plays, so no bomb earns points and only the
// opponent's score can grow.
void TourLostDuel(Gallery& gallery) {
    Launch(gallery);
    gallery.Tap("ZorphDuelButton");
    gallery.Tap("ZorphDuelPanel/Action");
    gallery.WaitSeconds(5);
    gallery.Tap("ZorphDuelPanel/Close");
    // The opponent scores while the player is away, and the player does not.
    gallery.Minimise(TimeSpan::FromMinutes(21));
    gallery.Tap("PlayButton");
    gallery.Save("bar");
    gallery.Tap("LevelDetailsPanel/Close");
    gallery.Tap("ZorphDuelButton");
    gallery.Save("panel");
}

const GalleryTour duel("events-duel", TourDuel);
const GalleryTour won("events-duel-won", TourWonDuel);
const GalleryTour lost("events-duel-lost", TourLostDuel);

} // namespace
