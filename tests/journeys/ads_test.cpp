/*
 * Plays the rewarded videos before a level, for extra moves and for lives, the interstitials after
 * a win, and the advice that follows a loss. The fixture's helpers start the game with chosen ad
 * settings, watch a video to its end or tap hastily around it, and lose levels until the wanted
 * panel shows. Results are read from the panels, the pieces on the board, the inventory, the ad
 * manager and the tracked events. Several tests try the same flow twice, since a reward must be
 * given once and a limit shows only on the later try.
 */
#include "driver/stage.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/game_economy.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/life_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/input_manager.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/services/ads/pre_level_rewarded_ad_button.h"
#include "support/analytics_journey.h"

using namespace testing;

namespace {

/// Interstitials from the tenth level on, and a ladder without steps.
constexpr char EARLY_INTERSTITIALS[] = R"({"adRemoteData": [{"tier": 7, "isAdsActive": true,
    "isInterstitialAdActive": true, "interstitialAdFirstLevel": 10, "interstitialLevelsAndIntervals": "0,2",
    "minSecondsBetweenInterstitialAds": 20, "maxSecondsBetweenInterstitialAds": 40, "isRewardedAdActive": true,
    "rewardedAdTypeDataList": [{"rewardedAdType": 1, "watchableAdLimit": 1}]}]})";

class AdsJourney : public AnalyticsJourney {
protected:
    static Ads::BaseAdManager& AdManager() { return *Ads::BaseAdManager::Instance(); }

    void StartInMenu(int level, const std::string& adSettings = "") {
        // The settings are written on every start, so a test that starts several times never keeps
        // those of the start before.
        Launch({.level = level, .prepare = [&] {
                    Files::Write(Paths::Data() / "remote_config.json",
                                 Json::Write(std::map<std::string, std::string>{{"AdRemoteData", adSettings}}));
                }});
        DismissPopUps();
    }

    void WatchAd(const std::string& button) {
        Tap(button);
        // The screen must be seen first: waiting only for it to be gone could succeed before the
        // video had opened.
        WaitFor("AdScreen");
        WaitUntilGone("AdScreen");
    }

    static void SetLives(int count) {
        GameEconomy::Instance()->SetItemCount(Gifts::ConsumableItemType::Life,
                                              Gifts::ConsumableItemAmountType::CountBased, count,
                                              CurrencyChangeSource::Debugger);
    }

    /// Taps twice in a row, then taps the same place and presses the back key while the video plays.
    void WatchHastily(const std::string& button) {
        // The place is taken before the first tap, because the button may be covered or gone when
        // the later taps land there.
        const Vec2 place = WaitFor(button)->Position();
        Tap(button);
        TapWorld(place);
        WaitFor("AdScreen");
        // Neither this tap nor the back key may cut the video short or earn a second reward; the
        // callers check the reward that follows.
        TapWorld(place);
        Back();
        WaitUntilGone("AdScreen");
    }

    /// In a level; the extra-life panel follows.
    void LoseTheLastLife() {
        // Giving up spends the single life, so the Play that follows finds none left and leads to
        // the extra-life panel instead of a level.
        SetLives(1);
        EnterLevel();
        GiveUp();
        Tap("LevelDetailsPanel/Play");
    }

    void GiveUp() {
        LoseLevel();
        // One close may not be enough to leave the continue panel, so it is repeated until the
        // level's panel or the advice shows. The loop stops at either, and the callers that care
        // check which one came.
        while (!IsVisible("LevelDetailsPanel") && !IsVisible("PreLevelAdvicePanel")) {
            Tap("ContinuePanel/Close");
            WaitSeconds(1);
        }
    }
};

