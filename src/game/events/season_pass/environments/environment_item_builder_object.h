#pragma once

#include "engine/scene/component.h"
#include "game/economy/gifts/gift_items.h"

class StylizedImage;

/// The pooled picture of a reward that builds a piece of the scenery, in the pass's own look: one icon for a builder of
/// the next item, another for one that finishes the page.
class EnvironmentItemBuilderObject : public Component {
public:
    void Describe(Fields& fields) override;

    /// With `autoDisable` it goes back to the pool soon after it is hidden. A look that the pass's style lacks leaves
    /// the icon as it is.
    void Initialize(std::shared_ptr<Gifts::EnvironmentItemBuilder> itemBuilder, bool autoDisable);
    /// Back to the pool after that many seconds of unscaled time, at once for none.
    void Disable(float delay);

protected:
    void OnDisable() override;

private:
    Ref<StylizedImage> icon;
    std::string defaultBuilderIcon;
    std::string premiumBuilderIcon;
    bool autoDisable = false;
    CancellationSource returning;
};
