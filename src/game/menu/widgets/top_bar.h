#pragma once

#include "engine/scene/component.h"

class CustomButton;

namespace Menu::UI {

/// The row of tabs at the top of a page. The selected one lies in front and takes no taps.
class TopBar : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void SetSelectedTabIndex(int index);

    std::optional<int> selectedTabIndex;
    Signal<int> OnTabIndexChanged;

protected:
    std::vector<Ref<CustomButton>> buttons;
};

} // namespace Menu::UI
