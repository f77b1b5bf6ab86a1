/*
 * Plays the main menu as a player would, with taps, swipes, typed keys and restarts, and checks
 * what shows on screen against what the game's systems and stored preferences hold. A test starts
 * at a level or from a prepared profile, clears or follows the pop-ups that come first, acts on
 * nodes by name and then waits, since pages, panels and coins move over time. The game's
 * singletons and the stored preferences are the shared state: values written before a launch or
 * restart are picked up by the menu that comes up next. The later tests rely on helpers that walk
 * the pop-up queue and measure drawn rectangles for overlaps.
 */
#include "driver/sight.h"
#include "driver/stage.h"
#include "engine/animation/animator.h"
#include "engine/assets/phrases.h"
#include "engine/assets/scene_loader.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_groups.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_catalogs.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/lives/life_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/settings/settings.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_mini_icon_animator.h"
#include "game/menu/menu_controller.h"
#include "game/menu/panels/information_panel.h"
#include "game/menu/panels/rate_us_controller.h"
#include "game/menu/ui/menu_buttons.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/transport/local_data.h"
#include "game/startup/force_update.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "standins/counting_haptics.h"
#include "support/journey.h"

#include <set>

namespace {

// The fixture takes a pressable play button as the sign that the menu is ready. OpenAtLevel clears
// no pop-ups on its way there, so tests at levels that greet the player with panels call
// StartAtLevel and DismissPopUps instead.
class MainMenu : public Journey {
protected:
    void OpenAtLevel(int level) {
        StartAtLevel(level);
        WaitUntilReady();
    }

    void WaitUntilReady() {
        WaitUntilTrue("the menu to take taps", [this] { return CanPress("PlayButton"); });
    }

    void Swipe(float distance, float seconds) {
        // The drag is centred on the screen and its sign gives the direction: -800 starts 400
        // right of the middle and ends 400 left of it, which brings in the page on the right. The
        // wait afterwards lets the page settle before a test reads the active tab.
        const Vec2 start = Screen::Size() / 2.0f - Vec2(distance / 2, 0);
        Drag(start, start + Vec2(distance, 0), seconds);
        WaitSeconds(0.5f);
    }

    // Looked up afresh on each call, because a restart of the menu replaces the menu controller; a
    // reference kept across one would point at the old menu.
    static MenuUIController& Ui() { return *GameManager::Instance()->menuController->menuUIController; }
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }
};

TEST_F(MainMenu, TabsChangeByTapAndBySwipe) {
    OpenAtLevel(5);
    // The steps build on one another: each swipe starts from the tab that the step before left
    // active, so they can't be reordered without changing the expected tabs.
    for (const MenuTabType tab : EnumValues<MenuTabType>()) {
        Tap(EnumName(tab) + "Tab");
        WaitSeconds(0.4f);
        EXPECT_EQ(Ui().activeTabType, tab);
        EXPECT_TRUE(IsVisible(EnumName(tab) + "Tab/Caption"));
    }
    Swipe(-800, 0.3f);
    EXPECT_EQ(Ui().activeTabType, MenuTabType::MiniGames);
    Swipe(800, 0.3f);
    EXPECT_EQ(Ui().activeTabType, MenuTabType::Team);
    // The same 300 is dragged twice and only the speed differs: over 2 s it moves at 150 a second
    // and the page returns, over 0.15 s at 2000 a second and the page turns.
    Swipe(300, 2);
    EXPECT_EQ(Ui().activeTabType, MenuTabType::Team) << "a slow, short drag snaps back";
    Swipe(300, 0.15f);
    EXPECT_EQ(Ui().activeTabType, MenuTabType::Home) << "a flick turns the page";
}

TEST_F(MainMenu, APageLeftHalfwayGoesToTheTabOnTheLeft) {
    OpenAtLevel(5);
    const Ref<Node> pages = WaitFor("PageView/Pages");
    // The Team page lies off screen, one page to the right of home.
    const float pageWidth = pages->Find("TeamPage")->AnchoredPosition().x;
    // Turns distances of the page content into distances of the finger. If a page were 1200 units
    // wide on a screen of 600 pixels, this would be 2, and 100 units of content would take 50
    // pixels of finger.
    const float unitsPerPixel = pageWidth / Screen::Size().x;
    // Content half a page to the left shows Home beside Team, and half a page to the right shows
    // Leaderboard beside Home; the left one of the pair wins both times. The order matters as
    // well: the first case ends on Home, where the second has to start for its distances to hold.
    const std::pair<float, MenuTabType> cases[] = {{-0.5f, MenuTabType::Home}, {0.5f, MenuTabType::Leaderboard}};
    for (const auto& [pagesAway, tab] : cases) {
        SCOPED_TRACE(pagesAway);
        constexpr float FIRST_PULL = 60;
        const Vec2 start = Screen::Size() / 2.0f;
        // The press gets a frame of its own before the finger moves, and the short first pull then
        // begins the drag, so that the rest can be measured from content that already follows.
        Input::QueuePress(start);
        Step();
        Input::QueueMove(start + Vec2(std::copysign(FIRST_PULL, pagesAway), 0));
        WaitSeconds(0.1f);
        // The content does not follow the finger until the drag has begun: the rest of the way is measured.
        const float missing = pagesAway * pageWidth - pages->AnchoredPosition().x;
        // The move is counted from the start point, so the first pull stays in the sum. With 2
        // units to a pixel, a goal of 600 and content already at 100, the missing 500 units add
        // 250 pixels to the 60.
        Input::QueueMove(start + Vec2(std::copysign(FIRST_PULL, pagesAway) + missing / unitsPerPixel, 0));
        // Holding the finger still before letting go keeps a flick out of the result, so that the
        // position alone decides the tab.
        WaitSeconds(0.6f);
        // Without the page resting at the exact halfway point, the tab reached after the release
        // would say nothing about how a tie is settled, so the test stops here if it is off.
        ASSERT_NEAR(pages->AnchoredPosition().x, pagesAway * pageWidth, 0.01f);
        Input::QueueRelease(Input::Position());
        WaitSeconds(0.6f);
        EXPECT_EQ(Ui().activeTabType, tab);
    }
}

