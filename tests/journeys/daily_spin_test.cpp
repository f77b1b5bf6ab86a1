#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/daily/spin/daily_spin_controller.h"
#include "game/daily/spin/daily_spin_panel.h"
#include "game/daily/spin/rewarded_ad_streak.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/gold/currency_system.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "support/journey.h"

#include <numbers>

namespace {

using DailySpin::SpinType;
using testing::HasSubstr;
using testing::Not;

float Normalized(float degrees) {
    return std::remainder(degrees, 360.0f);
}

/// Three ad spins a day.
constexpr char AD_SPINS[] = R"({"adRemoteData": [{"tier": 7, "isAdsActive": true, "isRewardedAdActive": true,
    "rewardedAdTypeDataList": [{"rewardedAdType": 4, "watchableAdLimit": 3}]}]})";
/// As many ad spins a day as the streak has bulbs.
constexpr char FIVE_AD_SPINS[] = R"({"adRemoteData": [{"tier": 7, "isAdsActive": true, "isRewardedAdActive": true,
    "rewardedAdTypeDataList": [{"rewardedAdType": 4, "watchableAdLimit": 5}]}]})";
constexpr char NO_AD_SPINS[] = R"({"adRemoteData": [{"tier": 7, "isAdsActive": true, "isRewardedAdActive": true,
    "rewardedAdTypeDataList": [{"rewardedAdType": 4, "watchableAdLimit": 0}]}]})";

class DailySpinJourney : public Journey {
protected:
    void StartInStore(const char* ads, const std::string& zone = "UTC",
                      DateTime utcNow = DateTime::Utc(2026, 3, 11, 12), std::int64_t seed = 1) {
        Launch({.seed = seed, .level = 50, .utcNow = utcNow, .timeZone = zone, .prepare = [ads] {
                    Files::Write(Paths::Data() / "remote_config.json",
                                 Json::Write(std::map<std::string, std::string>{{"AdRemoteData", ads}}));
                }});
        DismissPopUps();
        OpenTile();
    }

    void OpenTile() {
        Tap("StoreTab");
        Tap("DailyButton");
        WaitFor("DailySpinTile");
    }

    DailySpinPanel& Panel() { return *FindVisible("DailySpinPanel")->Get<DailySpinPanel>(); }

    /// Taps the spin, and keeps the wheel's turn of each tenth of a second until the prize shows.
    std::vector<float> SpinTheWheel() {
        Tap("DailySpinPanel/Spin");
        const Ref<Node> wheel = WaitFor("DailySpinPanel/Main/Wheel/Inner");
        // Where the drawn slice's picture stood on the wheel, before the wheel turned and the prize left it.
        prizeOnWheel = Panel().GiftTransformOfSlice(Panel().SelectedSliceIndex())->LocalPosition();
        std::vector<float> steps;
        float last = wheel->LocalRotation();
        WaitUntilTrue("the prize", [&] {
            WaitSeconds(0.1f);
            steps.push_back(last - wheel->LocalRotation());
            last = wheel->LocalRotation();
            return TextOf("DailySpinPanel/Spin") == "Claim";
        });
        return steps;
    }

    /// Degrees from the pointer, at the top, to the slice that the spin drew, as the wheel stopped.
    float PrizeOffTop() {
        const Vec2 offset = Rotated(prizeOnWheel, FindVisible("DailySpinPanel/Main/Wheel/Inner")->LocalRotation());
        return std::atan2(offset.x, offset.y) * 180 / std::numbers::pi_v<float>;
    }

    /// The pictures of prizes that stand on the turning wheel.
    std::vector<Ref<CurrencyObject>> PicturesOnWheel() {
        std::vector<Ref<CurrencyObject>> pictures;
        for (const Ref<Node>& child : FindVisible("DailySpinPanel/Main/Wheel/Inner")->Children()) {
            if (const Ref<CurrencyObject> picture = child->Get<CurrencyObject>(); picture && child->IsActiveSelf()) {
                pictures.push_back(picture);
            }
        }
        return pictures;
    }

    static int SingleGiftSlices(const std::vector<DailySpin::SlicePack>& slices) {
        return static_cast<int>(
            std::ranges::count_if(slices, [](const auto& slice) { return slice.gifts.size() == 1; }));
    }

