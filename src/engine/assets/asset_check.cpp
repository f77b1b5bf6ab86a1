/*
 * Collects the texts of the YAML files that may name an asset, then loads and builds scenes,
 * prefabs and catalogs to gather errors, and looks up prefabs and catalogs among those texts to
 * warn of unused ones. Run keeps a fixed order: mentions first, then the three built-in checks,
 * then the steps that modules registered. Each part goes through Try, so an exception in one asset
 * does not stop the rest.
 */
#include "engine/assets/asset_check.h"

#include "engine/assets/asset_index.h"
#include "engine/assets/assets.h"
#include "engine/assets/node_builder.h"

namespace {

constexpr std::array MENTIONING_FOLDERS = {"scenes", "prefabs", "catalogs", "clips", "config"};

// The developer's tools keep their prefabs under this folder; other builds lack their types and never build them.
constexpr std::string_view DEVELOPMENT_PREFABS = "debug/";
#ifdef DEVELOPMENT_BUILD
constexpr bool IS_DEVELOPMENT_BUILD = true;
#else
constexpr bool IS_DEVELOPMENT_BUILD = false;
#endif

std::vector<void (*)(AssetCheck&)>& Steps() {
    // Local to the function, so that it exists already when a Step at file scope elsewhere
    // registers itself before main.
    static std::vector<void (*)(AssetCheck&)> steps;
    return steps;
}

void CollectTexts(const Value& value, std::vector<std::string>& texts) {
    if (value.IsText()) {
        texts.push_back(value.AsText());
    } else if (value.Size() > 0) {
        // Only values are collected: a name written as a key does not count as a mention.
        for (const Value& child : value.IsList() ? value.Items() : value.Members()) {
            CollectTexts(child, texts);
        }
    }
}

NodeBuilder BuilderFor(AssetCheck& check) {
    return NodeBuilder([&check](const ValueError& error) { check.Error(error.what()); });
}

void CheckScenes(AssetCheck& check) {
    for (const std::string& path : AssetIndex::Of("scenes").Paths()) {
        check.Try("scenes/" + path,
                  [&] { BuilderFor(check).BuildScene(Blueprint::OfScene(path), NodeBuilder::CreateShelf().get()); });
    }
}

void CheckPrefabs(AssetCheck& check) {
    for (const std::string& path : AssetIndex::Of("prefabs").Paths()) {
        if (!IS_DEVELOPMENT_BUILD && path.starts_with(DEVELOPMENT_PREFABS)) {
            continue;
        }
        check.Try("prefabs/" + path, [&] {
            // An abstract prefab is still expanded here, which finds its faults, but it is not
            // built, being incomplete alone.
            if (const Blueprint& blueprint = Blueprint::OfPrefab(path); !blueprint.isAbstract) {
                BuilderFor(check).Build(blueprint, NodeBuilder::CreateShelf().get());
            }
        });
        check.WarnIfUnused("prefab", path);
    }
}

void CheckCatalogs(AssetCheck& check) {
    for (const std::string& path : Assets::CatalogsIn("")) {
        check.Try("catalogs/" + path, [&] { Assets::Load<Object>(path); });
        check.WarnIfUnused("catalog", path);
    }
}

} // namespace

AssetCheck::Step::Step(void (*run)(AssetCheck& check)) {
    Steps().push_back(run);
}

AssetCheck AssetCheck::Run() {
    AssetCheck check;
    for (const char* folder : MENTIONING_FOLDERS) {
        for (const std::string& file : Assets::List(folder, ".yaml")) {
            // A file that fails to parse adds no mentions, so what it alone names is warned of as
            // well.
            check.Try(file, [&] { CollectTexts(Assets::Document(file), check.mentions); });
        }
    }
    // WarnIfUnused does a binary search, so this must come before the checks.
    std::ranges::sort(check.mentions);

    CheckScenes(check);
    CheckPrefabs(check);
    CheckCatalogs(check);
    for (const auto step : Steps()) {
        check.Try("a check", [&] { step(check); });
    }
    return check;
}

void AssetCheck::Try(std::string_view subject, const std::function<void()>& part) {
    try {
        part();
    } catch (const ValueError& error) {
        Error(error.what());
    } catch (const std::exception& error) {
        Error(fmt::format("{}: {}", subject, error.what()));
    }
}

void AssetCheck::Error(std::string message) {
    // A fault in a prefab is met again in everything that uses it.
    if (std::ranges::find(errors, message) == errors.end()) {
        errors.push_back(std::move(message));
    }
}

void AssetCheck::WarnIfUnused(std::string_view kind, std::string_view name) {
    const auto isMentioned = [this](std::string_view text) { return std::ranges::binary_search(mentions, text); };
    for (const std::string_view ending : PathEndings(name)) {
        if (isMentioned(ending)) {
            return;
        }
    }
    for (std::size_t length = 1; length <= name.size(); ++length) {
        if (isMentioned(std::string(name.substr(0, length)) + "*")) {
            return;
        }
    }
    warnings.push_back(fmt::format("unused {} \"{}\"", kind, name));
}