TEST_F(MainMenu, TheHomeSceneryRestsWhileThePageIsAwayAndTheMascotStartlesAtATap) {
    OpenAtLevel(5);
    const Ref<Node> saucer = WaitFor("Scenery/Decor/Saucer");
    const Vec2 before = saucer->Position();
    WaitSeconds(1);
    // Movement is shown first; otherwise the stillness checked later could just as well come from
    // a saucer that never flies.
    EXPECT_GT(Distance(saucer->Position(), before), 0.05f);

    Tap("MiniGamesTab");
    // The page change gets a second to finish before the position is taken, since the saucer may
    // still move while its page is leaving.
    WaitSeconds(1);
    const Vec2 away = saucer->Position();
    WaitSeconds(2);
    // Compared exactly and not within a margin, so that even a single step of the animation during
    // the two seconds would show.
    EXPECT_EQ(saucer->Position(), away) << "two pages off, the home page sleeps";
    Tap("HomeTab");
    WaitSeconds(1.5f);
    EXPECT_GT(Distance(saucer->Position(), away), 0.05f);

    const Ref<Animator> zub = WaitFor("Scenery/Zub")->Get<Animator>();
    Tap("Scenery/Zub");
    WaitSeconds(0.2f);
    EXPECT_EQ(zub->CurrentState(), "Surprised");
}

/// At a level where both columns of event buttons are full, the saucer keeps to the sky between them and under the
/// season's bar, wherever it is on its round; and it answers a tap.
TEST_F(MainMenu, TheSaucerFliesClearOfTheBarAndTheButtonsAndWobblesAtATap) {
    StartAtLevel(45);
    DismissPopUps();
    const Ref<Node> saucer = WaitFor("Scenery/Decor/Saucer");
    const Ref<Node> body = WaitFor("Scenery/Decor/Saucer/Body");
    constexpr int SAMPLES = 80;
    constexpr float ROUND_SECONDS = 16;
    // Eighty looks spread over a round of 16 s come to one each 0.2 s, so the whole path is
    // sampled and not just the spot where the saucer happens to be at the start.
    for (int sample = 0; sample < SAMPLES; ++sample) {
        const Rect flying = body->WorldRect();
        for (const char* neighbour :
             {"EventButtons/ZudOrivBar", "EventButtons/LeftButtons", "EventButtons/RightButtons"}) {
            EXPECT_FALSE(flying.Overlaps(WaitFor(neighbour)->WorldRect()))
                << neighbour << " under the saucer at " << flying.Center().x << ", " << flying.Center().y;
        }
        WaitSeconds(ROUND_SECONDS / SAMPLES);
    }

    // The saucer keeps moving, so the tap goes to the centre of its body as it is at this moment
    // and not to a place measured during the round.
    TapWorld(body->WorldRect().Center());
    WaitSeconds(0.1f);
    EXPECT_EQ(saucer->Get<Animator>()->CurrentState(), "Wobble");
    WaitSeconds(1);
    EXPECT_EQ(saucer->Get<Animator>()->CurrentState(), "Cruise");
}

TEST_F(MainMenu, HastyTabChangesLeaveTheQueueWorking) {
    OpenAtLevel(5);
    // The taps follow one another without a wait for the page to arrive, and each tab comes twice,
    // so a change can be asked for while another runs or for the tab already chosen. The play
    // button afterwards shows that the queue still brings up panels.
    for (const char* tab : {"TeamTab", "TeamTab", "HomeTab", "HomeTab"}) {
        TapWorld(WaitFor(tab)->Position());
    }
    Tap("PlayButton");
    WaitFor("LevelDetailsPanel");
    WaitSeconds(0.3f);
    // A tap on a bare point of the screen, with no button named, is what closes the details panel
    // here.
    TapAt({40, 1800});
    WaitUntilGone("LevelDetailsPanel");

    Tap("TeamTab");
    // Makes sure that the demand for an update arrives in the middle of a tab change; once the
    // animation is over, the next lines would no longer test that meeting.
    ASSERT_TRUE(Ui().TabChangeAnimationActive());
    ForceUpdate::OnForceUpdateRequired();
    Tap("ForceUpdatePanel/Update");
}

TEST_F(MainMenu, APanelClosedAgainAfterItsTurnLeavesTheNextPopUpMasked) {
    StartAtLevel(49);
    DismissPopUps();
    const Ref<Panel> first = Ui().BonusModeInfoPanel();
    const Ref<Panel> next = Ui().StarterPackPanel();
    // A precondition of the test: the second pop-up has to be one that can be shown, or the wait
    // for its turn would fail for a reason that has nothing to do with the mask.
    ASSERT_TRUE(next->Displayable());
    MenuCommands::ShowLast(first);
    MenuCommands::QueuePanel(next);
    WaitUntilTrue("the first pop-up", [&] { return first->IsActiveInHierarchy(); });
    first->Close();
    WaitUntilTrue("the next pop-up", [&] { return next->IsActiveInHierarchy(); });
    WaitSeconds(1);
    // Checks that the mask is up before the first panel is closed a second time. Only then does
    // the same check at the end show that the late close left it alone.
    ASSERT_FALSE(CanTap("PlayButton"));
    // As a second hand on its close button would.
    first->Close();
    WaitSeconds(1);
    EXPECT_TRUE(next->IsActiveInHierarchy());
    EXPECT_FALSE(CanTap("PlayButton")) << "the mask stays behind the pop-up that is on";
}

