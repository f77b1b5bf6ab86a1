/*
 * Keeps at most one button and one panel of each kind for an offer, and drives them from the
 * offer's state and remaining time. The accessors make a view through the catalog when it is first
 * asked for, while the state setters open or close it. Timer labels register here and are all
 * rewritten by one call, until the time runs out. Any state other than Active takes the views
 * down.
 */
#include "game/shop/special_offers/special_offer_ui_controller.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/foundation/extensions/labels.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/special_offers/special_offer.h"
#include "game/shop/special_offers/special_offer_button.h"
#include "game/shop/special_offers/special_offer_panels.h"
#include "game/shop/special_offers/special_offer_ui_catalog.h"
#include "game/shop/store/store_controller.h"
#include "game/shop/store/store_sections.h"

void SpecialOfferUIController::Create(const std::shared_ptr<::SpecialOffer>& offer) {
    std::shared_ptr<SpecialOfferUIController> controller(new SpecialOfferUIController(offer));
    // Connecting is a separate step because it hands out a shared pointer to this object, which
    // must already be owned by one. The offer is held only weakly in return, so the two do not
    // keep each other alive.
    controller->Connect();
}

SpecialOfferUIController::SpecialOfferUIController(const std::shared_ptr<::SpecialOffer>& offer) : offer(offer) {}

void SpecialOfferUIController::Connect() {
    // Used without a null test: the offer must be alive here, as it is while the caller of Create
    // holds it.
    const auto owner = SpecialOffer();
    owner->SpecialOfferStateChanged.Subscribe(this, &SpecialOfferUIController::OnOfferStateChanged);
    owner->SetUIController(Shared(this));
}

Ref<SpecialOfferButton> SpecialOfferUIController::MenuButton() {
    // A failed attempt leaves the field null, so the next call tries again once the menu is there.
    // The panel accessors below work the same way.
    if (!menuButton) {
        menuButton = SpecialOfferUICatalog::Instance()->CreateMenuButton();
        if (menuButton) {
            menuButton->Initialize(SpecialOffer());
        }
    }
    return menuButton;
}

void SpecialOfferUIController::Prepare(const Ref<SpecialOfferPanel>& panel) {
    if (panel) {
        // The offer goes in before Initialize, so that the panel can already read it there. A null
        // panel, from a place that is not on screen, is passed over.
        panel->SetSpecialOffer(SpecialOffer());
        panel->Initialize();
    }
}

Ref<SpecialOfferPanel> SpecialOfferUIController::MenuPanel() {
    if (!menuPanel) {
        menuPanel = SpecialOfferUICatalog::Instance()->CreateMenuPanel();
        Prepare(menuPanel);
    }
    return menuPanel;
}

Ref<SpecialOfferPanel> SpecialOfferUIController::EndGamePanel() {
    if (!endGamePanel) {
        endGamePanel = SpecialOfferUICatalog::Instance()->CreateEndGamePanel();
        Prepare(endGamePanel);
    }
    return endGamePanel;
}

Ref<SpecialOfferPanel> SpecialOfferUIController::StorePanel() {
    if (!storePanel) {
        storePanel = SpecialOfferUICatalog::Instance()->CreateStorePanel();
        Prepare(storePanel);
    }
    return storePanel;
}

std::string SpecialOfferUIController::GetTimerText(int seconds) {
    return seconds < 1 ? Phrases::Get("InGameEvents/Finished") : Extensions::GetTimeBasedStr(seconds, true, false);
}

void SpecialOfferUIController::SetTimerTexts() {
    const auto owner = SpecialOffer();
    if (disableTimers || !owner) {
        return;
    }
    // Labels that went with their scene are dropped first, so the loop below writes only to living
    // ones.
    std::erase_if(timers, [](const Ref<Text>& text) { return !text; });
    const std::string label = GetTimerText(owner->RemainingSeconds());
    for (const Ref<Text>& text : timers) {
        text->SetText(label);
    }
    // Set after the labels were written, so the final text gets out once. With 1 second left the
    // labels show the time and updates go on; with 0 they show the finished text and later calls
    // return early.
    disableTimers = owner->RemainingSeconds() < 1;
}

void SpecialOfferUIController::RegisterTimerTexts(const std::vector<Ref<Text>>& texts) {
    const auto owner = SpecialOffer();
    for (const Ref<Text>& text : texts) {
        if (text) {
            timers.push_back(text);
            // Written at once, since after the time has run out no later update would fill in a
            // new label. An offer that is gone counts as 0 seconds.
            text->SetText(GetTimerText(owner ? owner->RemainingSeconds() : 0));
        }
    }
}

void SpecialOfferUIController::RemoveTimerTexts(const std::vector<Ref<Text>>& texts) {
    // Erases every copy of a label that was registered twice, and clears out dead labels along the
    // way.
    std::erase_if(timers,
                  [&texts](const Ref<Text>& text) { return !text || std::ranges::find(texts, text) != texts.end(); });
}

void SpecialOfferUIController::SetMenuButtonState(bool isActive) {
    // Tests the field instead of calling MenuButton(), so this never makes a button: without one,
    // even switching on does nothing.
    if (menuButton) {
        menuButton->SetState(isActive);
    }
}

void SpecialOfferUIController::SetEndGamePanelState(bool isActive, bool autoDestroy) {
    const auto owner = SpecialOffer();
    if (isActive) {
        // Without an offer or a place for the panel, neither the purchase area changes nor a
        // display is logged.
        if (!owner || !EndGamePanel()) {
            return;
        }
        owner->SetCurrentVisiblePurchaseArea(VisibleAreas::EndGamePanel);
        endGamePanel->Open();
        EventLogger::LogSpecialOfferDisplayed(owner->ID(), owner->Info().ProductID(), "EndGamePanel",
                                              owner->TemplateID());
    } else if (endGamePanel) {
        endGamePanel->Close();
        // Without autoDestroy the closed panel is kept, and the next opening reuses it.
        if (autoDestroy) {
            DestroyImmediate(endGamePanel->node);
            endGamePanel = nullptr;
        }
    }
}

void SpecialOfferUIController::SetStorePanelState(bool isActive) {
    if (isActive) {
        if (StorePanel()) {
            storePanel->Open();
        }
    } else if (storePanel) {
        storePanel->Close();
        DestroyImmediate(storePanel->node);
        storePanel = nullptr;
        if (const auto& store = StoreController::Instance()) {
            if (const auto section = store->GetSection<SpecialOfferSection>()) {
                // Comes after the card is destroyed and its reference cleared, so the section
                // refreshes without it.
                section->RefreshOffers();
            }
        }
    }
}

void SpecialOfferUIController::OnOfferStateChanged(SpecialOfferState state) {
    if (state != SpecialOfferState::Active) {
        DisableUIItems();
    }
}

void SpecialOfferUIController::DisableUIItems() {
    SetMenuButtonState(false);
    // The menu panel is only closed, and only if it is showing; the other two panels are also
    // destroyed.
    if (menuPanel && menuPanel->IsActiveInHierarchy()) {
        menuPanel->Close();
    }
    SetEndGamePanelState(false, true);
    SetStorePanelState(false);
}
