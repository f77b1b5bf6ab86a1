#pragma once

#include <filesystem>

/// Where the game finds its files.
namespace Paths {

/// The assets as written: YAML, phrases, levels and settings.
const std::filesystem::path& Assets();
/// What the baker made of them: atlases and sounds.
const std::filesystem::path& Baked();
/// The fixtures of the tests.
const std::filesystem::path& TestAssets();

/// The folder of the player's own data. It is DefaultData() until SetData is called.
const std::filesystem::path& Data();
/// Chooses the data folder before a run starts. It stays chosen until the next call.
void SetData(const std::filesystem::path& folder);
/// $XDG_DATA_HOME/zubzorph, or ~/.local/share/zubzorph.
std::filesystem::path DefaultData();

} // namespace Paths
