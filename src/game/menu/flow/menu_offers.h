#pragma once

#include "game/menu/flow/command_template.h"

class MenuUIController;
class Panel;

/// The checks of the menu's pass at which the live events are asked what they would show, in the pass's order.
NAMED_ENUM(MenuCheck, WeeklyContestReward, StreakPath, SeasonPass, MonetizationOffers, RaceEvents, MonetizationEvents,
           OtherEvents, Tutorials);

/// What a live event hands the menu's pass at one check: candidates, which `MenuFlowOrder` and the ranks of the event's
/// catalog entry arrange, or commands that queue at once.
class MenuOffers {
public:
    MenuOffers(MenuCheck check, MenuUIController& menu, bool isLevelUp, bool isBackFromLevel,
               std::vector<CommandTemplate>& candidates, std::vector<CommandTemplate>* competingOffers = nullptr);

    /// A candidate of a kind that has a rank in `MenuFlowOrder` or in an event's catalog entry.
    void Add(CommandTemplate candidate);
    void Add(std::string kind, Ref<Object> commandData, Commands::CommandTask task = {});
    /// Of the offers of one pass, only the one of the best creation priority is kept. Its buy button grows in, so that
    /// a tap meant for something else cannot buy it.
    void AddOffer(std::string kind, Ref<Panel> panel, Action onShown = {});
    /// Before a race: the name panel at the head of the queue, for a player who has not chosen a name.
    void AskForNameBeforeRace(bool isRaceCompleted) const;
    /// Whether anything was added at this check; the season pass's check skips the offers if so.
    bool AnyAdded() const { return added > 0; }

    const MenuCheck check;
    MenuUIController& menu;
    const bool isLevelUp;
    const bool isBackFromLevel;

private:
    std::vector<CommandTemplate>& candidates;
    std::vector<CommandTemplate>* competingOffers;
    int added = 0;
};