    static DailySpin::DailySpinData& LastFreeSpin() {
        return *DailySpinController::SpinDatas().GetLastSpinData(SpinType::Free);
    }

    static int GoldOf(const DailySpin::DailySpinData& spin) {
        int gold = 0;
        for (const auto& gift : spin.gifts) {
            gold += gift->giftType == Gifts::ConsumableItemType::Gold ? gift->amount : 0;
        }
        return gold;
    }

    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }

    /// A jackpot's gifts where its chest has let them out.
    std::vector<Ref<CurrencyObject>> ScatteredGifts(const Ref<Node>& jackpot) {
        std::vector<Ref<CurrencyObject>> gifts;
        for (const Ref<Node>& child : jackpot->Find("Spread")->Children()) {
            if (const Ref<CurrencyObject> gift = child->Get<CurrencyObject>(); gift && child->IsActiveInHierarchy()) {
                gifts.push_back(gift);
            }
        }
        return gifts;
    }

    Vec2 prizeOnWheel{0};
};

TEST_F(DailySpinJourney, TheTileSpinsTheWheelOntoThePrizeAndAClaimGrantsItAndOffersAnAdSpin) {
    StartInStore(AD_SPINS);
    Tap("DailySpinTile/Spin");
    WaitFor("DailySpinPanel/Spin");
    const int ordinary = SingleGiftSlices(Panel().Slices());
    EXPECT_EQ(std::ssize(PicturesOnWheel()), ordinary) << "a picture for each slice of one gift";
    EXPECT_FALSE(IsVisible("DailySpinPanel/Main/Wheel/Inner/GoldenWheel")) << "the free wheel has no golden slice";
    const int gold = Gold();
    const std::vector<float> steps = SpinTheWheel();

    ASSERT_GT(steps.size(), 10u);
    const auto fastest = std::ranges::max_element(steps);
    EXPECT_GT(fastest - steps.begin(), 2) << "it speeds up";
    EXPECT_LT(steps.end() - fastest, static_cast<long>(steps.size()) - 3) << "and slows down";
    EXPECT_LT(std::abs(steps.back()), 1) << "it has stopped";
    EXPECT_LE(std::abs(PrizeOffTop()), 10.5f) << "the prize stands under the pointer";

    // The won picture has left the wheel for the place above the hub, three quarters larger and upright.
    const Ref<Node> won = Panel().GiftTransformOfSlice(Panel().SelectedSliceIndex());
    EXPECT_EQ(won->Parent(), FindVisible("DailySpinPanel/Main/Wheel"));
    EXPECT_NEAR(Length(won->LocalPosition() - Vec2(0, 140)), 0, 1);
    EXPECT_NEAR(won->LocalScale().x, 1.75f, 0.01f);
    EXPECT_NEAR(Normalized(won->LocalRotation()), 0, 0.5f);
    EXPECT_EQ(std::ssize(PicturesOnWheel()), ordinary - 1);

    ASSERT_TRUE(LastFreeSpin().NeedToCollectSelectedGifts());
    const int prize = GoldOf(LastFreeSpin());
    Tap("DailySpinPanel/Spin");
    WaitUntilTrue("the ad spin", [this] { return TextOf("DailySpinPanel/Spin") == "Watch"; });
    EXPECT_EQ(std::ssize(PicturesOnWheel()), SingleGiftSlices(Panel().Slices())) << "laid out anew, nothing left over";
    EXPECT_TRUE(IsVisible("DailySpinPanel/Main/Wheel/Inner/GoldenWheel"));
    EXPECT_EQ(Gold(), gold + prize);
    EXPECT_TRUE(LastFreeSpin().isGiftsCollected);
    if (prize > 0) {
        WaitUntilTrue("the counter", [&] { return NumberOf("StoreGold/Value") == gold + prize; });
    }

    // The ad is watched to the end, and the watch is told once.
    Tap("DailySpinPanel/Spin");
    WaitFor("AdScreen");
    WaitUntilGone("AdScreen");
    WaitUntilTrue("the spin after the ad", [this] { return TextOf("DailySpinPanel/Spin") == "SPIN"; });
    const std::string told = Files::TryRead(Paths::Data() / "Services" / "product-analytics.log").value_or("");
    const std::string watched = "event RewardedVideoWatched ";
    size_t watches = 0;
    for (size_t at = told.find(watched); at != std::string::npos; at = told.find(watched, at + 1)) {
        ++watches;
    }
    EXPECT_EQ(watches, 1u) << told;
}

