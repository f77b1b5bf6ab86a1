#include "engine/core/clock.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "support/journey.h"

using namespace InGameEvents;

namespace {

/// A seed with which the bot wins every level by level 30 within its attempts; with some, it keeps losing level 20
/// or 30, and which ones shifts with what else draws from the game's randomness on the way. Such a run of losses
/// also uses the lives up, and the details then offer lives instead of the level.
constexpr std::int64_t SEED = 29;
/// A Wednesday noon.
const DateTime START = DateTime::Utc(2026, 3, 11, 12);
constexpr int LAST_LEVEL = 30;
/// The first three levels lead straight into the next one; from the fourth the way goes through the menu.
constexpr int LAST_LEVEL_WITHOUT_MENU = 3;
/// Its details hold the play button back until a booster is picked.
constexpr int LEVEL_THAT_UNLOCKS_BOOSTERS = 8;
constexpr int MOST_ATTEMPTS = 5;
/// The last level won on each day, from the Wednesday that journeys start on to the next, whose morning still falls
/// within the week.
constexpr int LAST_LEVEL_OF_DAY[] = {12, 17, 20, 23, 25, 27, 29, 30};
/// A player who comes back at breakfast, and looks in once more in the afternoon.
constexpr int MORNING_HOUR = 9;
const TimeSpan UNTIL_THE_AFTERNOON = TimeSpan::FromHours(6);
const TimeSpan UNTIL_THE_LIVES_ARE_BACK = TimeSpan::FromHours(3);

/// The kinds whose first run the menu's event tutorials start, by opening the event's panel.
const std::set<std::string> INTRODUCED_BY_A_TUTORIAL{"PiggyBank", "ZorphDuel", "SpeedRace",  "OfferHunt",
                                                     "QuickRace", "StrikeCup", "StreakRace", "FirstTryCollection"};

/// A new player who plays for an hour a day, only by touches, and keeps a record of what the events show meanwhile.
class FirstWeek : public Journey {
protected:
    void SetUp() override {
        aroundFrame = [this](const std::function<void()>& runFrame) {
            runFrame();
            Observe();
        };
    }

    void Observe() {
        if (const Ref<InGameEventSystem> events = InGameEventSystem::Instance()) {
            for (const Ref<InGameEvent>& event : events->AllEvents()) {
                if (event && event->eventState != InGameEventState::Passive) {
                    firstRunsMet.insert(EnumName(event->EventType()));
                }
            }
        }
        const Ref<GameManager> game = GameManager::Instance();
        const Ref<InGameEventTutorialManager> tutorials =
            game && game->menuController ? game->menuController->inGameEventTutorialManager : nullptr;
        // A tutorial of one step may begin and end within a frame; the manager keeps the last one it ran.
        const Ref<InGameEventTutorial> active = tutorials ? tutorials->activeTutorial : Ref<InGameEventTutorial>();
        if (active && active != lastTutorial) {
            tutorialsShown.push_back(EnumName(active->GetEventType()));
        }
        lastTutorial = active;
    }

    void OpenFromTheMenu(int level) {
        DismissPopUps();
        gold = NumberOf("GoldIndicator/Value");
        ASSERT_EQ(TextOf("PlayButton"), fmt::format("Level {}", level));
        Tap("PlayButton");
        if (level == LEVEL_THAT_UNLOCKS_BOOSTERS) {
            WaitFor("BoosterNote");
            Tap("LevelDetailsPanel/Boosters/Bomb");
        }
        FollowTheDetailsGuides();
        Tap("LevelDetailsPanel/Play");
        WaitUntilPlaying();
    }

    /// Plays until the level is won, buying moves while the gold lasts, as a player would.
    void Win(int level) {
        for (int attempt = 1; !PlayLevel();) {
            WaitFor("ContinuePanel/PlayOn");
            const int price = std::stoi(TextOf("ContinuePanel/Price"));
            if (price <= gold) {
                gold -= price;
                Tap("ContinuePanel/PlayOn");
                continue;
            }
            ASSERT_LT(attempt++, MOST_ATTEMPTS) << "The bot keeps losing level " << level;
            while (!IsVisible("LevelDetailsPanel") && !IsVisible("PreLevelAdvicePanel")) {
                Tap("ContinuePanel/Close");
                WaitSeconds(1);
            }
            if (IsVisible("PreLevelAdvicePanel")) {
                Tap("PreLevelAdvicePanel/Use");
            }
            WaitFor("LevelDetailsPanel/Play");
            PickBoosters();
            PlayAgain();
        }
        if (level > LAST_LEVEL_WITHOUT_MENU) {
            Tap("SuccessPanel/Continue");
        }
    }

    /// Out of lives, the details offer lives instead of the level: the player puts the game away until they are back.
    void PlayAgain() {
        Tap("LevelDetailsPanel/Play");
        WaitSeconds(1);
        if (IsVisible("ExtraLifePanel")) {
            Tap("ExtraLifePanel/Close");
            Minimise(UNTIL_THE_LIVES_ARE_BACK);
            Tap("LevelDetailsPanel/Play");
        }
        WaitUntilPlaying();
    }

    /// Closes the game and comes back on the next morning.
    void SleepUntilMorning() {
        const DateTime now = Clock::UtcNow();
        Restart(now.Date().AddDays(1).AddHours(MORNING_HOUR) - now);
    }

    std::set<std::string> firstRunsMet;
    std::vector<std::string> tutorialsShown;
    Ref<InGameEventTutorial> lastTutorial;
    int gold = 0;
};

TEST_F(FirstWeek, MeetsEveryEventItsLevelAllowsEachIntroducedOnceByItsTutorial) {
    Launch({.seed = SEED, .utcNow = START, .dailyBonus = true, .teamJourney = true});
    Tap("Accept");
    int level = 1;
    for (; level <= LAST_LEVEL_WITHOUT_MENU + 1; ++level) {
        WaitForScene(fmt::format("Level-{}", level));
        Win(level);
    }
    for (int day = 0; day < std::ssize(LAST_LEVEL_OF_DAY); ++day) {
        if (day > 0) {
            SleepUntilMorning();
        }
        for (; level <= LAST_LEVEL_OF_DAY[day]; ++level) {
            OpenFromTheMenu(level);
            Win(level);
        }
        DismissPopUps();
        if (day + 1 < std::ssize(LAST_LEVEL_OF_DAY)) {
            Restart(UNTIL_THE_AFTERNOON);
            DismissPopUps();
        }
    }
    EXPECT_LE(Clock::UtcNow() - START, TimeSpan::FromDays(7));
    ASSERT_EQ(TextOf("PlayButton"), fmt::format("Level {}", LAST_LEVEL + 1));

    std::set<std::string> allowed;
    std::vector<std::string> introduced;
    for (const Ref<InGameEvent>& event : InGameEventSystem::Instance()->AllEvents()) {
        if (event->requiredLevelIndex <= LAST_LEVEL) {
            allowed.insert(EnumName(event->EventType()));
            if (INTRODUCED_BY_A_TUTORIAL.contains(EnumName(event->EventType()))) {
                introduced.push_back(EnumName(event->EventType()));
            }
        }
    }
    EXPECT_EQ(firstRunsMet, allowed);
    EXPECT_THAT(tutorialsShown, testing::UnorderedElementsAreArray(introduced));
}

} // namespace
