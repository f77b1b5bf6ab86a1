#include "driver/sight.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/render/screen.h"
#include "game/foundation/commands/command_manager.h"
#include "game/minigames/common/mini_game_framework.h"
#include "game/minigames/match3/game_manager.h"
#include "game/minigames/match3/units_controller.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "support/journey.h"

namespace {

/// A seed with which the bot wins each level within its attempts. It thinks afresh on every try, but the hard levels
/// (level 40 above all) can still take it a dozen.
constexpr std::int64_t SEED = 7;
/// A Wednesday noon.
const DateTime START = DateTime::Utc(2026, 3, 11, 12);
constexpr int FIRST_LEVEL = 30;
constexpr int LAST_LEVEL = 60;
constexpr int MOST_ATTEMPTS = 12;
/// A player who comes back at breakfast, plays a few levels, and looks in again after lunch and in the evening.
constexpr int MORNING_HOUR = 8;
constexpr int LEVELS_A_VISIT = 3;
constexpr int VISITS_A_DAY = 3;
const TimeSpan BETWEEN_VISITS = TimeSpan::FromHours(5);
const TimeSpan UNTIL_LIVES_ARE_BACK = TimeSpan::FromHours(3);
constexpr Vec2 ANYWHERE{20, 1000};

/// What a player of the second month meets, each through the menu or what the game shows on its own.
const std::set<std::string> EVERYTHING_MET{"season pass", "race",        "collection event", "offer event",
                                           "streak",      "streak path", "daily bonus",      "spin",
                                           "quests",      "team",        "team event",       "mini-game"};

/// A player past the first month, who plays a few levels at a time over some weeks, only by touches, and looks at
/// whatever the menu offers: each event's first screen is opened and closed or used, and the menu must then take taps.
class SecondMonth : public Journey {
protected:
    void Met(const std::string& what) {
        if (met.insert(what).second) {
            log.push_back(fmt::format("level {}: {}", level, what));
        }
    }

    /// Waits for the menu and answers what it shows by itself, until the play button stays free.
    void SettleMenu() {
        constexpr float LOOK_SECONDS = 0.5f;
        constexpr int CALM_LOOKS = 3;
        WaitForScene("Menu");
        int calmLooks = 0;
        for (float waited = 0; calmLooks < CALM_LOOKS; waited += LOOK_SECONDS) {
            if (waited > PATIENCE_SECONDS) {
                throw DriverError(fmt::format("The menu never comes free at level {}. These can be tapped: {}", level,
                                              fmt::join(Sight().TappableNames(), ", ")));
            }
            WaitSeconds(LOOK_SECONDS);
            if (CanTap("PlayButton") && !CommandManager::IsThereAnyCommandInFlow()) {
                ++calmLooks;
                continue;
            }
            calmLooks = 0;
            if (!AnswerPopUp()) {
                CloseFrontmost();
            }
        }
    }

    /// Closes what is in front, or else takes the one choice that it offers, or else taps beside it.
    void CloseFrontmost() {
        constexpr Vec2 EMPTY_SPOT{40, 400};
        const Sight sight;
        auto buttons = sight.TappableButtons();
        // The developer's corner is no pop-up's answer.
        std::erase_if(buttons, [](const Ref<Node>& button) { return button->Name() == "DebugOpener"; });
        if (const auto close = sight.TapPointOf("Close")) {
            TapAt(*close);
        } else if (const auto home = sight.TapPointOf("HomeTab"); home && !sight.TapPointOf("PlayButton")) {
            // Another tab is open, with nothing over it.
            TapAt(*home);
        } else if (!buttons.empty() && !CanTap("PlayButton")) {
            TapNode(buttons.front());
        } else {
            TapAt(EMPTY_SPOT);
        }
    }