TEST_F(AdsJourney, TheAdBeforeALevelBringsABombOnlyWhenWatchedToItsEnd) {
    StartInMenu(13);
    Tap("PlayButton");
    Tap("AdGift");
    // Closing the video early must bring neither the gift panel nor a gift for the level.
    Tap("AdScreen/Close");
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("RewardedAdGiftPanel"));
    EXPECT_THAT(InventorySystem::Instance()->preLevelGifts, IsEmpty());

    WatchAd("AdGift");
    EXPECT_EQ(TextOf("RewardedAdGiftPanel/Description"), "You will start this level with a Bomb");
    Tap("RewardedAdGiftPanel/Claim");
    // The gift is already claimed, so a tap on its tick must not start another video.
    Tap("AdGift/Tick");
    WaitSeconds(0.5f);
    EXPECT_FALSE(IsVisible("AdScreen"));
    // Held from here on, so that its state can still be read after the panel has given way to the
    // level.
    const auto button = WaitFor("AdGift")->Get<PreLevelRewardedAdButton>();

    Tap("LevelDetailsPanel/Play");
    WaitUntilPlaying();
    EXPECT_EQ(Stage::Count("bomb"), 1);
    EXPECT_FALSE(button->IsRewardCollected());
    // Both videos count as shown, the closed one and the watched one, but only the second as
    // completed.
    EXPECT_THAT(Tracked("RewardedAdImpression"), SizeIs(2));
    EXPECT_THAT(Tracked("RewardedAdCompleted"), SizeIs(1));
    EXPECT_THAT(ServiceLog("product-analytics"), HasSubstr("ad_impression"));

    using enum Gifts::ConsumableItemType;
    EXPECT_EQ(button->ChooseGiftType(0, LevelRank::Hard, {Bomb}), HorizontalRocket);
    // Repeated because a single draw could avoid the rocket by luck.
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_NE(button->ChooseGiftType(0, LevelRank::Normal, {HorizontalRocket, HorizontalRocket}), HorizontalRocket);
    }
}

// The gift ad is offered when the level about to be played is the third, fifth, eighth or tenth of its ten, and the
// play row widens to make room for it.
TEST_F(AdsJourney, TheAdBeforeALevelIsOfferedByTheLastDigitOfTheLevelsPlayed) {
    for (const auto& [level, isOffered] :
         {std::pair{13, true}, {14, false}, {15, true}, {18, true}, {19, false}, {20, true}, {21, false}}) {
        StartInMenu(level);
        // The offer goes by the levels already played, one fewer than the level itself. Level 13
        // has 12 behind it and gets the ad, level 14 has 13 and does not; 14, 17 and 19 played
        // bring it too, 18 and 20 do not.
        ASSERT_EQ(UserDataController::Instance()->TotalPlayedLevelsCount(), level - 1) << "the levels before its own";
        Tap("PlayButton");
        WaitFor("LevelDetailsPanel/Play");
        EXPECT_EQ(IsVisible("AdGift"), isOffered) << level;
        EXPECT_EQ(WaitFor("LevelDetailsPanel/PlayRow")->Size().x, isOffered ? 910 : 650) << level;
    }
}

// A bomb picked beside the ad's free bomb: both drop onto the board, and only the picked one is paid for.
TEST_F(AdsJourney, APickedBombBesideTheAdsFreeBombPlacesTwoAndChargesOne) {
    StartInMenu(13);
    Tap("PlayButton");
    WatchAd("AdGift");
    ASSERT_EQ(TextOf("RewardedAdGiftPanel/Description"), "You will start this level with a Bomb");
    Tap("RewardedAdGiftPanel/Claim");
    WaitSeconds(0.5f);
    const auto bombs = [] { return InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::Bomb); };
    const int owned = bombs();
    // Without a bomb in stock the pick below could not be charged, and the count after it would
    // prove nothing.
    ASSERT_GT(owned, 0);
    Tap("LevelDetailsPanel/Bomb");
    Tap("LevelDetailsPanel/Play");
    WaitUntilPlaying();
    EXPECT_EQ(Stage::Count("bomb"), 2);
    EXPECT_EQ(bombs(), owned - 1);
}

