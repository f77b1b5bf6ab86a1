#pragma once

#include "driver/driver.h"
#include "engine/physics/bare_pile.h"

/// Prints a `name: value` line for each figure that the game has a budget for. With a scene other than the game's
/// first, it measures the frames of the pile of bubbles in that scene instead.
void Bench(Driver::Options options);

/// The pieces on the field and what the solver holds with them, printed beside each figure measured on it.
struct FieldCensus {
    std::string ToString() const;

    int pieces = 0;
    Physics::SolverCensus solver;
};

FieldCensus CountField();

/// The field on which the awake frames are measured: the playing level's, with its loose pieces taken off and so many
/// bubbles dropped in, every body kept awake and settled. The chains that hold up the zone's floor stay. Throws when
/// the field does not take them all.
void MakeAwakeField(Driver& driver, int count);
