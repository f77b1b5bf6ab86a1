#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/render/screen.h"
#include "engine/services/service.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/daily/bonus/daily_bonus_panel.h"
#include "game/daily/bonus/daily_bonus_system.h"
#include "game/economy/gold/currency_system.h"
#include "game/startup/assets/addressable_assets_manager.h"
#include "support/analytics_journey.h"
#include "support/inline_prefab.h"

namespace {

using DailyBonus::State;

constexpr char ADS_ON[] = R"({"adRemoteData": [{"tier": 7, "isAdsActive": true, "isRewardedAdActive": true,
    "rewardedAdTypeDataList": [{"rewardedAdType": 104, "watchableAdLimit": 5}]}]})";

class DailyBonusJourney : public AnalyticsJourney {
protected:
    /// Whether a day's card and label wear the look of a missed day.
    bool IsGrey(const std::string& day) {
        const Ref<Node> visuals = FindVisible("DailyBonusPanel/" + day + "/Visuals");
        return visuals->Get<Image>()->GetMaterial() == Material::Grey &&
               visuals->Find("Label/Day")->Get<Text>()->Style().gradient.has_value();
    }

    /// Noon of a Wednesday, in a zone of its own.
    void StartInZone(const std::string& zone, DateTime utcNow = DateTime::Utc(2026, 3, 11, 12)) {
        Launch({.level = 20, .utcNow = utcNow, .timeZone = zone, .dailyBonus = true, .prepare = [] {
                    Files::Write(Paths::Data() / "remote_config.json",
                                 Json::Write(std::map<std::string, std::string>{{"AdRemoteData", ADS_ON}}));
                }});
    }

    /// The shipped settings under another rule of the week, and with only the first gift pools.
    void StartWithRule(DailyBonus::CalendarType rule, int pools) {
        Launch({.level = 20, .dailyBonus = true, .prepare = [rule, pools] {
                    auto settings = Json::FromValue<DailyBonus::DailyBonusRemoteInfo>(
                        Assets::Document("config/remote/DailyBonusRemoteData.yaml"));
                    settings.calendarType = static_cast<int>(rule);
                    settings.weeklyStagesGiftPoolInfos.resize(pools);
                    Files::Write(Paths::Data() / "remote_config.json",
                                 Json::Write(std::map<std::string, std::string>{
                                     {"AdRemoteData", ADS_ON}, {"DailyBonusRemoteData", Json::Write(settings)}}));
                }});
    }

    /// The shipped settings, with a first stage of the month that so many claimed days complete.
    void StartWithFirstStageAt(int requiredScore) {
        Launch({.level = 20, .dailyBonus = true, .prepare = [requiredScore] {
                    auto settings = Json::FromValue<DailyBonus::DailyBonusRemoteInfo>(
                        Assets::Document("config/remote/DailyBonusRemoteData.yaml"));
                    settings.monthlyProgressStages->items.front().requiredScore = requiredScore;
                    Files::Write(Paths::Data() / "remote_config.json",
                                 Json::Write(std::map<std::string, std::string>{
                                     {"AdRemoteData", ADS_ON}, {"DailyBonusRemoteData", Json::Write(settings)}}));
                }});
    }

    static std::vector<State> Week() {
        std::vector<State> states;
        for (const auto& stage : DailyBonusSystem::Instance()->Stages()) {
            states.push_back(stage.state);
        }
        return states;
    }

    /// Claims what the pop-up offers and waits until it has gone. One that waits for an ad is closed.
    void ClaimToday() {
        Tap("DailyBonusPanel/Claim");
        WaitUntilTrue("the claim", [this] {
            return !IsVisible("DailyBonusPanel") || TextOf("DailyBonusPanel/Claim") == "Tap to continue";
        });
        if (IsVisible("DailyBonusPanel")) {
            Tap("DailyBonusPanel/Close");
            WaitUntilGone("DailyBonusPanel");
        }
    }

    /// Whether the menu greets the player with the pop-up after a start.
    bool GreetsWithBonus() {
        WaitForScene("Menu");
        WaitSeconds(3);
        return IsVisible("DailyBonusPanel");
    }

    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }
};

using enum State;

