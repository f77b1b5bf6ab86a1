/*
 * Buys, cancels, loses and restarts its way through the shop and checks what the player sees and
 * what the account holds. A purchase runs from a tile's buy button through the store's own sheet,
 * where the player consents, to the success panel, whose tap sends the goods flying to their
 * counters. The fixture's helpers cover these stages, and a test stops, fails or kills the game
 * between them to show that a paid purchase is granted exactly once. Balances are compared with
 * the gold noted when the menu was first reached. Other tests open panels or sliders directly to
 * check layout, timing and paging.
 */
#include "engine/assets/prefab.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/scroll_view.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/game_economy.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/lives/life_system.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/loop/input_manager.h"
#include "game/shop/offers/extra_life_offer.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/shop/store/store_controller.h"
#include "game/shop/store/store_sections.h"
#include "support/journey.h"

#include <numeric>

namespace {

// A screen point for panels that close on a tap wherever it lands.
constexpr Vec2 ANYWHERE{20, 1000};
// What the Gold1 pack grants when it is not doubled.
constexpr int PACK_GOLD = 1000;
constexpr int MOVE_CARD_GOLD = 1000;

class Store : public Journey {
protected:
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }
    static int Purchases() { return InAppPurchaseController::PurchaseCount(); }

    /// Launches a profile at the level whose purchases came to so many price units.
    void LaunchAfterSpending(int level, float spent) {
        // The history is a single purchase whose price coefficient is the whole sum, so even a
        // spending of 0 leaves one purchase on record. The starting gold is not noted here: a test
        // that launches this way must read its own.
        Launch({.level = level, .prepare = [spent] {
                    InAppPurchaseData history;
                    history.purchases = {{.packageID = "gold_1", .priceCoefficient = spent}};
                    QZPlayerPrefs::SetRecord(PlayerprefKeys::inAppPurchaseData, history, JsonMode::Plain);
                }});
    }

    void StartInMenu(int level = 5) {
        StartAtLevel(level);
        DismissPopUps();
        // Noted after the pop-ups are closed, so gold that came in before that point belongs to
        // the starting amount.
        goldAtStart = Gold();
    }

    void OpenGoldPacks() {
        Tap("StoreTab");
        WaitSeconds(0.5f);
        // The button of the section in focus cannot be pressed, so when the page already opens on
        // the gold packs there is nothing to tap.
        if (CanTap("GoldButton")) {
            Tap("GoldButton");
        }
    }

    // Ends at the player's consent and does not wait for the outcome, so the caller decides what
    // comes next: a claim, a failure or a kill.
    void Buy(const std::string& tile) {
        Tap(tile + "/Buy");
        Tap("StoreSheet/Buy");
    }

    void Claim() {
        WaitFor("PurchaseSuccessPanel/TapToClaim");
        EXPECT_TRUE(ShowsText("Purchase Successful!"));
        TapAt(ANYWHERE);
        WaitUntilGone("PurchaseSuccessPanel");
        // Leaves time for the goods to fly to their counters. A counter read sooner could still
        // show a number on its way up.
        WaitSeconds(2.5f);
    }

    void KillAndComeBack() {
        KillAndRestart();
        DismissPopUps();
        // A purchase paid before the kill may arrive only after the new start, so it gets a second
        // before balances are checked.
        WaitSeconds(1);
    }

    /// Drags the page up, as a player does, until its end shows.
    void DragToTheEnd() {
        constexpr int DRAGS = 4;
        const Vec2 screen = Screen::Size();
        for (int drag = 0; drag < DRAGS; ++drag) {
            // Screen y grows upwards, so going from a quarter to three quarters of the height
            // moves the finger up and brings lower content into view. Four drags cover two screen
            // heights.
            Drag({screen.x / 2, screen.y * 0.25f}, {screen.x / 2, screen.y * 0.75f});
        }
        WaitSeconds(1);
    }

    // Needs a game that stands in the menu. It ends with the continue panel open and its offer
    // card in view.
    void LoseAndSeeTheCard() {
        EnterLevel();
        LoseLevel();
        WaitFor("ExtraMoveCard");
    }

    // Set by StartInMenu alone, and 0 in a test that launches in another way.
    int goldAtStart = 0;
};

