/*
 * Checks when calendar offers may start and which of them run side by side. The first tests ask
 * single calendar items about a given moment, the state of finished offers and the player's
 * conditions. The later ones parse whole calendars or hand them to the special offer system, step
 * it and look at the offers it started. A calendar item shares its offer info by pointer, and a
 * successful check writes the finish time into that info, so the item has to be asked before the
 * result is read.
 */
#include "engine/core/gzip.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/platform/paths.h"
#include "game/foundation/extensions/country_tiers.h"
#include "game/foundation/gzip_compressor.h"
#include "game/shop/special_offers/special_offer_calendar.h"
#include "game/shop/special_offers/special_offer_data.h"
#include "game/shop/special_offers/special_offer_system.h"
#include "support/journey.h"

namespace {

/// 2026-03-11 is a Wednesday.
const DateTime WEDNESDAY_NOON = DateTime::Utc(2026, 3, 11, 12);

class SpecialOfferCalendarRules : public Journey {
protected:
    void SetUp() override {
        Launch({.level = 30, .specialOffers = true});
        DismissPopUps();
    }

    // All windows go into one period, so taking turns between periods plays no part. The version
    // range from 1 to 99 lets the app through, and 0 minutes means the offer runs until its window
    // closes.
    static SpecialOfferCalendarItem Item(PeriodType periodType, std::vector<DateInfo> windows, int minutes = 0) {
        SpecialOfferCalendarItem item;
        item.periodType = periodType;
        item.dateInfoPeriods = {{std::move(windows)}};
        item.specialOfferInfo = std::make_shared<SpecialOfferInfo>();
        item.specialOfferInfo->ID = "Deal";
        item.specialOfferInfo->minutes = minutes;
        item.specialOfferInfo->conditions.versionData = AppVersionDatas("1", "99");
        return item;
    }
};

TEST_F(SpecialOfferCalendarRules, AWindowOpensOnItsDayAt0800UtcAndNeedsMoreThanTenMinutesLeft) {
    struct Case {
        const char* what;
        PeriodType periodType;
        DateInfo window;
        DateTime now;
        std::optional<DateTime> finish;
    };
    // A window is a start day and a length in days, both bounds at 08:00 UTC: {4, 1} runs from
    // Wednesday 08:00 to Thursday 08:00. Weekdays count from Sunday as 1, with both 0 and 7 for
    // Saturday. A length of -1 lasts until the next month begins, so the offer of 27 February ends
    // on 1 March at 08:00.
    const Case cases[] = {
        {"Sunday is 1", PeriodType::Weekly, {1, 1}, DateTime::Utc(2026, 3, 15, 9), DateTime::Utc(2026, 3, 16, 8)},
        {"not before 08:00", PeriodType::Weekly, {4, 1}, DateTime::Utc(2026, 3, 11, 7, 59), std::nullopt},
        {"0 is Saturday", PeriodType::Weekly, {0, 1}, DateTime::Utc(2026, 3, 14, 9), DateTime::Utc(2026, 3, 15, 8)},
        {"7 is Saturday", PeriodType::Weekly, {7, 1}, DateTime::Utc(2026, 3, 14, 9), DateTime::Utc(2026, 3, 15, 8)},
        {"a whole month", PeriodType::Monthly, {1, -1}, DateTime::Utc(2026, 2, 27), DateTime::Utc(2026, 3, 1, 8)},
        {"no 32nd", PeriodType::Monthly, {32, 2}, WEDNESDAY_NOON, std::nullopt},
        {"no 8th weekday", PeriodType::Weekly, {8, 9}, WEDNESDAY_NOON, std::nullopt},
        {"no 367th", PeriodType::Yearly, {367, 400}, WEDNESDAY_NOON, std::nullopt},
        {"ten minutes left", PeriodType::Weekly, {4, 1}, DateTime::Utc(2026, 3, 12, 7, 50), std::nullopt},
        {"a second more",
         PeriodType::Weekly,
         {4, 1},
         DateTime::Utc(2026, 3, 12, 7, 49, 59),
         DateTime::Utc(2026, 3, 12, 8)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const SpecialOfferCalendarItem item = Item(each.periodType, {each.window});
        const std::optional<DateInfo> taken = item.IsReadyToActivate(each.now, {});
        // Must stop the test on a mismatch, because the finish is dereferenced below once a window
        // was taken.
        ASSERT_EQ(taken.has_value(), each.finish.has_value());
        if (taken) {
            EXPECT_EQ(item.specialOfferInfo->cachedActivationData.finish, *each.finish);
            // Counted from the moment asked, not from the window's start: at 07:49:59 there are
            // 601 seconds left, one more than the ten minutes that are refused.
            EXPECT_EQ(item.specialOfferInfo->cachedActivationData.seconds,
                      static_cast<int>((*each.finish - each.now).TotalSeconds()));
        }
    }
}

TEST_F(SpecialOfferCalendarRules, MinutesRunFromTheStartEvenPastTheWindow) {
    const DateTime fiveBeforeEnd = DateTime::Utc(2026, 3, 12, 7, 55);
    // With minutes of its own, the offer may start although just five minutes of the window are
    // left. It ends at 08:25, after the window has closed at 08:00.
    const SpecialOfferCalendarItem item = Item(PeriodType::Weekly, {{4, 1}}, 30);
    ASSERT_TRUE(item.IsReadyToActivate(fiveBeforeEnd, {}));
    EXPECT_EQ(item.specialOfferInfo->cachedActivationData.finish, fiveBeforeEnd.AddMinutes(30));
}

TEST_F(SpecialOfferCalendarRules, AWindowRunsAnOfferOnceWhileTheNextWindowStillCan) {
    // On Wednesday at noon both windows are open: the first since that morning, the second since
    // Tuesday for three days.
    const SpecialOfferCalendarItem item = Item(PeriodType::Weekly, {{4, 1}, {3, 3}});
    SpecialOfferDatas state;
    // A finished offer is matched by its id and the start of its window. This entry is the start
    // of the Wednesday window, so the Tuesday one is taken.
    state.finishedSpecialOfferDatas = {{"Deal", DateTime::Utc(2026, 3, 11, 8)}};
    const std::optional<DateInfo> taken = item.IsReadyToActivate(WEDNESDAY_NOON, state);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->startDay, 3);
    // Now the start on Tuesday 10 March is used up as well, and no window is left.
    state.finishedSpecialOfferDatas.push_back({"Deal", DateTime::Utc(2026, 3, 10, 8)});
    EXPECT_FALSE(item.IsReadyToActivate(WEDNESDAY_NOON, state));
}

TEST_F(SpecialOfferCalendarRules, PeriodsTakeTurnsWeekByWeekFromTheFirstMondayOf2022) {
    SpecialOfferCalendarItem item = Item(PeriodType::Weekly, {{1, 1}});
    // Four periods with different start days, so the day returned tells which period had its turn.
    item.dateInfoPeriods = {{{{1, 1}}}, {{{2, 1}}}, {{{3, 1}}}, {{{4, 1}}}};
    const DateTime zero = DateTime::Utc(2022, 1, 3, 8);
    // The turn is the number of full weeks since the start, modulo the four periods. Day 27 is in
    // week 3 and gives the fourth period; day 28 begins week 4 and wraps around to the first. A
    // minute before day 7 still belongs to the first.
    const std::tuple<DateTime, int> cases[] = {
        {zero.AddMinutes(1), 1}, {zero.AddDays(7).AddMinutes(-1), 1}, {zero.AddDays(7), 2}, {zero.AddDays(27), 4},
        {zero.AddDays(28), 1},
    };
    for (const auto& [now, startDay] : cases) {
        const auto& windows = item.GetDateInfos(now);
        ASSERT_EQ(windows.size(), 1u) << now.ToIsoString();
        EXPECT_EQ(windows[0].startDay, startDay) << now.ToIsoString();
    }
    // Without periods there is nothing to take turns, and the answer is an empty list.
    item.dateInfoPeriods.clear();
    EXPECT_TRUE(item.GetDateInfos(zero).empty());
}

TEST_F(SpecialOfferCalendarRules, ConditionsDecideBeforeTheDates) {
    SpecialOfferCalendarItem item = Item(PeriodType::Weekly, {{4, 1}});
    const auto readyWith = [&](auto change) {
        SpecialOfferCalendarItem copy = item;
        // Copying the item copies only the pointer to its info. Without a new info, each change
        // would stay in force for the checks after it.
        copy.specialOfferInfo = std::make_shared<SpecialOfferInfo>(*item.specialOfferInfo);
        change(copy.specialOfferInfo->conditions);
        // The window is open at this moment, so a refusal can only come from the condition that
        // was changed.
        return copy.IsReadyToActivate(WEDNESDAY_NOON, {}).has_value();
    };
    EXPECT_TRUE(readyWith([](Conditions& conditions) { conditions.level = Limit{10, Limit::NO_MAX}; }));
    // A `max` that the calendar leaves out reads as 0, which no level passes.
    EXPECT_FALSE(readyWith([](Conditions& conditions) { conditions.level = Json::Read<Limit>(R"({"min": 10})"); }));
    EXPECT_FALSE(readyWith([](Conditions& conditions) { conditions.versionData = AppVersionDatas("90", "99"); }));
    EXPECT_FALSE(readyWith([](Conditions& conditions) { conditions.loseStreak = 1; }));
    // No tier is addressed, so no player qualifies; 0 does not stand for everyone.
    EXPECT_FALSE(readyWith([](Conditions& conditions) { conditions.targetTiers = 0; }));
    // With nothing bought the total is 0, outside 5 to 9 but within 0 to 1. One fitting limit in
    // the list is enough.
    EXPECT_TRUE(readyWith([](Conditions& conditions) {
        conditions.purchaseConditions =
            PurchaseConditions{.purchaseCoefficientAmountLimits = {{{5, 9}, 0}, {{0, 1}, 0}}};
    }));
    // Without any purchase, a wait since the last one is met only when it may be none at all.
    EXPECT_TRUE(readyWith([](Conditions& conditions) {
        conditions.purchaseConditions = PurchaseConditions{.daysSinceLastPurchase = Limit{0, Limit::NO_MAX}};
    }));
    EXPECT_FALSE(readyWith([](Conditions& conditions) {
        conditions.purchaseConditions = PurchaseConditions{.daysSinceLastPurchase = Limit{1, Limit::NO_MAX}};
    }));
    // The tiers addressed must hold the player's own.
    const int own = static_cast<int>(Extensions::GetTier().value_or(Tier::Tier3));
    EXPECT_TRUE(readyWith([own](Conditions& conditions) { conditions.targetTiers = own; }));
    // The mask keeps the lowest three bits except the player's own. If that were 4, then 7 & ~4
    // leaves 3, the other two tiers.
    EXPECT_FALSE(readyWith([own](Conditions& conditions) { conditions.targetTiers = 7 & ~own; }));
}

TEST_F(SpecialOfferCalendarRules, TheCalendarReadsCompressedOrPlainAndOrdersByPriority) {
    // The lower priority comes first in the text, so High at the front shows that parsing sorts
    // the items.
    const std::string json = R"({"calendarItems": [
        {"periodType": 1, "specialOfferInfo": {"ID": "Low", "priority": 1}},
        {"periodType": 1, "specialOfferInfo": {"ID": "High", "priority": 9}}],
        "disabledSpecialOffers": ["Old"]})";
    for (const std::string& text : {json, GzipCompressor::Compress(json)}) {
        const SpecialOfferCalendar calendar = SpecialOfferCalendar::Parse(text);
        ASSERT_EQ(calendar.calendarItems.size(), 2u);
        EXPECT_EQ(calendar.calendarItems[0].specialOfferInfo->ID, "High");
        EXPECT_EQ(calendar.disabledSpecialOffers, std::vector<std::string>{"Old"});
    }
    // Unpacks to one byte more than the limit, although the repeated spaces make the compressed
    // text itself short.
    const std::string huge = GzipCompressor::Compress(std::string(Gzip::DEFAULT_MAX_SIZE + 1, ' '));
    for (const std::string& unreadable : {std::string("H4sI-broken"), std::string("{\"calendarItems\": 3"), huge}) {
        // Unreadable text gives an empty calendar instead of an exception.
        EXPECT_TRUE(SpecialOfferCalendar::Parse(unreadable).calendarItems.empty());
    }
}

