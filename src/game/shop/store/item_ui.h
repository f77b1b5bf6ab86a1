#pragma once

#include "engine/scene/component.h"

namespace InAppProducts {

// NOT BUILT YET
/// The tile of a product in the store.
class ItemUI : public Component {
public:
    bool IsPurchasable() const { return false; }
};

} // namespace InAppProducts