/// A prize that the wheel has stopped on is the player's, whether the game is killed before the claim or while the
/// claimed prize flies: the next menu grants what is still owed, and nothing twice.
TEST_F(DailySpinJourney, APrizeIsGrantedOnceWhenTheGameIsKilledBeforeOrDuringItsClaim) {
    struct Case {
        std::string what;
        bool isClaimed;
    };
    for (const Case& test : {Case{"before the claim", false}, Case{"while it flies", true}}) {
        SCOPED_TRACE(test.what);
        StartInStore(NO_AD_SPINS);
        Tap("DailySpinTile/Spin");
        const int gold = Gold();
        SpinTheWheel();
        const int prize = GoldOf(LastFreeSpin());
        if (test.isClaimed) {
            Tap("DailySpinPanel/Spin");
            WaitSeconds(0.5f);
        }
        KillAndRestart();
        WaitForScene("Menu");
        WaitSeconds(1);
        EXPECT_EQ(Gold(), gold + prize);
        EXPECT_TRUE(LastFreeSpin().isGiftsCollected);
        Restart();
        WaitForScene("Menu");
        WaitSeconds(1);
        EXPECT_EQ(Gold(), gold + prize) << "once only";
    }
}

/// The jackpot comes once its day has passed: the wheel stops on it, its contents move onto the wheel, the chest
/// squashes, stretches, swallows its pictures and bursts onto its gifts, and the claim grants them all. The chest is
/// put back on the wheel afterwards, and the next jackpot is weeks away.
TEST_F(DailySpinJourney, AJackpotDueStopsTheWheelOnTheChestWhichBurstsOntoGiftsThatAClaimGrants) {
    StartInStore(NO_AD_SPINS);
    QZPlayerPrefs::SetDateTime(DailySpinPanel::JACKPOT_DATE_KEY, DateTime::Utc(2026, 3, 1));
    Tap("DailySpinTile/Spin");
    const Ref<Node> jackpot = WaitFor("DailySpinPanel/Main/Wheel/Inner/Jackpot");
    const Ref<Node> contents = jackpot->Find("Contents");
    const Ref<Node> pivot = contents->Find("Body/Pivot");
    const Vec2 restingPlace = contents->LocalPosition();
    const int gold = Gold();
    Tap("DailySpinPanel/Spin");
    prizeOnWheel = jackpot->LocalPosition();
    bool squashed = false;
    bool stretched = false;
    WaitUntilTrue("the prize", [&] {
        WaitSeconds(0.05f);
        const Vec2 scale = pivot->LocalScale();
        squashed = squashed || (scale.x < 0.9f && scale.y > 1.1f);
        stretched = stretched || (scale.x > 1.1f && scale.y < 0.9f);
        return TextOf("DailySpinPanel/Spin") == "Claim";
    });
    EXPECT_GT(Panel().Slices().at(Panel().SelectedSliceIndex()).gifts.size(), 1u) << "the slice of several gifts";
    EXPECT_LE(std::abs(PrizeOffTop()), 10.5f) << "the chest stopped under the pointer";
    EXPECT_EQ(contents->Parent(), FindVisible("DailySpinPanel/Main/Wheel")) << "its contents are on the wheel";
    EXPECT_NEAR(Length(contents->LocalPosition() - Vec2(0, -210)), 0, 1);
    EXPECT_TRUE(squashed && stretched) << "the chest squashes and stretches";
    EXPECT_LT(contents->Find("Body")->Get<CanvasGroup>()->Alpha(), 0.01f) << "and fades once its gifts are out";
    EXPECT_LT(contents->Find("Body/Pivot/Gifts")->LocalScale().x, 0.01f) << "having swallowed its pictures";
    const auto& won = LastFreeSpin();
    ASSERT_GE(won.gifts.size(), 2u);
    const int prize = GoldOf(won);

    // The gifts lie on an arc of 3 about a point 3 below the wheel's middle, from left to right.
    const std::vector<Ref<CurrencyObject>> scattered = ScatteredGifts(contents);
    ASSERT_EQ(scattered.size(), won.gifts.size());
    const Vec2 arcCentre = FindVisible("DailySpinPanel/Main/Wheel/Hub")->Position() - Vec2(0, 3);
    for (std::size_t index = 0; index < scattered.size(); ++index) {
        SCOPED_TRACE(index);
        const Ref<Node> gift = scattered[index]->node;
        EXPECT_NEAR(Length(gift->Position() - arcCentre), 3, 0.05f);
        EXPECT_NEAR(gift->LocalScale().x, 0.9f, 0.01f);
        EXPECT_EQ(scattered[index]->Item()->As<Gifts::ConsumableItem>()->giftType, won.gifts[index]->giftType);
        if (index > 0) {
            EXPECT_GT(gift->Position().x, scattered[index - 1]->node->Position().x + 1);
        }
    }

    Tap("DailySpinPanel/Spin");
    WaitUntilGone("DailySpinPanel");
    WaitSeconds(2);
    EXPECT_EQ(Gold(), gold + prize);
    EXPECT_EQ(NumberOf("StoreGold/Value"), gold + prize) << "the coins have landed";
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->Parent(), jackpot) << "the chest is put back once its gifts have flown";
    EXPECT_NEAR(Length(contents->LocalPosition() - restingPlace), 0, 0.01f);
    EXPECT_NEAR(contents->LocalScale().x, 1, 0.01f);
    EXPECT_NEAR(contents->Find("Body")->Get<CanvasGroup>()->Alpha(), 1, 0.01f);
    EXPECT_NEAR(contents->Find("Body/Pivot/Gifts")->LocalScale().x, 1, 0.01f);
    EXPECT_GE(*QZPlayerPrefs::GetDateTime(DailySpinPanel::JACKPOT_DATE_KEY), DateTime::Utc(2026, 3, 31, 12));
}