TEST_F(MainMenu, ATokenCountRaisedByAMultiplierIsGoldenAndTheNextTokenReusesTheIcon) {
    OpenAtLevel(5);
    const std::vector<::Ref<MenuMiniIconAnimator>> animators = Scene::FindAll<MenuMiniIconAnimator>();
    ASSERT_FALSE(animators.empty());
    const ::Ref<MenuMiniIconAnimator> tokens = animators.front();
    const ::Ref<Node> tab = Ui().GetMenuButton(MenuTabType::Leaderboard)->node;
    // The node may hold children before any token flies, so later counts are taken relative to
    // this one.
    const int iconsBefore = tokens->node->ChildCount();
    struct Case {
        int multiplier;
        std::string style;
        Color color;
    };
    // Both tokens carry three items and are labelled "x3"; the multiplier changes only the style
    // and the colour that are checked, not the number shown.
    for (const Case& expected : {Case{1, "counter", Color::White()}, Case{2, "gold", *Color::Parse("#FFDE69")}}) {
        tokens->SetIconAnimation({.target = tab, .itemCount = 3, .itemCountMultiplier = expected.multiplier});
        WaitSeconds(0.1f);
        ::Ref<Text> count;
        for (const ::Ref<Text>& text : tokens->node->GetAllInChildren<Text>()) {
            // Icons that have landed stay as inactive children, so a label counts only while it is
            // active. The conditional keeps the match found so far when a later text does not fit.
            count = text->node->IsActiveInHierarchy() && text->GetText() == "x3" ? text : count;
        }
        ASSERT_TRUE(count) << "multiplier " << expected.multiplier;
        EXPECT_EQ(count->Style().name, expected.style) << "multiplier " << expected.multiplier;
        EXPECT_EQ(count->GetColor(), expected.color) << "multiplier " << expected.multiplier;
        // The token lands 0.85 s after it appears, and its stardust lives 0.55 s at most.
        WaitSeconds(1.5f);
    }
    // Two tokens have flown one after the other, yet at most one child was added, as the first had
    // landed before the second set off.
    EXPECT_LE(tokens->node->ChildCount(), iconsBefore + 1) << "the second token flies on the first one's icon";
}

TEST_F(MainMenu, ATokenFliesOnTheIconThatLandedFirst) {
    OpenAtLevel(5);
    const ::Ref<MenuMiniIconAnimator> tokens = Scene::FindAll<MenuMiniIconAnimator>().front();
    const ::Ref<Node> leaderboard = Ui().GetMenuButton(MenuTabType::Leaderboard)->node;
    const ::Ref<Node> store = Ui().GetMenuButton(MenuTabType::Store)->node;
    const int iconsBefore = tokens->node->ChildCount();
    tokens->SetIconAnimation({.target = leaderboard});
    // The second token sets off while the first is still in the air, so it can't reuse that icon
    // and a second one is made. The gap also fixes which of the two lands first.
    WaitSeconds(0.2f);
    tokens->SetIconAnimation({.target = store});
    WaitSeconds(2);
    ASSERT_EQ(tokens->node->ChildCount(), iconsBefore + 2);
    // New icons are appended to the children, so the two made here sit at iconsBefore and
    // iconsBefore + 1 in the order of their launches.
    const ::Ref<Node> first = tokens->node->Child(iconsBefore);
    const ::Ref<Node> second = tokens->node->Child(iconsBefore + 1);
    ASSERT_FALSE(first->IsActiveSelf() || second->IsActiveSelf()) << "both have landed";

    tokens->SetIconAnimation({.target = store});
    WaitSeconds(0.1f);
    // Both icons are free by now, so checking which one wakes tells the order of reuse: the one
    // that landed first goes out again, and the number of children stays the same.
    EXPECT_TRUE(first->IsActiveSelf());
    EXPECT_FALSE(second->IsActiveSelf());
    EXPECT_EQ(tokens->node->ChildCount(), iconsBefore + 2);
}

TEST_F(MainMenu, WithoutALifePlayOffersLivesAndThenTheDetailsAgain) {
    OpenAtLevel(5);
    // The lives are taken once the menu is up. The play button still opens the details, and only
    // the Play inside them runs into the empty count.
    LifeSystem::Instance()->SetLifeCount(0, CurrencyChangeSource::Debugger);
    Tap("PlayButton");
    Tap("LevelDetailsPanel/Play");
    WaitFor("ExtraLifePanel");
    EXPECT_FALSE(IsVisible("LevelDetailsPanel"));
    Tap("ExtraLifePanel/Close");
    WaitFor("LevelDetailsPanel");
}

TEST_F(MainMenu, TheMenuStartedAgainUnderAPanelComesBackFreeAndItsQueueStillWorks) {
    OpenAtLevel(5);
    Tap("PlayButton");
    WaitFor("LevelDetailsPanel/Play");
    // The restart has to happen while a panel holds the queue; with an idle queue the test would
    // not show that a command left over from the old menu is dropped.
    ASSERT_TRUE(std::dynamic_pointer_cast<Commands::PanelCommand>(CommandManager::Current()));
    // Kept only to be compared as an address. The controller behind it may be gone after the
    // restart, so it must not be dereferenced.
    const MenuController* before = GameManager::Instance()->menuController.Get();
    // As after a switch of account.
    GameManager::Instance()->menuController->RestartMenuScene();
    WaitUntilTrue("the menu again", [&] {
        const Ref<MenuController>& menu = GameManager::Instance()->menuController;
        // During the change there may be no controller at all, so the wait asks for one that
        // exists and differs from the old one.
        return menu && menu.Get() != before;
    });
    WaitUntilReady();
    EXPECT_FALSE(IsVisible("LevelDetailsPanel"));
    EXPECT_FALSE(CommandManager::Current());
    Tap("PlayButton");
    WaitFor("LevelDetailsPanel/Play");
}

