#pragma once

#include "engine/scene/component.h"

namespace MiniGames::Match3 {

// NOT BUILT YET
/// Teaches a starter level that opens on a match-3 board.
class TutorialManager : public Component {
public:
    void CheckTutorial() {}
};

} // namespace MiniGames::Match3
