#pragma once

class GridLayout;

/// The rule by which a grid keeps any number of square cells in one row.
struct IconRow {
    struct Measures {
        float cell;
        float spacing;
    };

    Measures GetLayoutProperties(float width, int itemCount) const;
    /// Without items the grid stays as it is.
    void Fit(GridLayout& grid, int itemCount) const;

    float largestCell;
    float leastSpacing;
};
