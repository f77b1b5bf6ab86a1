#pragma once

#include "engine/scene/component.h"

class Camera;
class InGameEventTutorialManager;
class MenuUIController;
class Panel;

/// What the menu scene starts with, and its ways into play. Features reach it as `GameManager::menuController`.
class MenuController : public Component {
public:
    void Describe(Fields& fields) override;

    /// These start a level; a player without a life is offered lives instead.
    void Play();
    void PlayWateryLevel();
    void RestartMenuScene();
    void UpdateApp();
    void FacebookLogin();

    Ref<MenuUIController> menuUIController;
    Ref<Camera> cam;
    Ref<InGameEventTutorialManager> inGameEventTutorialManager;

protected:
    void Start() override;

private:
    void SetReference();
    static void OfferLivesBefore(Ref<Panel> panel);
};
