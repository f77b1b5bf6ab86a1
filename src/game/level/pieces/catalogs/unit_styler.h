#pragma once

#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "game/level/pieces/unit_identity.h"

class Unit;

/// Gives the pieces of a template the look of a style.
class IStyler : public Object {
public:
    virtual void SetStyle(const Ref<Unit>& unit, UnitStyle style) = 0;
};

struct UnitStyleInfo {
    void Describe(Fields& fields) { fields("style", style); }

    UnitStyle style = UnitStyle::Default;
};

/// A styler with one record, derived from `UnitStyleInfo`, for each style.
template <class Info>
class UnitStyler : public IStyler {
public:
    void Describe(Fields& fields) override { fields("styleInfos", styleInfos); }

protected:
    /// Throws for a style without a record.
    const Info& InfoOf(UnitStyle style) const {
        const auto found = std::ranges::find(styleInfos, style, &Info::style);
        if (found == styleInfos.end()) {
            throw std::invalid_argument(DebugName() + " lacks the style " + EnumName(style));
        }
        return *found;
    }

private:
    std::vector<Info> styleInfos;
};
