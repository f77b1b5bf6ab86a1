#pragma once

#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "game/events/framework/in_game_event_system.h"

/// For a launch's preparation: a remote configuration whose only event is the weekly contest, a week at a time from
/// level 55 on.
inline void WriteWeeklyContestConfiguration() {
    using namespace InGameEvents;
    const EventDetails week{.eventType = InGameEventType::WeeklyContest, .requiredLevelIndex = 54, .duration = 7};
    const InGameEventRemoteData rules{.maxLevel = 100, .groupedEventDetailsList = {{{week}}}};
    const std::map<std::string, InGameEventRemoteData> configuration{{Events::REMOTE_DATA_KEY, rules}};
    Files::Write(Paths::Data() / "remote_config.json", Json::Write(configuration));
}