    /// The pop-ups that the game shows by itself and that a player answers rather than closes.
    bool AnswerPopUp() {
        if (CanTap("DailyBonusPanel/Claim")) {
            Tap("DailyBonusPanel/Claim");
            const auto claimed = [this] {
                return !IsVisible("DailyBonusPanel") || TextOf("DailyBonusPanel/Claim") == "Tap to continue";
            };
            WaitUntilTrue("the bonus's claim", [&] { return claimed() || IsVisible("TapToClaim"); });
            if (IsVisible("TapToClaim")) {
                // A filled monthly bar pays its chest on a screen of its own.
                WaitSeconds(1);
                TapAt(Screen::Size() / 2.0f);
                WaitUntilTrue("the bonus's claim", claimed);
            }
            if (IsVisible("DailyBonusPanel")) {
                Tap("DailyBonusPanel/Close");
            }
            WaitUntilGone("DailyBonusPanel");
            Met("daily bonus");
            return true;
        }
        if (CanTap("ClassicWinStreakPanel/Ok")) {
            Tap("ClassicWinStreakPanel/Ok");
            WaitUntilGone("ClassicWinStreakPanel");
            Met("streak");
            return true;
        }
        if (CanTap("MiniGamePanel/Action")) {
            PlayTheMiniGame();
            return true;
        }
        return false;
    }

    /// Plays the offered mini-game by taps until it ends, and goes back to the menu by whatever the end shows.
    void PlayTheMiniGame() {
        namespace Common = MiniGames::Common;
        using Common::GameState;
        constexpr int MOST_TAPS = 600;
        constexpr float TAP_SECONDS = 0.15f;
        Tap("MiniGamePanel/Action");
        WaitUntilTrue("the mini-game", [] { return SceneLoader::ActiveName() != "Menu"; });
        const auto state = [] {
            const Ref<Common::BaseGameManager>& game = Common::BaseGameManager::Instance();
            return game ? game->State() : GameState::None;
        };
        const auto hasEnded = [&] {
            return Common::Contains(state(), GameState::Win) || Common::Contains(state(), GameState::Lose);
        };
        WaitUntilTrue("the mini-game to begin", [&] { return state() != GameState::None; });
        for (int tap = 0, pin = 0; tap < MOST_TAPS && !hasEnded(); ++tap) {
            if (state() == GameState::Paused) {
                // The first board's lesson closes at a touch.
                TapAt(ANYWHERE);
            } else if (state() == GameState::Playing) {
                MakeMiniGameMove(pin);
            }
            WaitSeconds(TAP_SECONDS);
        }
        ASSERT_TRUE(hasEnded()) << "the mini-game takes no taps";
        WaitUntilTrue("the menu after the mini-game", [this] {
            if (CanTap("MiniGamePanel/Skip")) {
                Tap("MiniGamePanel/Skip");
            } else if (SceneLoader::ActiveName() != "Menu") {
                WaitSeconds(1);
                TapAt(ANYWHERE);
            }
            return SceneLoader::ActiveName() == "Menu";
        });
        Met("mini-game");
    }

    /// Taps the largest group of a match-3 board; among pins, the one that the guide points at, or else the next.
    void MakeMiniGameMove(int& pin) {
        constexpr float PIN_SECONDS = 2;
        static const std::vector<std::string> PINS{"PinA", "PinB", "PinC", "PinD"};
        if (const auto board = MiniGames::Match3::GameManager::Instance()) {
            const MiniGames::Match3::UnitGroup* largest = nullptr;
            for (const auto& group : board->Groups()->ActiveGroups()) {
                if (!largest || group->units.size() > largest->units.size()) {
                    largest = group.get();
                }
            }
            if (largest) {
                TapWorld(largest->units.front()->node->Position());
            }
        } else if (const auto pointed = GuideHandController::Instance()->PointedPosition()) {
            TapWorld(*pointed);
            WaitSeconds(PIN_SECONDS);
        } else if (pin < std::ssize(PINS) && IsVisible(PINS[pin])) {
            TapWorld(FindVisible(PINS[pin++])->Find("Handle")->Position());
            WaitSeconds(PIN_SECONDS);
        }
    }