TEST_F(Store, AGoldPackIsPaidShownFlownAndKept) {
    StartInMenu();
    OpenGoldPacks();
    EXPECT_EQ(TextOf("Gold1/Buy"), "1.99 USD");
    Tap("Gold1/Buy");
    WaitFor("WaitingPaymentPanel");
    WaitFor("StoreSheet/Buy");
    EXPECT_TRUE(ShowsText("No money is taken"));
    Tap("StoreSheet/Buy");
    WaitFor("PurchaseSuccessPanel/TapToClaim");
    // The menu is already back behind the panel, but the counter still shows the old number. It
    // rises once the player taps to claim.
    EXPECT_TRUE(IsVisible("PlayButton"));
    EXPECT_EQ(NumberOf("GoldIndicator/Value"), goldAtStart);

    Claim();
    EXPECT_EQ(NumberOf("GoldIndicator/Value"), goldAtStart + PACK_GOLD);
    Restart();
    DismissPopUps();
    EXPECT_EQ(Gold(), goldAtStart + PACK_GOLD);
    // One pack at 1.99 is enough to move a player who had not paid into the middle segment.
    EXPECT_EQ(InAppPurchaseController::UserSegment(), UserSegment::Middle);
}

// The three purchases share one profile: neither the failure nor the cancel may grant or count
// anything, and afterwards the same pack must still be for sale. The last one is delivered twice
// and must add 1000 gold and one purchase, not two.
TEST_F(Store, FailedCancelledAndTwiceDeliveredPurchasesGrantOnce) {
    StartInMenu();
    OpenGoldPacks();
    SetFailing("purchase", true);
    Buy("Gold1");
    EXPECT_EQ(TextOf("PurchaseFailPanel/Title"), "Purchase Failed");
    Tap("PurchaseFailPanel/Ok");
    SetFailing("purchase", false);
    Tap("Gold1/Buy");
    Tap("StoreSheet/Cancel");
    // A cancel is the player's own choice, not a failure.
    EXPECT_EQ(TextOf("PurchaseFailPanel/Title"), "Purchase Cancelled");
    EXPECT_FALSE(ShowsText("did not go through"));
    EXPECT_FALSE(IsVisible("PurchaseFailPanel/Cross"));
    Tap("PurchaseFailPanel/Close");
    EXPECT_EQ(Gold(), goldAtStart);
    EXPECT_EQ(Purchases(), 0);

    SetFailing("purchase-twice", true);
    Buy("Gold1");
    Claim();
    EXPECT_EQ(Gold(), goldAtStart + PACK_GOLD);
    EXPECT_EQ(Purchases(), 1);
}

TEST_F(Store, APackIsDoubledOnceAfterLevel59) {
    StartInMenu(60);
    OpenGoldPacks();
    EXPECT_EQ(TextOf("Gold1/Amount"), "2,000");
    EXPECT_EQ(TextOf("Gold1/PlainAmount"), "1,000");
    Buy("Gold1");
    Claim();
    EXPECT_EQ(Gold(), goldAtStart + 2 * PACK_GOLD);

    // Doubling is used up pack by pack: the bought Gold1 is back at 1,000 with no second amount,
    // while Gold2 still shows its plain amount beside the doubled one.
    OpenGoldPacks();
    EXPECT_EQ(TextOf("Gold1/Amount"), "1,000");
    EXPECT_FALSE(IsVisible("Gold1/PlainAmount"));
    EXPECT_TRUE(IsVisible("Gold2/PlainAmount"));
}

struct DoublingCase {
    // The level the player stands at, which is one more than the levels won.
    int level;
    float spent;
    bool isDoubled;
};

/// Packs are doubled past level 58 for a player who has spent at most 50 units.
class DoubledPacks : public Store, public testing::WithParamInterface<DoublingCase> {};

// The plain amount is shown beside the doubled one for comparison, so its presence must go
// together with the doubling.
TEST_P(DoubledPacks, FollowTheLevelAndTheSpending) {
    const DoublingCase player = GetParam();
    LaunchAfterSpending(player.level, player.spent);
    DismissPopUps();
    OpenGoldPacks();
    EXPECT_EQ(TextOf("Gold1/Amount"), player.isDoubled ? "2,000" : "1,000");
    EXPECT_EQ(IsVisible("Gold1/PlainAmount"), player.isDoubled);
}

// Both limits are tried from each side: level 59 is one too early, 50 units spent are still within
// the limit, and 50.2 are over it.
INSTANTIATE_TEST_SUITE_P(Players, DoubledPacks,
                         testing::Values(DoublingCase{59, 0, false}, DoublingCase{60, 50, true},
                                         DoublingCase{60, 50.2f, false}));