TEST_F(DailyBonusJourney, AClaimTicksTheDayGrantsItsGiftAndMovesTheBarAndTheSameDayOffersNoMore) {
    StartInZone("UTC");
    WaitFor("DailyBonusPanel/Day1/Shine");
    const int gold = Gold();
    const Ref<Slider> bar = WaitFor("DailyBonusPanel/Month/Bar")->Get<Slider>();
    const float barBefore = bar->Value();
    Tap("DailyBonusPanel/Claim");
    WaitFor("DailyBonusPanel/Day1/Tick");
    float barAfter = barBefore;
    while (IsVisible("DailyBonusPanel")) {
        barAfter = std::max(barAfter, bar ? bar->Value() : barAfter);
        WaitSeconds(0.05f);
    }
    EXPECT_GT(barAfter, barBefore) << "the month's bar moves";
    EXPECT_EQ(Gold(), gold + 50);
    EXPECT_EQ(Week(), (std::vector{Collected, NotReached, NotReached, NotReached, NotReached, NotReached, NotReached}));
    EXPECT_GT(DailyBonusSystem::Instance()->DailyBonusData().monthlyProgressData.eventScore, 0);
    EXPECT_EQ(barBefore, 0);

    Restart(TimeSpan(11, 45, 0));
    EXPECT_FALSE(GreetsWithBonus()) << "a quarter to midnight is still the same day";
    KillAndRestart(TimeSpan(0, 30, 0));
    EXPECT_TRUE(GreetsWithBonus()) << "past midnight";
    ClaimToday();
    EXPECT_EQ(Week(), (std::vector{Collected, Collected, NotReached, NotReached, NotReached, NotReached, NotReached}));
}

TEST_F(DailyBonusJourney, TheMonthsChestOpensItsContentsBelowItselfAndLeavesTheDaysInSight) {
    StartInZone("UTC");
    WaitFor("DailyBonusPanel/Day1/Shine");
    const Ref<Node> chest = WaitFor("DailyBonusPanel/Month/Stages/StageTemplate/Gift/ChestTile");
    TapNode(chest);
    WaitSeconds(0.5f);
    EXPECT_EQ(TextOf("GiftDetailsPanel/Bubble/Message"), "Claim 30 more days to win this!");
    const Ref<Node> pin = FindVisible("GiftDetailsPanel/Bubble/PinUp");
    ASSERT_TRUE(pin) << "the pop-over points up at what was tapped";
    EXPECT_TRUE(chest->WorldRect().Contains({pin->Position().x, chest->Position().y})) << "under the chest";
    EXPECT_THAT(TextsUnder("DailyBonusPanel", "GiftDetailsPanel/Bubble"),
                testing::Not(testing::Contains(testing::StartsWith("Day"))))
        << "the week stays in sight";
}

TEST_F(DailyBonusJourney, AGameBroughtBackOnANewDayGreetsWithTheBonusAndOnTheSameDayDoesNot) {
    StartInZone("UTC");
    WaitFor("DailyBonusPanel/Day1/Shine");
    ClaimToday();
    DismissPopUps();

    Minimise(TimeSpan(3, 0, 0));
    WaitSeconds(3);
    EXPECT_FALSE(IsVisible("DailyBonusPanel")) << "still the same day";
    Minimise(TimeSpan(10, 0, 0));
    WaitSeconds(3);
    ASSERT_TRUE(IsVisible("DailyBonusPanel")) << "past midnight, without a new launch";
    ClaimToday();
    EXPECT_EQ(Week(), (std::vector{Collected, Collected, NotReached, NotReached, NotReached, NotReached, NotReached}));
    DismissPopUps();
    EXPECT_TRUE(CanPress("PlayButton"));
}

/// A claim that completes a stage of the month grants its gold at once, but the counter keeps the day's number until
/// the month's coins have flown to it.
TEST_F(DailyBonusJourney, TheMonthsGoldReachesTheCounterWithItsCoins) {
    StartWithFirstStageAt(1);
    WaitFor("DailyBonusPanel/Day1/Shine");
    const int gold = Gold();
    constexpr int DAY = 50;
    constexpr int MONTH = 200;
    Tap("DailyBonusPanel/Claim");
    // The month's gift is shown until a touch claims it, and its coins fly a second.
    float heldBack = 0;
    float waited = 0;
    WaitUntilTrue("the month's coins", [&] {
        WaitSeconds(0.05f);
        waited += 0.05f;
        if (std::fmod(waited, 1.0f) < 0.05f) {
            TapAt({20, 1000});
        }
        const int shown = NumberOf("GoldIndicator/Value");
        heldBack += Gold() == gold + DAY + MONTH && shown < gold + DAY + MONTH ? 0.05f : 0;
        return shown == gold + DAY + MONTH;
    });
    EXPECT_GT(heldBack, 1.5f) << "the counter waited for the coins";
    WaitUntilGone("DailyBonusPanel");
    EXPECT_EQ(NumberOf("GoldIndicator/Value"), gold + DAY + MONTH);
}

