#pragma once

#include <optional>

#include "game/server/transport/models/envelope.h"

namespace Menu::UI::Team {

/// Whether a team call failed because the server knows the player in no team: removed from it meanwhile.
bool IsAboutRemoval(const std::optional<ZubZorphAPI::Models::Error>& error);

/// Forgets the own team and its chat, and tells the player they were removed from it.
void ForgetRemovedTeam();

} // namespace Menu::UI::Team
