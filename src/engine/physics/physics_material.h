#pragma once

class Fields;

/// How a surface rubs and bounces. Of two that touch, the frictions are averaged and the greater bounciness counts.
struct PhysicsMaterial {
    void Describe(Fields& fields);
    bool operator==(const PhysicsMaterial&) const = default;

    float friction = 0.2f;
    float bounciness = 0;
};
