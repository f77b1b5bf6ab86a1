#pragma once

#include "engine/assets/assets.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"

/// Assets that a test writes itself, and that can be found while this lives. Parsed files are cached for the process,
/// so two tests must not give one path different texts.
class InlineAssets {
public:
    InlineAssets(std::initializer_list<std::pair<const char*, const char*>> files) {
        for (const auto& [path, text] : files) {
            Files::Write(root / path, text);
        }
        Assets::AddRoot(root);
    }
    InlineAssets(const InlineAssets&) = delete;
    ~InlineAssets() { Assets::RemoveRoot(root); }

private:
    std::filesystem::path root = Paths::Data() / "assets";
};
