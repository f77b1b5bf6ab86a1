#pragma once

#include "engine/scene/component.h"
#include "game/shop/products/in_app_product.h"

class Text;

/// The sticker on a product's tile. It is shown and hidden by its node.
class Badge : public Component {
public:
    void Describe(Fields& fields) override;

    /// Without a type the text stays; with `None` it is the phrase `content`. A price badge for which the product has
    /// no text is hidden.
    void SetState(bool isActive, const InAppProduct& inAppProduct, std::optional<BadgeType> badgeType = std::nullopt,
                  const std::string& content = "");
    void SetBadgeText(std::string_view text);

private:
    Ref<Text> badgeContentText;
};

/// "Best Value" or "Most Popular"; nothing for the other types.
std::optional<std::string> RankingTextOf(BadgeType badgeType);
