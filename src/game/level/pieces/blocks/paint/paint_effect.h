#pragma once

#include "engine/particles/particle_system.h"
#include "game/level/loop/pools/object_type.h"
#include "game/level/pieces/unit_identity.h"

/// A pooled effect with all its layers in the paint of that colour's tube. Without `autoDestroy` the caller gives it
/// back.
Ref<ParticleSystem> PlayPaintEffect(ObjectType type, Vec2 position, UnitColor color, bool autoDestroy = true);
