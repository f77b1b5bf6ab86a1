/*
 * Drives a launched game by taps, waits and frame steps, and compares what the level's screens
 * show with the state behind them: moves, gold, lives, preferences and queued commands. A test
 * first brings a profile into a level, through Begin or through a launch of its own followed by
 * EnterLevel, and only then sets gold, moves or coupons, because that state belongs to the running
 * game. Panels slide, fade and count over many frames, so a check follows a wait for the node or
 * condition that shows the step is done. Where a state may last just a few frames, the test looks
 * at each frame, by stepping itself or through the aroundFrame hook.
 */
#include "engine/animation/tween.h"
#include "engine/assets/palette.h"
#include "engine/assets/phrases.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/game_economy.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/life_system.h"
#include "game/event_face/events.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/content/goals/goal.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/spawning/level_dynamic_unit_spawner.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level_ui/bars/main_bottom_bar.h"
#include "game/level_ui/bars/main_top_bar.h"
#include "game/level_ui/bars/out_of_moves_bar.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/goal_ui_layout.h"
#include "game/level_ui/guides/guide_catalog.h"
#include "game/level_ui/guides/guide_manager.h"
#include "game/level_ui/styles/level_rank_styles.h"
#include "game/shop/offers/end_game_offers.h"
#include "game/startup/loading/loading_manager.h"
#include "game/startup/quality_system.h"
#include "game/startup/remote/level_remote_data.h"
#include "support/journey.h"

using Gifts::ConsumableItemType;

namespace {

// The static readers go through the singletons on each call and keep nothing, so they stay valid
// when a test launches the game a second time in its body.
class LevelUi : public Journey {
protected:
    // Suits tests that need just a level number. Those that need launch options or a remote value
    // call Launch or StartWithRemote and then EnterLevel themselves.
    void Begin(int level) {
        StartAtLevel(level);
        EnterLevel();
    }

    /// A new profile at the level, whose remote configuration holds the one value.
    void StartWithRemote(int level, const std::string& key, const std::string& value) {
        // The file is written in the prepare hook because it has to exist before the game reads
        // its configuration. Key and value are captured by copy, so the hook does not depend on
        // the caller's strings.
        Launch({.level = level, .prepare = [key, value] {
                    const std::map<std::string, std::string> values{{key, value}};
                    Files::Write(Paths::Data() / "remote_config.json", Json::Write(values));
                }});
    }

    // Sets the count outright instead of adding to it, so a test can put the purse exactly one
    // gold below a price whatever the profile held before.
    void Own(ConsumableItemType type, int count) {
        GameEconomy::Instance()->SetItemCount(type, Gifts::ConsumableItemAmountType::CountBased, count,
                                              CurrencyChangeSource::Unknown);
    }

    // Waits for the hint and not for the panel, whose node is already active while it is still
    // sliding in. A test that wants to catch the slide calls LoseLevel itself.
    void LoseUntilOffer() {
        LoseLevel();
        WaitFor("BoardHint");
    }

    /// Gives up at the button; when the season pass warns that the level would have completed its stage, gives up
    /// once more.
    /// What the loss costs follows on pages of their own: the pass's stage, and the keys and other earnings at stake.
    void GiveUp(const std::string& button) {
        // The number of pages depends on what the level would have earned, so the same button is
        // tapped until neither warning page is visible. The half second after each tap lets the
        // page change; without it the loop could see the old page and tap once too often.
        Tap(button);
        WaitSeconds(0.5f);
        while (IsVisible("ContinuePanel/SeasonPass") || IsVisible("ContinuePanel/CollectedPage")) {
            Tap(button);
            WaitSeconds(0.5f);
        }
    }

    // The position is read before the first tap, since that tap may hide the node. The second tap
    // then goes to the bare point and lands on whatever is there by that time, which is how an
    // impatient player hits a closing panel.
    void DoubleTap(const std::string& name) {
        const Vec2 position = WaitFor(name)->Position();
        Tap(name);
        TapWorld(position);
    }

    /// The mean of red, green and blue on the screen at a point of it.
    static float BrightnessAt(Vec2 screenPoint) {
        // The same factor scales both axes, and y is flipped because the picture's rows count from
        // the top. On a screen 1024 high, a point at y 40 becomes 20 and is read at row 492. A y
        // of 0 would give row 512, one past the last, so points must lie above the bottom edge.
        constexpr int PICTURE_HEIGHT = 512;
        const Vec2 pixel = screenPoint * (PICTURE_HEIGHT / Screen::Height());
        const Color color = Graphics::Capture(PICTURE_HEIGHT).At(pixel.x, PICTURE_HEIGHT - pixel.y);
        return (color.r + color.g + color.b) / 3;
    }

    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }
    static int Lives() { return LifeSystem::Instance()->GetLifeData().lifeCount; }
    static int Moves() { return InputManager::Instance()->GetMovesLeft(); }
    static Ref<GameUIController> Hud() { return GameManager::Instance()->gameUIController; }
};

