#pragma once

#include "engine/scene/component.h"
#include "game/economy/gifts/gift_items.h"

class Image;

/// The pooled picture of a reward that builds a piece of the scenery; a premium one, which finishes the page, wears a
/// star.
class EnvironmentBuilderObject : public Component {
public:
    void Describe(Fields& fields) override;

    /// With `autoDisable` it goes back to the pool soon after it is hidden.
    void Initialize(std::shared_ptr<Gifts::EnvironmentItemBuilder> item, bool autoDisable);

protected:
    void OnDisable() override;

private:
    Ref<Image> icon;
    Ref<Node> premiumBadge;
    bool returnsWhenHidden = false;
    CancellationSource returning;
};