/// The pop-up makes way for the month's gift, and comes back afterwards while a missed day can still be won back.
TEST_F(DailyBonusJourney, TheMonthsGiftClosesThePopUpWhichComesBackForTheMissedDay) {
    StartWithFirstStageAt(2);
    ClaimToday();
    Restart(TimeSpan::FromDays(2));
    WaitFor("DailyBonusPanel/Day3/Shine");
    ASSERT_TRUE(IsVisible("DailyBonusPanel/Day2/Ad"));
    const int gold = Gold();

    Tap("DailyBonusPanel/Claim");
    WaitUntilGone("DailyBonusPanel");
    WaitFor("TapToClaim");
    EXPECT_FALSE(IsVisible("DailyBonusPanel")) << "the gift shows alone";
    EXPECT_GE(Gold(), gold + 200) << "granted with the claim";
    WaitSeconds(1);
    TapAt(Screen::Size() / 2.0f);

    WaitFor("DailyBonusPanel/Day2/Ad");
    EXPECT_EQ(TextOf("DailyBonusPanel/Claim"), "Tap to continue");
    EXPECT_TRUE(IsVisible("DailyBonusPanel/Month/Stages/StageTemplate/Done")) << "the first stage is collected";
    // The stages are made as the month is shown, and take the template's glow of a claimed day by themselves.
    EXPECT_TRUE(IsVisible("DailyBonusPanel/Month/Stages/StageTemplate/Done/Glow/Claimed/Glow"));
    WaitUntilTrue("the counter", [this] { return NumberOf("GoldIndicator/Value") == Gold(); });

    Tap("DailyBonusPanel/Day2/Ad");
    WaitFor("AdScreen");
    WaitUntilGone("AdScreen");
    WaitUntilGone("DailyBonusPanel");
    EXPECT_EQ(Week(), (std::vector{Collected, Collected, Collected, NotReached, NotReached, NotReached, NotReached}));
    EXPECT_EQ(DailyBonusSystem::Instance()->DailyBonusData().monthlyProgressData.eventScore, 3);
}

TEST_F(DailyBonusJourney, ThreeDaysAwayGreyTheMissedDaysAndAnAdWinsBackOnlyTheDayBeforeToday) {
    StartInZone("UTC");
    ClaimToday();
    Restart(TimeSpan::FromDays(3));
    WaitFor("DailyBonusPanel/Day4/Shine");
    EXPECT_TRUE(IsGrey("Day2"));
    EXPECT_TRUE(IsGrey("Day3"));
    EXPECT_FALSE(IsGrey("Day1"));
    EXPECT_FALSE(IsGrey("Day4"));
    EXPECT_FALSE(IsVisible("DailyBonusPanel/Day2/Ad"));
    ASSERT_TRUE(IsVisible("DailyBonusPanel/Day3/Ad"));

    Tap("DailyBonusPanel/Claim");
    WaitSeconds(4);
    ASSERT_TRUE(IsVisible("DailyBonusPanel")) << "it waits for the ad";
    Tap("DailyBonusPanel/Day3/Ad");
    WaitFor("AdScreen");
    WaitUntilGone("AdScreen");
    WaitSeconds(0.25f);
    EXPECT_EQ(Week()[2], Collected) << "claimed as the ad ends, while its grey still fades";
    WaitSeconds(0.75f);
    EXPECT_FALSE(IsGrey("Day3")) << "the day won back loses its grey";
    EXPECT_TRUE(IsGrey("Day2"));
    WaitUntilGone("DailyBonusPanel");
    EXPECT_EQ(Week(), (std::vector{Collected, Missing, Collected, Collected, NotReached, NotReached, NotReached}));
    EXPECT_EQ(DailyBonusSystem::Instance()->DailyBonusData().monthlyProgressData.eventScore, 3);
}