TEST_F(LevelUi, WinningTurnsTheMovesIntoGoldAndLeadsThroughTheSuccessPanelToTheMenu) {
    Begin(4);
    WinLevel(false);
    WaitFor("WinBanner");
    // The moves must still be unspent while the banner is up; they are turned into gold only after
    // it.
    EXPECT_NE(TextOf("TopBar/Moves/Count"), "0");

    // The order is the point here: the moves reach zero first, with the gold label still at its
    // starting 15, and only then does the label climb. Waiting for the climb first would miss that
    // starting value.
    WaitUntilTrue("the moves to be spent", [] { return Moves() == 0; });
    const Ref<Text> gold = Hud()->mainTopBar->levelGoldRewardText;
    EXPECT_EQ(gold->GetText(), "15");
    EXPECT_FALSE(IsVisible("WinBanner"));
    WaitUntilTrue("the gold to climb", [&] { return gold->GetText() != "15"; });
    EXPECT_EQ(TextOf("TopBar/Moves/Count"), "0");

    // The expected sum comes from the level manager, and both the panel and the top bar have to
    // end on it.
    const std::string reward = std::to_string(LevelManager::Instance()->CachedLevelReward());
    EXPECT_EQ(TextOf("SuccessPanel/Earnings"), reward);
    EXPECT_EQ(gold->GetText(), reward);
    // The second tap falls where the button was while the menu is already being loaded, and must
    // not disturb the change of scene.
    DoubleTap("SuccessPanel/Continue");
    WaitForScene(LoadingManager::MENU_SCENE);
    EXPECT_FALSE(IsVisible("SuccessPanel"));
}

// The success panel goes by the level just won, though the player's level is already the next one.
TEST_F(LevelUi, TheSuccessPanelOfAHardLevelWearsTheHardLook) {
    constexpr int HARD_LEVEL = 24;
    Begin(HARD_LEVEL);
    // Ranks are looked up by an index from zero: 23 is level 24, the one won here, and 24 is the
    // level after it. The two ranks must differ, or the emblem could not tell which level the
    // panel went by.
    ASSERT_EQ(LevelManager::Instance()->GetLevelRank(HARD_LEVEL - 1), LevelRank::Hard);
    ASSERT_EQ(LevelManager::Instance()->GetLevelRank(HARD_LEVEL), LevelRank::Normal);
    WinLevel();
    const auto* hard = dynamic_cast<const StylizedSprite*>(
        LevelRankStyles::Instance()->GetAsset(LevelRank::Hard, StylizedAssetKind::Sprite, "Emblem"));
    // The cast gives null when the asset is of another kind, so the test has to stop here before
    // the sprite is read.
    ASSERT_NE(hard, nullptr);
    EXPECT_EQ(WaitFor("SuccessPanel/Emblem")->Get<Image>()->GetSprite(), hard->sprite);
}

TEST_F(LevelUi, TheTopBarShowsNothingInTheMascotsPlaceUntilTheMascotEnters) {
    Driver::Options options{.level = 30};
    options.ShowAllThatAPlayerMeets();
    Launch(options);
    DismissPopUps();
    Tap("PlayButton");
    Tap("LevelDetailsPanel/Play");
    // The way in is tapped by hand so that the watch below begins as soon as the top bar shows.
    WaitFor("Hud/TopBar/Moves");
    constexpr int FRAMES = 4 * 60;
    bool hasEntered = false;
    // Looks at 240 frames one by one, because an empty holder could flash for a single frame
    // between two waits. The holder and the figure in it must be visible together or not at all.
    for (int frame = 0; frame < FRAMES; ++frame) {
        const bool showsMascot = IsVisible("Hud/TopBar/Mascot/Zub");
        ASSERT_EQ(IsVisible("Hud/TopBar/Mascot"), showsMascot) << "frame " << frame;
        hasEntered = hasEntered || showsMascot;
        Step();
    }
    // Without this, a run in which the mascot never came would pass, since holder and figure would
    // agree on being hidden throughout.
    EXPECT_TRUE(hasEntered);
}

TEST_F(LevelUi, TheThirdLevelLeadsStraightToTheFourth) {
    Begin(3);
    WinLevel(false);
    // The condition carries a check of its own: at each poll the success panel must be hidden, so
    // even a brief appearance on the way to level 4 fails the test.
    WaitUntilTrue("the next level", [&] {
        EXPECT_FALSE(IsVisible("SuccessPanel"));
        return SceneLoader::ActiveName() == "Level-4";
    });
    WaitUntilPlaying();
    EXPECT_TRUE(IsVisible("TopBar/Goal1"));
}

TEST_F(LevelUi, TheSettingsStayShutOnceTheLevelIsWon) {
    Begin(4);
    WinLevel(false);
    // Asks the controller directly, so the refusal has to come from there and not from a button
    // that happens to be covered. An opened panel would show as a command in flow.
    Hud()->ShowSettingsPanel();
    EXPECT_FALSE(CommandManager::IsThereAnyCommandInFlow());
}

