#pragma once

#include "engine/scene/component.h"

class Camera;

namespace Menu {

/// Shows more of the world on a tall screen.
class CameraController : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void Awake() override;

private:
    Ref<Camera> targetCamera;
};

namespace UI {

/// Shrinks the two columns of event buttons when they would reach the play button.
class EventButtonsScaler : public Component {
public:
    void Describe(Fields& fields) override;
    /// Events come and go while the menu is open, so the columns are measured again each frame.
    void LateUpdate() override { CheckLayoutsHeight(); }

    void CheckLayoutsHeight();

private:
    float GetSafeAreaHeight() const;

    Ref<Node> eventButtonsArea;
    Ref<Node> playButtonArea;
    Ref<Node> leftEventButtonsLayout;
    Ref<Node> rightEventButtonsLayout;
    float cachedScale = 0;
};

/// Keeps a tab's page clear of a notch and of the bottom bar on a tall screen.
class Page : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void Start() override { FitToScreen(); }

private:
    Task FitToScreen();

    Ref<Node> titleBar;
    Ref<Node> contentPanel;
};

} // namespace UI
} // namespace Menu

/// Does the same for the home page and the bottom bar.
class MenuResolutionController : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void Start() override { CheckPlatformAndResolution(); }

private:
    Task CheckPlatformAndResolution();

    Ref<Menu::UI::EventButtonsScaler> eventButtonsScaler;
    Ref<Node> levelIndicators;
    Ref<Node> menuButtons;
    std::vector<Ref<Node>> upperIndicators;
};
