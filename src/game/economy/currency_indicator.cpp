/*
 * Shows a balance as text and icon, and routes taps either to a temporary custom action or to the
 * action of the derived class. The tap handler is bound each time the counter is enabled; button
 * and canvas are optional, and without them taps and highlighting do nothing.
 */
#include "game/economy/currency_indicator.h"

#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/foundation/commands/command_manager.h"
#include "game/ui/controls/custom_button.h"

void CurrencyIndicator::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("text", text);
    fields.Required("icon", icon);
    fields("button", button);
    fields("canvas", canvas);
}

Ref<Node> CurrencyIndicator::Origin() const {
    return icon->node;
}

void CurrencyIndicator::SetText(std::string_view value) {
    text->SetText(value);
}

void CurrencyIndicator::SetIcon(const Sprite& sprite) {
    icon->SetSprite(sprite);
}

void CurrencyIndicator::HighlightIndicator(bool isActive) {
    if (canvas) {
        canvas->SetOverrideSorting(isActive);
    }
}

void CurrencyIndicator::OnEnable() {
    if (button) {
        button->SetOnClick(this, [this] { OnClick(); });
    }
}

void CurrencyIndicator::OnClick() {
    // A copy, as the action may clear itself.
    if (const Action action = customAction) {
        // A custom action runs even while commands are in flow; that check guards just the usual
        // action.
        action();
    } else if (!CommandManager::IsThereAnyCommandInFlow()) {
        OnClickAction();
    }
}
