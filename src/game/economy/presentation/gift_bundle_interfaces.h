#pragma once

#include "engine/scene/node.h"
#include "game/economy/gifts/gift_types.h"

namespace Gifts {

/// A picture of a chest.
class IGiftChest {
public:
    virtual ~IGiftChest() = default;

    virtual void SetAssets(ChestMaterial material, ChestColor color, ChestTexture texture, LockType lockType,
                           std::optional<GiftBundleObjectState> state) = 0;
};

/// A picture of a gift box.
class IGiftPackage {
public:
    virtual ~IGiftPackage() = default;

    virtual void SetAssets(BoxType type, GiftBundleObjectState state) = 0;
};

/// A tile that takes taps, and that the pop-over of its gift points at.
class IClickableAreaHolder {
public:
    virtual ~IClickableAreaHolder() = default;

    virtual Ref<Node> ClickableArea() const = 0;
};

} // namespace Gifts
