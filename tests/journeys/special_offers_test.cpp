#include "engine/core/clock.h"
#include "engine/core/gzip.h"
#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/lives/life_system.h"
#include "game/foundation/gzip_compressor.h"
#include "game/foundation/progress/session_data.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/loop/input_manager.h"
#include "game/shop/offers/end_game_offers.h"
#include "game/shop/special_offers/special_offer_system.h"
#include "game/shop/store/store_controller.h"
#include "support/journey.h"

namespace {

/// The calendar's offer for every player from level 20 on: 1800 gold and boosters, for three days a month.
constexpr int TREASURE_GOLD = 1800;
constexpr Vec2 ANYWHERE{20, 1000};

class SpecialOffers : public Journey {
protected:
    void SetUp() override {
        Launch({.level = 30, .specialOffers = true});
        DismissPopUps();
        // Offers start when the menu sets up after the calendar has arrived: here, back from a lost level.
        LoseAndGoHome();
        DismissPopUps();
    }

    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }

    /// Buys the offer through its card on the store page, which hands over the treasure's gold.
    void BuyTheTreasureInTheStore() {
        const int before = Gold();
        Tap("StoreTab");
        Tap("SpecialOfferStorePanel/Buy");
        Tap("StoreSheet/Buy");
        WaitSeconds(2);
        EXPECT_EQ(Gold(), before + TREASURE_GOLD);
    }

    /// On a lost level, buys the offer through its card on the continue panel, which also plays on with five moves.
    /// Returns the gold it granted.
    int BuyTheContinueCard() {
        const int before = Gold();
        Tap("SpecialOfferEndGamePanel/Buy");
        Tap("StoreSheet/Buy");
        WaitFor("PurchaseSuccessPanel/TapToClaim");
        TapAt(ANYWHERE);
        WaitUntilGone("PurchaseSuccessPanel");
        WaitUntilPlaying();
        EXPECT_EQ(InputManager::Instance()->GetMovesLeft(), SpecialOffer::EXTRA_MOVES);
        return Gold() - before;
    }

    bool SellsTheTreasure() {
        DismissPopUps();
        return IsVisible("SpecialOfferButton");
    }

    /// Back on the menu, closes the offers' pop-ups as they come until the menu comes to rest, and gives the prices
    /// that they asked.
    std::vector<std::string> PricesPoppingUp() {
        constexpr int CALM_LOOKS = 3;
        constexpr int MOST_LOOKS = 40;
        WaitForScene("Menu");
        std::vector<std::string> prices;
        for (int look = 0, calmLooks = 0; look < MOST_LOOKS && calmLooks < CALM_LOOKS; ++look) {
            WaitSeconds(0.5f);
            if (IsVisible("SpecialOfferMenuPanel")) {
                WaitUntilTrue("the offer to pop in", [this] { return CanPress("SpecialOfferMenuPanel/Buy"); });
                prices.push_back(TextOf("SpecialOfferMenuPanel/Buy/Label"));
                Tap("SpecialOfferMenuPanel/Close");
                WaitUntilGone("SpecialOfferMenuPanel");
            } else if (!CanTap("PlayButton") && CanTap("Close")) {
                Tap("Close");
            }
            calmLooks = CanTap("PlayButton") ? calmLooks + 1 : 0;
        }
        EXPECT_TRUE(CanPress("PlayButton")) << "the menu never came to rest";
        return prices;
    }

    static bool Runs(const std::string& id) {
        const auto& offers = SpecialOfferSystem::Instance()->AllSpecialOffers();
        return std::ranges::find(offers, id, &SpecialOffer::ID) != offers.end();
    }
};

TEST_F(SpecialOffers, BuyingTheStoreCardGrantsItOnceAndEndsItEverywhereAlsoAfterAKill) {
    ASSERT_TRUE(SellsTheTreasure());
    const int before = Gold();
    BuyTheTreasureInTheStore();
    EXPECT_FALSE(IsVisible("SpecialOfferStorePanel"));

    KillAndRestart();
    WaitForScene("Menu");
    EXPECT_FALSE(SellsTheTreasure());
    EXPECT_EQ(Gold(), before + TREASURE_GOLD);
    LoseAndGoHome();
    EXPECT_FALSE(SellsTheTreasure()) << "a window sells its offer once";
}

