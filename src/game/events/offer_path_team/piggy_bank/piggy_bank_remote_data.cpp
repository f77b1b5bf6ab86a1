/*
 * Copies the bank's remote settings, its on switch and its coin multiplier, into the event when
 * the split tests are read.
 */
#include "engine/core/numbers.h"
#include "game/event_face/event_remote_data.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/piggy_bank/piggy_bank.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/startup/remote/remote_value.h"

namespace InGameEvents {

namespace {

constexpr int DEFAULT_COIN_MULTIPLIER = 3;

/// A split test may switch the bank off, or change its coin multiplier.
const EventRemoteData::Registration readsItsSplitTests(EventRemoteData::Moment::SplitTests, "", [] {
    // The event must already be registered with the system at this moment.
    const auto piggyBank = InGameEventSystem::Instance()->GetInGameEvent<PiggyBank>();
    // True is the fallback, so the bank stays on without a remote value.
    piggyBank->isActivatedFromRemoteData = ReadRemoteValue("Piggy_Bank", true);
    piggyBank->coinMultiplier = Numbers::ToInt(
        RemoteDataController::Instance()->ReadMultiplier("Piggy_Bank_Multiplier", DEFAULT_COIN_MULTIPLIER));
});

} // namespace

} // namespace InGameEvents