/// An ad spin that lands on the golden slice turns the wheel golden and offers one spin of it for sale. Bought, it
/// spins the golden wheel once, grants its prize, and the right to it is used up.
TEST_F(DailySpinJourney, AnAdSpinOnTheGoldenSliceSellsOneSpinOfTheGoldenWheel) {
    // Where an ad spin lands is down to chance, so some runs of the game pass before one of their three ad spins of
    // the day lands there.
    constexpr int MOST_RUNS = 20;
    constexpr int AD_SPINS_A_DAY = 3;
    bool isGolden = false;
    for (int seed = 1; seed <= MOST_RUNS && !isGolden; ++seed) {
        StartInStore(AD_SPINS, "UTC", DateTime::Utc(2026, 3, 11, 12), seed);
        Tap("DailySpinTile/Spin");
        SpinTheWheel();
        Tap("DailySpinPanel/Spin");
        for (int ad = 0; ad < AD_SPINS_A_DAY && !isGolden; ++ad) {
            WaitUntilTrue("the ad spin", [this] { return TextOf("DailySpinPanel/Spin") == "Watch"; });
            Tap("DailySpinPanel/Spin");
            WaitFor("AdScreen");
            WaitUntilGone("AdScreen");
            WaitUntilTrue("the spin after the ad", [this] { return TextOf("DailySpinPanel/Spin") == "SPIN"; });
            Tap("DailySpinPanel/Spin");
            WaitUntilTrue("the prize", [this] {
                return IsVisible("DailySpinPanel/GoldenSpin") || TextOf("DailySpinPanel/Spin") == "Claim";
            });
            isGolden = IsVisible("DailySpinPanel/GoldenSpin");
            if (!isGolden) {
                Tap("DailySpinPanel/Spin");
            }
        }
    }
    ASSERT_TRUE(isGolden) << "no ad spin landed on the golden slice";
    // The wheel slid away and comes back in its golden look.
    const Ref<Node> well = FindVisible("DailySpinPanel/Well");
    const Ref<Node> layout = well->Find("Main");
    const float centre = well->Find("CenterSpot")->Position().x;
    EXPECT_GT(layout->Position().x, centre + 5);
    WaitSeconds(1);
    EXPECT_NEAR(layout->Position().x, centre, 0.01f);
    EXPECT_EQ(WaitFor("DailySpinPanel/Main/Wheel/Inner/Disc")->Get<Image>()->GetSprite().Name(), "spin/wheel_golden");
    EXPECT_TRUE(IsVisible("DailySpinPanel/Main/Header/Golden"));
    ASSERT_TRUE(DailySpinController::Instance()->IsReadyToPurchaseGoldenSpin());

    WaitUntilTrue("the price", [this] { return TextOf("DailySpinPanel/GoldenSpin/Label").starts_with("Spin for "); });
    EXPECT_EQ(TextOf("DailySpinPanel/Spin"), "SPIN");
    Tap("DailySpinPanel/Spin");
    Tap("StoreSheet/Buy");
    WaitUntilTrue("the golden spin", [this] { return CanPress("DailySpinPanel/Spin"); });
    EXPECT_FALSE(DailySpinController::Instance()->IsReadyToPurchaseGoldenSpin()) << "the right is used up";
    const int gold = Gold();
    SpinTheWheel();
    const DailySpin::DailySpinData& spun = *DailySpinController::SpinDatas().GetLastSpinData(SpinType::InAppPurchase);
    ASSERT_FALSE(spun.gifts.empty());
    const int prize = GoldOf(spun);
    Tap("DailySpinPanel/Spin");
    WaitSeconds(3);
    EXPECT_EQ(Gold(), gold + prize);
    EXPECT_TRUE(DailySpinController::SpinDatas().GetLastSpinData(SpinType::InAppPurchase)->isGiftsCollected);
    EXPECT_FALSE(DailySpinController::Instance()->IsReadyToSpinGoldenSpin()) << "one golden spin";
}