TEST_F(SpecialOffers, TheStoreSheetNamesTheOfferAsItsCardDoes) {
    ASSERT_TRUE(SellsTheTreasure());
    Tap("StoreTab");
    const std::string card = TextOf("SpecialOfferStorePanel/Title");
    Tap("SpecialOfferStorePanel/Buy");
    WaitFor("StoreSheet/Buy");
    EXPECT_EQ(TextOf("StoreSheet/Sheet/Product"), card);
    Tap("StoreSheet/Cancel");
}

TEST_F(SpecialOffers, TheMenuButtonOpensThePanelAndItsCountdownEndsTheOffer) {
    ASSERT_TRUE(SellsTheTreasure());
    Tap("SpecialOfferButton");
    WaitFor("SpecialOfferMenuPanel/Buy");
    Tap("SpecialOfferMenuPanel/Close");
    const int before = Gold();
    Minimise(TimeSpan::FromDays(31));
    WaitSeconds(2);
    EXPECT_FALSE(IsVisible("SpecialOfferButton"));
    Tap("StoreTab");
    EXPECT_FALSE(IsVisible("SpecialOfferStorePanel"));
    EXPECT_EQ(Gold(), before);
}

TEST_F(SpecialOffers, TheMenuPanelsStickerLiesClearOfItsCloseButton) {
    ASSERT_TRUE(SellsTheTreasure());
    Tap("SpecialOfferButton");
    WaitUntilTrue("the offer to pop in", [this] { return CanPress("SpecialOfferMenuPanel/Buy"); });
    EXPECT_THAT(TextsUnder("SpecialOfferMenuPanel", "SpecialOfferMenuPanel/Close"), testing::IsEmpty());
    const Rect sticker = WaitFor("SpecialOfferMenuPanel/Sticker")->WorldRect();
    EXPECT_TRUE(sticker.Intersection(WaitFor("SpecialOfferMenuPanel/Close")->WorldRect()).IsEmpty());
}

TEST_F(SpecialOffers, AnOfferThatEndsWhileTheStoreAnswersStillGrantsWhatWasPaidFor) {
    ASSERT_TRUE(SellsTheTreasure());
    const int before = Gold();
    Tap("StoreTab");
    Tap("SpecialOfferStorePanel/Buy");
    WaitFor("StoreSheet/Buy");
    Minimise(TimeSpan::FromDays(31));
    WaitSeconds(1);
    ASSERT_TRUE(SpecialOfferSystem::Instance()->AllSpecialOffers().empty()) << "the offer ran out meanwhile";
    Tap("StoreSheet/Buy");
    WaitSeconds(2);
    EXPECT_EQ(Gold(), before + TREASURE_GOLD);
    KillAndRestart();
    WaitForScene("Menu");
    EXPECT_EQ(Gold(), before + TREASURE_GOLD);
}

TEST_F(SpecialOffers, AnOfferWhosePaymentIsStillOnItsWayIsLetGoAsTheGameCloses) {
    ASSERT_TRUE(SellsTheTreasure());
    SetFailing("purchase-late", true);
    Tap("StoreTab");
    Tap("SpecialOfferStorePanel/Buy");
    Tap("StoreSheet/Buy");
    WaitSeconds(1);
    std::vector<std::weak_ptr<SpecialOffer>> offers;
    std::ranges::copy(SpecialOfferSystem::Instance()->AllSpecialOffers(), std::back_inserter(offers));
    Restart();
    EXPECT_TRUE(std::ranges::all_of(offers, &std::weak_ptr<SpecialOffer>::expired));
}

TEST_F(SpecialOffers, BoughtOnALostLevelTheContinueCardAlsoAddsFiveMoves) {
    EnterLevel();
    LoseLevel();
    EXPECT_EQ(BuyTheContinueCard(), TREASURE_GOLD);
}

