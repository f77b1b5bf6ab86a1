#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/cancellation.h"
#include "engine/core/task.h"
#include "engine/scene/node.h"
#include "game/foundation/game_mode.h"

class Panel;

/// What a level asks of the events, without knowing which there are. An event adds its parts from its own folder, by a
/// constant of its own file: `const bool added = LevelSteps::Add(LevelSteps::WinStep{...});`. The level takes the
/// parts of a kind by their `rank`, lowest first; two parts of one kind have different ranks.
namespace InGameEvents::LevelSteps {

/// An animation of an event that opens a level, before the level's start lays its gifts.
struct LevelOpening {
    int rank = 0;
    /// The command's name in the main flow.
    std::string name;
    /// Asked as the level starts.
    std::function<bool()> isDue;
    std::function<Task()> play;
};

/// The event whose levels a mode of play plays.
struct ModeLevels {
    GameMode mode{};
    /// As a level of the mode is laid out.
    std::function<void()> onActivated;
    /// As that level opens.
    std::function<void()> onOpened;
    /// As it is won, with the moves that it took.
    std::function<void(int usedMoves)> onWon;
};

/// A bar that the success panel shows under its body, when no win streak has the place.
struct SuccessBar {
    int rank = 0;
    /// How far the panel's body rises for it.
    float lift = 0;
    std::function<bool()> isDue;
    std::function<void(const Ref<Node>& canvas)> show;
    /// As the panel goes, whether or not it showed the bar; the events may be gone already.
    std::function<void()> hide;
};

/// A step of the win's animation, once the board has turned to gold and before the success panel.
struct WinStep {
    int rank = 0;
    std::function<Task(CancellationToken cancellation)> play;
};

/// A panel that an event shows as the player leaves a level: after the continue panel of a loss or a pause, and as the
/// success panel is left.
struct PanelAfterLevel {
    int rank = 0;
    /// The command's name in the flow of a loss or a pause.
    std::string name;
    /// Null while it has nothing to show.
    std::function<Ref<Panel>(bool isWon)> panel;
};

/// An offer of an event among those of the continue panel.
struct ContinueOffer {
    int rank = 0;
    /// Asked while the level may go on, and once it is lost. `show` puts a panel into the offers' next place.
    std::function<void(bool isGameFinished, const std::function<void(const AnyNode&)>& show)> offer;
};

template <class Part>
std::vector<Part>& Parts() {
    static std::vector<Part> parts;
    return parts;
}

/// The parts of a kind, in their order.
template <class Part>
const std::vector<Part>& All() {
    return Parts<Part>();
}

/// Always true.
template <class Part>
bool Add(Part part) {
    std::vector<Part>& parts = Parts<Part>();
    if constexpr (requires { part.rank; }) {
        parts.insert(std::ranges::upper_bound(parts, part.rank, {}, &Part::rank), std::move(part));
    } else {
        parts.push_back(std::move(part));
    }
    return true;
}

/// Null when no event plays the mode's levels.
const ModeLevels* LevelsOfMode(GameMode mode);

} // namespace InGameEvents::LevelSteps
