/*
 * Switches the selected tab, updates the buttons' tap state and stacking order, and then signals
 * the new index.
 */
#include "game/menu/widgets/top_bar.h"

#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(Menu::UI::TopBar);

void Menu::UI::TopBar::Describe(Fields& fields) {
    fields("buttons", buttons);
    fields.OperationWith<int>("SetSelectedTabIndex", [this](int index) { SetSelectedTabIndex(index); });
}

void Menu::UI::TopBar::SetSelectedTabIndex(int index) {
    // The index starts out empty, so the first selection goes through even for tab 0.
    if (std::exchange(selectedTabIndex, index) == index) {
        return;
    }
    const Ref<CustomButton> selected = buttons.at(index);
    for (const Ref<CustomButton>& button : buttons) {
        button->SetInteractable(button != selected);
        // Sending each to the front of the list reverses their order: A, B, C with B selected
        // becomes C, B, A, then C, A, B.
        button->node->SetAsFirstSibling();
    }
    selected->node->SetAsLastSibling();
    OnTabIndexChanged(index);
}