TEST_F(SpecialOffers, BoughtInTheStoreOverALostLevelTheOfferClosesTheStoreAndPlaysOnWithFiveMoves) {
    EnterLevel();
    LoseLevel();
    WaitFor("ContinuePanel");
    const int before = Gold();
    Tap("LevelGold");
    Tap("SpecialOfferStorePanel/Buy");
    Tap("StoreSheet/Buy");
    WaitFor("PurchaseSuccessPanel/TapToClaim");
    TapAt(ANYWHERE);
    WaitUntilGone("PurchaseSuccessPanel");
    WaitUntilGone("StorePage");
    WaitUntilPlaying();
    EXPECT_EQ(InputManager::Instance()->GetMovesLeft(), SpecialOffer::EXTRA_MOVES);
    EXPECT_EQ(Gold(), before + TREASURE_GOLD);
    EXPECT_FALSE(EndGameOffers::Instance()->IsWaitingOfferExist()) << "the continue it left is spent";
}

} // namespace

namespace {

/// On Saturdays the styled offer "Starlight" runs, in the look of its downloaded template.
class StyledSpecialOffer : public SpecialOffers {
protected:
    void SetUp() override {
        Launch({.level = 30, .utcNow = DateTime::Utc(2026, 3, 14, 12), .specialOffers = true});
        DismissPopUps();
        // The first menu after the calendar starts the offer; its button comes with the next, once the art is in.
        LoseAndGoHome();
        LoseAndGoHome();
        DismissPopUps();
    }

    static std::filesystem::path Cache() { return Paths::Data() / "images/SpecialOffers/Starlightstarlight"; }

    /// Whether the store has the offer's card.
    bool StoreSellsStarlight() {
        Tap("StoreTab");
        StoreController::Instance()->FocusOnSection(InAppStore::SectionType::SpecialOffer, false);
        WaitSeconds(1);
        const bool isSold = ShowsText("Starlight Deal");
        Tap("HomeTab");
        return isSold;
    }
};

TEST_F(StyledSpecialOffer, ItsArtIsCachedAndBuyingTakesDownButtonPanelAndCardForGood) {
    EXPECT_TRUE(std::filesystem::exists(Cache() / "MenuPanelBackground.png"));
    EXPECT_FALSE(std::filesystem::exists(Cache() / "StorePanelBackground.png")) << "one file serves all its keys";
    EXPECT_TRUE(StoreSellsStarlight());
    const std::string timer = TextOf("SpecialOfferButton/Timer");
    Minimise(TimeSpan::FromHours(1));
    WaitSeconds(2);
    EXPECT_NE(TextOf("SpecialOfferButton/Timer"), timer) << "the button's timer counts";
    Tap("SpecialOfferButton");
    EXPECT_EQ(TextOf("SpecialOfferMenuPanel/Tab/Title"), "Starlight Deal");
    const int before = Gold();
    Tap("SpecialOfferMenuPanel/Buy");
    Tap("StoreSheet/Buy");
    WaitFor("PurchaseSuccessPanel/TapToClaim");
    TapAt(ANYWHERE);
    WaitUntilGone("PurchaseSuccessPanel");
    EXPECT_EQ(Gold(), before + 3000);
    EXPECT_FALSE(std::filesystem::exists(Cache()));
    EXPECT_FALSE(StoreSellsStarlight());

    Restart();
    WaitForScene("Menu");
    LoseAndGoHome();
    DismissPopUps();
    EXPECT_NE(TextOf("SpecialOfferButton/Timer"), "") << "the plain offer of the month takes the button";
    Tap("SpecialOfferButton");
    EXPECT_NE(TextOf("SpecialOfferMenuPanel/Tab/Title"), "Starlight Deal");
    Tap("SpecialOfferMenuPanel/Close");
    EXPECT_FALSE(StoreSellsStarlight());
    EXPECT_EQ(Gold(), before + 3000);
}

} // namespace

namespace {

/// From level 40 the three-tier offer runs all week, from Sunday to Sunday.
class ThreeTierOffer : public SpecialOffers {
protected:
    void SetUp() override {}

