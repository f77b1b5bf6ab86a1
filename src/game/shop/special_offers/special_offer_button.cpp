/*
 * Ties a menu node to one offer and turns a tap into that offer's panel or a warning. Initialize
 * must come first: it stores the offer that styling, taps and teardown read, and hands the
 * countdown text to the offer's UI controller, which OnDestroy takes back. The offer is held
 * weakly, so later calls lock it and cope with one that is gone.
 */
#include "game/shop/special_offers/special_offer_button.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level_ui/styles/stylized_component.h"
#include "game/shop/special_offers/special_offer.h"
#include "game/shop/special_offers/special_offer_panels.h"
#include "game/shop/special_offers/special_offer_ui_controller.h"
#include "game/shop/special_offers/stylized_special_offer.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(SpecialOfferButton);

void SpecialOfferButton::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("stylizedComponents", stylizedComponents);
    fields.Required("button", button);
    fields.Required("timerText", timerText);
}

void SpecialOfferButton::Initialize(const std::shared_ptr<SpecialOffer>& offer) {
    specialOffer = offer;
    button->SetOnClick(this, [this] { OnClick(); });
    // An offer without a controller at this point leaves the countdown text unregistered.
    if (const auto& controller = offer->UIController()) {
        controller->RegisterTimerTexts({timerText});
    }
    InitializeStylizedComponents();
}

void SpecialOfferButton::InitializeStylizedComponents() {
    // An expired offer and a plain one both give null here, so neither is styled.
    const auto styled = std::dynamic_pointer_cast<StylizedSpecialOffer>(specialOffer.lock());
    if (!styled) {
        return;
    }
    for (const Ref<StylizedComponent>& component : stylizedComponents) {
        if (component) {
            component->Initialize(styled->GetAsset(*component));
        }
    }
}

void SpecialOfferButton::SetState(bool isActive) {
    if (isActive) {
        // It may have been made, hidden, before its pictures came.
        InitializeStylizedComponents();
    }
    // Set before the siblings are asked, since this node is one of them: hiding the last visible
    // of three buttons finds none active and hides the parent.
    node->SetActive(isActive);
    if (const Ref<Node> parent = node->Parent(); parent && isActive) {
        parent->SetActive(true);
    } else if (parent) {
        // The column hides only when none of its offers shows.
        const auto& siblings = parent->ChildList();
        parent->SetActive(std::ranges::any_of(siblings, [](const auto& child) { return child->IsActiveSelf(); }));
    }
}

void SpecialOfferButton::OnClick() {
    const auto offer = specialOffer.lock();
    if (offer && offer->IsReadyToShowMenuPanel() && offer->UIController()) {
        const Ref<SpecialOfferPanel> panel = offer->UIController()->MenuPanel();
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel), true, false);
        return;
    }
    // An offer that is gone or not Active counts as finished; an Active one that cannot open its
    // panel gets the connection warning, whatever the cause.
    const bool isRunning = offer && offer->OfferState() == SpecialOfferState::Active;
    WarningMessageText::Warning(Phrases::Get(isRunning ? "CheckYourConnection" : "SpecialOffer/Finished"));
}

void SpecialOfferButton::OnDestroy() {
    const auto offer = specialOffer.lock();
    if (offer && offer->UIController()) {
        offer->UIController()->RemoveTimerTexts({timerText});
    }
}
