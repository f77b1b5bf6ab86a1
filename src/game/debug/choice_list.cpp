#include "game/debug/choice_list.h"

#include "engine/core/fields.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"

REGISTER_TYPE(Debugger::ChoiceList);

namespace Debugger {

void ChoiceList::Describe(Fields& fields) {
    fields.Required("label", label);
    fields("icon", icon);
    fields("options", options);
    fields.Operation("Next", [this] { Step(1); });
    fields.Operation("Previous", [this] { Step(-1); });
}

void ChoiceList::SetOptions(std::vector<std::string> names, std::vector<Sprite> pictures) {
    options = std::move(names);
    icons = std::move(pictures);
    value = 0;
    Show();
}

std::string ChoiceList::Selected() const {
    return options.empty() ? std::string() : options[value];
}

void ChoiceList::SetValue(int index) {
    const int before = Value();
    SetValueWithoutNotify(index);
    if (Value() != before) {
        onValueChanged(Value());
    }
}

void ChoiceList::SetValueWithoutNotify(int index) {
    if (!options.empty()) {
        const int count = static_cast<int>(options.size());
        value = ((index % count) + count) % count;
    }
    Show();
}

void ChoiceList::Step(int by) {
    if (isInteractable) {
        SetValue(value + by);
    }
}

void ChoiceList::Show() {
    if (label) {
        label->SetText(Selected());
    }
    if (icon) {
        const bool hasIcon = Value() >= 0 && Value() < std::ssize(icons) && icons[Value()];
        icon->node->SetActive(hasIcon);
        if (hasIcon) {
            icon->SetSprite(icons[Value()]);
        }
    }
}

} // namespace Debugger
