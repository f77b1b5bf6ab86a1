/*
 * Turns a zone's chain, lock and cover entries into JSON records for the scene. FreeChain and
 * LockAt settle where a chain starts and ends and hand both points to ChainBetween, which builds
 * the record; Lock and Gate differ in how they choose the position they give LockAt. Entries state
 * positions relative to the zone's centre, so zoneCenter is added before a chain end, a lock or a
 * cover's place is written.
 */
#include "baker/levels/locks.h"

#include "baker/levels/thing.h"

namespace baker::levels {

namespace {

/// How far a chain's end lies inside a wall, or before it when a piece sits there.
constexpr double INTO_THE_WALL = 0.2;
constexpr double BEFORE_THE_WALL = 0.55;

std::pair<Thing, int> ReadOneGoal(const Entry& goal) {
    const auto members = goal.Members();
    if (members.size() != 1) {
        goal.Fail("expected one goal, such as {red: 10}");
    }
    return {Thing(members[0].first), members[0].second.Count()};
}

} // namespace

Json LockReader::FreeChain(const Entry& chain) const {
    chain.Allow({"from", "to", "across", "type", "first", "last", "loose", "carries"});
    if (!chain["across"]) {
        return ChainBetween(zoneCenter + chain.Required("from").Pair(), zoneCenter + chain.Required("to").Pair(),
                            chain);
    }
    // `across` wins over `from` and `to`, which are then not read: the chain hangs level at this
    // height, from wall to wall.
    const double height = zoneCenter.y + chain["across"].Number();
    const Span span = field.SpanAt(height, chain);
    // Positive values point into the open span. With walls at -3 and 3, a bare left end lies at
    // -3.2, hidden in the wall, and one with a piece at -2.45.
    const auto inset = [&](const char* end) { return chain[end] ? BEFORE_THE_WALL : -INTO_THE_WALL; };
    return ChainBetween({span.left + inset("first"), height}, {span.right - inset("last"), height}, chain);
}

// Both points already include the zone's centre. `along` runs from 0 at the first to 1 at the
// last, and a rider's position is interpolated from it.
Json LockReader::ChainBetween(Point first, Point last, const Entry& options) const {
    const auto part = [&](double along, const Entry& rider, bool isHeld) {
        Json record = {{"along", along}, {"isKinematic", isHeld}};
        if (rider) {
            record["isPivot"] = isHeld;
            record["staticObjectData"] = Thing(rider).Record(glm::mix(first, last, along), zoneCenter);
        }
        return record;
    };
    Json parts = Json::array({part(0, options["first"], true)});
    const std::vector<Entry> riders = options["carries"].Items();
    for (size_t index = 0; index < riders.size(); ++index) {
        // The ends take 0 and 1, so three riders sit at 0.25, 0.5 and 0.75. They are never held,
        // unlike the first end.
        parts.push_back(
            part(static_cast<double>(index + 1) / static_cast<double>(riders.size() + 1), riders[index], false));
    }
    parts.push_back(part(1, options["last"], !options["loose"].Flag()));
    return {{"chainType", options["type"] ? options["type"].Text() : "Default"},
            {"firstPosition", ToJson(first)},
            {"lastPosition", ToJson(last)},
            {"chainPartDatas", parts}};
}

Json LockReader::Lock(const Entry& lock) const {
    lock.Allow({"goal", "at", "chains"});
    return LockAt(lock.Required("goal"), zoneCenter + lock.Required("at").Pair(), lock["chains"]);
}

Json LockReader::Gate(const Entry& goal) const {
    const double height = zoneCenter.y + GATE_HEIGHT;
    const Span span = field.SpanAt(height, goal);
    // Without chains of its own the gate falls into LockAt's default, one chain to each wall.
    return LockAt(goal, {(span.left + span.right) / 2, height}, {});
}

Json LockReader::LockAt(const Entry& goal, Point position, const Entry& chains) const {
    Json chainRecords = Json::array();
    for (const Entry& chain : chains.Items()) {
        // A chain may also be a bare point, which is then its far end; the near end is the lock
        // itself unless `from` moves it.
        if (chain.IsMap()) {
            chain.Allow({"from", "to", "type", "last", "loose", "carries"});
        }
        const Point first = chain["from"] ? zoneCenter + chain["from"].Pair() : position;
        const Point last = zoneCenter + (chain.IsMap() ? chain.Required("to") : chain).Points().front();
        chainRecords.push_back(ChainBetween(first, last, chain));
    }
    if (!chains) {
        const Span span = field.SpanAt(position.y, goal);
        for (const double wall : {span.left - INTO_THE_WALL, span.right + INTO_THE_WALL}) {
            chainRecords.push_back(ChainBetween(position, {wall, position.y}, {}));
        }
    }
    const auto [unit, count] = ReadOneGoal(goal);
    return {{"padlockType", unit.IsBubble() || unit.Id() == "key" ? "Default" : "Itemlock"},
            {"gameZone", zoneName},
            {"gameUnitPacks", Json::array({unit.Pack(count)})},
            {"chainObjectDatas", chainRecords},
            {"serializedTransform", {{"position", ToJson(position)}}}};
}

Json LockReader::Cover(const Entry& cover, Json coveredUnits) const {
    cover.Allow({"goal", "at", "size", "points", "place"});
    const Point center = cover.Required("at").Pair();
    // The outline is relative to the cover's own centre, since the node is placed there. Sprite
    // and collider share it, so what is seen and what is touched agree.
    const Line outline = Rounded(ReadArea(cover, center), true);
    const auto [unit, count] = ReadOneGoal(cover.Required("goal"));
    return {{"use", "level/cover"},
            {"at", ToJson(zoneCenter + center)},
            {"SpriteShape.points", ToSpline(outline)},
            {"PolygonCollider.points", ToJson(outline)},
            {"CustomShapedListener.gameZone", zoneName},
            {"CustomShapedListener.gameUnitPacks", Json::array({unit.Pack(count)})},
            {"CustomShapedListener.coveredUnitDatas", std::move(coveredUnits)}};
}

} // namespace baker::levels