    /// Opens what the menu offers that has not been looked at yet, and closes it again, or uses it.
    void LookAround() {
        SettleMenu();
        const auto offered = [this](const std::string& what, const std::string& button) {
            return !met.contains(what) && CanTap(button);
        };
        if (offered("season pass", "ZudOrivBar")) {
            Tap("ZudOrivBar");
            WaitUntilTrue("the pass's page", [this] {
                return CanTap("ZudOrivFullScreenPanel/Close") || ShowsText("Win a level to unlock the");
            });
            if (IsVisible("ZudOrivFullScreenPanel")) {
                if (CanTap("StageRow/Free/Claim")) {
                    Tap("StageRow/Free/Claim");
                    WaitSeconds(2);
                    TapAt(ANYWHERE);
                }
                Tap("ZudOrivFullScreenPanel/Close");
                Met("season pass");
            }
            SettleMenu();
        }
        for (const std::string race : {"QuickRace", "TrophyRace", "SpeedRace", "StrikeCup", "StreakRace"}) {
            if (offered("race", race + "Button")) {
                JoinTheRace(race);
            }
        }
        for (const std::string collection : {"CollectAndWin", "FirstTryCollection", "JigsawPuzzle"}) {
            if (offered("collection event", collection + "Button")) {
                OpenAndLeave(collection + "Button", collection + "Panel");
                Met("collection event");
            }
        }
        for (const std::string offer : {"OfferHunt", "PiggyBank", "PayAndProceed"}) {
            if (offered("offer event", offer + "Button")) {
                OpenAndLeave(offer + "Button", offer + "Panel");
                Met("offer event");
            }
        }
        if (offered("streak path", "StreakPathButton")) {
            OpenAndLeave("StreakPathButton", "StreakPathPage");
            Met("streak path");
        }
        if (offered("quests", "QuestsButton") && !IsVisible("QuestsButton/Lock")) {
            OpenAndLeave("QuestsButton", "QuestsPanel", "QuestInfoPanel");
            Met("quests");
        }
        if (!met.contains("spin")) {
            Tap("StoreTab");
            Tap("DailyButton");
            WaitFor("DailySpinTile");
            // Until the page has scrolled to the section.
            WaitSeconds(1);
            if (CanTap("DailySpinTile/Spin")) {
                Tap("DailySpinTile/Spin");
                Tap("DailySpinPanel/Spin");
                WaitUntilTrue("the prize", [this] { return TextOf("DailySpinPanel/Spin") == "Claim"; });
                Tap("DailySpinPanel/Spin");
                WaitUntilTrue("the claim", [this] { return TextOf("DailySpinPanel/Spin") != "Claim"; });
                Tap("DailySpinPanel/Close");
                Met("spin");
            }
            Tap("HomeTab");
            SettleMenu();
        }
        if (!met.contains("team")) {
            Tap("TeamTab");
            Tap("TeamPage/Content/Info/Card/Join");
            Tap("TeamRow/View");
            Tap("TeamDetailsPanel/Safe/Body/Content/Card/Join");
            WaitSeconds(1);
            if (CanTap("UsernamePanel/Confirm")) {
                Tap("UsernamePanel/Confirm");
            }
            WaitUntilGone("TeamDetailsPanel");
            Tap("HomeTab");
            Met("team");
            SettleMenu();
        }
        if (met.contains("team") && offered("team event", "TeamJourneyButton")) {
            OpenAndLeave("TeamJourneyButton", "TeamJourneyPanel", "TeamJourneyFullScreenPanel");
            Met("team event");
        }
    }

    /// Taps the menu's button, waits for the screen that it opens, and leaves that as a player would: by its close
    /// button, or else by the one button it offers, or else by a tap anywhere, until the menu takes taps again.
    void OpenAndLeave(const std::string& button, const std::string& screen, const std::string& orScreen = {}) {
        constexpr int MOST_TAPS = 12;
        Tap(button);
        WaitUntilTrue(screen, [&] { return IsVisible(screen) || (!orScreen.empty() && IsVisible(orScreen)); });
        WaitSeconds(1);
        for (int tap = 0; !CanTap("PlayButton"); ++tap) {
            const Sight sight;
            auto buttons = sight.TappableButtons();
            std::erase_if(buttons, [](const Ref<Node>& found) { return found->Name() == "DebugOpener"; });
            if (tap == MOST_TAPS) {
                throw DriverError(fmt::format("{} does not let the menu go at level {}. These can be tapped: {}",
                                              screen, level, fmt::join(sight.TappableNames(), ", ")));
            }
            if (const auto close = sight.TapPointOf("Close")) {
                TapAt(*close);
            } else if (buttons.size() == 1) {
                TapNode(buttons.front());
            } else {
                TapAt(ANYWHERE);
            }
            WaitSeconds(1);
            ASSERT_EQ(SceneLoader::ActiveName(), "Menu") << "leaving " << screen;
        }
        SettleMenu();
    }

