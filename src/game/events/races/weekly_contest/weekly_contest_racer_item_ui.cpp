/*
 * Fills a row of the weekly contest's standings from a racer and a 1-based place. The full row
 * shows the racer, then the reward of the place, then the name; the bar's row replaces that
 * sequence with its own and leaves the reward out.
 */
#include "game/events/races/weekly_contest/weekly_contest_racer_item_ui.h"

#include "engine/text/text.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/ui/race_screens.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(InGameEvents::WeeklyContestEvent::RacerItemUI);
REGISTER_TYPE(InGameEvents::WeeklyContestEvent::BarRacerItemUI);

namespace InGameEvents::WeeklyContestEvent {

void RacerItemUI::Describe(Fields& fields) {
    RacerItemUIBase::Describe(fields);
    fields("rewardParent", rewardParent);
    fields("chestReward", chestReward);
    fields("packageReward", packageReward);
}

Ref<InGameEvents::WeeklyContest> RacerItemUI::Contest() {
    // Looked up on first use and kept; while the lookup gives nothing, the next call tries again.
    if (!weeklyContest) {
        weeklyContest = InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::WeeklyContest>();
    }
    return weeklyContest;
}

void RacerItemUI::SetRacer(int rank, std::shared_ptr<Racer> shown) {
    ShowRacer(rank, std::move(shown));
    SetReward(rank);
    SetName();
}

void RacerItemUI::SetReward(int rank) {
    // Places count from 1 and gifts from 0, so place 1 asks for gift 0. Without a contest a null
    // gift is passed on.
    RaceScreens::ShowPackedReward(Contest() ? Contest()->GetGift(rank - 1) : nullptr, rewardParent, chestReward,
                                  packageReward);
}

void BarRacerItemUI::SetRacer(int rank, std::shared_ptr<Racer> shown) {
    // Has to come first: the parameter is moved away here, and the next line reads the racer back
    // through Shown().
    SetShown(std::move(shown));
    const bool isCurrentPlayer = Shown().isCurrentPlayer;
    SetBackgroundImage(isCurrentPlayer);
    SetRankField(rank);
    SetScoreText(isCurrentPlayer);
    SetAvatar();
    SetName();
    SetRacerNameTextStyle(isCurrentPlayer);
}

void BarRacerItemUI::SetRankField(int rank) {
    rankText->SetText(std::to_string(rank));
}

} // namespace InGameEvents::WeeklyContestEvent