TEST_F(Store, TheFocusedSectionsButtonRestsAndAnEmptyOffersSectionHidesWithItsButton) {
    StartInMenu(30);
    // The gold counter opens the page on its no-ads section, where the banner itself says what the
    // notice would. With no special offer running, that section and its button are both hidden.
    Tap("GoldIndicator");
    WaitSeconds(0.5f);
    EXPECT_TRUE(IsVisible("NoAds/Banner"));
    EXPECT_FALSE(IsVisible("StorePage/Disclaimer")) << "opened on the no-ads section";
    EXPECT_FALSE(IsVisible("OffersButton"));
    EXPECT_FALSE(IsVisible("SpecialOffers/Items"));

    Tap("BundlesButton");
    WaitSeconds(0.5f);
    // Looks the button up anew at each call, so the answer is its state at that moment.
    const auto interactable = [](const std::string& name) {
        return Scene::Find(name)->Get<Button>()->IsInteractable();
    };
    EXPECT_FALSE(interactable("BundlesButton"));
    EXPECT_TRUE(interactable("GoldButton"));
    EXPECT_TRUE(interactable("DailyButton"));
    Tap("GoldButton");
    WaitSeconds(0.5f);
    EXPECT_TRUE(interactable("BundlesButton"));
    EXPECT_FALSE(interactable("GoldButton"));
}

TEST_F(Store, TheHeartOpensThePageOnTheNoAdsBannerWholeUnderTheSectionButtons) {
    StartInMenu(13);
    Tap("LifeIndicator");
    WaitSeconds(1);
    // World y grows upwards, so the first check keeps the banner's top from sliding under the bar,
    // with a hundredth of a unit for rounding. The second keeps its bottom within 3 units of the
    // list's top, so the page cannot have opened further up.
    const Rect banner = WaitFor("NoAds/Banner")->WorldRect();
    const Rect list = WaitFor("StorePage/ScrollArea")->WorldRect();
    EXPECT_LE(banner.max.y, list.max.y + 0.01f) << "the banner's top lies under the bar";
    EXPECT_GT(banner.min.y, list.max.y - 3) << "the page opens on the banner";
}

TEST_F(Store, TheNoAdsNoticeShowsForThreeSecondsOnlyOverAPageOpenedOnAnotherSection) {
    StartInMenu(30);
    const auto& store = StoreController::Instance();
    // Opened through the controller, because the section it opens on is what decides about the
    // notice.
    store->Show(StoreController::Source::Menu, StoreController::Section::NoAds, {});
    WaitSeconds(0.5f);
    EXPECT_FALSE(IsVisible("StorePage/Disclaimer"));
    store->Hide();
    WaitSeconds(0.5f);

    store->Show(StoreController::Source::Menu, StoreController::Section::Bundle, {});
    // The node is kept, since a search for something visible would no longer find it once the
    // notice has gone.
    const Ref<Node> notice = WaitFor("StorePage/Disclaimer");
    EXPECT_EQ(notice->AnchoredPosition(), Vec2(0, 44));
    WaitSeconds(2.9f);
    EXPECT_EQ(notice->AnchoredPosition(), Vec2(0, 44));
    // At 2.9 seconds the notice still rests at 44. By 3.35 it has moved up 150 units to 194 and is
    // switched off, so the slide out takes less than half a second.
    WaitSeconds(0.45f);
    EXPECT_FALSE(notice->IsActiveSelf());
    EXPECT_EQ(notice->AnchoredPosition(), Vec2(0, 194));
}

TEST_F(Store, PriceBadgesAndCrossedOutPricesFollowTheSwitchesAndADoubledPackKeepsItsOwnBadge) {
    StartInMenu(60);
    const auto& purchases = InAppPurchaseController::Instance();
    purchases->SetBadgeType("Discount");
    purchases->fakePrices = true;
    // Brings the tiles in line with the badge type and the price switch set just above. The same
    // call follows when both change again below, while the page is open.
    StoreController::Instance()->TryToHighlightInAppProducts();
    OpenGoldPacks();
    EXPECT_EQ(TextOf("Gold1/Sticker/StickerText"), "<size=55>x2</size>\nFirst time") << "not the price badge";
    // Gold6 shows that the two marks are independent: the first-time doubling takes the badge, and
    // the crossed-out price still appears beside it.
    EXPECT_EQ(TextOf("Gold6/Sticker/StickerText"), "<size=55>x2</size>\nFirst time");
    EXPECT_EQ(TextOf("Gold6/FakePrice"), "199.99 USD");
    EXPECT_TRUE(Scene::Find("Gold6/PriceStroke")->IsActiveInHierarchy());
    EXPECT_FALSE(IsVisible("Gold1/FakePrice")) << "a pack without a crossed-out multiplier";
    EXPECT_FALSE(Scene::Find("Gold1/PriceStroke")->IsActiveInHierarchy());

    Tap("BundlesButton");
    WaitSeconds(0.5f);
    EXPECT_EQ(TextOf("Bundle1/Sticker/StickerText"), "30%\nOFF");
    // The crossed-out price is given a shop-like ending, so 7.1357 is shown as 7.99 and not as
    // 7.14.
    EXPECT_EQ(TextOf("Bundle1/FakePrice"), "7.99 USD") << "4.99 times 1.43 is 7.1357";

    purchases->SetBadgeType("Bonus");
    purchases->fakePrices = false;
    StoreController::Instance()->TryToHighlightInAppProducts();
    EXPECT_EQ(TextOf("Bundle1/Sticker/StickerText"), "+45%\nMORE");
    EXPECT_FALSE(IsVisible("Bundle1/FakePrice"));
    EXPECT_FALSE(Scene::Find("Bundle1/PriceStroke")->IsActiveInHierarchy());
}