TEST_F(DailyBonusJourney, EachRuleOfTheWeekChoosesTodaysDayAndWhenTheWeekStartsAfresh) {
    using enum DailyBonus::CalendarType;
    struct Case {
        DailyBonus::CalendarType rule;
        int daysAway;
        int today;
        int pools = 2;
    };
    const std::vector<Case> cases = {
        {CalendarWithRestart, 1, 2},     {CalendarWithRestart, 2, 1},     {CalendarWithRestart, 2, 1, 1},
        {CalendarWithMissingDays, 1, 2}, {CalendarWithMissingDays, 6, 7}, {CalendarWithMissingDays, 7, 1},
        {CalendarWithoutRestart, 4, 2},  {CalendarWithoutRestart, 7, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("{} after {} days, {} pools", EnumName(test.rule), test.daysAway, test.pools));
        StartWithRule(test.rule, test.pools);
        ClaimToday();
        const int firstPool = DailyBonusSystem::Instance()->DailyBonusData().weeklyProgressData.poolIndex;
        Restart(TimeSpan::FromDays(test.daysAway));
        WaitFor(fmt::format("DailyBonusPanel/Day{}/Shine", test.today));
        ClaimToday();
        const auto& week = DailyBonusSystem::Instance()->DailyBonusData().weeklyProgressData;
        EXPECT_EQ(week.stages.at(test.today - 1).state, Collected);
        if (test.today == 1) {
            EXPECT_EQ(week.poolIndex, test.pools > 1 ? 1 - firstPool : 0) << "a new week takes another pool";
            EXPECT_EQ(std::ranges::count(Week(), Collected), 1);
        }
    }
}

/// Each start is one local day after the one before, but the hours between are those of a short or a long day, or
/// the zone changes on the way: every one of them offers exactly one day.
TEST_F(DailyBonusJourney, ShortAndLongDaysAndAChangeOfZoneOfferEachDayOnce) {
    struct Case {
        std::string what;
        std::string zone;
        DateTime utcNow;
        TimeSpan untilNextDay;
        std::string zoneAfter;
    };
    const std::vector<Case> cases = {
        {"a 23-hour day", "Europe/Berlin", DateTime::Utc(2026, 3, 28, 22, 30), TimeSpan(23, 0, 0), ""},
        {"a 25-hour day", "Europe/Berlin", DateTime::Utc(2026, 10, 24, 22, 30), TimeSpan(25, 0, 0), ""},
        {"a flight east", "America/New_York", DateTime::Utc(2026, 3, 11, 3, 30), TimeSpan(1, 0, 0), "Europe/Istanbul"},
        {"a flight west", "Europe/Istanbul", DateTime::Utc(2026, 3, 11, 20, 0), TimeSpan(12, 0, 0), "America/New_York"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        StartInZone(test.zone, test.utcNow);
        ClaimToday();
        if (!test.zoneAfter.empty()) {
            Clock::SetTimeZone(test.zoneAfter);
        }
        Restart(test.untilNextDay);
        ASSERT_TRUE(GreetsWithBonus());
        ClaimToday();
        EXPECT_EQ(Week()[1], Collected);
        Restart(TimeSpan(0, 10, 0));
        EXPECT_FALSE(GreetsWithBonus());
    }
}

/// The remote configuration names a look that comes as a download; without the download the shipped one serves, and the
/// next day that can be claimed fetches the named one again.
TEST_F(DailyBonusJourney, TheNamedLookIsDownloadedAndTheShippedOneServesWhileTheDownloadFails) {
    Launch({.level = 20, .dailyBonus = true, .prepare = [] { Fault::Set("assets-connection", true); }});
    WaitFor("DailyBonusPanel/Day1/Shine");
    EXPECT_EQ(TextOf("DailyBonusPanel/Title"), "Daily Bonus");
    EXPECT_EQ(DailyBonusSystem::Instance()->Status(), DailyBonusSystem::DownloadOperationStatus::Fail);
    ClaimToday();

    SetFailing("assets-connection", false);
    Restart(TimeSpan::FromDays(1));
    WaitFor("DailyBonusPanel/Day2/Shine");
    EXPECT_EQ(TextOf("DailyBonusPanel/Title"), "Daily Meadow");
    EXPECT_EQ(WaitFor("DailyBonusPanel/Day1/Visuals")->Get<Image>()->GetSprite().Name(), "ui/card_green");
    EXPECT_EQ(WaitFor("DailyBonusPanel/Day7/Visuals")->Get<Image>()->GetSprite().Name(), "ui/card_yellow");
    ClaimToday();

    // The shown look's download stays for the next day; the catalog's too.
    std::vector<std::string> kept;
    for (const auto& bundle :
         AddressableAssetsManager::GetCachedAddressableAssetBundleData(AddressableAssetSource::DailyBonus)) {
        kept.push_back(bundle.ID);
    }
    EXPECT_THAT(kept, testing::UnorderedElementsAre("TemplateCatalog", "Meadow"));
}

/// The look that the remote configuration names is the look of every day, whether the day comes with a new launch or
/// while the game waits in the background.
TEST_F(DailyBonusJourney, EveryDayOfTheWeekWearsTheSameNamedLookHoweverTheDayComes) {
    StartInZone("UTC");
    std::vector<std::string> titles;
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        WaitFor(fmt::format("DailyBonusPanel/Day{}/Shine", day));
        titles.push_back(TextOf("DailyBonusPanel/Title"));
        ClaimToday();
        DismissPopUps();
        if (day % 2 == 0) {
            Restart(TimeSpan::FromDays(1));
        } else {
            Minimise(TimeSpan::FromDays(1));
            WaitSeconds(3);
        }
    }
    EXPECT_THAT(titles, testing::Each(testing::Eq("Daily Meadow")));
}

