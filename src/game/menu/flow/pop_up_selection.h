#pragma once

#include "game/menu/flow/menu_offers.h"

class MenuFlowController;
class MenuUIController;

/// One pass over everything that may want to pop up in the menu. A few checks queue their command at once; the others
/// add candidates, of which `MenuFlowOrder` decides the survivors and their order. The live events answer for
/// themselves at the checks of `MenuCheck`, through `InGameEvent::OfferToMenu`.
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

    /// Asks every event; answers whether any added something.
    bool AskEvents(MenuCheck check, std::vector<CommandTemplate>& candidates,
                   std::vector<CommandTemplate>* competingOffers = nullptr);
    void CheckMonetizationOffers();
    void CheckMiniGamePopUp();

    MenuFlowController& flow;
    MenuUIController& menu;
    const bool isLevelUp;
    const bool isBackFromLevel;
    std::vector<CommandTemplate> waitingCommandTemplates;
};
