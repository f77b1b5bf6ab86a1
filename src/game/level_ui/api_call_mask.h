#pragma once

#include "engine/scene/component.h"

/// Covers the screen under a spinner while a request to the game server runs.
class APICallMask : public Component {
public:
    void Describe(Fields& fields) override;
    void SetState(bool isActive);

private:
    Ref<Node> loadingImage;
};
