#include "engine/assets/scene_loader.h"
#include "game/startup/loading/loading_manager.h"

/// The first scene is light, so that the window shows something while the loading scene and its managers load.
class PreLoadingScene : public Component {
    void Start() override { SceneLoader::LoadAsync(LoadingManager::LOADING_SCENE); }
};

REGISTER_TYPE(PreLoadingScene);