TEST_F(SpecialOfferCalendarRules, AnOfferCompetesWithItsGroupInItsFirstAreaOnlyAndEndsTheLowerOnes) {
    const auto item = [](const std::string& id, int priority, int areas) {
        // The text passes through fmt, so each literal brace is doubled. The window covers the
        // whole month and the conditions are wide, which leaves group, priority and areas to
        // decide.
        return fmt::format(
            R"({{"periodType": 0, "dateInfoPeriods": [{{"dateInfos": [{{"startDay": 1, "duration": -1}}]}}],
            "specialOfferInfo": {{"ID": "{}", "groupID": "Rivals", "priority": {}, "visibleAreas": {},
            "inAppProduct": {{"name": "specialoffer_treasure"}},
            "conditions": {{"versionData": {{"minVersion_Android": "1", "maxVersion_Android": "99"}},
                            "level": {{"min": 0, "max": -1}}}}}}}})",
            id, priority, areas);
    };
    const auto& system = SpecialOfferSystem::Instance();
    // The catalog has to be set before Initialize, and the offers are checked only after the
    // steps, once the text has been read.
    const auto read = [this, &system](const std::string& items) {
        system->SetSpecialOfferCatalog("{\"calendarItems\": [" + items + "]}");
        system->Initialize();
        Step();
        Step();
        system->CheckSpecialOffers();
    };
    const auto running = [&system] {
        std::vector<std::string> ids;
        for (const auto& offer : system->AllSpecialOffers()) {
            // Other groups are left out, and sorting makes the comparison independent of the order
            // in which the offers started.
            if (offer->Info().groupID == "Rivals") {
                ids.push_back(offer->ID());
            }
        }
        std::ranges::sort(ids);
        return ids;
    };
    // Areas are bits that can be combined: 2 | 8 = 10 shows an offer in both panels.
    constexpr int MENU_PANEL = 2;
    constexpr int STORE_PANEL = 8;
    // Both run and stand in the store: the lower one met its group only in the menu panel's list, where it was
    // alone. An offer shown nowhere never starts.
    read(item("Seven", 7, STORE_PANEL) + "," + item("Three", 3, MENU_PANEL | STORE_PANEL) + "," + item("None", 9, 0));
    EXPECT_EQ(running(), (std::vector<std::string>{"Seven", "Three"}));

    // Seven and Three are still running from the first catalog, although this one no longer names
    // them. Five beats 3 but not 7, so Three ends and Five does not start.
    read(item("Five", 5, STORE_PANEL));
    EXPECT_EQ(running(), (std::vector<std::string>{"Seven"})) << "the lower one ends, and the higher one refuses";
}