TEST_F(AdsJourney, TwoStepsOfTheLadderGiveTenMovesAndTheirBoostersOnce) {
    StartInMenu(11);
    EnterLevel();
    LoseLevel();
    Tap("ContinuePanel/WatchAd");
    WaitFor("RewardedAdExtraMovePanel/Watch");
    EXPECT_FALSE(ShowsText("Tap here to see the board"));
    // The global Ref has to be named with its colons, as the using directive above also brings in
    // testing::Ref.
    const ::Ref<Node> step = WaitFor("RewardedAdExtraMovePanel/Ladder/Step1");
    const ::Ref<CurrencyObject> bonus = step->GetInChildren<CurrencyObject>();
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->AmountText()->Style().name, step->Find("Moves/Count")->Get<Text>()->Style().name)
        << "a step's booster count is lettered as its moves";
    // Closed before any video was watched, the ladder leads back to the continue panel, whose hint
    // about the board was hidden in the meantime.
    Tap("RewardedAdExtraMovePanel/Close");
    WaitSeconds(1);
    EXPECT_TRUE(ShowsText("Tap here to see the board"));
    Tap("ContinuePanel/WatchAd");
    // The board may hold rockets of its own, so the ladder's rocket is checked as a difference, in
    // either direction.
    const int rockets = Stage::Count("rocket_horizontal") + Stage::Count("rocket_vertical");
    WatchAd("RewardedAdExtraMovePanel/Watch");
    WatchAd("RewardedAdExtraMovePanel/Watch");
    // With steps earned, the same close button now resumes the level instead of returning to the
    // continue panel.
    Tap("RewardedAdExtraMovePanel/Close");
    WaitUntilPlaying();
    // The lost level had no moves left, and each of the two steps adds five: 0 + 5 + 5 = 10.
    EXPECT_EQ(InputManager::Instance()->GetMovesLeft(), 10);
    EXPECT_EQ(Stage::Count("rocket_horizontal") + Stage::Count("rocket_vertical"), rockets + 1);
    EXPECT_EQ(Stage::Count("rocket_cross"), 1);

    LoseLevel();
    WaitFor("ContinuePanel/PlayOn");
    // The ladder was used in this level, so a second loss does not offer it again.
    EXPECT_FALSE(IsVisible("ContinuePanel/WatchAd"));
}

// The ad button's icon takes turns: the moves first, a bonus of the ladder a second later, then the moves again.
// The button is blue, as watching is a choice, so the purple bomb among the bonuses stands out on it.
TEST_F(AdsJourney, TheAdButtonsIconTakesTurnsBetweenTheMovesAndABonus) {
    StartInMenu(11);
    EnterLevel();
    LoseLevel();
    EXPECT_EQ(WaitFor("ContinuePanel/WatchAd")->Get<Image>()->GetSprite().Name(), "ui/button_blue");
    const ::Ref<Image> icon = WaitFor("ContinuePanel/WatchAd/GiftIcon")->Get<Image>();
    const Sprite moves = icon->GetSprite();
    EXPECT_EQ(moves.Name(), "economy/extra_moves");
    // The looks are timed to fall inside a turn and not on a change: with turns of about a second,
    // 1.1 s lies in the second turn and 1.1 + 1.25 = 2.35 s in the third.
    WaitSeconds(1.1f);
    EXPECT_NE(icon->GetSprite(), moves);
    WaitSeconds(1.25f);
    EXPECT_EQ(icon->GetSprite(), moves);
}

TEST_F(AdsJourney, HastyTapsOnTheLadderEarnOneStep) {
    StartInMenu(11);
    EnterLevel();
    LoseLevel();
    Tap("ContinuePanel/WatchAd");
    WatchHastily("RewardedAdExtraMovePanel/Watch");
    Tap("RewardedAdExtraMovePanel/Close");
    WaitUntilPlaying();
    // Five moves are one step of the ladder; a second step earned by the extra taps would make
    // ten.
    EXPECT_EQ(InputManager::Instance()->GetMovesLeft(), 5);
}