    /// Starts where the geolocation service places the player.
    void LaunchIn(const std::string& country) {
        Launch({.level = 45, .specialOffers = true, .prepare = [country] {
                    Preferences::SetString(PlayerprefKeys::geolocationData, R"({"countryCode":")" + country + "\"}");
                }});
        DismissPopUps();
    }

    void BuyInTheStore(const std::string& tile) {
        Tap("StoreTab");
        WaitSeconds(0.5f);
        if (CanTap("GoldButton")) {
            Tap("GoldButton");
        }
        Tap(tile + "/Buy");
        Tap("StoreSheet/Buy");
        Claim();
        Tap("HomeTab");
    }

    void Claim() {
        WaitFor("PurchaseSuccessPanel/TapToClaim");
        TapAt(ANYWHERE);
        WaitUntilGone("PurchaseSuccessPanel");
        WaitSeconds(2.5f);
    }

    /// Buys a pack of the open panel: "A", "B", "C" or "All".
    void BuyPack(const std::string& pack) {
        Tap("TrifoldOfferPanel/" + pack + "/Buy");
        Tap("StoreSheet/Buy");
        Claim();
    }
};

TEST_F(ThreeTierOffer, ItSellsOnePackAndNextWeekAllThreeEachGrantedOnceAlsoAfterAKill) {
    LaunchIn("US");
    LoseAndGoHome();
    DismissPopUps();
    Tap("TrifoldOfferButton");
    EXPECT_EQ(TextOf("TrifoldOfferPanel/B/Buy/Label"), "1.99 USD");
    EXPECT_EQ(TextOf("TrifoldOfferPanel/All/FakePrice"), "11.99 USD") << "3.99, 3.99 and 5.99 with the cents of 3.99";
    const int before = Gold();
    BuyPack("B");
    EXPECT_EQ(Gold(), before + 1050);
    DismissPopUps();
    EXPECT_FALSE(IsVisible("TrifoldOfferButton")) << "one purchase completes the offer";

    KillAndRestart();
    WaitForScene("Menu");
    EXPECT_EQ(Gold(), before + 1050);
    LoseAndGoHome();
    DismissPopUps();
    EXPECT_FALSE(IsVisible("TrifoldOfferButton")) << "the week's window has sold its offer";

    // Next week the player has spent, and is offered the packs of the middle segment.
    Restart(TimeSpan::FromDays(7));
    WaitForScene("Menu");
    LoseAndGoHome();
    DismissPopUps();
    Tap("TrifoldOfferButton");
    EXPECT_EQ(TextOf("TrifoldOfferPanel/All/Buy/Label"), "12.99 USD");
    const int beforeAll = Gold();
    BuyPack("All");
    EXPECT_EQ(Gold(), beforeAll + 900 + 2100 + 4500) << "all three packs, merged";
    DismissPopUps();
    EXPECT_FALSE(IsVisible("TrifoldOfferButton"));

    KillAndRestart();
    WaitForScene("Menu");
    LoseAndGoHome();
    DismissPopUps();
    EXPECT_EQ(Gold(), beforeAll + 7500);
    EXPECT_FALSE(IsVisible("TrifoldOfferButton"));
}

TEST_F(ThreeTierOffer, ItsPacksFollowTheCountryTierAndWhatThePlayerHasSpent) {
    struct Case {
        std::string country;
        /// A gold pack bought the week before, if any.
        std::string spent;
        std::string priceOfB;
        int goldOfB = 0;
    };
    const Case cases[] = {
        {"US", "", "1.99 USD", 1050},      // first tier, nothing spent
        {"IN", "", "1.99 USD", 700},       // third tier, nothing spent
        {"BR", "Gold1", "4.99 USD", 1400}, // second tier, a little spent
        {"GB", "Gold6", "9.99 USD", 4200}, // first tier, much spent
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.country + " " + test.spent);
        LaunchIn(test.country);
        if (!test.spent.empty()) {
            // The segment is fixed when the offer starts, so the spending shows in next week's.
            BuyInTheStore(test.spent);
            Restart(TimeSpan::FromDays(7));
            DismissPopUps();
        }
        LoseAndGoHome();
        DismissPopUps();
        Tap("TrifoldOfferButton");
        EXPECT_EQ(TextOf("TrifoldOfferPanel/B/Buy/Label"), test.priceOfB);
        const int before = Gold();
        BuyPack("B");
        EXPECT_EQ(Gold(), before + test.goldOfB);
    }
}

} // namespace

