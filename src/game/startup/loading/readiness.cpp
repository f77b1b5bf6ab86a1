#include "game/startup/loading/readiness.h"

#include "engine/assets/scene_loader.h"
#include "game/event_face/events.h"
#include "game/event_face/season.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/startup/force_update.h"

namespace {

constexpr float SHORTEST_STAY_SECONDS = 1;

} // namespace

bool Readiness::IsZudOrivUnlocked() {
    // The live events switched off never start the pass, which would leave the start-up waiting for good.
    return InGameEvents::Events::IsSwitchedOn() &&
           UserDataController::Instance()->lastSubmittedLevel >= InGameEvents::Season::UnlockLevel();
}

Task Readiness::WaitForZudOriv() {
    if (IsZudOrivUnlocked()) {
        // The pass loads its look at the start and when it begins. One kept from a start far below its level, which
        // the player has climbed to since, has had neither: it would be waited for in vain.
        if (InGameEvents::Season::IsLookHeldBack()) {
            InGameEvents::Season::PrepareLook();
        }
        co_await WaitUntil(InGameEvents::Season::IsLookReady);
    }
}

TaskOf<std::shared_ptr<SceneLoad>> Readiness::PrepareScene(std::string scene) {
    const std::shared_ptr<SceneLoad> load = SceneLoader::LoadAsync(scene);
    load->SetAllowActivation(false);
    co_await WaitUntil([load] {
        return load->Progress() >= SceneLoad::READY_PROGRESS && SceneLoader::TimeSinceLoad() > SHORTEST_STAY_SECONDS &&
               !ForceUpdate::isRequired;
    });
    co_return load;
}
