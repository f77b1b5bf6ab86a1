/*
 * Runs over the event catalog as an asset check, gathers the bot races that each event is or
 * holds, and reports every fault in their rank data under the event's path. The races judge their
 * own data through RankDataFaults.
 */
#include "engine/assets/asset_check.h"
#include "game/event_face/in_game_event.h"
#include "game/event_face/in_game_event_catalog.h"
#include "game/events/races/racers/bot_race.h"
#include "game/events/season_pass/masters_league/masters_league.h"
#include "game/events/season_pass/zud_oriv.h"

namespace InGameEvents::RacerSystem {
namespace {

/// A race whose rank data cannot make its bots is rejected with the assets, rather than made up for in play.
void CheckRankData(AssetCheck& check) {
    for (const InGameEventCatalog::Entry& entry : InGameEventCatalog::Entries()) {
        check.Try(entry.event.Path(), [&] {
            const Ref<InGameEvent> event = entry.event.Template<InGameEvent>();
            // Held until the step ends, since `races` keeps bare pointers into the event.
            std::vector<const BotRace*> races;
            if (const auto* race = dynamic_cast<const BotRace*>(event.Get())) {
                races.push_back(race);
            }
            // A ZudOriv holds its race rather than being one, so the cast to BotRace alone would
            // not reach its league.
            if (const auto* pass = dynamic_cast<const ZudOriv*>(event.Get())) {
                races.push_back(&pass->MastersLeague());
            }
            for (const BotRace* race : races) {
                for (const std::string& fault : race->RankDataFaults()) {
                    check.Error(fmt::format("{}: {}", entry.event.Path(), fault));
                }
            }
        });
    }
}

// Nothing calls this by name: constructing it is what hands the function to the asset check.
const AssetCheck::Step checkRankData(CheckRankData);

} // namespace
} // namespace InGameEvents::RacerSystem
