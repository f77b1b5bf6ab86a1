#pragma once

#include "engine/core/date_time.h"
#include "engine/core/fields.h"

/// A date that stored records hold as a number: its UTC file time.
struct JsonDateTime {
    JsonDateTime() = default;
    JsonDateTime(DateTime date) : value(date.ToFileTimeUtc()) {}
    operator DateTime() const { return DateTime::FromFileTimeUtc(value); }

    void Describe(Fields& fields) { fields("value", value); }

    std::int64_t value = 0;
};