/// The free spin comes back on the next local calendar day, whatever the hours between, and a change of zone neither
/// brings it back early nor holds it back.
TEST_F(DailySpinJourney, TheFreeSpinReturnsOnTheNextLocalDayOnly) {
    struct Case {
        std::string what;
        std::string zone;
        DateTime utcNow;
        TimeSpan sameDay;
        TimeSpan nextDay;
        std::string zoneAfter;
    };
    const std::vector<Case> cases = {
        {"midnight", "UTC", DateTime::Utc(2026, 3, 11, 12), TimeSpan(11, 30, 0), TimeSpan(0, 40, 0), ""},
        // Spun at 23:30, and due again at 23:30 of the short day that follows.
        {"a 23-hour day", "Europe/Berlin", DateTime::Utc(2026, 3, 28, 22, 30), TimeSpan(0, 20, 0), TimeSpan(22, 40, 0),
         ""},
        // Spun at 00:30, and still the same day 22 hours later.
        {"a 25-hour day", "Europe/Berlin", DateTime::Utc(2026, 10, 24, 22, 30), TimeSpan(22, 0, 0), TimeSpan(3, 0, 0),
         ""},
        {"a flight west", "Europe/Istanbul", DateTime::Utc(2026, 3, 11, 19), TimeSpan(0, 30, 0), TimeSpan(10, 0, 0),
         "America/New_York"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        StartInStore(NO_AD_SPINS, test.zone, test.utcNow);
        EXPECT_TRUE(IsVisible("DailySpinTile/Badge/Dot")) << "the badge shows while a spin waits";
        Tap("DailySpinTile/Spin");
        SpinTheWheel();
        Tap("DailySpinPanel/Spin");
        WaitUntilGone("DailySpinPanel");
        EXPECT_TRUE(IsVisible("DailySpinTile/Timer"));
        EXPECT_FALSE(IsVisible("DailySpinTile/Badge/Dot"));
        if (!test.zoneAfter.empty()) {
            Clock::SetTimeZone(test.zoneAfter);
        }
        JumpClock(test.sameDay);
        WaitSeconds(2);
        EXPECT_FALSE(DailySpinController::Instance()->IsReadyToSpinFree()) << "later the same day";
        JumpClock(test.nextDay);
        WaitSeconds(2);
        EXPECT_TRUE(DailySpinController::Instance()->IsReadyToSpinFree()) << "the next day";
        EXPECT_TRUE(IsVisible("DailySpinTile/Spin"));
        EXPECT_TRUE(IsVisible("DailySpinTile/Badge/Dot"));
    }
}

/// The ad wheel's streak bar lights a bulb for each ad spin of the day. When a big bulb's spin comes, it multiplies two
/// ordinary slices, striking them a quarter of a second apart, and lights up with the last strike.
TEST_F(DailySpinJourney, TheAdStreakLightsTheDaysBulbsAndABigBulbMultipliesTwoSlices) {
    StartInStore(FIVE_AD_SPINS);
    DailySpin::DailySpinDatas& history = DailySpinController::SpinDatas();
    const DateTime now = Clock::UtcNow();
    const Gifts::ConsumableItems prize = {Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, 25)};
    history.AddSpinData(
        DailySpin::DailySpinData{.type = SpinType::Free, .date = now, .gifts = prize, .isGiftsCollected = true});
    for (int spin = 0; spin < 2; ++spin) {
        DailySpin::RewardedAdSpinData ad;
        ad.type = SpinType::RewardedAd;
        ad.date = now;
        ad.gifts = prize;
        ad.isGiftsCollected = true;
        history.AddSpinData(std::move(ad));
    }
    Tap("DailySpinTile/Spin");
    WaitUntilTrue("the ad wheel", [this] { return TextOf("DailySpinPanel/Spin") == "Watch"; });
    const Ref<Node> panelNode = FindVisible("DailySpinPanel");
    DailySpinPanel& panel = *panelNode->Get<DailySpinPanel>();
    DailySpin::RewardedAdStreak& streak = *panelNode->Find("AdStreak")->Get<DailySpin::RewardedAdStreak>();
    ASSERT_EQ(streak.Elements().size(), 5u);
    EXPECT_FALSE(panelNode->Find("AdStreak/Field")->IsActiveInHierarchy()) << "nothing shows the bar yet";
    for (int position = 0; position < 5; ++position) {
        SCOPED_TRACE(position);
        const DailySpin::StreakElement& element = streak.Elements()[position];
        EXPECT_EQ(element.index, position + 1);
        EXPECT_EQ(element.bulb->GetSprite().Name() == "spin/bulb_lit", position < 2);
        EXPECT_EQ(element.lightining->node->LocalScale().x == 0, position < 2);
    }
    EXPECT_NEAR(panelNode->Find("AdStreak/Field/Bar/Fill")->Get<Image>()->FillAmount(), 2.0f / 5, 1e-4f);

    // The third bulb is a big one.
    const DailySpin::StreakElement& big = streak.Elements()[2];
    ASSERT_EQ(big.multiplierType, DailySpin::StreakMultiplierType::BigRewardedAdMultiplier);
    const std::vector<DailySpin::SlicePack> before = panel.Slices();
    streak.SetActive(true);
    streak.OnComplete(3);
    std::vector<int> multiplied;
    for (int index = 0; index < std::ssize(before); ++index) {
        if (panel.Slices()[index].Multipliers().size() == 1) {
            multiplied.push_back(index);
        }
    }
    ASSERT_EQ(multiplied.size(), 2u) << "two slices and no more";
    for (const int index : multiplied) {
        SCOPED_TRACE(index);
        ASSERT_EQ(before[index].gifts.size(), 1u) << "never the golden slice";
        const auto* entry = before[index].gifts.front()->GetProgressiveGiftAmount(
            {DailySpin::StreakMultiplierType::BigRewardedAdMultiplier});
        ASSERT_TRUE(entry);
        EXPECT_EQ(panel.Slices()[index].gifts.front()->amount, entry->amount);
    }

    // Once the bar has filled, each strike begins with a swell of the bulb's lightning.
    std::vector<float> strikes;
    bool wasSwollen = false;
    bool litBeforeLastStrike = false;
    for (float elapsed = 0; elapsed < 1.0f; elapsed += 0.02f) {
        const bool isSwollen = big.lightining->node->LocalScale().x > 1.01f;
        if (isSwollen && !wasSwollen) {
            strikes.push_back(elapsed);
        }
        wasSwollen = isSwollen;
        litBeforeLastStrike = litBeforeLastStrike || big.bulb->GetSprite().Name() == "spin/bulb_lit";
        WaitSeconds(0.02f);
    }
    ASSERT_EQ(strikes.size(), 2u);
    EXPECT_GE(strikes[0], 0.48f) << "the bar fills first";
    EXPECT_NEAR(strikes[1] - strikes[0], 0.25f, 0.03f);
    EXPECT_FALSE(litBeforeLastStrike) << "the bulb lights with the last strike only";
    WaitSeconds(2);
    EXPECT_EQ(big.bulb->GetSprite().Name(), "spin/bulb_lit");
    EXPECT_NEAR(panelNode->Find("AdStreak/Field/Bar/Fill")->Get<Image>()->FillAmount(), 3.0f / 5, 1e-4f);
    for (const int index : multiplied) {
        SCOPED_TRACE(index);
        const std::string shown = panel.Slices()[index].gifts.front()->AmountString();
        const auto texts = panel.GiftTransformOfSlice(index)->GetAllInChildren<Text>();
        EXPECT_TRUE(std::ranges::any_of(texts, [&](const Ref<Text>& text) { return text->GetText() == shown; }))
            << "the wheel shows " << shown;
    }
}

