/*
 * Gives the season scenery's callers one shared instance with neutral answers: no new template, an
 * empty id and a default Task. The setters and release calls do nothing, and the two public fields
 * hold whatever callers put there.
 */
#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// Builds the season's scenery on the home page.
class EnvironmentSystem {
public:
    static EnvironmentSystem* Instance() {
        static EnvironmentSystem instance;
        return &instance;
    }

    bool IsNewTemplateAvailable() { return false; }
    void SetActiveEnvironment(bool isActive) {}
    void TryToSetTaskIconButton() {}
    Task CompleteEnvironmentTemplateWithAnimation(float animationDurationMultiplier) { return {}; }

    Ref<Node> currentEnvironment;
    bool isBuildProcessActive = false;

    std::string CurrentEnvironmentId() { return ""; }
    void ReleaseEnvironment(const std::string& id) {}
    void ReleaseCurrentEnvironmentOnRestart() {}
};
