#pragma once

#include "engine/core/signal.h"
#include "engine/core/task.h"

/// One load of a scene that was asked for.
class SceneLoad {
public:
    /// How far a load gets while its activation is held.
    static constexpr float READY_PROGRESS = 0.9f;

    explicit SceneLoad(std::string name) : name(std::move(name)) {}

    float Progress() const { return progress; }
    bool IsDone() const { return progress == 1; }
    /// While false, the old scene stays.
    void SetAllowActivation(bool allow) { allowsActivation = allow; }

private:
    friend class SceneLoader;

    std::string name;
    float progress = 0;
    bool allowsActivation = true;
};

/// Replaces all nodes but the persistent ones by those of assets/scenes/<any folders>/<name>.yaml. That happens early
/// in a frame, never inside the call that asks for it. All the roots are built before any wakes.
class SceneLoader {
public:
    static bool Exists(std::string_view name);

    /// Loads in the next frame, and drops the loads that are still held. Throws for an unknown scene.
    static void Load(std::string_view name);
    /// Is ready in the next frame, and activates in the one after, unless it is held.
    static std::shared_ptr<SceneLoad> LoadAsync(std::string_view name);

    /// Empty before the first load.
    static const std::string& ActiveName();
    /// In scaled seconds.
    static float TimeSinceLoad();

    /// Raised with the scene's name after its wakes, before its starts.
    static inline Signal<const std::string&> OnLoaded;

    /// The frame loop's step.
    static void Advance();
};
