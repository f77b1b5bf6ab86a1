/*
 * Holds the list of root nodes, looks nodes up by path across it and empties it of what is not
 * persistent.
 */
#include "engine/scene/scene.h"

#include "engine/core/per_run.h"

namespace {
PerRun<std::vector<std::shared_ptr<Node>>> roots;
}

std::vector<std::shared_ptr<Node>>& Scene::RootList() {
    return *roots;
}

Ref<Node> Scene::Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    for (const auto& root : Roots()) {
        if (root->Name() == path.substr(0, slash)) {
            // A root that lacks the rest of the path does not end the search, as another may share
            // its name.
            if (const Ref<Node> found = slash == path.npos ? root : root->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    for (const auto& root : Roots()) {
        if (const Ref<Node> found = root->Find(path)) {
            return found;
        }
    }
    return nullptr;
}

void Scene::Unload() {
    // Searched anew each time, as a destroy hook may add or remove roots.
    const auto isUnloaded = [](const std::shared_ptr<Node>& root) { return !root->isPersistent && !root->isDying; };
    // Dying roots are passed over, so the loop can end while they are still listed.
    for (auto root = std::ranges::find_if(*roots, isUnloaded); root != roots->end();
         root = std::ranges::find_if(*roots, isUnloaded)) {
        DestroyImmediate(root->get());
    }
}
