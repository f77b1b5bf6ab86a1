#pragma once

#include <optional>

/// The level that a team asks of those who join it, which its founder and leaders set in steps.
namespace Menu::UI::Team::RequiredLevel {

inline constexpr int LEVEL_STEP = 50;

/// The highest level a team may ask for.
int Cap();
/// The next step up, within the player's own level; nothing, with a warning of the level that opens the next step,
/// when the player is not that far.
std::optional<int> Raise(int current);
/// One step down, to 0 at least.
int Lower(int current);

} // namespace Menu::UI::Team::RequiredLevel