TEST_F(MainMenu, ALevelsRewardFliesIntoTheCounter) {
    // A coin a gold piece, ten at most.
    for (const auto [reward, coinCount] : {std::pair{30, 10}, {3, 3}}) {
        // The flag is stored before the launch so that the menu comes up as after a win: the
        // button first reads the level just won, then the next.
        Launch({.level = 6, .prepare = [] { QZPlayerPrefs::SetBool(PlayerprefKeys::readyToIncrease, true); }});
        // Waits only for the currency system and not for the whole menu, because the raised gold
        // and the cached reward have to be in place before the coins set off.
        WaitUntilTrue("the starting gold", [] { return CurrencySystem::Instance() && Gold() == 2000; });
        CurrencySystem::Instance()->SetGoldCount(2000 + reward, CurrencyChangeSource::Debugger);
        LevelManager::Instance()->SetCachedLevelReward(reward);
        // The system already holds 2030 or 2003 here while the counter still shows the old amount;
        // the coins close that gap as they land.
        EXPECT_EQ(TextOf("GoldIndicator/Value"), "2,000");
        EXPECT_EQ(TextOf("PlayButton"), "Level 5");

        // A reference to the pool's own collection and not a copy, so that the waits below see
        // coins come and go.
        const auto& coins = ObjectPoolController::Instance()->GetObjectPool(ObjectType::TurningCoin).activeObjects;
        // The cast to a reference throws when another haptics service is registered, so the test
        // can't go on with counts that nobody keeps.
        const auto& haptics = dynamic_cast<const CountingHaptics&>(Service<Haptics>());
        const int ticks = haptics.ImpactCount(HapticImpact::Selection);
        const auto& trails =
            ObjectPoolController::Instance()->GetObjectPool(ObjectType::TurningCoinMenuParticle).activeObjects;
        WaitUntilTrue("the first coin", [&] { return !trails.empty(); });
        // The trail is caught as soon as one exists, because it has to be seen idle before its
        // coin moves.
        const Ref<ParticleSystem> firstTrail = (*trails.begin())->Get<ParticleSystem>();
        ASSERT_TRUE(firstTrail);
        EXPECT_FALSE(firstTrail->IsPlaying()) << "a coin trails only once it moves";
        WaitUntilTrue("the coins", [&] { return coins.size() == std::size_t(coinCount); });
        WaitUntilTrue("the first coin to trail", [&] { return firstTrail->IsPlaying(); }, 1);
        std::size_t mostCoins = 0;
        WaitUntilTrue("the coins to land", [&] {
            // The wait's condition also records the highest number of coins seen in the air. That
            // catches an extra coin which a single look at the end would miss.
            mostCoins = std::max(mostCoins, coins.size());
            return CanTap("PlayButton");
        });
        EXPECT_EQ(mostCoins, std::size_t(coinCount)) << reward;
        EXPECT_EQ(NumberOf("GoldIndicator/Value"), 2000 + reward);
        EXPECT_GT(haptics.ImpactCount(HapticImpact::Selection), ticks) << "the counter ticks as the coins land";
        EXPECT_EQ(TextOf("PlayButton"), "Level 6");
        Restart();
        // The reward is used up by its first showing: after a restart the counter holds the full
        // sum without a second addition.
        EXPECT_EQ(NumberOf("GoldIndicator/Value"), 2000 + reward);
    }
}

TEST_F(MainMenu, ABombPickedOnLevelEightIsOnTheBoardAndSpent) {
    OpenAtLevel(8);
    Tap("PlayButton");
    // The lock is seen first and then seen to go, which shows that the boosters open in front of
    // the player at this level. The bomb is picked only after all three locks are gone.
    WaitFor("LevelDetailsPanel/Bomb/Lock");
    for (const std::string tile : {"HorizontalRocket", "CrossRocket", "Bomb"}) {
        WaitUntilGone("LevelDetailsPanel/" + tile + "/Lock");
    }
    EXPECT_EQ(TextOf("LevelDetailsPanel/Bomb/Count"), "3");
    Tap("LevelDetailsPanel/Bomb");
    Tap("LevelDetailsPanel/Play");
    WaitUntilPlaying();
    WaitUntilTrue("the bomb", [] { return Stage::Count("bomb") == 1; });
    // The level is left without being won, so the count of 2 afterwards shows that the bomb is
    // spent once it is on the board, whatever the outcome.
    EnterScene("Menu");
    Tap("PlayButton");
    EXPECT_EQ(TextOf("LevelDetailsPanel/Bomb/Count"), "2");
}

TEST_F(MainMenu, MusicStaysOffAcrossARestart) {
    OpenAtLevel(5);
    Tap("SettingsButton");
    Tap("Music/Switch");
    Restart();
    Tap("SettingsButton");
    // A knob left of its middle means off. The switch and the setting behind it are checked apart,
    // as one could be right after a restart without the other.
    EXPECT_LT(WaitFor("Music/Knob")->AnchoredPosition().x, 0);
    EXPECT_FALSE(Settings::Instance()->IsMusicActive());
}

TEST_F(MainMenu, AChangeOfNameFromTheSettingsSaysHowManyChangesAreLeftAndTakesTheTypedName) {
    Launch({.level = 24, .prepare = [] {
                QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, true);
                // Two changes are already counted, and five are allowed in all, which gives the
                // three that the panel has to name.
                QZPlayerPrefs::SetInt(PlayerprefKeys::nicknameSetCount, 2);
            }});
    DismissPopUps();
    WaitUntilReady();
    Tap("SettingsButton");
    Tap("ChangeName");
    WaitFor("UsernamePanel/Confirm");
    EXPECT_THAT(TextOf("UsernamePanel/Description"), testing::HasSubstr("Name can be changed 3 more times"));
    EXPECT_THAT(TextsUnder("UsernamePanel", "UsernamePanel/Avatar"), testing::IsEmpty())
        << "Zub stands clear of the words";
    Tap("UsernamePanel/Name");
    Type("Zed Tester");
    Tap("UsernamePanel/Confirm");
    WaitUntilGone("UsernamePanel");
    EXPECT_EQ(LocalData::NickName(), "Zed Tester") << "typed in place of the old name, not after it";
}

TEST_F(MainMenu, TheNameKeptAsItIsCostsNoChangeAndTheFifthChangeIsTheLast) {
    Launch({.level = 24, .prepare = [] {
                QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, true);
                // Four of the five changes are used, so exactly one is left: the unchanged name
                // must not take it, and the new name must.
                QZPlayerPrefs::SetInt(PlayerprefKeys::nicknameSetCount, 4);
                LocalData::SetNickName("Zubby");
            }});
    DismissPopUps();
    WaitUntilReady();
    Tap("SettingsButton");
    Tap("ChangeName");
    WaitFor("UsernamePanel/Confirm");
    EXPECT_EQ(TextOf("UsernamePanel/Name/Typed"), "Zubby");
    Tap("UsernamePanel/Confirm");
    WaitUntilGone("UsernamePanel");
    EXPECT_EQ(QZPlayerPrefs::GetInt(PlayerprefKeys::nicknameSetCount, 0), 4) << "the same name again is not a change";

    // Confirming closes only the name panel, so the settings are still open beneath it and the
    // button can be tapped again directly.
    Tap("ChangeName");
    WaitFor("UsernamePanel/Confirm");
    Tap("UsernamePanel/Name");
    // Ten presses are more than the five letters of the old name, so nothing of it can remain in
    // front of the new one.
    for (int erased = 0; erased < 10; ++erased) {
        Input::QueueKey(KeyCode::Backspace);
    }
    Type("Zorbo\n");
    Tap("UsernamePanel/Confirm");
    WaitUntilGone("UsernamePanel");
    EXPECT_EQ(LocalData::NickName(), "Zorbo");
    EXPECT_EQ(QZPlayerPrefs::GetInt(PlayerprefKeys::nicknameSetCount, 0), 5);

    Tap("ChangeName");
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("UsernamePanel")) << "no change is left";
}

