#pragma once

#include "engine/ui/layout_groups.h"

/// A grid whose short last row is aligned by itself.
class GridLayoutGroup : public GridLayout {
public:
    GridLayoutGroup() { alignLastLine = true; }
};

/// The grid of a won level's rewards, which shrinks its cells to keep them in two rows.
class SuccessPanelLayoutGroup : public GridLayoutGroup {
public:
    struct LayoutProperties {
        float cellSize;
        float spacing;
        int columns;
    };

    LayoutProperties GetLayoutProperties(int itemCount) const;
    void SetPropertiesWithRespectedToItemCount(int totalItemCount);
};