TEST_F(Store, ABundleTileLaysOutItsBoostersByTheirKindOfAmountAndRanksOnlyWithoutAPriceBadge) {
    StartInMenu();
    Tap("StoreTab");
    Tap("BundlesButton");
    WaitSeconds(0.5f);
    // Counted boosters each show their count, and no shared duration.
    EXPECT_EQ(TextOf("Bundle1/Boosters/Rocket/Amount"), "x2");
    EXPECT_FALSE(IsVisible("Bundle1/Boosters/Rocket/Unlimited"));
    EXPECT_FALSE(IsVisible("Bundle1/Boosters/Duration"));
    EXPECT_EQ(Scene::Find("Bundle1/Boosters")->Get<GridLayout>()->Spacing().y, 14);
    // Boosters unlimited for a time share one duration, and their rows close up.
    EXPECT_TRUE(IsVisible("Bundle2/Boosters/Bomb/Unlimited"));
    EXPECT_FALSE(IsVisible("Bundle2/Boosters/Bomb/Amount"));
    EXPECT_EQ(TextOf("Bundle2/Boosters/Duration"), "1H");
    EXPECT_FLOAT_EQ(Scene::Find("Bundle2/Boosters")->Get<GridLayout>()->Spacing().y, -6.6f);
    // A lone item of the other kinds stands larger in a narrow part.
    EXPECT_FLOAT_EQ(Scene::Find("Bundle1/Others/Lives")->Child(0)->Size().x, 166.8726f);
    EXPECT_FLOAT_EQ(Scene::Find("Bundle1/Others")->Get<LayoutElement>()->PreferredWidth(), 225.18f);

    // No badge type is set yet, so the ranking shows. Once the discount badge is switched on, the
    // sticker takes over and the ranking node is switched off.
    EXPECT_EQ(TextOf("Bundle2/RankingText"), "Most Popular");
    const auto& purchases = InAppPurchaseController::Instance();
    purchases->SetBadgeType("Discount");
    StoreController::Instance()->TryToHighlightInAppProducts();
    EXPECT_TRUE(IsVisible("Bundle2/Sticker"));
    EXPECT_FALSE(Scene::Find("Bundle2/Ranking")->IsActiveSelf()) << "the price badge comes first";
}

TEST_F(Store, ASectionFarFromViewIsSwitchedOffAndComesBackInItsPlace) {
    StartInMenu(60);
    Tap("StoreTab");
    WaitSeconds(0.5f);
    // Held by reference, because the section is expected to be inactive later and its state is
    // read directly then.
    const Ref<Node> goldPacks = Scene::Find("GoldPacks");
    ASSERT_TRUE(goldPacks->IsActiveSelf());
    DragToTheEnd();
    EXPECT_FALSE(goldPacks->IsActiveSelf()) << "the bundles fill more than a screen";

    Tap("GoldButton");
    WaitSeconds(0.5f);
    ASSERT_TRUE(goldPacks->IsActiveSelf());
    // World y grows upwards, so this says that the gold packs end above the start of the daily
    // offers: the section came back into its own room and does not overlap its neighbour. The
    // second round trip shows that the place does not drift.
    EXPECT_GE(goldPacks->WorldRect().min.y, Scene::Find("DailyOffers")->WorldRect().max.y);
    DragToTheEnd();
    Tap("GoldButton");
    WaitSeconds(0.5f);
    EXPECT_GE(goldPacks->WorldRect().min.y, Scene::Find("DailyOffers")->WorldRect().max.y);
    EXPECT_TRUE(IsVisible("Gold1/Buy"));
}

