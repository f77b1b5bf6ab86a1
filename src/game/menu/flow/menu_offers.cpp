/*
 * Sorts what one check of the menu's pass adds into lists that the caller owns and must keep
 * alive. Offers go to the competing list if there is one, where the caller can pick among them,
 * and otherwise join the plain candidates. Both ways raise the same counter, so AnyAdded answers
 * for either.
 */
#include "game/menu/flow/menu_offers.h"

#include "game/foundation/extensions/tweens.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/social/names/chosen_nickname.h"
#include "game/ui/controls/custom_toggle.h"

MenuOffers::MenuOffers(MenuCheck check, MenuUIController& menu, bool isLevelUp, bool isBackFromLevel,
                       std::vector<CommandTemplate>& candidates, std::vector<CommandTemplate>* competingOffers)
    : check(check), menu(menu), isLevelUp(isLevelUp), isBackFromLevel(isBackFromLevel), candidates(candidates),
      competingOffers(competingOffers) {}

void MenuOffers::Add(CommandTemplate candidate) {
    candidates.push_back(std::move(candidate));
    ++added;
}

void MenuOffers::Add(std::string kind, Ref<Object> commandData, Commands::CommandTask task) {
    Add({.kind = std::move(kind), .commandData = commandData, .task = std::move(task)});
}

void MenuOffers::AddOffer(std::string kind, Ref<Panel> panel, Action onShown) {
    // Runs with the command, not when the offer is added, so an offer that is dropped later leaves
    // no trace.
    const Action show = [panel, onShown] {
        if (onShown) {
            onShown();
        }
        if (const Ref<CustomToggle> toggle = panel->ActionButton().As<CustomToggle>()) {
            Extensions::DoScaleCustomToggle(toggle);
        } else {
            Extensions::DoScaleCustomButton(panel->ActionButton());
        }
    };
    CommandTemplate offer{.kind = std::move(kind), .commandData = panel, .task = MenuCommands::Instant(show)};
    if (competingOffers) {
        competingOffers->push_back(std::move(offer));
        ++added;
    } else {
        Add(std::move(offer));
    }
}

void MenuOffers::AskForNameBeforeRace(bool isRaceCompleted) const {
    // A player whose race is already completed is not asked.
    if (!isRaceCompleted && !ChosenNickname::IsChosen()) {
        MenuCommands::ShowNext(menu.UsernamePanel());
    }
}