/// While the wheel shows, an exception that ends anywhere goes into the player's history with the place it ended.
TEST_F(DailySpinJourney, TheWheelKeepsTheExceptionsOfItsShowingInThePlayersHistory) {
    StartInStore(NO_AD_SPINS);
    Tap("DailySpinTile/Spin");
    WaitFor("DailySpinPanel/Spin");
    const Ref<Node> elsewhere = WaitFor("DailySpinTile");
    Guarded(elsewhere.Get(), [] { throw std::runtime_error("a lost wheel"); });
    Log::Error("a plain error");
    EXPECT_THAT(GameActivityHistory::ActivityHistory(), HasSubstr("a lost wheel:" + elsewhere->DebugName()));
    EXPECT_THAT(GameActivityHistory::ActivityHistory(), Not(HasSubstr("a plain error")));

    Tap("DailySpinPanel/Close");
    WaitUntilGone("DailySpinPanel");
    Guarded(elsewhere.Get(), [] { throw std::runtime_error("after the wheel"); });
    EXPECT_THAT(GameActivityHistory::ActivityHistory(), Not(HasSubstr("after the wheel")));
    EXPECT_EQ(Log::TakeExceptions().size(), 2u);
}

/// The tile's small wheel blinks all its bulbs together, chases them, and rocks its pin while it turns twice; leaving
/// the store stops it at rest.
TEST_F(DailySpinJourney, TheTilesSmallWheelBlinksAndRocksAndRestsWhenTheStoreCloses) {
    StartInStore(NO_AD_SPINS);
    const Ref<Node> icon = WaitFor("DailySpinTile/Icon");
    const std::vector<Ref<Node>> bulbs = {icon->Find("Face/Lights/W1"), icon->Find("Face/Lights/W2"),
                                          icon->Find("Face/HubGlow")};
    bool blinkedTogether = false;
    bool chased = false;
    bool rocked = false;
    bool turned = false;
    for (float elapsed = 0; elapsed < 5; elapsed += 0.1f) {
        const bool first = bulbs[0]->IsActiveSelf();
        blinkedTogether = blinkedTogether || (!first && !bulbs[1]->IsActiveSelf() && !bulbs[2]->IsActiveSelf());
        chased = chased || first != bulbs[1]->IsActiveSelf();
        rocked = rocked || std::abs(Normalized(icon->Find("Face/Pin")->LocalRotation())) > 10;
        turned = turned || std::abs(Normalized(icon->Find("Face/Center")->LocalRotation())) > 10;
        WaitSeconds(0.1f);
    }
    EXPECT_TRUE(blinkedTogether && chased && rocked && turned);

    // Leave in the middle of a swing.
    WaitUntilTrue("a swing", [&] { return std::abs(Normalized(icon->Find("Face/Pin")->LocalRotation())) > 5; });
    Tap("HomeTab");
    WaitUntilTrue("the store gone", [&] { return !icon->IsActiveInHierarchy(); });
    EXPECT_EQ(icon->Find("Face/Pin")->LocalRotation(), 0);
    EXPECT_EQ(icon->Find("Face/Center")->LocalRotation(), 0);
}

} // namespace