TEST_F(Store, BeforeTheDailyOffersOpenThePageShowsWhatCanBeTakenAndTheLocksWaitBelow) {
    Options options{.level = 30};
    options.ShowAllThatAPlayerMeets();
    Launch(options);
    DismissPopUps();
    Tap("StoreTab");
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("StorePage/Locked")) << "no tile of the first view is locked";
    EXPECT_TRUE(CanPress("FreeOffer/Claim")) << "the daily gift, which the gold button's badge announces";
    EXPECT_TRUE(CanPress("Gold1/Buy"));

    // The locked tiles are there, but further down: the jump to the daily section brings them into
    // view. Their action buttons are hidden, not just covered by the lock.
    Tap("DailyButton");
    WaitSeconds(1);
    EXPECT_TRUE(IsVisible("DailySpinTile/Locked"));
    EXPECT_FALSE(IsVisible("DailySpinTile/Spin")) << "no way in under the lock";
    EXPECT_TRUE(IsVisible("GoldOffer/Locked"));
}

TEST_F(Store, AnOutageOrMissingPricesAreRetried) {
    StartAtLevel(5);
    // The store has to fail before the pop-ups are closed and the shop is opened, which is why
    // this test does not use StartInMenu.
    SetFailing("store", true);
    DismissPopUps();
    Tap("StoreTab");
    Tap("BundlesButton");
    WaitFor("Bundle1/Loading");
    SetFailing("store", false);
    // The second fault is set together with the end of the first, so the store comes up without
    // prices. The tile must then keep its loading sign although the store counts as initialized,
    // and drop it when prices arrive, with no tap or restart in between.
    SetFailing("store-prices", true);
    WaitUntilTrue("the store", [] { return InAppPurchaseController::Instance()->isInitialized; });
    EXPECT_TRUE(IsVisible("Bundle1/Loading"));
    SetFailing("store-prices", false);
    WaitUntilGone("Bundle1/Loading");
    EXPECT_EQ(TextOf("Bundle1/Buy"), "4.99 USD");
}

TEST_F(Store, BuyingBeforeTheStoreIsUpShowsTheWaitForASecondAndRaisesNothing) {
    StartAtLevel(5);
    SetFailing("store", true);
    DismissPopUps();
    ASSERT_FALSE(InAppPurchaseController::Instance()->IsInitialized());
    int heard = 0;
    CommonSignals::OnProcessPurchaseComplete.Subscribe([&](const std::string&, bool) { ++heard; });
    // Called on the controller with the store still down. The wait panel shows at 0.9 seconds and
    // is gone at 1.1, and listeners hear of no completed purchase, neither a success nor a
    // failure.
    InAppPurchaseController::Instance()->BuyInAppProduct("com.zubzorph.gold.1", "", PurchaseSource::Store);
    WaitSeconds(0.9f);
    EXPECT_TRUE(IsVisible("WaitingPaymentPanel"));
    WaitSeconds(0.2f);
    EXPECT_FALSE(IsVisible("WaitingPaymentPanel"));
    EXPECT_EQ(heard, 0);
}

TEST_F(Store, TheSuccessPanelPutsGoldOrElseTheFirstItemInTheMiddleAndSizesItsAreaByTheOthers) {
    using enum Gifts::ConsumableItemType;
    struct Case {
        std::vector<Gifts::ConsumableItemType> items;
        Gifts::ConsumableItemType middle;
        // Grows with the number of items around the middle one: 500 for none, 1000 for one or
        // five, 1200 for seven.
        float areaHeight;
    };
    // In the third and fourth case gold stands behind other items and must still take the middle.
    // The second has no gold, so its first item, the life, goes there.
    const std::vector<Case> cases = {
        {{Gold}, Gold, 500},
        {{Life, Bomb}, Life, 1000},
        {{Bomb, Life, Shuffle, PopOne, PopArea, Gold}, Gold, 1000},
        {{Bomb, Life, Shuffle, Gold, PopOne, PopArea, CrossRocket, HorizontalRocket}, Gold, 1200}};
    StartInMenu();
    for (const Case& gift : cases) {
        Gifts::ConsumableItems items;
        for (const auto type : gift.items) {
            items.push_back(
                std::make_shared<Gifts::ConsumableItem>(type, Gifts::ConsumableItemAmountType::CountBased, 2));
        }
        PurchaseCanvasController::Instance()->OpenPurchaseSuccessPanel(Gifts::Gift::Of(items));
        // Positions and sizes are compared exactly below, so the items must have come to rest.
        WaitSeconds(2);
        const Ref<Node> area = FindVisible("PurchaseSuccessPanel/Gifts");
        ASSERT_TRUE(area);
        EXPECT_EQ(area->Size().y, gift.areaHeight) << gift.items.size();
        std::vector<Ref<CurrencyObject>> shown;
        for (const Ref<CurrencyObject>& object : area->GetAllInChildren<CurrencyObject>()) {
            shown.push_back(object);
        }
        ASSERT_EQ(shown.size(), gift.items.size());
        const Vec2 pivot = area->Find("Pivot")->Position();
        // The middle item is recognised by its place and not by its kind: it is the one that sits
        // exactly on the pivot.
        const auto middle =
            std::ranges::find_if(shown, [&](const auto& object) { return object->node->Position() == pivot; });
        ASSERT_NE(middle, shown.end());
        EXPECT_EQ((*middle)->Item()->As<Gifts::ConsumableItem>()->giftType, gift.middle);
        EXPECT_EQ((*middle)->node->Size(), Vec2(500));
        if (gift.items.size() == 8) {
            // Seven others: four on the lower arc, three on the upper, which stands 3 units higher.
            std::vector<float> heights;
            for (const auto& object : shown) {
                if (object != *middle) {
                    heights.push_back(object->node->Position().y - pivot.y);
                }
            }
            const auto mean = [](auto from, auto to) { return std::accumulate(from, to, 0.0f) / float(to - from); };
            // With the middle item left out, the first four heights belong to the lower arc and
            // the last three to the upper one. Comparing the averages allows for the curve within
            // an arc: they should lie about 3 apart, and 2.5 is the least accepted.
            EXPECT_GT(mean(heights.begin() + 4, heights.end()) - mean(heights.begin(), heights.begin() + 4), 2.5f);
        }
        // The panel must be gone before the next case opens its own, or the search could find the
        // old one.
        TapAt(ANYWHERE);
        WaitUntilGone("PurchaseSuccessPanel");
        WaitSeconds(1.5f);
    }
}

