#pragma once

#include "engine/core/ref.h"

#include <string>

class Panel;

/// What the menu asks of an event whose rules are its own, which the event answers from its own folder.
namespace InGameEvents::Interfaces {

/// Starts a run only through the server. While it cannot, the menu keeps a won level's score away from its button,
/// since the score has nowhere to go.
class IStartsThroughServer {
public:
    virtual ~IStartsThroughServer() = default;

    /// The run is due to start as soon as the server answers.
    virtual bool IsWaitingToStart() const = 0;
};

/// Plays levels of its own, which its panel starts through the menu. Find it with `Events::FindWith` (`events.h`).
class IPlaysOwnLevels {
public:
    virtual ~IPlaysOwnLevels() = default;

    /// The scene of the next level to play.
    virtual std::string NextLevelScene() const = 0;
    /// The panel that follows the offer of lives to a player who has none; null outside the menu.
    virtual Ref<Panel> LevelsPanel() const = 0;
};

} // namespace InGameEvents::Interfaces
