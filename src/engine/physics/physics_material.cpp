/*
 * Names a material's two numbers, so that they can be described as data.
 */
#include "engine/physics/physics_material.h"

#include "engine/core/fields.h"

void PhysicsMaterial::Describe(Fields& fields) {
    fields("friction", friction);
    fields("bounciness", bounciness);
}