TEST_F(LevelUi, FiveMovesAreAnnouncedOnceAndPayingBringsFiveMore) {
    Begin(5);
    Own(ConsumableItemType::Gold, 900);
    // Six, so that the one turn played next lands exactly on five, the count that is announced.
    InputManager::Instance()->SetMovesLeft(6);
    PlayTurn();
    WaitFor("MovesNotification");
    WaitUntilGone("MovesNotification");
    EXPECT_TRUE(Tween::IsTweening(Hud()->mainTopBar->moveText->node));

    LoseLevel();
    WaitFor("OutOfMovesBar/Title");
    EXPECT_EQ(TextOf("ContinuePanel/Price"), "900");
    DoubleTap("ContinuePanel/PlayOn");
    // Paying brings the count to five again, but the announcement belongs to the first time only.
    EXPECT_FALSE(IsVisible("MovesNotification"));
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(QZPlayerPrefs::GetInt("AmountOfGoldSpent"), 900);

    // The second tap may have made a move.
    WaitUntilPlaying();
    EXPECT_THAT(Moves(), testing::AnyOf(4, 5));
    EXPECT_EQ(TextOf("TopBar/Moves/Count"), std::to_string(Moves()));
}

TEST_F(LevelUi, ACouponPaysForTheFirstContinueOnlyAndMissingGoldBuysNothing) {
    Begin(5);
    Own(ConsumableItemType::ExtraMoves, 2);
    Own(ConsumableItemType::Gold, 1899);
    LoseUntilOffer();
    // The coupon stands in for the first price, yet that continue still counts: the next offer
    // asks 1900, not 900. With 1899 gold the purse is one short, and the coupon that is left does
    // not help.
    EXPECT_EQ(TextOf("ContinuePanel/Coupon"), "2");
    Tap("ContinuePanel/PlayOn");
    EXPECT_EQ(Moves(), 5);
    EXPECT_EQ(InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::ExtraMoves), 1);

    LoseUntilOffer();
    EXPECT_EQ(TextOf("ContinuePanel/Price"), "1900");
    Tap("ContinuePanel/PlayOn");
    // The tap changes neither moves nor gold. The key for gold spent is still missing because the
    // first continue was paid by coupon, so no gold has been spent at all.
    EXPECT_EQ(Moves(), 0);
    EXPECT_EQ(Gold(), 1899);
    EXPECT_FALSE(QZPlayerPrefs::HasKey("AmountOfGoldSpent"));
}

TEST_F(LevelUi, ALevelsRemoteRecordSetsItsMovesItsGoalsAndWhatFalls) {
    // The moves and goal counts are checked on the top bar, and the packs name only blue and pink,
    // so a bubble of another colour in the spawner's stack would show that the record was not
    // used.
    const LevelRemoteData record{
        .lvl = 10,
        .move = 30,
        .goals = {{"bubble_blue", UnitState::Unlocked, 12}, {"bubble_pink", UnitState::Unlocked, 8}},
        .spawnerDatas = {
            {.packDatas = {{"bubble_blue", UnitState::Unlocked, 20}, {"bubble_pink", UnitState::Unlocked, 20}}}}};
    const LevelRemoteDatas tuning{.versionDatas = {"1.0", "5"}, .levelDatas = {record}};
    StartWithRemote(10, "LevelRemoteDatas", Json::Write(tuning));
    EnterLevel();
    EXPECT_EQ(TextOf("TopBar/Moves/Count"), "30");
    EXPECT_EQ(TextOf("TopBar/Goal1"), "12");
    EXPECT_EQ(TextOf("TopBar/Goal2"), "8");
    const auto& stack = LevelManager::Instance()->unitsSpawner->dynamicSpawner->randomStack;
    // An empty stack would let the loop below pass without checking anything.
    ASSERT_FALSE(stack.empty());
    for (const UnitIdentityWithUnitState& next : stack) {
        EXPECT_THAT(next.unitIdentity.GetColor(), testing::AnyOf(UnitColor::Blue, UnitColor::Pink));
    }
}

TEST_F(LevelUi, TheRemoteOffersPriceEachContinueAndAnUnreadableValueLeavesTheBuiltInOnes) {
    // Two offers with different prices, 500 and then 1200, show that each continue takes its own
    // entry. The purse is filled to exactly the price asked, so the first payment leaves 0.
    const EndGameOffersRemoteData remote{
        .offers = {
            std::make_shared<EndGameOffer>(EndGameOffer{
                .cost = 500, .bonusInventoryItems = {Gifts::ConsumableItem::Counted(ConsumableItemType::Bomb, 2)}}),
            std::make_shared<EndGameOffer>(EndGameOffer{.cost = 1200})}};
    StartWithRemote(5, EndGameOffers::REMOTE_KEY, Json::Write(remote));
    EnterLevel();
    Own(ConsumableItemType::Gold, 500);
    LoseUntilOffer();
    EXPECT_EQ(TextOf("ContinuePanel/Price"), "500");
    EXPECT_EQ(TextOf("ContinuePanel/Booster1"), "x2");
    Tap("ContinuePanel/PlayOn");
    EXPECT_EQ(Gold(), 0);
    LoseUntilOffer();
    EXPECT_EQ(TextOf("ContinuePanel/Price"), "1200");
    // The last offer prices every later continue.
    Own(ConsumableItemType::Gold, 1200);
    Tap("ContinuePanel/PlayOn");
    LoseUntilOffer();
    EXPECT_EQ(TextOf("ContinuePanel/Price"), "1200");

    // The JSON breaks off in the middle of an object. The price falls back to the built-in 900,
    // although the launch before had remote prices.
    StartWithRemote(5, EndGameOffers::REMOTE_KEY, R"({"offers": [{"cost": )");
    EnterLevel();
    LoseUntilOffer();
    EXPECT_EQ(TextOf("ContinuePanel/Price"), "900");
}