TEST_F(MainMenu, FollowingAPagePaysOnceHoweverOftenThePlayerComesBack) {
    OpenAtLevel(5);
    Tap("SettingsButton");
    Tap("Social/Like");
    // The prize is read from the panel, so the test follows a change of its amount. std::stoi
    // stops at the first character that is no digit, so this holds for a prize written without a
    // thousands separator.
    const int prize = std::stoi(TextOf("SocialFollowPanel/Prize"));
    const Ref<Image> prizeIcon = WaitFor("SocialFollowPanel/Prize/Icon")->Get<Image>();
    ASSERT_TRUE(prizeIcon);
    EXPECT_EQ(prizeIcon->GetSprite().Name(), "economy/gold") << "the reward's own picture";
    Tap("SocialFollowPanel/Follow");
    EXPECT_EQ(Device::OpenedLinks().size(), 1u);
    // The player returns twice after one follow; the sum checked below has room for one prize, so
    // a payment on each return would fail it.
    for (int visit = 0; visit < 2; ++visit) {
        Minimise(TimeSpan::FromSeconds(20));
        WaitSeconds(0.5f);
    }
    WaitUntilReady();
    WaitSeconds(4);
    EXPECT_EQ(Gold(), 2000 + prize);
    EXPECT_EQ(NumberOf("GoldIndicator/Value"), Gold());

    Tap("SettingsButton");
    // With the first page followed, the settings offer the second one in its place.
    WaitFor("Social/Follow");
    EXPECT_FALSE(IsVisible("Social/Like"));
}

// The player leaves for the page and comes straight back: the panels give way to the gold, which flies to its counter.
TEST_F(MainMenu, FollowingAPageShowsItsGoldAsThePlayerComesBack) {
    OpenAtLevel(5);
    Tap("SettingsButton");
    Tap("Social/Like");
    const int prize = std::stoi(TextOf("SocialFollowPanel/Prize"));
    Tap("SocialFollowPanel/Follow");
    WaitUntilReady();
    WaitSeconds(4);
    EXPECT_FALSE(IsVisible("SocialFollowPanel"));
    EXPECT_FALSE(IsVisible("SettingsScreen"));
    EXPECT_EQ(Gold(), 2000 + prize);
    EXPECT_EQ(NumberOf("GoldIndicator/Value"), Gold());
}

// The page opens where the player does not go, as on a desktop without a browser: the panel says where the page is,
// its cross leads back to the settings, and the gold flies to its counter as the player goes home from them.
TEST_F(MainMenu, AFollowThePlayerStaysForSaysWhereThePageIsAndPaysOnTheWayHome) {
    // The app stays in front when a link opens, so nothing counts as a return and the reward has
    // to wait for the way home.
    Launch({.level = 5, .leavesForOpenedLinks = false});
    WaitUntilReady();
    Tap("SettingsButton");
    Tap("Social/Like");
    const int prize = std::stoi(TextOf("SocialFollowPanel/Prize"));
    Tap("SocialFollowPanel/Follow");
    const std::string page = Config::Get("links.facebookPage");
    ASSERT_EQ(Device::OpenedLinks(), std::vector{page});
    EXPECT_NE(TextOf("SocialFollowPanel/Where/Address").find(page), std::string::npos);

    Tap("SocialFollowPanel/Close");
    WaitUntilGone("SocialFollowPanel");
    WaitSeconds(2);
    EXPECT_TRUE(IsVisible("SettingsScreen")) << "back to the settings";
    // Closing the follow panel pays nothing yet; the gold is still the starting sum while the
    // settings are open.
    EXPECT_EQ(Gold(), 2000);

    Tap("SettingsScreen/Close");
    // Collects the different numbers that the counter shows. A jump from the old sum straight to
    // the new one would leave two, so more than two means that it climbed.
    std::set<int> counted;
    WaitUntilTrue("the gold on its counter", [&] {
        counted.insert(NumberOf("GoldIndicator/Value"));
        // The stored gold and the shown number can differ while the coins fly, so the wait ends
        // only when both have arrived.
        return Gold() == 2000 + prize && NumberOf("GoldIndicator/Value") == Gold();
    });
    EXPECT_GT(counted.size(), 2u) << "the counter climbs as the coins land";
}

// Offline, or while an earlier follow's reward still waits, the follow button opens nothing and stores nothing.
TEST_F(MainMenu, AFollowThatCannotBePaidOpensAndStoresNothing) {
    for (const bool isOffline : {true, false}) {
        SCOPED_TRACE(isOffline ? "offline" : "a reward waits");
        OpenAtLevel(5);
        // Set on both passes, so the second one also switches the network back on after the first.
        SetFailing("network", isOffline);
        if (!isOffline) {
            QZPlayerPrefs::SetEnum(PlayerprefKeys::waitingSocialRewardType, Gifts::GiftCollectionType::InstagramFollow);
        }
        Tap("SettingsButton");
        Tap("Social/Like");
        Tap("SocialFollowPanel/Follow");
        WaitSeconds(0.5f);
        EXPECT_TRUE(Device::OpenedLinks().empty());
        EXPECT_FALSE(QZPlayerPrefs::GetBool(PlayerprefKeys::facebookFollowClicked));
        // Offline, no waiting reward may be written; in the other case the earlier one has to be
        // left where it was. Both come down to the key existing exactly when the test put it
        // there.
        EXPECT_EQ(QZPlayerPrefs::HasKey(PlayerprefKeys::waitingSocialRewardType), !isOffline);
        bool warns = false;
        for (const Ref<WarningMessageText>& warning : Scene::FindAll<WarningMessageText>()) {
            warns |= warning->node->Find("Warning")->Get<Text>()->GetText() == Phrases::Get("ConnectionError");
        }
        // The warning belongs to the missing network alone, so the pass with a waiting reward also
        // checks that it stays away.
        EXPECT_EQ(warns, isOffline) << "the connection warning";
    }
}