/// The parameter is the number of frames between the player's consent and the kill.
class KilledStore : public Store, public testing::WithParamInterface<int> {};

TEST_P(KilledStore, APaidPackIsGrantedExactlyOnce) {
    StartInMenu();
    OpenGoldPacks();
    Buy("Gold1");
    // The sheet closing marks the consent, and the frames are counted from there. A kill before
    // the grant must be made up for after the restart, and one after the grant must not lead to a
    // second.
    WaitUntilGone("StoreSheet/Buy");
    for (int frame = 0; frame < GetParam(); ++frame) {
        Step();
    }
    KillAndComeBack();
    EXPECT_EQ(Gold(), goldAtStart + PACK_GOLD);
    EXPECT_EQ(Purchases(), 1);
}

// The end of the range is not included, so the kill comes after 0 to 9 frames, one case for each.
INSTANTIATE_TEST_SUITE_P(Frames, KilledStore, testing::Range(0, 10));

TEST_F(Store, AKillBeforeTheConsentGrantsNothing) {
    StartInMenu();
    OpenGoldPacks();
    Tap("Gold1/Buy");
    // The sheet is open but not answered, so no payment exists that the next start could deliver.
    WaitFor("StoreSheet/Buy");
    KillAndComeBack();
    EXPECT_EQ(Gold(), goldAtStart);
}

TEST_F(Store, TheOfferSliderMakesAPinForEachCardAndAPinJumpsToItsCard) {
    StartInMenu();
    LoseAndSeeTheCard();
    const Ref<SlidableOffers> slider = WaitFor("ContinuePanel/Offers")->Get<SlidableOffers>();
    std::vector<Ref<Node>> cards;
    for (int card = 0; card < 3; ++card) {
        cards.push_back(Instantiate("shop/offer_card", slider->panelParentTransform));
        cards.back()->SetActive(true);
        // Shown twice on purpose: the second call for the same card must not add a pin. With the
        // offer card already there, three new cards make four pins.
        slider->ShowPanel(cards.back());
        slider->ShowPanel(cards.back());
    }
    // Called after the cards are added, as the pins are made to match the cards the slider has by
    // then.
    slider->Initialize();
    const Ref<Node> pins = WaitFor("ContinuePanel/Offers/Pins");
    ASSERT_EQ(pins->ChildCount(), 4) << "one pin for each card, the same card added twice counting once";
    const auto isClickable = [&](int pin) { return pins->Child(pin)->Get<Button>()->IsInteractable(); };
    EXPECT_FALSE(isClickable(0)) << "the card in view";
    EXPECT_TRUE(isClickable(3));

    TapNode(pins->Child(3));
    EXPECT_EQ(slider->ActiveOfferIndex(), 3);
    EXPECT_FALSE(isClickable(3));
    EXPECT_TRUE(isClickable(0));
    // The slider turns by itself after about five seconds, and from index 3 the next card is index
    // 0.
    WaitSeconds(5.5f);
    EXPECT_EQ(slider->ActiveOfferIndex(), 0) << "from the last card on to the first";

    // This is the slider's second card, as the offer card comes first. The jump to pin 2 moves
    // away from the start, so the index 0 after the check shows that the slider went back to its
    // first card.
    cards[0]->SetActive(false);
    TapNode(pins->Child(2));
    slider->CheckPanels(false);
    EXPECT_EQ(slider->ActiveOfferIndex(), 0);
    WaitSeconds(0.1f);
    EXPECT_FALSE(pins->Child(3)->IsActiveSelf()) << "three cards are left";
    EXPECT_TRUE(pins->Child(2)->IsActiveSelf());
    // The test made these cards itself, so it also removes them.
    for (const Ref<Node>& card : cards) {
        Destroy(card);
    }
}