namespace {

/// What a faulty or hostile server could send as the calendar.
class HostileSpecialOffers : public SpecialOffers {
protected:
    /// The game starts with an empty calendar, from which nothing starts.
    void SetUp() override {
        Launch({.level = 30, .utcNow = DateTime::Utc(2026, 3, 14, 12)});
        DismissPopUps();
    }

    /// Serves the calendar and lets the game read it, then has it start what it may.
    void Serve(const std::string& calendar) {
        Backend().ReplaceSpecialOffers(calendar);
        Restart();
        WaitForScene("Menu");
        DismissPopUps();
        LoseAndGoHome();
        DismissPopUps();
    }

    static std::vector<std::string> Started() {
        std::vector<std::string> ids;
        for (const auto& offer : SpecialOfferSystem::Instance()->AllSpecialOffers()) {
            ids.push_back(offer->ID());
        }
        return ids;
    }

    static std::string Item(const std::string& id, int periodType, int startDay, int offerType,
                            const std::string& style = "") {
        return fmt::format(
            R"({{"periodType": {}, "dateInfoPeriods": [{{"dateInfos": [{{"startDay": {}, "duration": 2}}]}}],
            "specialOfferInfo": {{"ID": "{}", "groupID": "{}", "offerType": {}, "visibleAreas": 15, "priority": 1,
            "inAppProduct": {{"name": "specialoffer_treasure"}}, "offerSpecificData": {},
            "consumableItems": [{{"giftType": 1, "amountType": 0, "amount": 1800}}],
            "conditions": {{"versionData": {{"minVersion_Android": "1", "maxVersion_Android": "99"}},
                            "level": {{"min": 0, "max": -1}}}}}}}})",
            periodType, startDay, id, id, offerType, Json::Print(Value(style)));
    }
};

TEST_F(HostileSpecialOffers, BadWindowsUnreadableTextsAndUnsafeNamesChangeNothingOutsideTheCache) {
    // The folder that "../x" with its template would name, beside the offers' cache.
    const std::filesystem::path beside = Paths::Data() / "images/xstarlight";
    Files::Write(beside / "keep.txt", "mine");
    const std::string style = R"({"templateID": "starlight", "SourceURLRoot": "{server}/offer_templates",
                                  "assets": [{"keys": [2]}]})";
    // Saturday the 14th: the monthly window of the 14th and the weekly one of Saturday are open.
    Serve(R"({"calendarItems": [)" + Item("../x", 1, 7, 1, style) + "," + Item("Month40", 0, 40, 0) + "," +
          Item("Week9", 1, 9, 0) + "," + Item("Year400", 2, 400, 0) + "," + Item("Fine", 0, 14, 0) + "]}");
    EXPECT_THAT(Started(), testing::ElementsAre("Fine"));
    EXPECT_TRUE(IsVisible("SpecialOfferButton"));

    for (const std::string& unreadable :
         {std::string("H4sIAAAAAAAA-broken"), GzipCompressor::Compress(std::string(Gzip::DEFAULT_MAX_SIZE + 1, ' '))}) {
        Serve(unreadable);
        EXPECT_THAT(Started(), testing::ElementsAre("Fine")) << "the offer under way goes on";
    }
    BuyTheTreasureInTheStore();

    EXPECT_EQ(Files::TryRead(beside / "keep.txt"), "mine");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(beside), {}), 1);
    EXPECT_FALSE(std::filesystem::exists(Paths::Data() / "images/x"));
}