TEST_F(LevelUi, AnOfferWithMoreBoostersThanSlotsShowsTheFirstThree) {
    Begin(5);
    // Changes the running game's first offer in place, after the level has begun and before the
    // loss reads it. Four entries meet three slots, and the third must still be filled.
    EndGameOffers::Instance()->GetOffer(0)->bonusInventoryItems.assign(
        4, Gifts::ConsumableItem::Counted(ConsumableItemType::Bomb, 2));
    LoseUntilOffer();
    EXPECT_EQ(TextOf("ContinuePanel/Booster3"), "x2");
}

TEST_F(LevelUi, TheBoardCanBeSeenBehindTheOfferAndRefusingCostsOneLife) {
    Begin(5);
    // Over the top bar and over the power-ups, which the board view shades.
    const std::array barPoints{Vec2(40, Screen::Height() - 40), Vec2(40, 40)};
    // Each bar is measured while the level is being played, as its own baseline. With a baseline
    // of 0.5, the same point must later read below 0.3 to count as shaded.
    std::vector<float> playingBrightness;
    for (const Vec2 point : barPoints) {
        playingBrightness.push_back(BrightnessAt(point));
    }
    LoseUntilOffer();
    TapWorld(WaitFor("BoardHint")->Position());
    WaitSeconds(0.5f);
    EXPECT_EQ(TextOf("BoardHint"), "Tap to return");
    // While the board is on view the offer's buttons must not react, or a tap meant to return
    // could buy a continue.
    EXPECT_FALSE(CanTap("ContinuePanel/PlayOn"));
    for (std::size_t index = 0; index < barPoints.size(); ++index) {
        EXPECT_LT(BrightnessAt(barPoints[index]), playingBrightness[index] * 0.6f) << "a bar is left unshaded";
    }

    // The tap falls on the settings button's place, but in the board view it only brings the offer
    // back. Looking at the board has cost no life; refusing the offer then costs one.
    TapWorld(WaitFor("SettingsButton")->Position());
    WaitSeconds(0.5f);
    EXPECT_EQ(TextOf("BoardHint"), "Tap here to see the board");
    EXPECT_EQ(Lives(), 5);
    GiveUp("ContinuePanel/Close");
    EXPECT_EQ(Lives(), 4);
    EXPECT_TRUE(IsVisible("LevelDetailsPanel/FailNote"));

    // The double tap must start one attempt and take no further life. More than five moves tells a
    // fresh attempt from a continue, which would give five.
    DoubleTap("LevelDetailsPanel/Play");
    WaitUntilPlaying();
    EXPECT_EQ(Lives(), 4);
    EXPECT_GT(Moves(), 5);
    EXPECT_FALSE(IsVisible("LevelDetailsPanel"));
}

TEST_F(LevelUi, TheLossPanelsPagesLeaveTheBoosterBarAndTheLevelsGoldClear) {
    // A level whose loss shows the season pass's stage on a page of its own, and below the panel two offers, the
    // special one from the server's calendar, with their page dots.
    Launch({.level = 20, .specialOffers = true});
    EnterLevel();
    LoseUntilOffer();
    // The order of the names matters: the loss opens on the offer page, and the tap on Close at
    // the end of each round leads on to the next page.
    for (const char* page : {"ContinuePanel/OfferPage", "ContinuePanel/SeasonPass"}) {
        SCOPED_TRACE(page);
        WaitFor(page);
        // The page is found while it may still be moving, so the rectangles are read only after a
        // second of rest.
        WaitSeconds(1);
        const Rect bar = Hud()->mainBottomBar->Root()->WorldRect();
        const Rect gold = WaitFor("LevelGold")->WorldRect();
        // The hint is measured by the bounds of its text, unlike the others, which are measured by
        // their nodes' rectangles.
        const Rect hint = WaitFor("BoardHint")->Get<Text>()->Bounds();
        const Rect dots = WaitFor("ContinuePanel/Offers/Pins")->WorldRect();
        const Rect cards = WaitFor("ContinuePanel/Offers/View")->WorldRect();
        EXPECT_FALSE(hint.Overlaps(bar)) << "the hint lies on the booster bar";
        EXPECT_FALSE(dots.Overlaps(bar)) << "the page dots lie on the booster bar";
        EXPECT_FALSE(cards.Overlaps(bar)) << "the offers lie on the booster bar";
        EXPECT_FALSE(hint.Overlaps(dots)) << "the hint lies on the page dots";
        for (const char* top : {"ContinuePanel/Tab", "ContinuePanel/Close"}) {
            EXPECT_FALSE(WaitFor(top)->WorldRect().Overlaps(gold)) << top << " lies on the level's gold";
        }
        Tap("ContinuePanel/Close");
    }
}