TEST_F(Store, AFastSwipeTurnsTheSliderByOneCardAndASlowOneSnapsBack) {
    StartInMenu();
    LoseAndSeeTheCard();
    const Ref<SlidableOffers> slider = WaitFor("ContinuePanel/Offers")->Get<SlidableOffers>();
    const Ref<Node> secondCard = Instantiate("shop/offer_card", slider->panelParentTransform);
    secondCard->SetActive(true);
    slider->ShowPanel(secondCard);
    slider->Initialize();
    WaitSeconds(0.6f);
    // Drags are given in screen points, so the slider's place in the world is converted first.
    const Vec2 middle = Camera::WorldToScreen(slider->node->Position());
    // 300 points in a tenth of a second count as a swipe. To the right asks for the card before,
    // and at index 0 there is none.
    Drag(middle, middle + Vec2(300, 0), 0.1f);
    WaitSeconds(0.6f);
    EXPECT_EQ(slider->ActiveOfferIndex(), 0) << "nothing before the first card";
    Drag(middle, middle - Vec2(300, 0), 0.1f);
    WaitSeconds(0.6f);
    EXPECT_EQ(slider->ActiveOfferIndex(), 1);
    Drag(middle, middle - Vec2(300, 0), 0.1f);
    WaitSeconds(0.6f);
    EXPECT_EQ(slider->ActiveOfferIndex(), 1) << "nothing after the last card";
    // 60 points in 1.5 seconds is far slower than the swipes above. It pulls towards the first
    // card, but the slider returns to the second, which for two cards is the scroll position 1.
    Drag(middle, middle + Vec2(60, 0), 1.5f);
    WaitSeconds(0.6f);
    EXPECT_EQ(slider->ActiveOfferIndex(), 1) << "a slow drag snaps back";
    EXPECT_NEAR(Scene::Find("ContinuePanel/Offers/View")->Get<ScrollView>()->HorizontalNormalizedPosition(), 1, 0.01f);
    Destroy(secondCard);
}

TEST_F(Store, TheExtraMoveCardSlidesResumesTheLevelAndNeverReturns) {
    StartInMenu();
    LoseAndSeeTheCard();
    WaitSeconds(2);
    const Ref<SlidableOffers> slider = WaitFor("ContinuePanel/Offers")->Get<SlidableOffers>();
    const Ref<Node> secondCard = Instantiate("shop/offer_card", slider->panelParentTransform);
    secondCard->SetActive(true);
    slider->ShowPanel(secondCard);
    slider->Initialize();
    // Follows the slider's own turning: after 3.9 seconds the first card still stands, after 5.9
    // it has given way to the second, and after 10.9 it is back.
    WaitSeconds(3.9f);
    EXPECT_EQ(slider->ActiveOfferIndex(), 0);
    WaitSeconds(2);
    EXPECT_FALSE(IsVisible("ExtraMoveCard"));
    WaitSeconds(5);
    EXPECT_TRUE(IsVisible("ExtraMoveCard"));
    // Leaves the offer card alone in the slider, so it cannot turn away while it is being bought.
    Destroy(secondCard);

    Buy("ExtraMoveCard");
    Claim();
    WaitUntilPlaying();
    // The purchase gives five moves to the lost level as well as its gold.
    EXPECT_EQ(InputManager::Instance()->GetMovesLeft(), 5);
    EXPECT_EQ(Gold(), goldAtStart + MOVE_CARD_GOLD);
    LoseLevel();
    WaitFor("ContinuePanel/PlayOn");
    // Gives the card time to appear, so that its absence on the second loss means something.
    WaitSeconds(2);
    EXPECT_FALSE(IsVisible("ExtraMoveCard"));
}

TEST_F(Store, ACardThatIsGoneWhenItsPurchaseArrivesStillGivesItsGift) {
    StartInMenu();
    LoseAndSeeTheCard();
    // The store takes the payment but holds back the delivery, also across the kill. When it is
    // released the player is in the menu, with no card and no lost level, and the gold must arrive
    // all the same.
    SetFailing("purchase-late", true);
    Buy("ExtraMoveCard");
    WaitSeconds(1);
    KillAndComeBack();
    EXPECT_EQ(Gold(), goldAtStart);
    SetFailing("purchase-late", false);
    WaitSeconds(1);
    EXPECT_EQ(Gold(), goldAtStart + MOVE_CARD_GOLD);
    EXPECT_EQ(Purchases(), 1);
}

