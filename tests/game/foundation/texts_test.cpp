/*
 * Feeds tables of literal inputs to the text, label, version, price and identity helpers and
 * compares the exact results. The rows are chosen at the borders where a rule changes, such as a
 * unit of time, a length limit or the end of a version range.
 */
#include "game/foundation/extensions/texts.h"

#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "game/foundation/extensions/country_tiers.h"
#include "game/foundation/extensions/identity.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/extensions/prices.h"
#include "game/foundation/extensions/versions.h"
#include "game/startup/app_version_datas.h"

namespace {

using namespace Extensions;

constexpr int HOUR = 3600;
constexpr int DAY = 24 * HOUR;

TEST(Labels, ADurationShowsItsTwoLargestUnitsOrTimerDigits) {
    // Each row holds seconds, the label in units and the label in digits. A unit that is zero is
    // left out, and so is what lies below it: an hour and 5 seconds is "1H". From a day upwards
    // both forms agree. Weeks start only with the eighth day, so seven days and an hour are still
    // "7D 1H".
    const std::tuple<int, const char*, const char*> cases[] = {
        {-3, "0SEC", "00:00"},        {45, "45SEC", "00:45"},
        {60, "1MIN", "01:00"},        {125, "2MIN 5S", "02:05"},
        {HOUR + 5, "1H", "01:00:05"}, {HOUR + 61, "1H 1MIN", "01:01:01"},
        {DAY + 59, "1D", "1D"},       {7 * DAY + HOUR, "7D 1H", "7D 1H"},
        {8 * DAY, "1W 1D", "1W 1D"},  {14 * DAY + HOUR, "2W", "2W"},
    };
    for (const auto& [seconds, plain, digits] : cases) {
        EXPECT_EQ(GetTimeBasedStr(seconds, false, false), plain);
        EXPECT_EQ(GetTimeBasedStr(seconds, true, true), digits);
    }
    // The float form rounds 3.5 up to 4 and the double form cuts it to 3, so the type of the
    // argument matters.
    EXPECT_EQ(GetTimeBasedStr(3.5f, true, false), "00:00:04");
    EXPECT_EQ(GetTimeBasedStr(3.5, true, false), "00:00:03");
    EXPECT_EQ(GetTimerText(0, true), "Finished");
}

TEST(Labels, ElapsedTimeIsAtLeastOneSecond) {
    const DateTime now(2024, 3, 10);
    // A moment still to come counts as one second ago. Seconds are dropped once there are minutes,
    // and minutes once there are days.
    const std::pair<int, const char*> cases[] = {
        {-DAY, "1 S ago"}, {125, "2 MIN ago"}, {HOUR + 60, "1 H 1 MIN ago"}, {9 * DAY + 60, "9 D ago"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(GetElapsedTimeStr(now.AddSeconds(-seconds), now), text);
    }
}

TEST(Labels, ThousandsAreSeparatedByCommas) {
    EXPECT_EQ(ToString(1'234'567, true), "1,234,567");
    // Six digits need one comma, and none may follow the minus sign.
    EXPECT_EQ(ToString(-123'456, true), "-123,456");
    EXPECT_EQ(ToString(999, true), "999");
}

TEST(Texts, NamesKeepOnlyLettersNumbersAndSingleSpaces) {
    // Taking out the emoji leaves two spaces, which become one, and a line break goes without
    // leaving a space. Neither line breaks nor repeated spaces set the flag. In the fourth row
    // only the brackets of the tag go, its letter stays, and the loose accent and the styled
    // capital are dropped.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {" Zoë 😀 the\r\n2nd ", "Zoë the2nd ", true},
        {"a\nb  c", "ab c", false},
        {"Юля 太郎", "Юля 太郎", false},
        {"<b>e\u0301𝐀", "be", true},
        {"bad\xff", "bad", true},
    };
    for (const auto& [text, cleaned, hadInvalid] : cases) {
        EXPECT_EQ(RemoveInvalidCharacters(text).text, cleaned);
        EXPECT_EQ(RemoveInvalidCharacters(text).hadInvalidCharacters, hadInvalid) << text;
    }
}

TEST(Texts, AreReshaped) {
    EXPECT_EQ(RemoveHTMLTags("a > <b>b</b> < c"), "a > b < c");
    EXPECT_EQ(ReplaceLast("a-b-c", "-", "+"), "a-b+c");
    EXPECT_EQ(ReplaceFirst("abc", "B", "+"), "abc");
    // The limit includes the dot: seven letters and the dot make 8.
    EXPECT_EQ(Shorten("Bartholome", 8), "Barthol.");
    // Counted in characters, since the four letters take six bytes in UTF-8.
    EXPECT_EQ(Shorten("Ünlü", 4), "Ünlü");
    // Eight characters would end in the space, which is dropped before the dot is added.
    EXPECT_EQ(Shorten("Twinkly Bubbles", 9), "Twinkly.");
    EXPECT_EQ(Shorten("Twinkly Bubbles", 10), "Twinkly B.");
    // Channels are held between 0 and 1, so 2 becomes FF and -1 becomes 00.
    EXPECT_EQ(SetRichTextColor("hi", {2, 0.5f, -1}), "<color=#FF8000>hi</color>");
    // A bracket that closes before one has opened is skipped, and the first full pair wins.
    // Without a closing bracket the answer is "00".
    EXPECT_EQ(ExtractCampaignCodeFromString("] a[7] [8]"), "7");
    EXPECT_EQ(ExtractCampaignCodeFromString("a[]"), "");
    EXPECT_EQ(ExtractCampaignCodeFromString("a["), "00");
}

TEST(Texts, OnlyObjectsAndArraysAreValidJson) {
    EXPECT_TRUE(IsValidJson(R"( {"a": [1]} )"));
    for (const char* text : {"", "5", "{", "{a}", "[1] [2]"}) {
        EXPECT_FALSE(IsValidJson(text)) << text;
    }
}

TEST(Versions, ARangeIncludesItsEndsAndAMalformedOneHoldsNothing) {
    // Each later part takes two decimal places: 1 + 23 / 100 + 4 / 10000. That keeps 1.12.5 below
    // 1.13.
    EXPECT_FLOAT_EQ(GetVersionValue("1.23.4"), 1.2304f);
    EXPECT_FLOAT_EQ(GetVersionValue("1.12.5"), 1.1205f);
    EXPECT_LT(GetVersionValue("1.12.5"), GetVersionValue("1.13"));
    EXPECT_GT(GetVersionValue("2"), GetVersionValue("1.99.99"));
    EXPECT_FALSE(IsValidVersion({}));
    // The first row holds only for a game version equal to 3.4, and the other rows build on that:
    // 3.4.1 is already too new a minimum. An end that cannot be read makes the whole range fail,
    // even when the other end would allow it.
    const struct {
        const char* min;
        const char* max;
        bool holds;
    } cases[] = {{"3.4", "3.4.0", true},
                 {"1", "9", true},
                 // A range that a record was told to keep to the game's own version.
                 {"current", "current", true},
                 {"", "", false},
                 {"1", "", false},
                 {"3.4.1", "9", false},
                 {"1", "4.0-beta", false}};
    for (const auto& [min, max, holds] : cases) {
        SCOPED_TRACE(std::string(min) + ".." + max);
        // As the server writes it; a record that the game builds itself must mean the same.
        const auto read = Json::Read<AppVersionDatas>(
            fmt::format(R"({{"minVersion_Android": "{}", "maxVersion_Android": "{}"}})", min, max));
        EXPECT_EQ(IsValidVersion(read), holds);
        const AppVersionDatas built(min, max);
        EXPECT_EQ(built.minVersion_Android, read.minVersion_Android);
        EXPECT_EQ(built.maxVersion_Android, read.maxVersion_Android);
        EXPECT_EQ(IsValidVersion(built), holds);
    }
}

TEST(Prices, AFakePriceEndsInTheRealCents) {
    // 4.99 * 2.5 is 12.475; the whole part stays and the cents of the real price replace the rest.
    EXPECT_EQ(GetFakePrice(Json::Read<Decimal>("4.99"), 2.5f).ToString(), "12.99");
    // The float 2.3 lies slightly below 2.3, and the price must still not fall to 22.
    EXPECT_EQ(GetFakePrice(Decimal::Parse("10.00"), 2.3f).ToString(), "23.00");
}

TEST(CountryTiers, UnlistedCodesAreTierTwo) {
    EXPECT_EQ(GetTier("UK"), Tier::Tier1);
    EXPECT_EQ(GetTier("IN"), Tier::Tier3);
    // Codes are matched by case, so this one counts as unlisted.
    EXPECT_EQ(GetTier("gb"), Tier::Tier2);
    EXPECT_EQ(GetTier(""), std::nullopt);
}

TEST(Identity, AGeneratedIdDoesNotFollowFromTheSeed) {
    const auto lastPartWithSeed = [] {
        // The same seed before both ids would repeat the last part if it came from the seeded
        // generator.
        Random::Seed(1);
        const std::string id = CreateUniqueID();
        return id.substr(id.rfind('-'));
    };
    EXPECT_NE(lastPartWithSeed(), lastPartWithSeed());
    FrameLoop::Step(40 * 60);
    EXPECT_THAT(CreateUniqueID(), testing::MatchesRegex("Custom-[0-9A-F]+-[0-9A-F]{1,5}-[0-9A-F]+"));
    EXPECT_FALSE(IsUserIdentifierValid("0000-00"));
}

} // namespace