TEST_F(LevelUi, RefusingWhileTheOfferSlidesInLeavesNothingBehind) {
    Begin(5);
    LoseLevel();
    // Waits for the panel's node to become active, which happens before the slide ends, so that
    // the refusal falls in the middle of it. LoseUntilOffer would come too late.
    WaitUntilTrue("the offer", [] { return Hud()->mainCanvas->Find("ContinuePanel")->IsActiveSelf(); });
    WaitSeconds(0.3f);
    // Calls the button's action directly, so that no tap has to hit it while the panel is moving.
    Hud()->mainCanvas->Find("ContinuePanel/Close")->Get<Button>()->Invoke();
    WaitSeconds(1);
    // The season pass warns that the level would have completed its stage, and of the keys at stake.
    while (IsVisible("ContinuePanel/SeasonPass") || IsVisible("ContinuePanel/CollectedPage")) {
        Tap("ContinuePanel/Close");
        WaitSeconds(1);
    }
    EXPECT_FALSE(IsVisible("BoardHint"));
    TapAt({20, 20});
    Tap("LevelDetailsPanel/Play");

    WaitUntilPlaying();
    Tap("SettingsButton");
    Tap("SettingsPanel/Leave");
    WaitSeconds(0.5f);
    // Opens the same panel again by another way. It must come to rest at offset zero; a slide left
    // over from the interrupted offer would keep it displaced.
    EXPECT_EQ(WaitFor("ContinuePanel")->LocalPosition(), Vec2(0));
}

TEST_F(LevelUi, LeavingThroughTheSettingsAsksFirst) {
    Begin(5);
    Tap("SettingsButton");
    WaitFor("SettingsPanel/Leave");
    // A tap beside the panel closes the settings, and their command must end with them.
    TapAt({200, 1000});
    EXPECT_FALSE(CommandManager::IsThereAnyCommandInFlow());

    Tap("SettingsButton");
    Tap("SettingsPanel/Leave");
    EXPECT_EQ(TextOf("ContinuePanel/LifePage"), "You will lose a life!");
    // Closing the question goes back to the level: a turn can be played and the lives are
    // untouched. Only Quit, in the second round, takes one.
    Tap("ContinuePanel/Close");
    PlayTurn();
    EXPECT_EQ(Lives(), 5);

    Tap("SettingsButton");
    Tap("SettingsPanel/Leave");
    GiveUp("ContinuePanel/Quit");
    EXPECT_EQ(Lives(), 4);
    Tap("LevelDetailsPanel/Close");
    WaitForScene(LoadingManager::MENU_SCENE);
}

TEST_F(LevelUi, TheFirstLevelsOfferNoWayOut) {
    Begin(4);
    Tap("SettingsButton");
    // Switching the sound proves that the settings are really open, so that the missing Leave
    // button below means something. Level 5 does have that button, as other tests use it.
    Tap("SettingsPanel/Sound");
    EXPECT_TRUE(IsVisible("SettingsPanel/Sound/TurnOff"));
    EXPECT_FALSE(IsVisible("SettingsPanel/Leave"));
    Tap("SettingsButton");
    LoseUntilOffer();
    Tap("ContinuePanel/Close");
    WaitFor("LevelDetailsPanel/Play");
    EXPECT_FALSE(IsVisible("LevelDetailsPanel/Close"));
}

TEST_F(LevelUi, OnlyTheMostImportantGuideShowsAndOnlyAWinRecordsIt) {
    Begin(4);
    const Ref<GuideManager> guides = GameManager::Instance()->guideManager;
    // Offers several ids in one pass: the kind of a bubble, two states joined as flags, and the
    // padlock. CheckActiveGuides then picks among them, and Next lets the queued command show the
    // panel.
    const auto showGuides = [&] {
        guides->Reset();
        guides->CheckGuide(nullptr, UnitType::Bubble, UnitState::Caged | UnitState::FrozenLocked);
        guides->CheckGuide(ObjectType::Padlock);
        guides->CheckActiveGuides();
        CommandManager::Next();
    };
    // An empty record makes sure that no guide counts as seen already.
    guides->OverrideLocalDataByCloudData({});
    showGuides();
    EXPECT_THAT(TextOf("GuideFullScreenPanel/Description"),
                testing::HasSubstr("<color=#E31B28>what it shows</color>, bubbles or a key"));
    Tap("GuideFullScreenPanel");
    // Bubbles have no guide, which is noted at once.
    EXPECT_EQ(QZPlayerPrefs::GetString("Guides"), R"({"ids":["Bubble"]})");

    GameManager::Instance()->SetGameStatus(GameStatus::Playing);
    WinLevel();
    // The padlock's guide is recorded only now, though it was shown before the win. FrozenLocked
    // was offered as well but not shown, so it stays out of the record and is what the second pass
    // picks.
    EXPECT_EQ(QZPlayerPrefs::GetString("Guides"), R"({"ids":["Bubble","Padlock"]})");

    WaitFor("SuccessPanel");
    showGuides();
    EXPECT_EQ(guides->activeGuide->id, "FrozenLocked");
}

