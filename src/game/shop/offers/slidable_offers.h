#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"

// NOT BUILT YET
/// The cards that are for sale below a panel.
class SlidableOffers : public Component {
public:
    void Initialize() {}
    void ShowPanel(const AnyNode& card, std::optional<int> siblingIndex = std::nullopt) {}
    void CheckPanels(bool forceRefresh) {}
    bool IsAnyOfferExist() const { return false; }
    Vec2 GetBottomPosition() const { return node->Position(); }

    Ref<Node> panelParentTransform;
};
