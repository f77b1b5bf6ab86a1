#pragma once

#include "game/shop/tiles/bundle_item_ui.h"

// NOT BUILT YET
/// The tile of the starter pack.
class StarterPackItemUI : public BundleItemUI {};