// The settings badge invites to follow the game's pages from the 55th level won, until both are followed.
TEST_F(MainMenu, TheSettingsBadgeAppearsAfterTheFiftyFifthWinUntilBothPagesAreFollowed) {
    // The level is the one to be played next: at 55 the player has won 54, at 56 the 55 that the
    // badge asks for.
    for (const auto [level, isShown] : {std::pair{55, false}, {56, true}}) {
        StartAtLevel(level);
        DismissPopUps();
        EXPECT_EQ(IsVisible("SettingsButton/Badge"), isShown) << level;
    }
    QZPlayerPrefs::SetBool(PlayerprefKeys::facebookFollowClicked, true);
    QZPlayerPrefs::SetBool(PlayerprefKeys::instagramFollowClicked, true);
    // The flags are written behind the menu's back, so it has to be told to look at them again; no
    // restart is needed for the badge to go.
    Ui().CheckSocialFollowStates();
    EXPECT_FALSE(IsVisible("SettingsButton/Badge"));
    EXPECT_TRUE(QZPlayerPrefs::GetBool(PlayerprefKeys::settingsSocialNotificationSeen));
}

TEST_F(MainMenu, RateUsCountsItsGapsFromTheLastShowing) {
    // The cases sit on either side of each limit: 32 and 33 wins for the first asking, then 30 and
    // 31 levels after an asking at 40. An answer of -1 holds back a player who is otherwise due,
    // and in the last case the gap is far more than enough, so only the sixteen earlier askings
    // can stop it.
    const struct {
        std::vector<int> asked;
        int levelsWon;
        int answer;
        bool isDue;
    } cases[] = {{{}, 32, 0, false},  {{}, 33, 0, true},   {{40}, 70, 0, false},
                 {{40}, 71, 0, true}, {{}, 33, -1, false}, {std::vector(16, 1), 5000, 0, false}};
    OpenAtLevel(5);
    for (const auto& [asked, levelsWon, answer, isDue] : cases) {
        // All three inputs are written for each case, so nothing carries over from the one before
        // and the order of the cases is free.
        QZPlayerPrefs::SetRecord(PlayerprefKeys::rateUsAskedLevels, asked);
        QZPlayerPrefs::SetInt(PlayerprefKeys::rateUs, answer);
        UserDataController::Instance()->lastSubmittedLevel = levelsWon;
        EXPECT_EQ(RateUsController::ReadyToShow(), isDue) << levelsWon << " won, asked " << asked.size() << " times";
    }
}

// The information panel gives its reader a moment before its only button grows in.
TEST_F(MainMenu, TheInformationPanelsButtonAppearsOnlyAfterAMomentAndCloses) {
    OpenAtLevel(5);
    DismissPopUps();
    const Ref<InformationPanel> panel = Ui().InformationPanel();
    ASSERT_TRUE(panel);
    // The texts are filled in before the panel is shown.
    panel->InitializeWithValues("Heads up", "Bubbles fall faster tonight.");
    MenuCommands::ShowLast(panel);
    WaitUntilTrue("the information panel", [&] { return panel->IsActiveInHierarchy(); });
    EXPECT_EQ(TextOf("InformationPanel/Description"), "Bubbles fall faster tonight.");
    // The button is looked for on both sides of its delay: 1.3 s after the panel appeared it can't
    // be tapped yet, and a second later it can.
    WaitSeconds(1.3f);
    EXPECT_FALSE(CanTap("InformationPanel/Okay")) << "the button has no size yet";
    WaitSeconds(1);
    Tap("InformationPanel/Okay");
    WaitSeconds(0.5f);
    EXPECT_FALSE(panel->IsActiveInHierarchy());
}

TEST_F(MainMenu, AfterTheLastLevelComesTheFirstReplay) {
    // The levels are whatever the content holds, so that a level added to it changes no test.
    int last = 0;
    // Counts up to the first number without a scene, so the levels have to be numbered from 1
    // without a gap; a missing one would pass for the end.
    while (SceneLoader::Exists(fmt::format("Level-{}", last + 1))) {
        ++last;
    }
    StartAtLevel(last);
    // The number on the button and the level that loads are given apart because they differ once
    // the content runs out. With 100 levels the button goes on to Level 101, but Level-51 loads;
    // with 101 it says Level 102 and loads Level-51 too, as the halving rounds down.
    const auto playFromMenu = [this](int offered, int scene) {
        DismissPopUps();
        EXPECT_THAT(TextOf("PlayButton"), testing::StartsWith(fmt::format("Level {}", offered)));
        Tap("PlayButton");
        Tap("LevelDetailsPanel/Play");
        WaitForScene(fmt::format("Level-{}", scene));
    };
    playFromMenu(last, last);
    WinLevel();
    Tap("SuccessPanel/Continue");
    // The later half of the levels is replayed.
    playFromMenu(last + 1, last / 2 + 1);
    WaitUntilPlaying();
}

