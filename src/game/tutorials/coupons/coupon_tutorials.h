#pragma once

#include "engine/scene/component.h"
#include "game/economy/inventory/inventory_item_type.h"
#include "game/tutorials/queued_tutorial.h"
#include "game/ui/messages/dialog_box.h"

class Canvas;
class Image;

namespace CouponTutorial {

/// Explains a voucher the first time it matters: it lifts a part of the open panel over a mask, and speaks of it until
/// the next touch. The panels find it in the inventory, so it must lie on a node that is always active.
class VoucherTutorial : public Component, public QueuedTutorial {
public:
    void Describe(Fields& fields) override;

    virtual bool IsReady() const = 0;
    void Activate() { Explain(); }

protected:
    struct Speech {
        std::string text;
        DialogBox::Position position = DialogBox::Position::Below;
        float margin = 0;
    };

    explicit VoucherTutorial(InventoryItemType item) : item(item) {}

    void Start() override { Register(); }
    virtual Ref<Canvas> Target() const = 0;
    /// Draws the target over the mask, and puts it back.
    virtual void LiftTarget();
    virtual void LowerTarget();
    virtual Speech GetSpeech() const = 0;
    virtual void Finish();
    bool IsUnseen() const;

    const InventoryItemType item;

private:
    Task Register();
    Task Explain();

    Ref<Image> mask;
};

/// Points at the continue button when a voucher can pay for the extra moves.
class ExtraMovesCouponTutorial : public VoucherTutorial {
public:
    ExtraMovesCouponTutorial() : VoucherTutorial(InventoryItemType::ExtraMoves) {}

    void Describe(Fields& fields) override;
    bool IsReady() const override;

private:
    Ref<Canvas> Target() const override { return continueButtonCanvas; }
    Speech GetSpeech() const override;

    Ref<Canvas> continueButtonCanvas;
};

/// Points at the streak on the level's details: in the menu when the voucher is new, and after the first loss that it
/// has covered.
class StreakVoucherTutorial : public VoucherTutorial {
public:
    StreakVoucherTutorial() : VoucherTutorial(InventoryItemType::StreakVoucher) {}

    void Describe(Fields& fields) override;
    bool IsReady() const override;

private:
    Ref<Canvas> Target() const override;
    void LiftTarget() override;
    void LowerTarget() override;
    Speech GetSpeech() const override;
    void Finish() override;

    Ref<Canvas> levelDetailsPanelIndicatorCanvas;
    Ref<Canvas> retryPanelIndicatorCanvas;
    /// The indicator's order over the mask.
    static constexpr int targetSortingOrder = 211;
    /// The indicator's order before it was lifted.
    int cachedSortingOrder = 0;
};

} // namespace CouponTutorial
