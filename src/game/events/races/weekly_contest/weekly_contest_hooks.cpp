/*
 * Queues the claim of the contest's gift in the menu's main flow when the player comes back from a
 * level.
 */
#include "game/events/races/weekly_contest/weekly_contest.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/scoped_input_off.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"

namespace InGameEvents {

REGISTER_UNBUILT_EVENT(WeeklyContest, InGameEventType::WeeklyContest);

namespace {

Task CollectRewards(Ref<WeeklyContest> contest) {
    // The offer does not look at the contest. This test does, inside the command, so a command
    // that finds no gift to claim ends without doing anything.
    if (contest->IsReadyToClaimRaceRewards()) {
        // Collecting switches input off; it comes back however the collection ends.
        const ScopedInputOff inputOff;
        co_await contest->CollectGifts();
    }
}

} // namespace

void WeeklyContest::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    if (check == MenuCheck::WeeklyContestReward && offers.isBackFromLevel) {
        CommandManager::PushCommandInMainFlow(
            Commands::BaseCommand::Create([contest = Ref<WeeklyContest>(this)] { return CollectRewards(contest); },
                                          "WeeklyContestReward"),
            false, true);
    }
}

} // namespace InGameEvents
