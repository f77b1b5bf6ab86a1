#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// One link of an ivy.
class LinkedUnitPiece : public Component {
public:
    bool IsRendering(bool isCompletelyRendering) const { return true; }
};
