#pragma once

#include "game/economy/gifts/gift.h"
#include "game/ui/messages/alignable_message_panel.h"

class GridLayout;

/// The pop-over that tells what a tile holds, prefab economy/gift_details_panel. The next touch closes it.
class GiftDetailsPanel : public AlignableMessagePanel {
public:
    void Describe(Fields& fields) override;

    /// Without a gift it shows the description alone. Showing it again for the same target closes it.
    void Show(const AnyNode& target, const std::shared_ptr<Gifts::Gift>& gift, Gifts::ItemTypeFilter visibilityFilter,
              std::string_view description = "", Position position = Position::Below,
              const AnyNode& referencePanel = nullptr);
    void Hide(bool withAnimation = false) override;

protected:
    void Awake() override;

private:
    void ListItems(const Gifts::Gift& gift, Gifts::ItemTypeFilter visibilityFilter);

    Ref<GridLayout> layout;
    std::vector<Ref<Node>> poolObjects;
};
