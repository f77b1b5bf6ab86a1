#pragma once

#include "engine/assets/prefab.h"
#include "game/level/content/chains/chain.h"

/// How links of one picture are laid from one point to another.
struct ChainLayout {
    /// The link is `linkWidth` wide, and has its first joint `pivotOffset` from its start.
    ChainLayout(Vec2 first, Vec2 last, float linkWidth, float pivotOffset);

    /// Without the two ends; at least 1.
    int linkCount = 1;
    /// What makes a whole number of links fit.
    float scale = 1;
    Vec2 start;
    Vec2 spacing;
};

/// Builds chains from their records.
class ChainCreator : public Component {
public:
    void Describe(Fields& fields) override;

    void Reset() { chainPieceSortingIndex = FIRST_SORTING_INDEX; }
    Ref<Chain> CreateChain(const ChainObjectData& chainData, bool linkedToPadlock);

private:
    static constexpr int FIRST_SORTING_INDEX = 999;

    Ref<ChainPiece> CreateChainPiece(ChainType chainType, int index, bool linkedToPadlock);

    /// The plain link, which is measured.
    Prefab chainPiecePrefab;
    int chainPieceSortingIndex = FIRST_SORTING_INDEX;
};