/// Each stage fills its share of the bar from its left padding on, by its ratio of (left padding + share − right
/// padding); the last shown progress is drawn the same way, and a finished month fills the bar.
TEST_F(DailyBonusJourney, TheMonthsBarPlacesEachStagesFillingByItsPaddings) {
    StartInZone("UTC");
    WaitFor("DailyBonusPanel/Month/Bar");
    const Ref<Node> node = BuildNodes(R"(
name: PaddedMonth
components:
  - DailyBonus::MonthlyProgressField:
      {giftUIObjectPrefab: Template, giftsParent: Stages, collectableIcon: Icon, progressBar: Bar,
       uiConstants: [[0.02, 0.01], [0.03, 0.02], [0.01, 0.04]]}
children:
  - {name: Icon}
  - {name: Bar, use: ui/progress_bar, size: [700, 56]}
  - {name: Stages, size: [700, 120]}
  - {name: Template, active: false, size: [120, 120]}
)");
    const Ref<DailyBonus::MonthlyProgressField> field = node->Get<DailyBonus::MonthlyProgressField>();
    DailyBonus::MonthlyProgressData& month = DailyBonusSystem::Instance()->MonthlyCalendar().MonthlyProgressData();
    ASSERT_EQ(DailyBonusSystem::Instance()->MonthlyCalendar().StageCount(), 3);
    // The shipped stages ask for 5, 10 and 15 claimed days.
    const struct {
        int score;
        int stage;
        float value;
    } cases[] = {
        {0, 0, 0},
        {1, 0, 0.02f + 0.2f * (0.02f + 1 / 3.0f - 0.01f)},
        {10, 1, 1 / 3.0f + 0.03f + 0.5f * (0.03f + 1 / 3.0f - 0.02f)},
        {29, 2, 2 / 3.0f + 0.01f + 14 / 15.0f * (0.01f + 1 / 3.0f - 0.04f)},
        {30, 2, 1},
    };
    for (const auto& [score, stage, value] : cases) {
        month.eventScore = score;
        month.currentStage = stage;
        EXPECT_NEAR(field->GetProgressBarValue(), value, 1e-5f) << score;
        month.cachedScore = score;
        month.cachedStage = stage;
        if (score < 30) {
            EXPECT_NEAR(field->GetLastShownProgressBarValue(), value, 1e-5f) << score;
        }
    }
    // Shown last with the third stage full, the bar ends at its share plus twice its left padding, less its right.
    EXPECT_NEAR(field->GetLastShownProgressBarValue(), 1 + 0.01f - 0.04f + 0.01f, 1e-5f);
}

} // namespace

