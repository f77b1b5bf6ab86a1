#pragma once

#include "game/level/pieces/boosters/trigger_unit.h"

/// A trigger piece that blasts whatever a cast circle meets: what boosters and TNT have in common.
class Explosive : public TriggerUnit {
public:
    /// Lands a hit that was reserved with `resource`, by the rule for the target's kind: a trigger piece is fired, a
    /// hive or key only loses a lock, a piece out of view is let off. Answers whether it counts for the combo.
    static bool PopTarget(const Ref<Unit>& target, PopResource resource);

    /// The pieces that its last blast hit.
    int targetPopCount = 0;

protected:
    /// The path of a circle over the field; with a zero direction, just the circle.
    struct Sweep {
        Vec2 from;
        Vec2 direction;
        float radius = 0;
        float distance = 1;
    };

    /// Adds what the sweep meets to `targets`.
    virtual void GetHits(const Sweep& sweep, bool markAsChecked);
    /// The pieces on a widened sweep that are in view, can be hit and are not sheltered by an impervious chain.
    std::vector<Ref<Unit>> FindExposedUnits(const Sweep& sweep, float extraRadius = 0) const;
    /// Hits every target, nearest first, and hands the turn back.
    void Blast(PopResource popArgument);
    /// Missiles then give explosives a priority of their own.
    static bool AreMovesRunningOut();
    virtual void OnBlastStarted() {}
    virtual void UpdateProfiler(PopResource popArgument);

private:
    bool IsBehindImperviousObject(const Unit& unit) const;
};
