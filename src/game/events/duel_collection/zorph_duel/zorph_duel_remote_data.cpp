#include "game/event_face/event_remote_data.h"
#include "game/events/duel_collection/zorph_duel/zorph_duel.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/startup/remote/remote_value.h"

namespace InGameEvents {

namespace {

/// The duel's rules of the remote configuration, which its next run starts with.
const EventRemoteData::Registration readsItsRules(EventRemoteData::Moment::Settings, "ParseZorphDuelRemoteData", [] {
    if (const auto duel = InGameEventSystem::Instance()->GetInGameEvent<ZorphDuel>()) {
        duel->SetRemoteData(ReadRemoteText("ZorphDuelRemoteData"));
    }
});

} // namespace

} // namespace InGameEvents