TEST_F(Store, APayerOpeningTheStoreFromALostLevelSeesWhatIsSoldForMoneyFromTheGoldPacksOn) {
    // Half a unit spent is enough to count as a payer.
    LaunchAfterSpending(5, 0.5f);
    DismissPopUps();
    EnterLevel();
    LoseLevel();
    WaitFor("ContinuePanel");
    Tap("LevelGold");
    WaitSeconds(0.5f);
    EXPECT_FALSE(IsVisible("NoAds/Banner"));
    EXPECT_FALSE(IsVisible("DailyOffers"));
    EXPECT_FALSE(IsVisible("DailyButton"));
    const auto& store = StoreController::Instance();
    // The page is not just scrolled near the gold packs: the store itself must take that section
    // as the one in focus.
    EXPECT_TRUE(store->IsSectionFocused(store->GetSection<HardCurrencySection>()));
    EXPECT_TRUE(IsVisible("Gold1/Buy"));
}

TEST_F(Store, GoldBoughtFromTheContinuePanelPaysForTheContinue) {
    StartInMenu();
    LoseAndSeeTheCard();
    Tap("LevelGold");
    // This player has not paid yet, so the page does not open on the gold packs by itself, unlike
    // in the test above.
    Tap("GoldButton");
    Buy("Gold1");
    Claim();
    // Read on the store's own counter, as the page is still open over the lost level.
    EXPECT_EQ(NumberOf("StoreGold/Value"), goldAtStart + PACK_GOLD);
    Tap("StorePage/Close");
    Tap("ContinuePanel/PlayOn");
    WaitUntilPlaying();
    EXPECT_EQ(InputManager::Instance()->GetMovesLeft(), 5);
}

TEST_F(Store, TheLifeCardSellsOncePerLocalDay) {
    // Early on the 12th by the player's clock, and still the 11th in UTC.
    Launch({.level = 5, .timeZone = "GMT+13:00"});
    DismissPopUps();
    // Takes the five lives away, so that pressing play leads to the life card and not into the
    // level.
    GameEconomy::Instance()->CollectItem(Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Life, -5),
                                         CurrencyChangeSource::Debugger);
    const int before = Gold();
    Tap("PlayButton");
    Tap("LevelDetailsPanel/Play");
    // The card is kept so that it can be asked about its readiness directly, without emptying the
    // lives and opening it again.
    const Ref<ExtraLifeOffer> card = WaitFor("ExtraLifeCard")->Get<ExtraLifeOffer>();
    Buy("ExtraLifeCard");
    Claim();
    EXPECT_TRUE(LifeSystem::Instance()->ReadyToPlay());
    EXPECT_EQ(Gold(), before + 500);
    EXPECT_FALSE(card->IsReadyToShow());
    // A day later by the same clock the card is ready again, so the sale blocks it for that day
    // alone.
    JumpClock(TimeSpan::FromDays(1));
    EXPECT_TRUE(card->IsReadyToShow());
}

struct LifeCardCase {
    float spent;
    // The text on the card: a plain refill, or the hours for which lives are endless.
    const char* lives;
    bool isEndless;
};

/// The life card sells a pack by how much the player has spent.
class LifeCards : public Store, public testing::WithParamInterface<LifeCardCase> {};

TEST_P(LifeCards, OfferTheSegmentsLives) {
    const LifeCardCase player = GetParam();
    LaunchAfterSpending(5, player.spent);
    DismissPopUps();
    // With lives left, the play button would start the level and the card would not come up.
    GameEconomy::Instance()->CollectItem(Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Life, -5),
                                         CurrencyChangeSource::Debugger);
    Tap("PlayButton");
    Tap("LevelDetailsPanel/Play");
    WaitFor("ExtraLifeCard");
    EXPECT_EQ(TextOf("ExtraLifeCard/Life/Amount"), player.lives);
    EXPECT_EQ(IsVisible("ExtraLifeCard/Life/EndlessHeart"), player.isEndless);
}

// One player for each segment: nothing spent gets a refill, 5 units get three endless hours, and
// 40 units get 24. The endless heart goes with the timed packs and not with the refill.
INSTANTIATE_TEST_SUITE_P(Segments, LifeCards,
                         testing::Values(LifeCardCase{0, "Refill", false}, LifeCardCase{5, "3 hours", true},
                                         LifeCardCase{40, "24 hours", true}));

} // namespace
