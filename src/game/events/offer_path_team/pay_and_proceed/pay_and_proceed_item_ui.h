#pragma once

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "game/shop/tiles/item_ui.h"

class CustomButton;

namespace InAppProducts {

/// The tile of one step of a chain: a price for a step to buy, "Free" or "Claim" for one to take, and a lock on every
/// step but the current one, whose button wears the grey face. Its button runs the step's action, which decides whether
/// to buy.
class PayAndProceedItemUI : public ItemUI {
public:
    void Describe(Fields& fields) override;

    ::PurchaseSource PurchaseSource() const override { return ::PurchaseSource::PayAndProceedPanel; }
    void SetStep(int stepIndex, Action onClickBuyButton);
    /// For a free step, without a product.
    bool TryToInitialize(std::shared_ptr<InAppProduct> targetInAppProduct = nullptr) override;
    void SetContent() override;
    /// A step that is free or bought shows what a tap does instead.
    void SetPriceText(const std::string& price) override;
    void PlayLockAnimation();

protected:
    void OnClickBuyButton() override;

private:
    bool IsTaken() const;
    void ShowLocked(bool isLocked);

    int stepIndex = 0;
    Action onClick;
    bool isFree = false;
    Ref<CustomButton> actionButton;
    Ref<Text> labelText;
    Ref<Node> lockMark;
    /// The button's face while the lock shows; the tile's own face, and its label's outline, come back with the turn.
    Sprite lockedFace;
    std::string lockedLabelStyle;
    std::optional<Sprite> openFace;
    std::optional<Color> openOutline;
    /// The tile's spinner, which a free step has no price to wait for.
    Ref<Node> spinner;
};

} // namespace InAppProducts