TEST_F(MainMenu, AVeteranGetsTheSpecialRewardOnceAndEntersBonusMode) {
    OpenAtLevel(5);
    // The veteran's profile is written to the stored preferences and takes effect with the restart
    // below, so all three values have to be in place before it.
    QZPlayerPrefs::SetInt(PlayerprefKeys::lastSubmittedLevel, UserDataController::Instance()->levelCount);
    QZPlayerPrefs::SetInt(PlayerprefKeys::ultimateModeLevelIndex, 8123);
    QZPlayerPrefs::SetRecord(PlayerprefKeys::collectedSpecialLevelIndexes,
                             std::vector{UserDataController::Instance()->levelCount + 8000});
    Restart();
    // The taps follow the order in which the start brings its panels, and the hand appears only
    // after the last of them is closed.
    Tap("UltimateModeRewardPanel");
    // The reward's avatar is offered to wear at once.
    Tap("AvatarClaimPanel/Later");
    Tap("BonusModeInfoPanel");
    // After the rest of the start, the hand points at the leaderboards, where a veteran's score now counts, until the
    // next touch.
    Tap("ClassicWinStreakPanel/Close");
    WaitUntilTrue("the hand", [] { return GuideHandController::Instance()->PointedPosition().has_value(); });
    const Vec2 tab = WaitFor("LeaderboardTab")->Position();
    EXPECT_LT(Distance(*GuideHandController::Instance()->PointedPosition(), tab), 0.01f);
    TapAt(Screen::Size() / 2.0f);
    WaitUntilTrue("the hand to go", [] { return !GuideHandController::Instance()->PointedPosition(); }, 1);
    EXPECT_EQ(TextOf("BonusButton"), "Stage 1");
    // The starting gold plus the 5000 that the special reward brings; a second payment would show
    // in this sum.
    EXPECT_EQ(Gold(), 2000 + 5000);
    EXPECT_EQ(UserDataController::Instance()->BonusLevelScore(), 150);

    Restart();
    // The win streaks introduce themselves to a veteran.
    DismissPopUps();
    // In bonus mode the play button no longer opens the details, and the bonus button does so in
    // its place.
    Tap("PlayButton");
    EXPECT_FALSE(IsVisible("LevelDetailsPanel"));
    Tap("BonusButton");
    WaitFor("LevelDetailsPanel");
}

/// What a start shows, a pop-up at a time, until the menu takes taps: the names of the panels in their order.
std::vector<std::string> PopUpsUntilTheMenuIsFree(Journey& journey) {
    std::vector<std::string> shown;
    journey.WaitForScene("Menu");
    // Forty looks a second apart bound the walk, so a panel that can't be closed ends it instead
    // of hanging the test. The list is then returned all the same, which is why callers also check
    // that the play button can be pressed.
    for (int look = 0; look < 40; ++look) {
        journey.WaitSeconds(1);
        const auto current = CommandManager::Current();
        // An empty queue alone does not mean the end: the menu may be between two pop-ups, so the
        // walk stops only when the play button takes taps as well.
        if (!current) {
            if (journey.CanTap("PlayButton")) {
                break;
            }
            continue;
        }
        const bool isPanel = bool(std::dynamic_pointer_cast<Commands::PanelCommand>(current));
        // A panel often stays up for several looks, so its name is added only when it differs from
        // the last one. Two showings of the same panel in a row count as one.
        if (isPanel && (shown.empty() || shown.back() != current->ToString())) {
            shown.push_back(current->ToString());
        }
        // The daily bonus is claimed and not closed, so it is tried before the general search for
        // a close button. Where neither is found, the next look tries again.
        if (journey.CanTap("DailyBonusPanel/Claim")) {
            journey.Tap("DailyBonusPanel/Claim");
        } else if (const auto close = Sight().TapPointOf("Close")) {
            journey.TapAt(*close);
        }
    }
    return shown;
}

TEST_F(MainMenu, AStartShowsWhatIsOwedAndAtMostOneInvitationNotAQueue) {
    Driver::Options options{.level = 30};
    options.ShowAllThatAPlayerMeets();
    Launch(options);
    // The day's bonus, then the win streak's introduction: the events' invitations wait.
    EXPECT_THAT(PopUpsUntilTheMenuIsFree(*this), testing::ElementsAre("DailyBonusPanel", "ClassicWinStreakPanel"));
    EXPECT_TRUE(CanPress("PlayButton"));

    // Later visits on the same day bring one invitation each.
    for (int visit = 0; visit < 2; ++visit) {
        // One minute on is still the same day, so the daily bonus is not due again and can't take
        // the place of the invitation.
        Restart(TimeSpan::FromMinutes(1));
        EXPECT_LE(PopUpsUntilTheMenuIsFree(*this).size(), 1u) << visit;
        EXPECT_TRUE(CanPress("PlayButton"));
    }
}

TEST_F(MainMenu, TheUpdateRewardComesAfterTheFourthLevelAndTheVersionIsKeptOnlyWhenItIsNotOwed) {
    // A profile without the version of its last reward: at the fifth level the player has won four.
    for (const auto [level, isOwed] : {std::pair{5, false}, {6, true}}) {
        // Deleted before the menu starts, because the decision whether a reward is owed is made
        // during that start.
        Launch({.level = level, .prepare = [] { QZPlayerPrefs::DeleteKey(PlayerprefKeys::lastReceivedAppVersion); }});
        WaitForScene("Menu");
        if (isOwed) {
            WaitFor("UpdateRewardPanel");
            EXPECT_FALSE(QZPlayerPrefs::HasKey(PlayerprefKeys::lastReceivedAppVersion)) << "kept once it is claimed";
        } else {
            WaitUntilReady();
            EXPECT_FALSE(IsVisible("UpdateRewardPanel"));
            // When nothing is owed, the running version is stored at once; when a reward is owed,
            // the key stays absent, so that the debt outlasts a start in which the player does not
            // claim it.
            EXPECT_EQ(QZPlayerPrefs::GetString(PlayerprefKeys::lastReceivedAppVersion), Device::AppVersion());
        }
    }
}

TEST_F(MainMenu, TheDaysFirstStartBeforeAnyLevelShowsOnlyTheDailyBonus) {
    Driver::Options options{.level = 20};
    options.dailyBonus = true;
    Launch(options);
    DismissPopUps();
    // Owed an update reward too: it waits for a later visit.
    Restart(TimeSpan::FromDays(1), [] { QZPlayerPrefs::DeleteKey(PlayerprefKeys::lastReceivedAppVersion); });
    EXPECT_THAT(PopUpsUntilTheMenuIsFree(*this), testing::ElementsAre("DailyBonusPanel"));
    // The absent key is what keeps the reward owed: had this start written it, the visit a minute
    // later would have nothing to show.
    EXPECT_FALSE(QZPlayerPrefs::HasKey(PlayerprefKeys::lastReceivedAppVersion));
    Restart(TimeSpan::FromMinutes(1));
    WaitFor("UpdateRewardPanel");
}

