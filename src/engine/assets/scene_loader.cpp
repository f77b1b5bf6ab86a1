#include "engine/assets/scene_loader.h"

#include "engine/assets/asset_index.h"
#include "engine/assets/node_builder.h"
#include "engine/core/frame_loop.h"
#include "engine/core/per_run.h"
#include "engine/scene/scene.h"

#include <malloc.h>

namespace {

struct State {
    std::deque<std::shared_ptr<SceneLoad>> waiting;
    std::string activeName;
    double loadedAt = 0;
    bool isOldSceneFreed = true;
};

PerRun<State> state;

const AssetIndex& Index() {
    return AssetIndex::Of("scenes");
}

void Activate(const std::string& path) {
    const Blueprint& scene = Blueprint::OfScene(path);
    Scene::Unload();
    const std::string name = path.substr(path.rfind('/') + 1);
    state->activeName = name;
    state->loadedAt = Time::Elapsed();
    for (const Ref<Node>& root : NodeBuilder().BuildScene(scene, nullptr)) {
        // An earlier root may have destroyed this one as it woke.
        if (root) {
            root->Wake();
        }
    }
    SceneLoader::OnLoaded(name);
    state->isOldSceneFreed = false;
}

/// Hands what the old scene held back to the system once the frame has freed it. Otherwise the holes that it leaves
/// among what lives on stay resident, and a long run grows by a little with every level.
void GiveBackOldScene() {
    if (!std::exchange(state->isOldSceneFreed, true)) {
        malloc_trim(0);
    }
}

const FrameHook loadHook(Phase::SceneLoad, SceneLoader::Advance);
const FrameHook trimHook(Phase::Commit, GiveBackOldScene);

} // namespace

bool SceneLoader::Exists(std::string_view name) {
    return Index().Find(name) != nullptr;
}

void SceneLoader::Load(std::string_view name) {
    LoadAsync(name)->progress = SceneLoad::READY_PROGRESS;
    std::erase_if(state->waiting, [](const auto& load) { return !load->allowsActivation; });
}

std::shared_ptr<SceneLoad> SceneLoader::LoadAsync(std::string_view name) {
    return state->waiting.emplace_back(std::make_shared<SceneLoad>(Index().Get(name)));
}

const std::string& SceneLoader::ActiveName() {
    return state->activeName;
}

float SceneLoader::TimeSinceLoad() {
    return static_cast<float>(Time::Elapsed() - state->loadedAt);
}

void SceneLoader::Advance() {
    if (state->waiting.empty()) {
        return;
    }
    const std::shared_ptr<SceneLoad> load = state->waiting.front();
    if (load->progress < SceneLoad::READY_PROGRESS) {
        load->progress = SceneLoad::READY_PROGRESS;
    } else if (load->allowsActivation) {
        state->waiting.pop_front();
        Guarded(nullptr, [&] { Activate(load->name); });
        load->progress = 1;
    }
}
