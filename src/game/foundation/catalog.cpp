/*
 * Registers the asset key type, the header's only non-template class.
 */
#include "game/foundation/catalog.h"

REGISTER_TYPE(AssetID);
