#pragma once

#include "engine/scene/node.h"

namespace MiniGames::Match3 {

// NOT BUILT YET
/// The pieces of the match-3 mini-game.
class UnitsController {
public:
    static UnitsController* Instance() {
        static UnitsController instance;
        return &instance;
    }

    void CreateBoosterCombos(Vec2 position) {}
    void PopAllActiveBoostersAsync() {}
    void PopAllActiveUnitsAsync() {}

    std::vector<Ref<Node>> allActiveUnits;
};

} // namespace MiniGames::Match3
