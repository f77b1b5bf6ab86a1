#pragma once

#include "engine/scene/component.h"

class CanvasGroup;

/// Blocks the screen under a spinner while something waits for the server.
class ConnectionMask : public Component {
public:
    void Describe(Fields& fields) override;

    /// Touches are blocked, or pass again, at once; the look fades.
    void SetState(bool active);
    bool IsActive() const { return isActive; }

private:
    void SetNodesActive(bool active);

    Ref<CanvasGroup> canvasGroup;
    Ref<Node> loadingImage;
    bool isActive = false;
};
