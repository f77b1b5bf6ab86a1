/*
 * Offers `CountingHaptics` as the `Haptics` service through one static object.
 */
#include "standins/counting_haptics.h"

namespace {
const Provide<Haptics, CountingHaptics> haptics;
}
