/*
 * Builds event rules and writes them as remote_config.json in the data folder, under the event
 * system's own key. A single event is handled as a group of one, and the rules without events
 * carry only the level limit.
 */
#include "driver/race_rules.h"

#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"

using namespace InGameEvents;

namespace {

void WriteRules(const InGameEventRemoteData& rules) {
    const std::map<std::string, InGameEventRemoteData> configuration{{Events::REMOTE_DATA_KEY, rules}};
    Files::Write(Paths::Data() / "remote_config.json", Json::Write(configuration));
}

} // namespace

void RunEventAlone(InGameEventType type, int requiredLevelIndex) {
    RunEventsInTurn({{type, requiredLevelIndex}});
}

void RunEventsInTurn(const std::vector<std::pair<InGameEventType, int>>& typesAndLevels) {
    GroupedEventDetails group;
    for (const auto& [type, requiredLevelIndex] : typesAndLevels) {
        // A required index of 10 gives an introduction index of 9, so each event is introduced one
        // level before it can run.
        group.eventDetailsList.push_back({.eventType = type,
                                          .requiredLevelIndex = requiredLevelIndex,
                                          .requiredLevelIndexToIntroduce = requiredLevelIndex - 1,
                                          .duration = 1});
    }
    // All the events go into one group, in the order of the list.
    WriteRules({.maxLevel = 100, .groupedEventDetailsList = {group}});
    // This flag goes to the preferences and not into the rules file, so RunNoRemoteEvents leaves
    // it as it is.
    QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, true);
}

void RunNoRemoteEvents() {
    WriteRules({.maxLevel = 100});
}
