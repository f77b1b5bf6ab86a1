#pragma once

#include "engine/core/math.h"

#include <memory>
#include <string>

/// The game's window on the desktop: resizable, with the portrait screen letterboxed in it.
class Window {
public:
    /// Opens it as tall as the desktop allows, and from then on turns SIGTERM and SIGINT into a request to quit. Throws
    /// std::runtime_error, with a text for the player, when there is no display or no OpenGL ES 3.
    explicit Window(const std::string& title);
    ~Window();

    /// A message box for a player who started the game from a launcher and would not see standard error. Does
    /// nothing where no display is there, and returns once the player has closed it.
    static void ShowError(const std::string& title, const std::string& message);

    /// Runs and draws frames, sleeping between them, until the window is closed or the game asks to quit; then runs
    /// `FrameLoop::Quit`. The game is paused while the window is minimised.
    void Run();

private:
    struct State;

    std::unique_ptr<State> state;
};
