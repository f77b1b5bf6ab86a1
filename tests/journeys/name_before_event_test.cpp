#include "driver/race_rules.h"
#include "game/events/duel_collection/zorph_duel/zorph_duel.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/trophy_race/trophy_race.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/transport/local_data.h"
#include "support/journey.h"

#include <functional>

using namespace InGameEvents;

namespace {

/// An event that a player joins under their name, and the touches that ask to join it.
struct NamedEntry {
    const char* name;
    int level;
    std::function<void()> prepare;
    const char* menuButton;
    const char* joinButton;
    std::function<bool()> hasJoined;
};

bool TrophyRaceRuns() {
    return InGameEventSystem::Instance()->GetInGameEvent<TrophyRace>()->RaceState() !=
           TrophyRace::TrophyRaceState::ReadyToStart;
}

bool DuelRuns() {
    return InGameEventSystem::Instance()->GetInGameEvent<ZorphDuel>()->duelState != ZorphDuel::DuelState::ReadyToStart;
}

class NameBeforeEvent : public Journey {};

// The name panel proposes a random name and stores it as it opens; closing it with its cross is no yes to that name.
TEST_F(NameBeforeEvent, AnEventJoinsOnlyUnderANameThePlayerConfirmedEvenAcrossAKill) {
    const NamedEntry entries[] = {
        {"duel", 21, [] {}, "ZorphDuelButton", "ZorphDuelPanel/Action", DuelRuns},
        {"trophy race", 30, [] { RunEventAlone(InGameEventType::TrophyRace, 27); }, "TrophyRaceButton",
         "TrophyRacePanel/Start", TrophyRaceRuns},
    };
    for (const NamedEntry& entry : entries) {
        SCOPED_TRACE(entry.name);
        Launch({.level = entry.level, .prepare = [&entry] {
                    entry.prepare();
                    QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, false);
                }});
        DismissPopUps();
        Tap(entry.menuButton);
        Tap(entry.joinButton);
        WaitFor("UsernamePanel/Confirm");
        WaitSeconds(0.5f);
        const std::string proposed = LocalData::NickName();
        Tap("UsernamePanel/Close");
        WaitUntilGone("UsernamePanel");
        WaitSeconds(3);
        EXPECT_FALSE(entry.hasJoined()) << "closed without a yes";

        // The panel of the event is back; its join asks for the name again, also after the game was killed.
        Tap(entry.joinButton);
        WaitFor("UsernamePanel/Confirm");
        KillAndRestart();
        DismissPopUps();
        Tap(entry.menuButton);
        Tap(entry.joinButton);
        WaitFor("UsernamePanel/Confirm");
        WaitSeconds(0.5f);
        EXPECT_FALSE(entry.hasJoined()) << "the join asks again after the kill";
        EXPECT_EQ(TextOf("UsernamePanel/Name/Typed"), proposed) << "the name given before stays the proposal";
        Tap("UsernamePanel/Confirm");
        WaitUntilTrue("the join after the yes", entry.hasJoined);
    }
}

// Until the player says yes to a name, the one the profile gives is the player's name on the duel's screens too, also
// on a panel that showed the player before the name was given.
TEST_F(NameBeforeEvent, APlayerWithoutAConfirmedNameHasOneNameOnEveryScreen) {
    constexpr int DUEL_NAME_LENGTH = 9;
    using Names = std::pair<std::string, std::string>;
    Launch({.level = 21});
    DismissPopUps();
    const auto duelNames = [this] {
        Tap("ZorphDuelButton");
        const std::string onPanel = TextOf("ZorphDuelPanel/Score/Player/Name");
        Tap("ZorphDuelPanel/Header/Info");
        const std::string onInfo = TextOf("ZorphDuelInfoPanel/Plate/Name");
        WaitSeconds(2);
        TapAt(Screen::Size() / 2.0f);
        WaitUntilGone("ZorphDuelInfoPanel");
        Tap("ZorphDuelPanel/Close");
        WaitUntilGone("ZorphDuelPanel");
        return Names(onPanel, onInfo);
    };
    EXPECT_EQ(duelNames(), Names("Player", "Player"));

    Tap("AvatarButton");
    WaitFor("UserInfoPanel/Grid/Avatars/AvatarObject");
    const std::string given = TextOf("UserInfoPanel/Name/Typed");
    EXPECT_NE(given, "Player");
    Tap("UserInfoPanel/Close");
    WaitUntilGone("UserInfoPanel");

    const std::string shown = Extensions::Shorten(given, DUEL_NAME_LENGTH);
    EXPECT_EQ(duelNames(), Names(shown, shown)) << "the panel and its info, as the profile names the player";
}

} // namespace