    void JoinTheRace(const std::string& race) {
        Tap(race + "Button");
        // A race's first visit explains the rules first, until a tap.
        WaitUntilTrue("the race's panel", [&] {
            if (CanTap(race + "Info/Hint")) {
                TapAt(ANYWHERE);
            }
            return IsVisible(race + "Panel") || IsVisible(race + "Page");
        });
        if (CanTap(race + "Panel/Start")) {
            Tap(race + "Panel/Start");
            WaitSeconds(1);
            if (CanTap("UsernamePanel/Confirm")) {
                Tap("UsernamePanel/Confirm");
            }
            WaitFor("TapToClaim");
            WaitSeconds(1);
            TapAt(Screen::Size() / 2.0f);
            WaitFor(race + "Page");
        }
        Tap(race + "Page/Close");
        Met("race");
        SettleMenu();
    }

    void OpenTheLevel() {
        SettleMenu();
        ASSERT_EQ(TextOf("PlayButton"), fmt::format("Level {}", level));
        gold = NumberOf("GoldIndicator/Value");
        Tap("PlayButton");
        FollowTheDetailsGuides();
        if (!met.contains("streak") && CanTap("LevelDetailsPanel/WinStreak/Info")) {
            Tap("LevelDetailsPanel/WinStreak/Info");
            Tap("ClassicWinStreakPanel/Ok");
            WaitUntilGone("ClassicWinStreakPanel");
            Met("streak");
        }
        Tap("LevelDetailsPanel/Play");
        WaitUntilPlaying();
    }

    /// Plays until the level is won, buying moves while the gold lasts, as a player would.
    void Win() {
        for (int attempt = 1; !PlayLevel();) {
            WaitFor("ContinuePanel/PlayOn");
            const int price = std::stoi(TextOf("ContinuePanel/Price"));
            if (price <= gold) {
                gold -= price;
                Tap("ContinuePanel/PlayOn");
                continue;
            }
            ASSERT_LT(attempt++, MOST_ATTEMPTS) << "The bot keeps losing level " << level;
            log.push_back(fmt::format("level {}: lost", level));
            while (!IsVisible("LevelDetailsPanel") && !IsVisible("PreLevelAdvicePanel")) {
                Tap("ContinuePanel/Close");
                WaitSeconds(1);
            }
            if (IsVisible("PreLevelAdvicePanel")) {
                Tap("PreLevelAdvicePanel/Use");
            }
            WaitFor("LevelDetailsPanel/Play");
            PickBoosters();
            Tap("LevelDetailsPanel/Play");
            WaitUntilTrue("the level or the offer of lives",
                          [this] { return IsVisible("ExtraLifePanel") || !IsVisible("LevelDetailsPanel"); });
            if (IsVisible("ExtraLifePanel")) {
                // Out of lives, the player closes the game and comes back when they have grown again.
                Tap("ExtraLifePanel/Close");
                Restart(UNTIL_LIVES_ARE_BACK);
                OpenTheLevel();
            }
            WaitUntilPlaying();
        }
        Tap("SuccessPanel/Continue");
    }

    int level = FIRST_LEVEL;
    int gold = 0;
    std::set<std::string> met;
    std::vector<std::string> log;
};

TEST_F(SecondMonth, MeetsEveryFeatureOfTheLaterLevelsThroughTheMenuAndKeepsTheMenuFree) {
    Launch({.seed = SEED, .level = FIRST_LEVEL, .utcNow = START, .dailyBonus = true, .teamJourney = true});
    for (int visit = 0; level <= LAST_LEVEL; ++visit) {
        LookAround();
        for (int played = 0; played < LEVELS_A_VISIT && level <= LAST_LEVEL; ++played, ++level) {
            OpenTheLevel();
            Win();
        }
        LookAround();
        if (visit % VISITS_A_DAY == VISITS_A_DAY - 1) {
            const DateTime now = Clock::UtcNow();
            Restart(now.Date().AddDays(1).AddHours(MORNING_HOUR) - now);
        } else {
            Restart(BETWEEN_VISITS);
        }
    }
    SettleMenu();
    EXPECT_EQ(TextOf("PlayButton"), fmt::format("Level {}", LAST_LEVEL + 1));
    EXPECT_EQ(met, EVERYTHING_MET) << fmt::format("{}", fmt::join(log, "\n"));
}

} // namespace
