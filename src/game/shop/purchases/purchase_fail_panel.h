#pragma once

#include "engine/services/platform_store.h"
#include "game/ui/panels/panel.h"

class Text;

namespace GameUI {

/// Says that a purchase did not go through: that it failed, or that the player cancelled it. Both of its buttons
/// close it.
class PurchaseFailPanel : public Panel {
public:
    void Describe(Fields& fields) override;
    void Initialize(Ref<MenuController> menuController = nullptr) override;
    /// Words the panel for the store's reason.
    void ShowReason(PurchaseFailureReason reason);

private:
    Ref<Text> titleText;
    Ref<Text> messageText;
    /// The cross over the shop, which a cancel does not show.
    Ref<Node> failedMark;
};

} // namespace GameUI
