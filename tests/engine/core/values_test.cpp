/*
 * Checks the small value types: numbers, decimals, texts, ordered containers, random numbers and
 * identifiers. Conversions between numbers saturate, while parsing refuses whatever does not fit
 * as a whole. The ordered containers keep the order of insertion through copies and JSON, and
 * decimals keep their written digits.
 */
#include "engine/core/date_time.h"
#include "engine/core/decimal.h"
#include "engine/core/json.h"
#include "engine/core/numbers.h"
#include "engine/core/ordered_map.h"
#include "engine/core/ordered_set.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"

namespace {

using testing::ElementsAre;

TEST(Numbers, RoundAndSaturate) {
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; RoundAwayToInt moves them
    // away from zero instead.
    EXPECT_EQ(Numbers::RoundToInt(2.5), 2);
    EXPECT_EQ(Numbers::RoundToInt(3.5), 4);
    EXPECT_EQ(Numbers::RoundAwayToInt(-2.5), -3);
    EXPECT_EQ(Numbers::ToInt(1e20), INT32_MAX);
    EXPECT_EQ(Numbers::ToInt64(-INFINITY), INT64_MIN);
    // NaN has no nearest integer and becomes 0.
    EXPECT_EQ(Numbers::CeilToInt(NAN), 0);
}

TEST(Numbers, ParseOnlyWholeTexts) {
    EXPECT_EQ(Numbers::TryParseInt(" +12\r"), 12);
    EXPECT_EQ(Numbers::TryParseDouble("-1.5e2"), -150);
    // Space around a number is fine, but nothing else may be left over. The last text is one more
    // than INT32_MAX and is refused, not saturated.
    for (const char* text : {"", " ", "1x", "1.5", "+-1", "2147483648"}) {
        EXPECT_FALSE(Numbers::TryParseInt(text)) << text;
    }
    EXPECT_FALSE(Numbers::TryParseFloat("nan"));
}

TEST(Decimal, IsExactAndKeepsItsDecimals) {
    // Comparison ignores trailing zeros, although the text keeps them: 2.50 * 2 is written 5.00.
    EXPECT_EQ(Decimal::Parse("0.1") + Decimal::Parse("0.2"), Decimal::Parse("0.30"));
    EXPECT_EQ((Decimal::Parse("2.50") * 2).ToString(), "5.00");
    EXPECT_EQ(Decimal::Parse("-0.05").ToString(), "-0.05");
    EXPECT_EQ(Decimal::Parse("-0.05").Floor(), -1);
    EXPECT_EQ(Decimal::FromFloat(2.3f).ToString(), "2.3");
    // A float is taken at seven significant digits, which hides its binary rounding: 2.3f stays
    // 2.3, and this one ends in zeros.
    EXPECT_EQ(Decimal::FromFloat(123456789.0f).ToString(), "123456800");
    EXPECT_FALSE(Decimal::TryParse("1.2.3"));
    EXPECT_FALSE(Decimal::TryParse(".-5"));
    EXPECT_THROW(Decimal(INT64_MAX) * 10, std::overflow_error);
    EXPECT_THROW(Decimal::FromDouble(NAN), std::overflow_error);
}

TEST(Decimal, KeepsEveryDigitThroughJson) {
    // Near 2 * 10^15 doubles lie 0.25 apart, so the .99 would be lost if the text passed through
    // one.
    for (const char* text : {"2011362622688888.99", "-0.05", "5.00", "12"}) {
        EXPECT_EQ(Json::Write(Decimal::Parse(text)), text);
        EXPECT_EQ(Json::Read<Decimal>(text).ToString(), text);
    }
}

TEST(Strings, CountUtf16UnitsAndNeverSplitACharacter) {
    // One unit for é, two for the emoji and one for a. A cut at 2 would split the emoji, so Left
    // stops before it.
    EXPECT_EQ(Strings::Length("é😀a"), 4);
    EXPECT_EQ(Strings::Left("é😀a", 2), "é");
    EXPECT_EQ(Strings::Left("é😀a", 3), "é😀");
    EXPECT_EQ(Strings::Trim("\u3000 a b\u00a0\n"), "a b");
    EXPECT_EQ(Strings::ToUpper("izmir", "tr-TR"), "İZMİR");
    // A byte that is not valid UTF-8 becomes the replacement character.
    EXPECT_EQ(Strings::ToCodePoints("a\xff"), U"a\uFFFD");
}

TEST(Strings, SplitFormatAndEscape) {
    EXPECT_THAT(Strings::Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
    // Text that was put in is not searched again, or this would never end.
    EXPECT_EQ(Strings::Replace("aaa", "a", "aa"), "aaaaaa");
    // An inserted "{0}" is not filled in a second time. An index without an argument and a lone
    // brace stay as they are.
    EXPECT_EQ(Strings::Format("{1} of {0} {{0}} {2} {", 5, "{0}"), "{0} of 5 {0} {2} {");
    EXPECT_EQ(Strings::EscapeUrl("a b&é=~"), "a%20b%26%C3%A9%3D~");
}

TEST(OrderedMap, KeepsTheOrderOfInsertionAlsoInCopies) {
    OrderedMap<std::string, int> original{{"c", 1}, {"a", 2}, {"b", 3}};
    OrderedMap<std::string, int> copy;
    copy = original;
    // Emptying the original shows that the copy has entries of its own.
    original.clear();
    copy.erase("a");
    // An erased key comes back at the end, while assigning to the existing c keeps its place.
    copy["a"] = 4;
    copy.insert_or_assign("c", 5);
    EXPECT_THAT(copy.Keys(), ElementsAre("c", "b", "a"));
    EXPECT_THAT(copy.Values(), ElementsAre(5, 3, 4));
}

TEST(OrderedSet, KeepsTheFirstOfEachItemInOrder) {
    OrderedSet<int> set{3, 1, 3, 2};
    EXPECT_FALSE(set.insert(1));
    EXPECT_TRUE(set.erase(3));
    EXPECT_THAT(set, ElementsAre(1, 2));
}

struct Receipt {
    void Describe(Fields& fields) {
        fields("date", date);
        fields("validFor", validFor);
        fields("prices", prices);
        fields("tags", tags);
    }

    DateTime date;
    TimeSpan validFor;
    OrderedMap<std::string, Decimal> prices;
    OrderedSet<int> tags;
};

TEST(ValueTypes, TravelAsJson) {
    // Neither the price keys nor the tags are in sorted order, so a container that sorts would
    // change the text.
    const std::string text =
        R"({"date":"2024-03-10T12:00:00Z","validFor":"1.00:30:00","prices":{"b":4.99,"a":0.1},"tags":[2,1]})";
    EXPECT_EQ(Json::Write(Clone(Json::Read<Receipt>(text))), text);
    for (const char* broken : {R"({"date":"soon"})", R"({"validFor":5})", R"({"prices":{"a":1e300}})"}) {
        EXPECT_FALSE(Json::TryRead<Receipt>(broken)) << broken;
    }
}

// Exact results are pinned, because a change in the generator would alter what every existing seed
// produces.
TEST(Random, TheSeededSequenceNeverChanges) {
    SeededRandom generator(0);
    EXPECT_EQ(generator.NextBits(), 0xe220a8397b1dcdafu);
    EXPECT_EQ(generator.Next(1000), 700);
}

TEST(Random, RangesHaveTheirDocumentedEnds) {
    std::set<int> forward;
    std::set<int> backward;
    for (int draw = 0; draw < 100; ++draw) {
        // The first bound can be drawn and the second cannot, also when they are reversed: from 2
        // to -1 gives 2, 1 and 0. With 100 draws, missing one of three values is practically
        // impossible.
        forward.insert(Random::Range(-1, 2));
        backward.insert(Random::Range(2, -1));
    }
    EXPECT_THAT(forward, ElementsAre(-1, 0, 1));
    EXPECT_THAT(backward, ElementsAre(0, 1, 2));
    EXPECT_EQ(Random::Range(4, 4), 4);
}

TEST(Guid, IsRandomAndReadsItsOwnText) {
    const Guid guid = Guid::NewGuid();
    // The fixed 4 and the digit from 8 to b mark a random identifier; the other digits are free.
    EXPECT_THAT(guid.ToString(), testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-.{12}"));
    EXPECT_EQ(Guid::TryParse(guid.ToString()), guid);
    EXPECT_NE(Guid::NewGuid(), guid);
}

} // namespace
