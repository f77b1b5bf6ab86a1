/*
 * Checks that records survive the way to text and back, and that broken text gives a useful error.
 * A record's Describe names its fields once for both directions, and the order of those calls is
 * the order of the written members. JSON skips keys it does not know, whereas assets read from
 * YAML reject them. Errors carry the path of the field, and for YAML also the file and line.
 */
#include "engine/core/json.h"

#include "engine/core/ordered_map.h"
#include "engine/core/yaml.h"
#include "support/json_records.h"

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace json_test {

struct Profile {
    void Describe(Fields& fields) {
        fields("name", name);
        fields("lives", lives);
        fields("fruit", fruit);
        fields("ratio", ratio);
        // JSON neither writes this field nor reads it: a tint of 7 is passed over without an
        // error.
        fields.AssetOnly("tint", tint);
    }

    std::optional<std::string> name;
    std::int8_t lives = 5;
    Fruit fruit = Fruit::None;
    float ratio = 0.1f;
    Color tint;
};

struct Basket {
    void Describe(Fields& fields) {
        fields("id", id);
        fields("stock", stock);
        fields("prizes", prizes);
        // Written as a name where one fits, such as "Fig"; a combination like Plum|Fig comes out
        // as its number, 5.
        fields.ByName("best", best);
    }

    std::int64_t id = 0;
    OrderedMap<Fruit, Vec2> stock;
    std::vector<std::shared_ptr<Prize>> prizes;
    Fruit best = Fruit::None;
};

REGISTER_TYPE(json_test::CoinPrize);

TEST(Json, WritesMembersInOrderAndLeavesOutWhatTheModeSays) {
    const Profile profile;
    EXPECT_EQ(Json::Write(profile), R"({"lives":5,"fruit":0,"ratio":0.1})");
    EXPECT_EQ(Json::Write(profile, JsonMode::WriteNulls), R"({"name":null,"lives":5,"fruit":0,"ratio":0.1})");
    // Default means the zero of the type, not the member's initial value: fruit 0 is left out, but
    // lives 5 and ratio 0.1 stay.
    EXPECT_EQ(Json::Write(profile, JsonMode::OmitDefaults), R"({"lives":5,"ratio":0.1})");
    EXPECT_EQ(Json::Write(profile, JsonMode::Plain), R"({"name":"","lives":5,"fruit":0,"ratio":0.1})");
}

TEST(Json, ReadsBlindToCaseAndKeepsWhatIsAbsent) {
    // An empty text is kept apart from null, and lives keeps its initial 5 because the text does
    // not mention it.
    const auto profile = Json::Read<Profile>(R"({"NAME":"","Fruit":"pear","unknown":[1],"tint":7})");
    EXPECT_EQ(profile.name, "");
    EXPECT_EQ(profile.fruit, Fruit::Pear);
    EXPECT_EQ(profile.lives, 5);
    EXPECT_EQ(Json::Read<Profile>(R"({"name":null})").name, std::nullopt);
}

TEST(Json, KeepsSubclassesOrderAndLongIntegersThroughTextAndClones) {
    // The id is 2^53 + 1, which a double cannot hold, so it survives only if it is never read
    // through one. The prizes cover a plain one, a null and a subclass named by its $type.
    const std::string text = R"({"id":9007199254740993,"stock":{"Fig":{"x":1.0,"y":-2.5},"Plum":{"x":0.0,"y":0.0}},)"
                             R"("prizes":[{"type":1},null,{"$type":"json_test::CoinPrize","type":2,"coins":7}],)"
                             R"("best":"Fig"})";
    const auto basket = Json::Read<Basket>(text);
    const Basket copy = Clone(basket);
    // The original changes after the cloning. The copy still writes the old text, so it must own
    // its prizes instead of sharing the pointers.
    basket.prizes[0]->type = Fruit::Fig;
    EXPECT_EQ(Json::Write(copy), text);
}

TEST(Json, ABrokenTextGivesAnErrorWithItsPlace) {
    // 128 is one past the range of lives, and 1e300 does not fit a float. The long run of brackets
    // has to stop at the depth limit before it can exhaust the stack.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"lives":128})", "lives: expected a number from -128 to 127"},
        {R"({"lives":1.5})", "lives: expected a whole number"},
        {R"({"lives":null})", "lives: expected a whole number"},
        {R"({"ratio":1e300})", "ratio: expected a smaller number"},
        {R"({"name":[]})", "name: expected a text, found a list"},
        {"[]", "expected a map"},
        {"{\n\"lives\":", "line 2"},
        {"", "line 1"},
        {std::string(100'000, '['), "nested more than 64 deep"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { Json::Read<Profile>(text); }, ThrowsMessage<JsonError>(HasSubstr(message)));
        EXPECT_FALSE(Json::TryRead<Profile>(text));
    }
    // Places in a list count from zero: the first prize is accepted and the error belongs to the
    // second.
    EXPECT_THAT([] { Json::Read<Basket>(R"({"prizes":[{},{"$type":"Node"}]})"); },
                ThrowsMessage<JsonError>(HasSubstr("prizes[1]: expected a registered kind")));
}

TEST(Yaml, TypeNamesAClassOrElseIsAnOrdinaryField) {
    // Pear is no class, so it fills the field called type with 2. CoinPrize picks the subclass by
    // its short name, and the field stays 0. Plum|Fig joins 1 and 4 into 5.
    const auto basket = FromAsset<Basket>(
        Yaml::Parse("{best: Plum|Fig, prizes: [{type: Pear}, {type: CoinPrize, coins: 3}]}", "basket.yaml"));
    EXPECT_EQ(Json::Write(basket), R"({"id":0,"stock":{},"prizes":[{"type":2},)"
                                   R"({"$type":"json_test::CoinPrize","type":0,"coins":3}],"best":5})");
}

TEST(Yaml, ABrokenTextGivesAnErrorWithItsFileAndLine) {
    // In YAML a # after a space starts a comment, so the tint line has no value at all. The alias
    // inside its own anchor would otherwise have no end when followed.
    const std::pair<std::string, std::string> cases[] = {
        {"name: a\nlives: many", "p.yaml:2: lives: expected a whole number"},
        {"name: a\nlifes: 1", "p.yaml:2: unknown key \"lifes\""},
        {"name: a\nname: b", "p.yaml:2: the key \"name\" is given twice"},
        {"fruit: Nut", "p.yaml:1: fruit: expected a Fruit (None, Plum, Pear, Fig)"},
        {"tint: #fff\n\nname: a", "p.yaml:1: tint: expected a name of the palette"},
        {"lives: 1\nname: [a, ", "p.yaml:2: "},
        {"name: &a [*a]", "p.yaml:1: an alias lies inside its own anchor"},
        {std::string(100'000, '['), "p.yaml:1: nested more than 64 deep"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { FromAsset<Profile>(Yaml::Parse(text, "p.yaml")); },
                    ThrowsMessage<ValueError>(HasSubstr(message)));
    }
}

} // namespace json_test