TEST_F(LevelUi, AnIdWithoutAGuideIsRecordedAtOnceOnTheErrorLogAndNeverAskedForAgain) {
    Begin(4);
    const Ref<GuideManager> guides = GameManager::Instance()->guideManager;
    guides->OverrideLocalDataByCloudData({});
    guides->Reset();
    std::vector<std::pair<LogLevel, std::string>> lines;
    Object listener;
    // Keeps only the lines with this ending, so that whatever else the game logs meanwhile cannot
    // upset the comparison.
    Log::Listen(&listener, [&](LogLevel level, const std::string& line) {
        if (line.ends_with("GUIDE IS NOT AVAILABLE")) {
            lines.emplace_back(level, line);
        }
    });
    // What the game writes below its own filter, which lets only exceptions out.
    Log::SetFilter(LogLevel::Info);
    // Bubbles have no guide, and nor has an unlocked bubble once the kind is recorded.
    for (int unit = 0; unit < 3; ++unit) {
        guides->CheckGuide(nullptr, UnitType::Bubble, UnitState::Unlocked);
    }
    // Puts the game's usual filter back before the checks, so that the lower levels do not stay
    // open.
    Log::SetFilter(LogLevel::Exception);
    using Line = std::pair<LogLevel, std::string>;
    // Three calls give two lines, one for each id. Once both are recorded, a further bubble adds
    // nothing.
    EXPECT_EQ(lines, (std::vector<Line>{{LogLevel::Error, "Bubble GUIDE IS NOT AVAILABLE"},
                                        {LogLevel::Error, "Unlocked GUIDE IS NOT AVAILABLE"}}));
    EXPECT_EQ(QZPlayerPrefs::GetString("Guides"), R"({"ids":["Bubble","Unlocked"]})");
    EXPECT_FALSE(guides->IsAnyGuideActive());
}

// The remote panel type chooses between the pop-up and the full card, and what the card's header says.
TEST_F(LevelUi, TheGuidePanelTypeChoosesThePanelAndItsHeader) {
    for (const std::string type : {"2", "1", "0"}) {
        StartWithRemote(4, "GuidePanelType", type);
        EnterLevel();
        // The manager is fetched again in each round, because each round launches the game anew.
        const Ref<GuideManager> guides = GameManager::Instance()->guideManager;
        guides->OverrideLocalDataByCloudData({});
        guides->CheckGuide(ObjectType::Padlock);
        guides->CheckActiveGuides();
        CommandManager::Next();
        const std::string name = guides->activeGuide->GetLocalizedName();
        if (type == "0") {
            EXPECT_EQ(TextOf("GuidePanel/Title"), name);
            // The pattern is a set of three characters, where a closing bracket in first place
            // stands for itself. A square bracket or an angle bracket left in the text would mean
            // that markup reached the small panel.
            EXPECT_THAT(TextOf("GuidePanel/Description"), testing::Not(testing::ContainsRegex("[][<]")));
            EXPECT_FALSE(IsVisible("GuideFullScreenPanel"));
        } else {
            // Type 2 puts the guide's own name in capitals with an exclamation mark, and type 1 a
            // fixed phrase. Type 0 does not use the full card at all.
            EXPECT_EQ(TextOf("GuideFullScreenPanel/Ribbon/Header"),
                      type == "2" ? Extensions::ToUpperCase(name) + "!"
                                  : Phrases::Get("GuideFullScreenPanel/NewItemUpperCase"));
            EXPECT_FALSE(IsVisible("GuidePanel"));
        }
    }
}

} // namespace

TEST_F(LevelUi, ALastGoalMetByAPopThatLandsAfterTheLevelWasLeftLeavesTheDetailsTappable) {
    Begin(5);
    Tap("SettingsButton");
    Tap("SettingsPanel/Leave");
    GiveUp("ContinuePanel/Quit");
    WaitFor("LevelDetailsPanel/Close");
    // As a blast set off before the player left would, it fills the goals after the loss.
    for (const std::shared_ptr<Goal>& goal : LevelManager::Instance()->GetCurrentLevel()->goals) {
        while (!goal->IsCompleted()) {
            goal->UpdateScore(true);
        }
    }
    // The test has no expectation of its own: it passes when this tap gets through and the menu
    // loads, which a win queued on top of the details would prevent.
    Tap("LevelDetailsPanel/Close");
    WaitForScene(LoadingManager::MENU_SCENE);
}

