#pragma once

#include "engine/scene/component.h"

class CustomButton;
class SpecialOffer;
class StylizedComponent;
class Text;

/// An offer's button on the main menu, with its countdown. A tap opens the offer's menu panel.
class SpecialOfferButton : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void Initialize(const std::shared_ptr<SpecialOffer>& offer);
    /// For a styled offer: its parts take the offer's look.
    virtual void InitializeStylizedComponents();
    /// Shows or hides the button and the column that holds it. A styled button that shows wears what has arrived of
    /// its look.
    void SetState(bool isActive);
    const std::vector<Ref<StylizedComponent>>& StylizedComponents() const { return stylizedComponents; }

protected:
    void OnDestroy() override;
    void OnClick();

    std::vector<Ref<StylizedComponent>> stylizedComponents;
    Ref<CustomButton> button;
    Ref<Text> timerText;
    std::weak_ptr<SpecialOffer> specialOffer;
};