/// After a claim the month's bar moves at an even pace, so that each day claimed reads as one even step.
TEST_F(DailyBonusJourney, TheMonthsBarMovesToTheNewScoreAtAnEvenPace) {
    StartInZone("UTC");
    WaitFor("DailyBonusPanel/Day1/Shine");
    const Ref<Slider> bar = FindVisible("DailyBonusPanel/Month/Bar")->Get<Slider>();
    const float start = bar->Value();
    Tap("DailyBonusPanel/Claim");
    WaitUntilTrue("the bar starts", [&] { return bar->Value() != start; });
    std::vector<float> values{start, bar->Value()};
    while (values.size() < 120) {
        Step();
        if (bar->Value() == values.back()) {
            break;
        }
        values.push_back(bar->Value());
    }
    ASSERT_GT(values.back(), start);
    EXPECT_NEAR(static_cast<float>(values.size() - 1) * FRAME_SECONDS, 0.5f, 0.05f) << "half a second";
    const float middle = values[values.size() / 2];
    EXPECT_NEAR((middle - start) / (values.back() - start), 0.5f, 0.08f) << "halfway in time is halfway in value";
}

/// The pop-up is made once for the menu; a week that starts afresh while the game waits in the background shows none
/// of the last week's missed days.
TEST_F(DailyBonusJourney, ANewWeekInTheSameMenuWearsNoGreyOfTheLastWeeksMissedDays) {
    StartInZone("UTC");
    ClaimToday();
    DismissPopUps();
    Minimise(TimeSpan::FromDays(3));
    WaitFor("DailyBonusPanel/Day4/Shine");
    ASSERT_TRUE(IsGrey("Day2"));
    ClaimToday();
    DismissPopUps();

    Minimise(TimeSpan::FromDays(8));
    WaitFor("DailyBonusPanel/Day1/Shine");
    EXPECT_EQ(Week(), std::vector<State>(7, NotReached));
    for (const std::string day : {"Day2", "Day3"}) {
        EXPECT_FALSE(IsGrey(day)) << day;
    }
    ClaimToday();
    DismissPopUps();
    EXPECT_TRUE(CanPress("PlayButton"));
}

/// The pop-up is made once for the menu, and each new day fills its days again: every day shows its own gift once,
/// however many days have come while the game ran.
TEST_F(DailyBonusJourney, EachNewDayInTheSameMenuShowsEveryDaysGiftOnce) {
    StartInZone("UTC");
    WaitFor("DailyBonusPanel/Day1/Shine");
    const auto giftTexts = [this] {
        const Sight sight;
        std::vector<std::vector<std::string>> week;
        for (int day = 1; day <= 7; ++day) {
            std::vector<std::string>& texts = week.emplace_back();
            for (const Ref<Text>& text :
                 WaitFor(fmt::format("DailyBonusPanel/Day{}/Visuals/Gift", day))->GetAllInChildren<Text>()) {
                if (sight.IsShowing(*text->node) && !text->GetText().empty()) {
                    texts.push_back(text->GetText());
                }
            }
        }
        return week;
    };
    const auto firstDay = giftTexts();
    ASSERT_EQ(firstDay.front(), std::vector<std::string>{"50"});
    for (int day = 2; day <= 3; ++day) {
        SCOPED_TRACE(day);
        ClaimToday();
        DismissPopUps();
        Minimise(TimeSpan::FromDays(1));
        WaitFor(fmt::format("DailyBonusPanel/Day{}/Shine", day));
        EXPECT_EQ(giftTexts(), firstDay);
    }
}

