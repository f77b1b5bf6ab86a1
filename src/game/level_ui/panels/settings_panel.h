#pragma once

#include "game/level_ui/styles/stylized_panel.h"

class Canvas;
class GameSettingsController;

/// The column of buttons that slides out over the cog in a level. A tap beside it resumes the level, and `Exit` goes on
/// to the question whether to leave.
class SettingsPanel : public StylizedPanel {
public:
    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;
    void Initialize(Ref<MenuController> menuController = nullptr) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    void Exit() { Close(); }

private:
    void TurnCog(float degrees);
    void CheckHapticButton();

    Ref<Canvas> settingsCanvas;
    Ref<Node> settingsIcon;
    /// From the cog outwards, the haptics first.
    std::vector<Ref<Node>> settingsButtons;
    Ref<GameSettingsController> gameSettingsController;
    Ref<Node> leaveButton;
    bool hapticButtonOptimizationCompleted = false;
};