TEST_F(SpecialOfferCalendarRules, OffersWhoseNamesOrAddressesAreUnsafeNeverStartAndTheOthersDo) {
    // The id doubles as the group id, so these offers never compete and none can be missing
    // because a rival displaced it.
    const auto item = [](const std::string& id, int type, const std::string& style) {
        return fmt::format(
            R"({{"periodType": 0, "dateInfoPeriods": [{{"dateInfos": [{{"startDay": 1, "duration": -1}}]}}],
            "specialOfferInfo": {{"ID": "{}", "groupID": "{}", "offerType": {}, "visibleAreas": 15,
            "inAppProduct": {{"name": "specialoffer_treasure"}}, "offerSpecificData": {},
            "conditions": {{"versionData": {{"minVersion_Android": "1", "maxVersion_Android": "99"}},
                            "level": {{"min": 0, "max": -1}}}}}}}})",
            id, id, type, Json::Print(Value(style)));
    };
    const std::string local = R"({"templateID": "t1", "SourceURLRoot": "http://127.0.0.1:9/offer_templates",
                                  "assets": [{"keys": [2]}]})";
    const std::string remote =
        R"({"templateID": "t1", "SourceURLRoot": "http://example.com", "assets": [{"keys": [2]}]})";
    // The first three differ from an acceptable offer in one point each: the id, the address and
    // the template id. "Fine" brings no template at all.
    const std::string calendar = "{\"calendarItems\": [" + item("../x", 1, local) + "," + item("Far", 1, remote) + "," +
                                 item("Dots", 1, Strings::Replace(local, "t1", "..")) + "," + item("Fine", 0, "") +
                                 "]}";
    const auto& system = SpecialOfferSystem::Instance();
    system->SetSpecialOfferCatalog(calendar);
    system->Initialize();
    // It reads the text on the next frame.
    Step();
    Step();
    system->CheckSpecialOffers();

    std::vector<std::string> started;
    for (const auto& offer : system->AllSpecialOffers()) {
        started.push_back(offer->ID());
    }
    // Without one offer that does start, the absences below would also hold if the calendar had
    // not been read.
    EXPECT_THAT(started, testing::Contains("Fine"));
    for (const char* unsafe : {"../x", "Far", "Dots"}) {
        EXPECT_THAT(started, testing::Not(testing::Contains(unsafe)));
    }
    // From images/SpecialOffers, the id "../x" would lead to images/x. Neither folder may exist,
    // so a refused offer leaves nothing on disk.
    EXPECT_FALSE(std::filesystem::exists(Paths::Data() / "images/x"));
    EXPECT_FALSE(std::filesystem::exists(Paths::Data() / "images/SpecialOffers"));
}

} // namespace