// The template's sheet has no timer pill for the menu button: that picture never comes. Only the button, and the
// pop-up that goes with it, wait for it; the cards wear what came.
TEST_F(HostileSpecialOffers, APictureThatNeverComesHoldsBackOnlyTheViewsThatWearIt) {
    const std::string style = R"({"templateID": "starlight", "SourceURLRoot": "{server}/offer_templates",
                                  "assets": [{"keys": [2, 201, 101]}, {"keys": [302]}]})";
    Serve(R"({"calendarItems": [)" + Item("Dusk", 1, 7, 1, style) + "]}");
    ASSERT_THAT(Started(), testing::ElementsAre("Dusk"));
    EXPECT_FALSE(IsVisible("SpecialOfferButton"));

    Tap("StoreTab");
    StoreController::Instance()->FocusOnSection(InAppStore::SectionType::SpecialOffer, false);
    WaitSeconds(1);
    EXPECT_TRUE(IsVisible("SpecialOfferStorePanel"));
    Tap("HomeTab");
    EnterLevel();
    LoseLevel();
    WaitFor("SpecialOfferEndGamePanel/Buy");
}

} // namespace

namespace {

/// On a Sunday noon the weekend's two offers have 20 hours left, and the offer of the month 72. The player played on
/// Friday and Saturday too, as the weekend bundle asks.
class SundayOffers : public SpecialOffers {
protected:
    void SetUp() override {
        constexpr int FRIDAY = 86;
        Launch({.level = 30, .utcNow = DateTime::Utc(2026, 3, 29, 12), .specialOffers = true, .prepare = [] {
                    QZPlayerPrefs::SetRecord(PlayerprefKeys::sessionDaysData, SessionDaysData{{FRIDAY, FRIDAY + 1}});
                }});
        DismissPopUps();
        LoseAndGoHome();
        DismissPopUps();
    }

    static std::shared_ptr<SpecialOffer> Treasure() {
        const auto& offers = SpecialOfferSystem::Instance()->AllSpecialOffers();
        const auto treasure = std::ranges::find(offers, std::string("StarTreasure"), &SpecialOffer::ID);
        return treasure == offers.end() ? nullptr : *treasure;
    }
};

// The weekend's offers end on the return from a day and a half away, which stores the records with the month's
// timer already counted down: a kill then must not count the time away again.
TEST_F(SundayOffers, AKillAfterTheReturnFromDaysAwayKeepsTheMonthsOfferAndItsTimeLeft) {
    ASSERT_EQ(SpecialOfferSystem::Instance()->AllSpecialOffers().size(), 3u);
    const int before = Treasure()->RemainingSeconds();
    Minimise(TimeSpan::FromHours(36));
    WaitSeconds(1);
    ASSERT_EQ(SpecialOfferSystem::Instance()->AllSpecialOffers().size(), 1u) << "the weekend is over";
    const DateTime killed = Clock::UtcNow();
    const int left = Treasure()->RemainingSeconds();
    EXPECT_NEAR(left, before - TimeSpan::FromHours(36).TotalSeconds(), 3);

    KillAndRestart(TimeSpan::FromMinutes(5));
    WaitForScene("Menu");
    ASSERT_TRUE(Treasure());
    EXPECT_EQ(Treasure()->OfferState(), SpecialOfferState::Active);
    EXPECT_NEAR(Treasure()->RemainingSeconds(), left - (Clock::UtcNow() - killed).TotalSeconds(), 3);
    EXPECT_TRUE(SellsTheTreasure());
}

} // namespace

namespace {

/// From Monday to Thursday a player stuck on a level from 30 on, who has spent little this month, is offered a helping
/// hand for two hours.
class RescueOffer : public SpecialOffers {
protected:
    static constexpr int RESCUE_GOLD = 1000;
    static constexpr const char* RESCUE_PRICE = "2.99 USD";

    void SetUp() override {
        // A Wednesday.
        Launch({.level = 30, .utcNow = DateTime::Utc(2026, 3, 11, 12), .specialOffers = true});
        DismissPopUps();
    }

    std::string ButtonTimer() {
        DismissPopUps();
        return TextOf("SpecialOfferButton/Timer");
    }