TEST_F(AdsJourney, HastyTapsOnTheAdBeforeALevelBringOneBomb) {
    StartInMenu(13);
    Tap("PlayButton");
    WatchHastily("AdGift");
    Tap("RewardedAdGiftPanel/Claim");
    WaitSeconds(1);
    // Checked before the level starts as well as on the board, so a doubled gift is caught where
    // it is stored.
    EXPECT_THAT(InventorySystem::Instance()->preLevelGifts, SizeIs(1));
    Tap("LevelDetailsPanel/Play");
    WaitUntilPlaying();
    EXPECT_EQ(Stage::Count("bomb"), 1);
}

TEST_F(AdsJourney, HastyTapsOnTheAdForLivesBringThreeLivesOnce) {
    StartInMenu(11);
    SetLives(0);
    Tap("PlayButton");
    Tap("LevelDetailsPanel/Play");
    WatchHastily("ExtraLifePanel/WatchAd");
    Tap("RewardedAdGiftPanel/Claim");
    DismissPopUps();
    EXPECT_EQ(TextOf("LifeIndicator/Count"), "3");

    // The second round reaches the extra-life panel from a lost level. There the video leads
    // straight into play, with no gift panel to claim from.
    LoseTheLastLife();
    WatchHastily("ExtraLifePanel/WatchAd");
    WaitUntilPlaying();
    // The last life was lost, so three means the reward came once; a doubled one would give six.
    EXPECT_EQ(LifeSystem::Instance()->GetLifeData().lifeCount, 3);
}

TEST_F(AdsJourney, AnInterstitialFollowsAWinAndTheNextOneWaitsItsTurn) {
    StartInMenu(11, EARLY_INTERSTITIALS);
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    // An interstitial closed by hand still counts as watched, as the stored count below shows.
    Tap("AdScreen/Close");
    DismissPopUps();
    EXPECT_EQ(QZPlayerPrefs::GetInt(PlayerprefKeys::watchedInterstitialAdCount), 1);
    EXPECT_FALSE(AdManager().CanShowInterstitialAd());

    EnterLevel();
    LoseLevel();
    WaitFor("ContinuePanel/PlayOn");
    // A video is ready, so the missing button must come from the empty ladder and not from a lack
    // of ads.
    EXPECT_TRUE(AdManager().CanShowRewardedAd());
    EXPECT_FALSE(IsVisible("ContinuePanel/WatchAd")) << "a ladder without steps is not offered";
    // The settings put the gap between 20 and 40 seconds, so the next interstitial becomes
    // possible by waiting alone.
    WaitUntilTrue("the longest gap to pass", [] { return AdManager().CanShowInterstitialAd(); });
}

TEST_F(AdsJourney, APurchaseEndsAllAds) {
    StartInMenu(11, EARLY_INTERSTITIALS);
    // A video has to be ready before the purchase, or the refusal at the end could merely mean
    // that none had loaded.
    WaitUntilTrue("a video", [] { return AdManager().CanShowRewardedAd(); });
    Tap("StoreTab");
    WaitSeconds(0.5f);
    if (CanTap("GoldButton")) {
        Tap("GoldButton");
    }
    BuyTheSmallestGoldPack();

    WinAndReturnToMenu();
    // With the same settings a win brings an interstitial, so a count of zero shows that the
    // purchase held it back.
    EXPECT_EQ(QZPlayerPrefs::GetInt(PlayerprefKeys::watchedInterstitialAdCount), 0);
    EXPECT_FALSE(AdManager().CanShowRewardedAd());
}

