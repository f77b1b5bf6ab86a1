/*
 * Subscribes one counter to a signal from each of five hubs and raises them all, once after a
 * reset and once after subscribing anew. The counter tells whether a handler survived.
 */
#include "game/foundation/signals.h"

#include "game/minigames/common/mini_game_framework.h"
#include "game/minigames/match3/pieces.h"

#include <gtest/gtest.h>

namespace {

// A restart empties every hub, the mini-games' among them, so that no handler of the old session hears the new one.
TEST(SignalHubs, AResetDropsEverySubscriberOfEveryHubAndLaterOnesAreCalled) {
    int calls = 0;
    // Takes any arguments, so that one handler fits signals with and without a parameter.
    const auto count = [&calls](auto&&...) { ++calls; };
    const auto raiseAll = [] {
        Signals::ZubZorph::Signal::OnLevelStarted();
        CommonSignals::OnRemoteDataReceived();
        Signals::MiniGames::Signal::OnGameStateChanged(::MiniGames::Common::GameState::None);
        Signals::MiniGames::Match3::Signal::OnTurnCompleted();
        Signals::MiniGames::PullThePin::Signal::OnUnitCountInTargetZoneIncreased();
    };
    const auto subscribeAll = [&] {
        Signals::ZubZorph::Signal::OnLevelStarted.Subscribe(count);
        CommonSignals::OnRemoteDataReceived.Subscribe(count);
        Signals::MiniGames::Signal::OnGameStateChanged.Subscribe(count);
        Signals::MiniGames::Match3::Signal::OnTurnCompleted.Subscribe(count);
        Signals::MiniGames::PullThePin::Signal::OnUnitCountInTargetZoneIncreased.Subscribe(count);
    };

    subscribeAll();
    Signals::SignalManager::Reset();
    raiseAll();
    EXPECT_EQ(calls, 0) << "a handler from before the reset is still called";

    subscribeAll();
    raiseAll();
    // One call for each hub; a handler left from the first round would push the count above five.
    EXPECT_EQ(calls, 5);
    // The handlers refer to the local counter, so they must be gone before it is.
    Signals::SignalManager::Reset();
}

} // namespace