// Every move made above five punches the count on high quality only; five is announced once, and nothing follows at
// four.
TEST_F(LevelUi, TheMovesCountPunchesAboveFiveOnHighQualityAndFiveIsAnnouncedOnce) {
    for (const QualityLevel quality : {QualityLevel::High, QualityLevel::Medium}) {
        SCOPED_TRACE(std::string(EnumName(quality)));
        // The quality is stored in the prepare hook so that it is in place when the game starts.
        Launch({.level = 5, .prepare = [quality] { QZPlayerPrefs::SetEnum(PlayerprefKeys::gameQuality, quality); }});
        EnterLevel();
        const Ref<Node> count = Hud()->mainTopBar->moveText->node;
        std::set<int> animatedAt;
        // The hook has to run the frame itself. Looking after each one notes the moves count under
        // which the label was animated, even if the punch ends before PlayTurn returns.
        aroundFrame = [&](const std::function<void()>& runFrame) {
            runFrame();
            if (Tween::IsTweening(count)) {
                animatedAt.insert(Moves());
            }
        };
        // Starting from eight, the turns land on 7 and 6, where only high quality punches, then on
        // 5, which is announced, and on 4, which is not.
        InputManager::Instance()->SetMovesLeft(8);
        for (const int movesLeft : {7, 6}) {
            PlayTurn();
            ASSERT_EQ(Moves(), movesLeft);
            EXPECT_EQ(animatedAt.contains(movesLeft), quality == QualityLevel::High) << movesLeft;
        }
        // The hook refers to locals of this round, so it must be gone before they are.
        aroundFrame = {};
        EXPECT_FALSE(IsVisible("MovesNotification"));
        PlayTurn();
        ASSERT_EQ(Moves(), 5);
        EXPECT_TRUE(IsVisible("MovesNotification"));
        WaitUntilGone("MovesNotification");
        PlayTurn();
        ASSERT_EQ(Moves(), 4);
        EXPECT_FALSE(IsVisible("MovesNotification"));
        EXPECT_TRUE(Tween::IsTweening(count)) << "the pulse runs on";
    }
}

TEST_F(LevelUi, TheBlockerFadesToItsOwnShadeAndForgetsItsTapWhenHidden) {
    Begin(5);
    int taps = 0;
    Hud()->OpenMask(0.5f);
    Hud()->SetInputDisablerEvent([&taps] { ++taps; });
    WaitSeconds(0.5f);
    // The mask was opened with 0.5 and still settles at 0.85, so the argument is not the shade it
    // ends on.
    EXPECT_FLOAT_EQ(WaitFor("InputDisabler")->Get<Image>()->Alpha(), 0.85f);
    Tap("InputDisabler");
    EXPECT_EQ(taps, 1);
    Hud()->CloseMask();
    EXPECT_FALSE(Hud()->IsInputDisablerActive());
    Hud()->OpenMask(0.9f);
    // The count stays at 1 although the mask is open again: closing it dropped the handler, so an
    // old action cannot fire from a later mask.
    Tap("InputDisabler");
    EXPECT_EQ(taps, 1);
}

// After a loss the level details come last, unless the player has no life left: then the extra-life offer waits behind.
TEST_F(LevelUi, ALossQueuesTheExtraLifeOfferBehindTheDetailsOnlyWithoutLives) {
    for (const int lives : {0, 3}) {
        SCOPED_TRACE(lives);
        Begin(5);
        Own(ConsumableItemType::Life, lives);
        LoseUntilOffer();
        GiveUp("ContinuePanel/Close");
        WaitFor("LevelDetailsPanel/FailNote");
        // The details' own command is counted while it runs.
        EXPECT_EQ(CommandManager::WaitingMainCommandCount(), lives == 0 ? 2 : 1);
    }
}

TEST_F(LevelUi, TheOutOfMovesBannerHoldsASecondAndAHalfBetweenItsSlides) {
    Begin(5);
    const Ref<Node> banner = Hud()->outOfMovesBar->Root();
    std::optional<double> arrived;
    std::optional<double> left;
    aroundFrame = [&](const std::function<void()>& runFrame) {
        runFrame();
        // Exactly zero is the resting place. Each time is taken once, and the departure only after
        // an arrival, so the frames before the banner comes in do not count as leaving.
        const bool isInPlace = banner->IsActiveInHierarchy() && banner->LocalPosition().y == 0;
        if (isInPlace && !arrived) {
            arrived = Time::UnscaledElapsed();
        } else if (!isInPlace && arrived && !left) {
            left = Time::UnscaledElapsed();
        }
    };
    LoseLevel();
    WaitUntilTrue("the banner to leave", [&] { return left.has_value(); });
    // The hook writes to locals of this test and has to be removed before they go.
    aroundFrame = {};
    // The times are read once per frame, so the tolerance leaves room for a few frames on either
    // side.
    EXPECT_NEAR(*left - *arrived, 1.5, 0.05);
}

// One coupon shows on the button without a count; without a coupon and one gold short, the store opens, and closing
// it brings the offer back.
TEST_F(LevelUi, ASingleCouponShowsNoCountAndAShortPurseOpensTheStoreAndComesBack) {
    Begin(5);
    Own(ConsumableItemType::ExtraMoves, 1);
    LoseUntilOffer();
    EXPECT_TRUE(IsVisible("ContinuePanel/Coupon"));
    EXPECT_FALSE(IsVisible("ContinuePanel/Coupon/Badge"));
    EXPECT_FALSE(IsVisible("ContinuePanel/Price"));
    Tap("ContinuePanel/PlayOn");
    EXPECT_EQ(Moves(), 5);

    // One short of 1900, the price of the second continue: the one paid by coupon counted as the
    // first.
    Own(ConsumableItemType::Gold, 1899);
    LoseUntilOffer();
    EXPECT_FALSE(IsVisible("ContinuePanel/Coupon"));
    Tap("ContinuePanel/PlayOn");
    Tap("StorePage/Close");
    WaitFor("BoardHint");
    EXPECT_EQ(TextOf("ContinuePanel/Price"), "1900");
    EXPECT_EQ(Gold(), 1899);
    EXPECT_EQ(Moves(), 0);
}