    /// The third loss is left on the menu, with its pop-ups still to come.
    void LoseThreeInARow() {
        for (int loss = 1; loss < 3; ++loss) {
            LoseAndGoHome();
            DismissPopUps();
        }
        LoseAndGoHome();
    }
};

TEST_F(RescueOffer, BackFromTheThirdLossInARowTheMenuPopsItUpAndTheNextLossSellsItOnTheContinuePanel) {
    LoseAndGoHome();
    DismissPopUps();
    LoseAndGoHome();
    EXPECT_THAT(PricesPoppingUp(), testing::Not(testing::Contains(RESCUE_PRICE))) << "two losses are not yet a streak";
    EXPECT_THAT(ButtonTimer(), testing::Not(testing::StartsWith("01:5")));

    LoseAndGoHome();
    EXPECT_THAT(PricesPoppingUp(), testing::Contains(RESCUE_PRICE))
        << "the offer starts as the menu sets up, and pops up in the same visit";
    EXPECT_THAT(ButtonTimer(), testing::StartsWith("01:5")) << "the rescue takes the button for its two hours";

    EnterLevel();
    LoseLevel();
    EXPECT_EQ(BuyTheContinueCard(), RESCUE_GOLD);
}

TEST_F(RescueOffer, ItPopsUpOnceWhileThePlayerHasLivesAgainWhenTheyRunOutAndLeavesTheMenuWhenItsHoursAreUp) {
    LoseThreeInARow();
    DismissPopUps();
    LoseAndGoHome();
    EXPECT_THAT(PricesPoppingUp(), testing::Not(testing::Contains(RESCUE_PRICE)))
        << "a player with lives to play is shown it once";
    LoseAndGoHome();
    EXPECT_FALSE(LifeSystem::Instance()->ReadyToPlay());
    EXPECT_THAT(PricesPoppingUp(), testing::Contains(RESCUE_PRICE)) << "out of lives, the player is shown it again";
    DismissPopUps();

    Minimise(TimeSpan::FromHours(2));
    WaitSeconds(2);
    EXPECT_FALSE(IsVisible("SpecialOfferButton")) << "its two hours are up";
    EXPECT_FALSE(Runs("HelpingHand"));
}

// Spending is counted in the store's cheapest price, 0.99: the smallest gold pack is 3 of it, the sack of gold 16.
TEST_F(RescueOffer, APlayerWhoSpentLittleThisMonthIsRescued) {
    Tap("StoreTab");
    Tap("GoldButton");
    BuyTheSmallestGoldPack();
    LoseThreeInARow();
    EXPECT_THAT(PricesPoppingUp(), testing::Contains(RESCUE_PRICE));
}

TEST_F(RescueOffer, APlayerWhoSpentMoreThisMonthIsNot) {
    Tap("StoreTab");
    Tap("GoldButton");
    BuyGoldPack("Gold3");
    LoseThreeInARow();
    EXPECT_THAT(PricesPoppingUp(), testing::Not(testing::Contains(RESCUE_PRICE)));
    EXPECT_FALSE(Runs("HelpingHand"));
}

} // namespace

namespace {

/// From Friday to Sunday a player who has played on three days of the last week is offered the weekend bundle.
class WeekendOffer : public SpecialOffers {
protected:
    static constexpr const char* WEEKEND_PRICE = "4.99 USD";

    void SetUp() override {
        // A Wednesday.
        Launch({.level = 30, .utcNow = DateTime::Utc(2026, 3, 11, 12), .specialOffers = true});
        DismissPopUps();
    }
};

TEST_F(WeekendOffer, ItWaitsForAThirdDayOfPlayInTheWeek) {
    Restart(TimeSpan::FromDays(2));
    LoseAndGoHome();
    EXPECT_THAT(PricesPoppingUp(), testing::Not(testing::Contains(WEEKEND_PRICE))) << "Friday is the second day";
    EXPECT_FALSE(Runs("WeekendBundle"));

    Restart(TimeSpan::FromDays(1));
    LoseAndGoHome();
    EXPECT_THAT(PricesPoppingUp(), testing::Contains(WEEKEND_PRICE)) << "Saturday is the third";
}

} // namespace
