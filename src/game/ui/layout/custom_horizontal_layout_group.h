#pragma once

#include "engine/ui/layout_groups.h"

/// A row of up to four equal items, with the same gap between them and at both ends.
class CustomHorizontalLayoutGroup : public RowLayout {
public:
    void Describe(Fields& fields) override;
    void Arrange(Axis axis) override;

    /// The children before the first inactive one, and at most four.
    int ActiveChildCount() const;

private:
    /// 0 takes that of the first child.
    float childWidth = 0;
};
