// Any bytes, as stored preferences or a server's answer could hold them, for the JSON reader. It must give a value or
// a JsonError; what it gives must print to a text that reads back the same; and a record read from it must write a
// text that reads back into the same record.

#include "engine/core/date_time.h"
#include "engine/core/decimal.h"
#include "engine/core/json.h"
#include "engine/core/ordered_map.h"
#include "support/json_records.h"

#include <cstdio>
#include <cstdlib>

namespace json_test {

struct Shelf {
    void Describe(Fields& fields) {
        fields("label", label);
        fields("tint", tint);
        fields("corner", corner);
    }

    std::string label;
    Color tint;
    Vec2 corner;
};

/// One member of each kind that stored records use.
struct EveryKind {
    void Describe(Fields& fields) {
        fields("name", name);
        fields("lives", lives);
        fields("id", id);
        fields("count", count);
        fields("ratio", ratio);
        fields("weight", weight);
        fields("open", open);
        fields("price", price);
        fields("since", since);
        fields("wait", wait);
        fields("fruit", fruit);
        fields.ByName("best", best);
        fields("stock", stock);
        fields("tags", tags);
        fields("scores", scores);
        fields("shelves", shelves);
        fields("prizes", prizes);
        fields("extra", extra);
    }

    std::optional<std::string> name;
    std::int8_t lives = 5;
    std::int64_t id = 0;
    std::uint32_t count = 0;
    float ratio = 0.1f;
    double weight = 0;
    bool open = false;
    Decimal price;
    DateTime since;
    TimeSpan wait;
    Fruit fruit = Fruit::None;
    Fruit best = Fruit::None;
    OrderedMap<Fruit, Vec2> stock;
    std::vector<std::string> tags;
    std::map<std::string, int> scores;
    std::vector<Shelf> shelves;
    std::vector<std::shared_ptr<Prize>> prizes;
    std::optional<Shelf> extra;
};

} // namespace json_test

REGISTER_TYPE(json_test::CoinPrize);

namespace {

[[noreturn]] void Fail(std::string_view what, std::string_view first, std::string_view second) {
    fmt::print(stderr, "{}\n  first:  {}\n  second: {}\n", what, first, second);
    std::abort();
}

void CheckValue(const Value& value) {
    const std::string printed = Json::Print(value);
    const std::optional<Value> reread = Json::TryParse(printed);
    if (!reread) {
        Fail("A printed value does not read back", printed, "");
    }
    if (const std::string again = Json::Print(*reread); again != printed) {
        Fail("A printed value reads back as another", printed, again);
    }
}

void CheckRecord(const Value& value) {
    json_test::EveryKind record;
    try {
        ReadValue(record, value, {});
    } catch (const JsonError&) {
        return;
    }
    // Leaving out defaults loses a zero where the initial value is another, as intended, so that mode is not tried.
    for (const JsonMode mode : {JsonMode::OmitNulls, JsonMode::WriteNulls, JsonMode::Plain}) {
        const std::string written = Json::Write(record, mode);
        std::string rewritten;
        try {
            rewritten = Json::Write(Json::Read<json_test::EveryKind>(written), mode);
        } catch (const JsonError& error) {
            Fail("A written record does not read back", written, error.what());
        }
        if (rewritten != written) {
            Fail("A written record reads back as another", written, rewritten);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<Value> value = Json::TryParse(text)) {
        CheckValue(*value);
        CheckRecord(*value);
    }
    return 0;
}
