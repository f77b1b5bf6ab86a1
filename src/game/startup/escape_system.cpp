#include "engine/assets/scene_loader.h"
#include "engine/core/frame_loop.h"
#include "engine/platform/input.h"
#include "engine/platform/preferences.h"
#include "game/startup/loading/loading_manager.h"
#include "game/startup/time_controller.h"

/// Makes the back key leave the game from the menu and from the loading scene, saving what a pause saves.
class EscapeSystem : public Component {
    static constexpr int QUIT_DELAY_MS = 100;

    void Update() override {
        const std::string& scene = SceneLoader::ActiveName();
        if (Input::BackPressed() && (scene == LoadingManager::MENU_SCENE || scene == LoadingManager::LOADING_SCENE)) {
            QuitApplication();
        }
    }

    static Task QuitApplication() {
        TimeController::Instance()->OnApplicationPause(true);
        Preferences::Save();
        co_await UnscaledDelay(QUIT_DELAY_MS);
        FrameLoop::RequestQuit();
    }
};

REGISTER_TYPE(EscapeSystem);
