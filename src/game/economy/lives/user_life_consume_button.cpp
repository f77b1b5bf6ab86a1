/*
 * Draws a button from the numbers LifeSystem holds and redraws it whenever the count of waiting
 * lives changes. Initialize sets the click action, draws once and subscribes; OnDisable ends the
 * subscription. After being disabled, the button follows changes again only once Initialize has
 * run again.
 */
#include "game/economy/lives/user_life_consume_button.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/lives/life_system.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(GameUI::ExtraLife::UserLifeConsumeButton);

namespace GameUI::ExtraLife {

void UserLifeConsumeButton::Describe(Fields& fields) {
    fields.Required("button", button);
    fields.Required("heartImage", heartImage);
    fields.Required("consumableUserLifeCountText", consumableUserLifeCountText);
    fields.Required("userLifeCountBackground", userLifeCountBackground);
    fields.Required("totalUserLifeCountText", totalUserLifeCountText);
}

void UserLifeConsumeButton::Initialize(bool initializeFromMenu, Action consumeCallback) {
    SetUI(initializeFromMenu);
    button->SetOnClick(this, std::move(consumeCallback));
    auto& countChanged = LifeSystem::Instance()->OnUserLifeInfoCountChanged;
    // Leaves a single subscription when Initialize runs again, and it carries the latest flag.
    countChanged.Unsubscribe(this);
    countChanged.Subscribe(this, [this, initializeFromMenu](int) { SetUI(initializeFromMenu); });
}

void UserLifeConsumeButton::OnDisable() {
    if (const auto& lives = LifeSystem::Instance()) {
        lives->OnUserLifeInfoCountChanged.Unsubscribe(this);
    }
}

void UserLifeConsumeButton::SetUI(bool initializeFromMenu) {
    const int waiting = LifeSystem::Instance()->ConsumableUserLifeCount();
    // With 5 lives waiting and room for 2, the texts read 2 and 5. Whether the button can be
    // pressed depends on the 5, so it stays active even when there is no room.
    const int usable = std::min(waiting, LifeSystem::Instance()->IncreasableLifeCount());
    button->SetInteractable(waiting > 0);
    heartImage->SetMaterial(waiting > 0 ? Material::Normal : Material::Grey);
    heartImage->node->SetActive(!initializeFromMenu);
    consumableUserLifeCountText->SetText(std::to_string(usable));
    userLifeCountBackground->SetActive(initializeFromMenu);
    totalUserLifeCountText->SetText(std::to_string(waiting));
}

} // namespace GameUI::ExtraLife
