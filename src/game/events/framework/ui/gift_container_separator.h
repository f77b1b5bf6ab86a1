#pragma once

#include "engine/core/task.h"
#include "engine/scene/component.h"

/// Marks where the reached stages of a list end and the locked ones begin: a lock pin between two lines. Drawn out
/// with the pin upright it is active; drawn in with the pin tilted it is not. Each call sets the whole look.
class GiftContainerSeparator : public Component {
public:
    static constexpr float ANIMATION_SECONDS = 0.5f;
    static constexpr float TILTED_DEGREES = 45;

    void Describe(Fields& fields) override;

    /// On the middle of the top edge of the reference, in the world.
    void SetPosition(const AnyNode& referenceTransform);
    /// Activating draws the lines out, then straightens the pin; deactivating tilts the pin, then draws them in.
    Task SetState(bool isActive, bool withAnimation);
    Task SetLockState(bool isActive, bool withAnimation);

private:
    Ref<Node> lockPin;
    Ref<Node> rightLine;
    Ref<Node> leftLine;
    Ref<Node> rectTransform;
};
