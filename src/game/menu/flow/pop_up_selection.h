#pragma once

#include "game/menu/flow/command_template.h"

class MenuFlowController;
class MenuUIController;

/// One pass over everything that may want to pop up in the menu. A few checks queue their command at once; the others
/// add candidates, of which `MenuFlowOrder` decides the survivors and their order.
class PopUpSelection {
public:
    PopUpSelection(MenuFlowController& flow, bool isLevelUp);

    void CheckPopUps();

private:
    void Add(CommandTemplateType type, Ref<Object> commandData, Commands::CommandTask task = {});

    void CheckDailyBonus();
    void CheckUpdateRewards();
    void CheckInformationPopUp();
    void CheckOtherPopUps();
    void CheckGoldenWinStreak();
    void TryToAddSocialFollowPanelCommand();
    void CheckNotificationPanel();
    std::vector<CommandTemplate> CheckTutorials();

    void CheckWeeklyContestReward();
    void CheckStreakPathPopUp();
    bool CheckZudOrivToShow();
    void CheckMonetizationOffers();
    void CheckMiniGamePopUp();
    void CheckRaceEvents();
    void CheckSurvivalRoadToShow();
    void CheckQuickRaceToShow();
    void CheckStrikeCupToShow();
    void CheckStreakRaceToShow();
    void AskForNameBeforeRace(bool isRaceCompleted);
    void CheckMonetizationEvents();
    void CheckOtherEvents();

    MenuFlowController& flow;
    MenuUIController& menu;
    const bool isLevelUp;
    const bool isBackFromLevel;
    std::vector<CommandTemplate> waitingCommandTemplates;
};