TEST_F(AdsJourney, LivesForAnAdSurviveAFailedVideoAndAreCappedByTheDay) {
    StartInMenu(11);
    SetLives(0);
    Tap("PlayButton");
    Tap("LevelDetailsPanel/Play");
    // Only the showing fails, not the loading, so the panel still offers the video and the tap
    // runs into the failure.
    SetFailing("ads-display", true);
    Tap("ExtraLifePanel/WatchAd");
    WaitSeconds(1);
    SetFailing("ads-display", false);
    // The panel came back before the next video was loaded, so it offers one only when it is opened anew.
    Tap("ExtraLifePanel/Close");
    DismissPopUps();
    Tap("PlayButton");
    Tap("LevelDetailsPanel/Play");
    WatchAd("ExtraLifePanel/WatchAd");
    EXPECT_EQ(TextOf("RewardedAdGiftPanel/Description"), "You won 3 lives!");
    Tap("RewardedAdGiftPanel/Claim");
    DismissPopUps();
    EXPECT_EQ(TextOf("LifeIndicator/Count"), "3");

    LoseTheLastLife();
    WatchAd("ExtraLifePanel/WatchAd");
    WaitUntilPlaying();
    // Two videos were watched to the end by now, which uses up the day's allowance for lives.
    EXPECT_FALSE(AdManager().CheckPreviouslyWatchedAdDates(Ads::RewardedAdType::ExtraLife));
    Restart(TimeSpan::FromDays(1));
    DismissPopUps();
    EXPECT_TRUE(AdManager().CheckPreviouslyWatchedAdDates(Ads::RewardedAdType::ExtraLife));
    // The whole text is compared: the entry for the type stays, while its dates of the day before
    // are dropped.
    EXPECT_EQ(QZPlayerPrefs::GetString(PlayerprefKeys::rewardedAdDates),
              R"({"adDatesList":[{"rewardedAdType":0,"dates":[]}]})");
}

TEST_F(AdsJourney, AVideoThatFailsToLoadIsAskedForAgain) {
    // Switched on before the start, so that even the first request for a video fails.
    SetFailing("ads-load", true);
    StartInMenu(13);
    Tap("PlayButton");
    WaitFor("LevelDetailsPanel/Play");
    EXPECT_FALSE(IsVisible("AdGift"));
    EXPECT_THAT(Tracked("RewardedAdNotFound"), SizeIs(1));
    SetFailing("ads-load", false);
    // Nothing is tapped here, so the new request must come from the game itself.
    WaitUntilTrue("a video", [] { return AdManager().CanShowRewardedAd(); }, 10);
}

TEST_F(AdsJourney, TheAdviceAfterAFirstLossSelectsTheBoosters) {
    StartInMenu(16);
    EnterLevel();
    GiveUp();
    Tap("PreLevelAdvicePanel/Use");
    Tap("LevelDetailsPanel/Play");
    WaitUntilPlaying();
    // At least one, as the board may hold bombs besides the one the advice selected.
    EXPECT_GE(Stage::Count("bomb"), 1);
    GiveUp();
    EXPECT_FALSE(IsVisible("PreLevelAdvicePanel"));
}

// The advice first comes with the first loss of the fourteenth level submitted; from the ninety-ninth on it waits for
// five tries of the level in all.
TEST_F(AdsJourney, TheAdviceWaitsForItsLevelAndLaterForFiveTries) {
    for (const auto& [level, isAdvised] : {std::pair{14, false}, {15, true}, {99, true}, {100, false}}) {
        StartInMenu(level);
        // The bounds count submitted levels, one behind the level played: 14 has 13 submitted and
        // gets no advice, 15 has 14 and does; 99 has 98 and gets it at once, 100 has 99 and must
        // wait.
        ASSERT_EQ(UserDataController::Instance()->lastSubmittedLevel, level - 1);
        EnterLevel();
        GiveUp();
        EXPECT_EQ(IsVisible("PreLevelAdvicePanel"), isAdvised) << level;
    }
    SetLives(5);
    // Goes on in level 100, where the table above ended. Its loss there was the first try, so the
    // count begins at two, and five lives are enough for the four tries that follow.
    for (int tries = 2; tries <= 5; ++tries) {
        Tap("LevelDetailsPanel/Play");
        WaitUntilPlaying();
        GiveUp();
        EXPECT_EQ(IsVisible("PreLevelAdvicePanel"), tries == 5) << tries << " tries";
    }
}

} // namespace
