/*
 * Gathers candidates from the live events, the paid offers and the mini games. AskEvents wraps the
 * caller's lists in a MenuOffers and passes it to each event in turn. CheckMonetizationOffers puts
 * the starter pack, the special offers and the events' offers in one local list, so that they
 * compete with each other before the winner joins the waiting candidates.
 */
#include "game/event_face/events.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/pop_up_selection.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/minigames/mini_game_system.h"
#include "game/shop/special_offers/special_offer_panels.h"
#include "game/shop/special_offers/special_offer_system.h"
#include "game/shop/special_offers/special_offer_ui_controller.h"
#include "game/shop/special_offers/trifold/trifold_offer_panel.h"
#include "game/shop/starter_pack/starter_pack_controller.h"
#include "game/startup/time_controller.h"

using namespace InGameEvents;
using Type = CommandTemplateType;

bool PopUpSelection::AskEvents(MenuCheck check, std::vector<CommandTemplate>& candidates,
                               std::vector<CommandTemplate>* competingOffers) {
    // A fresh counter for each call, so the answer covers this check alone, offers included.
    MenuOffers offers(check, menu, isLevelUp, isBackFromLevel, candidates, competingOffers);
    for (const Ref<InGameEvent>& event : Events::All()) {
        event->OfferToMenu(check, offers);
    }
    return offers.AnyAdded();
}

void PopUpSelection::CheckMonetizationOffers() {
    // A start of the game shows no offers; they wait until a level was entered.
    if (!isBackFromLevel) {
        return;
    }
    std::vector<CommandTemplate> offers;
    MenuOffers own(MenuCheck::MonetizationOffers, menu, isLevelUp, isBackFromLevel, waitingCommandTemplates, &offers);
    if (StarterPackController::Instance()->ReadyToStart()) {
        // The pack is activated when its panel shows, so a pack that loses to another offer does
        // not start unseen.
        own.AddOffer(EnumName(Type::StarterPack), menu.StarterPackPanel(),
                     [] { StarterPackController::Instance()->ActivateStarterPack(); });
    } else if (StarterPackController::Instance()->ReadyToShow()) {
        own.AddOffer(EnumName(Type::StarterPack), menu.StarterPackPanel());
    }
    for (const SpecialOfferType kind : EnumValues<SpecialOfferType>()) {
        const auto& system = SpecialOfferSystem::Instance();
        // Without a system the pair is false and null, and the test of isDue below then keeps the
        // null offer from being used.
        const auto [isDue, offer] = system ? system->TryToGetSpecialOfferToShowPanelOnMenu(kind)
                                           : std::pair<bool, std::shared_ptr<SpecialOffer>>();
        const Ref<Panel> panel = isDue && offer->UIController() ? offer->UIController()->MenuPanel() : nullptr;
        if (panel) {
            own.AddOffer(EnumName(Type::SpecialOffer), panel, [panel] {
                // The time is stored on showing, so an offer that lost does not count as seen.
                SpecialOfferSystem::Instance()->TryToSetLastSeenTime(TimeController::Instance()->CurrentTime());
                if (const auto threeTier = panel.As<SpecialOffers::Trifold::TrifoldOfferPanel>()) {
                    threeTier->PulseBuyAllButton();
                }
            });
        }
    }
    // What an event adds as a plain candidate goes straight to the waiting list and does not
    // compete here.
    AskEvents(MenuCheck::MonetizationOffers, waitingCommandTemplates, &offers);
    // Must come before the insert, or the losing offers would reach the waiting list too.
    KeepMostImportant(offers);
    waitingCommandTemplates.insert(waitingCommandTemplates.end(), offers.begin(), offers.end());
}

void PopUpSelection::CheckMiniGamePopUp() {
    const Ref<MiniGames::MiniGameSystem>& miniGames = MiniGames::MiniGameSystem::Instance();
    if (isBackFromLevel && miniGames && miniGames->IsReadyToShowPanel()) {
        // A system that is ready may still have no panel, and then nothing is added.
        if (const Ref<Panel> panel = miniGames->MiniGamePanel()) {
            Add(Type::MiniGamePanel, panel);
        }
    }
}
