#pragma once

#include "engine/core/fields.h"
#include "engine/core/named_enum.h"

/// Records for the tests of the JSON reader and writer: an enumeration, and a class with a subclass for
/// polymorphic lists. Whoever uses them registers `json_test::CoinPrize` in a .cpp of their own.
namespace json_test {

NAMED_ENUM(Fruit, None, Plum, Pear, Fig = 4);

struct Prize : Object {
    void Describe(Fields& fields) override { fields("type", type); }

    Fruit type = Fruit::None;
};

struct CoinPrize : Prize {
    void Describe(Fields& fields) override {
        Prize::Describe(fields);
        fields("coins", coins);
    }

    int coins = 0;
};

} // namespace json_test