/// A price that the purse does not cover reads in red, as a tap on it opens the store; the store's free gift that
/// covers it turns it back when the offer comes again.
TEST_F(LevelUi, APriceBeyondThePurseReadsRedUntilThePurseCoversIt) {
    Begin(5);
    // Twenty short of the first price of 900, which is little enough for the store's free gift to
    // cover.
    Own(ConsumableItemType::Gold, 880);
    LoseUntilOffer();
    const auto priceColor = [this] { return WaitFor("ContinuePanel/Price")->Get<Text>()->GetColor(); };
    EXPECT_EQ(TextOf("ContinuePanel/Price"), "900");
    EXPECT_EQ(priceColor(), Palette::Get("red-light"));

    Tap("ContinuePanel/PlayOn");
    Tap("FreeOffer/Claim");
    ASSERT_GE(Gold(), 900) << "the free gift covers the price";
    Tap("StorePage/Close");
    WaitFor("BoardHint");
    // The colour is checked only after the store is closed and the offer is back, as that is when
    // the price is drawn against the new purse.
    EXPECT_EQ(priceColor(), Color::White());
    Tap("ContinuePanel/PlayOn");
    EXPECT_EQ(Moves(), 5);
}

// Unlimited lives cost nothing to leave with: the panel only asks, with the endless heart.
TEST_F(LevelUi, LeavingWhileLivesAreUnlimitedOnlyAsksAndCostsNoLife) {
    Begin(5);
    // Given as a time-based amount instead of a count, lives become unlimited, and the number of
    // lives stays at 5 throughout.
    GameEconomy::Instance()->SetItemCount(ConsumableItemType::Life, Gifts::ConsumableItemAmountType::TimeBased, 600,
                                          CurrencyChangeSource::Unknown);
    Tap("SettingsButton");
    Tap("SettingsPanel/Leave");
    EXPECT_EQ(TextOf("ContinuePanel/LifePage"), "Do you really want to quit?");
    GiveUp("ContinuePanel/Quit");
    EXPECT_EQ(Lives(), 5);
}

// On a hard level the season pass's keys come three at once: the token's badge counts them, and the row leaves them
// out.
TEST_F(LevelUi, KeysOfAHardLevelShowOnTheTokensBadgeInsteadOfInTheRow) {
    constexpr int HARD_LEVEL = 24;
    Begin(HARD_LEVEL);
    WinLevel();
    WaitFor("SuccessPanel/Continue");
    const InGameEvents::Events::CachedItems earned = InGameEvents::Events::CachedItemsOfTheLevel(false);
    const auto keys = std::ranges::find_if(
        earned, [](const auto& entry) { return entry.first->EventType() == InGameEvents::InGameEventType::ZudOriv; });
    // Stops the test before the entry is read if the level earned no keys. The next check needs at
    // least two, as the badge is there to count several.
    ASSERT_NE(keys, earned.end());
    ASSERT_GE(keys->second.amount, 2);
    WaitSeconds(2);
    EXPECT_EQ(TextOf("SuccessPanel/TokenBadge/Count"), "x" + std::to_string(keys->second.amount));
    const auto row = WaitFor("SuccessPanel/Earnings")->Get<GoalUILayout>()->GetGoalUIList();
    // The events but the pass, and the level's coins.
    EXPECT_EQ(row.size(), earned.size());
}

// The tone that a rank's art is drawn in: the end of its sprite's name, as in "ui/frame_purple".
static std::string ToneOf(const Ref<Node>& node) {
    const std::string name = node->Get<Image>()->GetSprite().Name();
    // For "ui/frame_purple" the last underscore is at index 8, so the text from index 9, "purple",
    // is returned. Without an underscore, adding one to npos wraps to 0 and the whole name comes
    // back.
    return name.substr(name.rfind('_') + 1);
}

// A very hard level is purple from the menu's button to the details' frame and title tab.
TEST_F(LevelUi, TheDetailsOfAVeryHardLevelArePurpleAsItsMenuButtonIs) {
    constexpr int VERY_HARD_LEVEL = 20;
    StartAtLevel(VERY_HARD_LEVEL);
    DismissPopUps();
    // The menu's button is settled first, because the details are meant to match it.
    ASSERT_EQ(ToneOf(WaitFor("PlayButton/Face")), "purple");
    Tap("PlayButton");
    EXPECT_EQ(ToneOf(WaitFor("LevelDetailsPanel/Frame")), "purple");
    EXPECT_EQ(ToneOf(WaitFor("LevelDetailsPanel/Tab")), "purple");
}
