#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Loads every scene, prefab, catalog and phrase without waking anything, and tells what is broken or unused.
class AssetCheck {
public:
    /// Adds a module's own check: `const AssetCheck::Step checkClips(CheckClips);` at file scope. Steps run after all
    /// the scenes, prefabs and catalogs were loaded.
    struct Step {
        explicit Step(void (*run)(AssetCheck& check));
    };

    static AssetCheck Run();

    /// Runs a part of a check. An exception becomes an error, under `subject` unless it names its own place.
    void Try(std::string_view subject, const std::function<void()>& part);
    void Error(std::string message);
    /// Warns of an asset whose name, or the end of whose path, is a text neither of another asset nor of the lists
    /// under assets/config/loaded_by_code/.
    void WarnIfUnused(std::string_view kind, std::string_view name);

    /// Each starts with its file and line, where it has them.
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    std::vector<std::string> mentions;
};