/// The week's rules at their edges, on weeks laid out by hand: the claimed days, and the first and the last claim so
/// many days before today.
TEST_F(DailyBonusJourney, EachRuleOfTheWeekAtTheEdgesOfItsDays) {
    using enum DailyBonus::CalendarType;
    struct Case {
        std::string what;
        DailyBonus::CalendarType rule;
        std::vector<int> claimed;
        int startedDaysAgo;
        int lastClaimDaysAgo;
        int today;
        bool claimable;
        std::vector<State> week;
    };
    const std::vector<State> none(7, NotReached);
    const std::vector<State> all(7, Collected);
    const std::vector<State> first = {Collected,  NotReached, NotReached, NotReached,
                                      NotReached, NotReached, NotReached};
    const std::vector<State> two = {Collected, Collected, NotReached, NotReached, NotReached, NotReached, NotReached};
    const std::vector<Case> cases = {
        {"restart: day 7 taken today", CalendarWithRestart, {1, 2, 3, 4, 5, 6, 7}, 6, 0, 7, false, all},
        {"restart: day 7 taken yesterday", CalendarWithRestart, {1, 2, 3, 4, 5, 6, 7}, 7, 1, 1, true, none},
        {"missing days: one day between", CalendarWithMissingDays, {1}, 1, 1, 2, true, first},
        {"missing days: three days between",
         CalendarWithMissingDays,
         {1},
         3,
         3,
         4,
         true,
         {Collected, Missing, Missing, NotReached, NotReached, NotReached, NotReached}},
        {"missing days: started six days ago",
         CalendarWithMissingDays,
         {1, 2},
         6,
         5,
         7,
         true,
         {Collected, Collected, Missing, Missing, Missing, Missing, NotReached}},
        {"without restart: day 1 taken today", CalendarWithoutRestart, {1}, 0, 0, 1, false, first},
        {"without restart: day 2 taken today", CalendarWithoutRestart, {1, 2}, 1, 0, 3, false, two},
        {"without restart: day 7 taken today", CalendarWithoutRestart, {1, 2, 3, 4, 5, 6, 7}, 9, 0, 1, true, none},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        StartWithRule(test.rule, 2);
        WaitFor("DailyBonusPanel/Day1/Shine");
        DailyBonusSystem& bonus = *DailyBonusSystem::Instance();
        const DateTime today = DailyBonus::ICalendarBehaviour::CurrentTime();
        auto& week = bonus.DailyBonusData().weeklyProgressData;
        for (const int day : test.claimed) {
            week.stages.at(day - 1).state = Collected;
        }
        week.StartTime = today.AddDays(-test.startedDaysAgo);
        week.LastRewardTime = today.AddDays(-test.lastClaimDaysAgo);
        EXPECT_EQ(bonus.WeeklyCalendar().CheckCalendar(), test.claimable);
        EXPECT_EQ(bonus.WeeklyCalendar().CurrentWeeklyStageIndex(), test.today);
        EXPECT_EQ(Week(), test.week);
    }
}

/// Stages of 5, 10 and 15 days complete after 5, 15 and 30 claimed days; the month then starts again.
TEST_F(DailyBonusJourney, TheMonthsStagesCompleteAtTheirSumsAndAFullMonthStartsAgain) {
    StartWithRule(DailyBonus::CalendarType::CalendarWithRestart, 2);
    WaitFor("DailyBonusPanel/Day1/Shine");
    DailyBonusSystem& bonus = *DailyBonusSystem::Instance();
    auto& month = bonus.MonthlyCalendar().MonthlyProgressData();
    auto& stages = month.monthlyProgressStages->items;
    ASSERT_GE(stages.size(), 3U);
    stages.resize(3);
    for (int stage = 0; stage < 3; ++stage) {
        stages[stage].requiredScore = 5 * (stage + 1);
    }
    std::vector<int> stageAfter;
    for (int day = 1; day <= 30; ++day) {
        bonus.MonthlyCalendar().UpdateProgress();
        stageAfter.push_back(month.currentStage);
    }
    EXPECT_EQ(stageAfter[3], 0);
    EXPECT_EQ(stageAfter[4], 1) << "after 5 days";
    EXPECT_EQ(stageAfter[13], 1);
    EXPECT_EQ(stageAfter[14], 2) << "after 15 days";
    EXPECT_EQ(stageAfter[28], 2);
    EXPECT_EQ(stageAfter[29], 3) << "after 30 days";
    bonus.MonthlyCalendar().ValidateData();
    EXPECT_EQ(month.eventScore, 0);
    EXPECT_EQ(month.currentStage, 0);
}

/// A pop-up left open past midnight claims the day on which it opened; the new day is then the next one's.
TEST_F(DailyBonusJourney, APopUpOpenPastMidnightClaimsTheDayItOpenedOn) {
    StartWithRule(DailyBonus::CalendarType::CalendarWithRestart, 2);
    WaitFor("DailyBonusPanel/Day1/Shine");
    const DateTime opened = DailyBonus::ICalendarBehaviour::CurrentTime();
    JumpClock(TimeSpan::FromDays(1));
    ClaimToday();
    DailyBonusSystem& bonus = *DailyBonusSystem::Instance();
    EXPECT_EQ(bonus.DailyBonusData().weeklyProgressData.LastRewardTime, opened);
    EXPECT_TRUE(bonus.WeeklyCalendar().CheckCalendar());
    EXPECT_EQ(bonus.WeeklyCalendar().CurrentWeeklyStageIndex(), 2);
}