/// What a thing in the menu draws: the rectangles of its images and of its letters that show.
using Drawn = std::vector<std::pair<std::string, Rect>>;

/// Each button of an event column from the top down, with what it draws. A column of offers in the column counts
/// its own buttons.
std::vector<std::pair<std::string, Drawn>> ButtonsOfTheColumn(const std::string& column, Driver& driver) {
    std::vector<Ref<Node>> buttons;
    // A std::function, since the lambda calls itself for a column nested in the column. The nested
    // buttons take their place in the same list, in the order of the children, so neighbours in
    // the list are neighbours on the screen.
    const std::function<void(const Ref<Node>&)> collect = [&](const Ref<Node>& holder) {
        for (const Ref<Node>& child : holder->Children()) {
            if (child->IsActiveInHierarchy()) {
                if (child->Get<ColumnLayout>()) {
                    collect(child);
                } else {
                    buttons.push_back(child);
                }
            }
        }
    };
    collect(driver.WaitFor(column));
    // Built once for all the buttons, so their rectangles come from the same moment and can be
    // compared with each other.
    DrawList list;
    list.Build();
    std::vector<std::pair<std::string, Drawn>> found;
    for (const Ref<Node>& button : buttons) {
        Drawn drawn;
        for (const DrawItem& item : list.Items()) {
            const Node& part = *item.renderer->node;
            const auto* text = dynamic_cast<const Text*>(item.renderer);
            // The opacity of the item and of its renderer multiply: 0.1 times 0.1 gives 0.01,
            // which is under the limit and counts as unseen. A text without letters draws nothing,
            // whatever its opacity.
            const bool shows = item.state.alpha * item.renderer->Alpha() >= 0.02f && !(text && text->GetText().empty());
            // Only what the clip leaves visible is measured; a part wholly outside it ends up
            // empty and is dropped below.
            const Rect bounds =
                item.state.clip ? item.renderer->Bounds().Intersection(*item.state.clip) : item.renderer->Bounds();
            if (shows && part.IsInside(button.Get()) && !bounds.IsEmpty()) {
                drawn.emplace_back(part.Name(), bounds);
            }
        }
        // A button is added even when nothing of it shows, so the list still tells how many
        // buttons are active.
        found.emplace_back(button->Name(), std::move(drawn));
    }
    return found;
}

/// Less than this share of the screen's height between two drawn things, and a player sees them touch.
constexpr float AIR = 0.002f;

/// The pairs of parts, one of each, that lie one over the other or touch: "QuestsButton/Pill over
/// CollectAndWinButton/Picture".
std::vector<std::string> Overlaps(const std::string& first, const Drawn& a, const std::string& second, const Drawn& b) {
    // The share of the view's height becomes a length in world units, used both across and up: a
    // view 10 high gives 0.02.
    const Vec2 air(Camera::View().Height() * AIR);
    std::vector<std::string> found;
    for (const auto& [nameA, rectA] : a) {
        for (const auto& [nameB, rectB] : b) {
            // Only the first rectangle is widened, so the gap between the two is asked for once;
            // widening both would demand twice the distance.
            if (!Rect{rectA.min - air, rectA.max + air}.Intersection(rectB).IsEmpty()) {
                found.push_back(first + "/" + nameA + " over " + second + "/" + nameB);
            }
        }
    }
    return found;
}

TEST_F(MainMenu, TheEventColumnsOfABusyHomePageKeepTheirButtonsApartAndClearOfTheMascot) {
    for (const int level : {30, 45, 60}) {
        Driver::Options options{.level = level};
        options.ShowAllThatAPlayerMeets();
        Launch(options);
        DismissPopUps();
        WaitUntilReady();
        // The columns settle once their buttons have come in.
        WaitSeconds(3);
        std::vector<std::string> faults;
        for (const std::string column : {"LeftButtons", "RightButtons"}) {
            const auto buttons = ButtonsOfTheColumn(column, *this);
            // Guards the checks below: a column with one button or none has no neighbours to
            // compare and would pass without showing anything.
            EXPECT_GE(buttons.size(), 4u) << level << " " << column << ": a crowded column";
            // Each button is compared with the one above it, so the count starts at the second.
            for (std::size_t i = 1; i < buttons.size(); ++i) {
                std::ranges::copy(
                    Overlaps(buttons[i - 1].first, buttons[i - 1].second, buttons[i].first, buttons[i].second),
                    std::back_inserter(faults));
            }
        }
        // The mascot waves and looks about: the right column stays clear of all that he does.
        Drawn column;
        for (auto& [button, drawn] : ButtonsOfTheColumn("RightButtons", *this)) {
            // The parts of all the buttons go into one flat list, with the button's name put in
            // front so that a reported overlap still says whose part it is.
            std::ranges::transform(drawn, std::back_inserter(column),
                                   [&](const auto& part) { return std::pair(button + "/" + part.first, part.second); });
        }
        // Twenty looks half a second apart follow the mascot through ten seconds of movement. His
        // parts are measured anew each time, while the column, which has settled, was measured
        // once.
        for (int look = 0; look < 20; ++look) {
            Drawn zub;
            for (const Ref<Renderer>& part : WaitFor("HomePage/Zub")->GetAllInChildren<Renderer>()) {
                // The same limit of opacity as for the buttons, so that hidden parts of the mascot
                // can't count as touching.
                if (part->Alpha() >= 0.02f) {
                    zub.emplace_back(part->node->Name(), part->Bounds());
                }
            }
            std::ranges::copy(Overlaps("RightButtons", column, "Zub", zub), std::back_inserter(faults));
            WaitSeconds(0.5f);
        }
        // An overlap that lasts is found at many looks. Sorting puts the repeats side by side,
        // which std::unique needs as it drops only neighbouring ones, and each fault is then
        // reported once per level.
        std::ranges::sort(faults);
        faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
        EXPECT_THAT(faults, testing::IsEmpty()) << "at level " << level;
    }
}

} // namespace
