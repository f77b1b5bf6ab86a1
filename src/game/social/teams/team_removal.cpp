/*
 * Recognises from an error's reason code that the player was removed from the team, and handles
 * that by resetting the team service's cached data and then showing a localized warning.
 */
#include "game/social/teams/team_removal.h"

#include "engine/assets/phrases.h"
#include "game/server/services/team_service.h"
#include "game/server/transport/error_codes.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/ui/messages/warning_message_text.h"

namespace Menu::UI::Team {

bool IsAboutRemoval(const std::optional<ZubZorphAPI::Models::Error>& error) {
    return ErrorCodes::IsReasonOf(error, ErrorCodes::KICKED_FROM_TEAM);
}

void ForgetRemovedTeam() {
    ZubZorphServices::TeamService().ResetCachedData(true);
    WarningMessageText::Warning(Phrases::Get("Team/Warning/KickedByLeader"));
}

} // namespace Menu::UI::Team