/// The looks are fetched from two levels before the bonus opens, and only while a day can be claimed.
TEST_F(DailyBonusJourney, TheLooksAreFetchedOnlyNearTheBonusesLevelAndWhileADayIsClaimable) {
    using Status = DailyBonusSystem::DownloadOperationStatus;
    // The bonus opens once level 12 is won; the option's level is the next one to play.
    for (const auto& [level, status] : {std::pair{10, Status::None}, {11, Status::Success}}) {
        SCOPED_TRACE(level);
        Launch({.level = level, .dailyBonus = true});
        DismissPopUps();
        WaitSeconds(2);
        EXPECT_EQ(DailyBonusSystem::Instance()->Status(), status);
    }

    Launch({.level = 20, .dailyBonus = true});
    ClaimToday();
    Restart(TimeSpan::FromMinutes(5));
    DismissPopUps();
    WaitSeconds(2);
    EXPECT_EQ(DailyBonusSystem::Instance()->Status(), Status::None) << "today's day is claimed";
}

/// The close button claims today's gift as the claim button does; a day won back through the ad before today's claim
/// leaves the pop-up offering today's. Each claim is reported with its day and whether an ad won it.
TEST_F(DailyBonusJourney, TheCloseButtonClaimsAndAnAdsDayLeavesTodaysClaimOpen) {
    StartInZone("UTC");
    WaitFor("DailyBonusPanel/Day1/Shine");
    Tap("DailyBonusPanel/Close");
    WaitUntilGone("DailyBonusPanel");
    EXPECT_EQ(Week()[0], Collected);

    Restart(TimeSpan::FromDays(3));
    WaitFor("DailyBonusPanel/Day4/Shine");
    Tap("DailyBonusPanel/Day3/Ad");
    WaitFor("AdScreen");
    WaitUntilGone("AdScreen");
    WaitSeconds(3);
    ASSERT_TRUE(IsVisible("DailyBonusPanel"));
    EXPECT_EQ(Week()[2], Collected);
    EXPECT_EQ(Week()[3], NotReached);
    EXPECT_EQ(TextOf("DailyBonusPanel/Claim"), "Tap to claim");
    ClaimToday();
    EXPECT_EQ(Week()[3], Collected);

    std::vector<std::pair<int, bool>> claims;
    for (const Value& claim : Tracked("DailyBonusClaim")) {
        claims.emplace_back(claim["eventData"]["dayCount"].AsInt(), claim["eventData"]["isRewardedAdWatch"].AsBool());
    }
    EXPECT_THAT(claims, testing::ElementsAre(std::pair{1, false}, std::pair{3, true}, std::pair{4, false}));
}

/// A pop-up shown again in the same menu holds one gift of the month per stage; a stage already won shows its tick
/// in place of the days it asks for.
TEST_F(DailyBonusJourney, TheMonthShownAgainHoldsOneGiftPerStageAndAWonOneWearsItsTick) {
    StartInZone("UTC");
    WaitFor("DailyBonusPanel/Day1/Shine");
    // The first stage of the month, of five days, was won earlier in the cycle.
    DailyBonusSystem::Instance()->MonthlyCalendar().MonthlyProgressData().eventScore = 6;
    ClaimToday();
    DismissPopUps();
    Minimise(TimeSpan::FromDays(1));
    WaitFor("DailyBonusPanel/Day2/Shine");
    const std::vector<Ref<DailyBonus::StageUIObject>> stages =
        WaitFor("DailyBonusPanel/Month/Stages")->GetAllInChildren<DailyBonus::StageUIObject>();
    ASSERT_EQ(stages.size(), 3U);
    std::vector<std::pair<bool, bool>> requiredAndTick;
    for (const Ref<DailyBonus::StageUIObject>& stage : stages) {
        requiredAndTick.emplace_back(stage->node->Find("Required")->IsActiveSelf(),
                                     stage->node->Find("Done")->IsActiveSelf());
    }
    EXPECT_THAT(requiredAndTick,
                testing::ElementsAre(std::pair{false, true}, std::pair{true, false}, std::pair{true, false}));
}
