/*
 * Builds curves from asset values and samples them at a time. The constructor puts the keys in
 * time order, and Evaluate's binary search rests on that order. Codec::Read fills its target
 * through constructors too, so keys read from an asset are sorted like any others.
 */
#include "engine/animation/curve.h"

#include "engine/core/math.h"

namespace {

Curve::Key ReadKey(const Value& value, const Coding& coding) {
    const std::span<const Value> parts = value.Items();
    if (parts.size() != 2 && parts.size() != 3) {
        value.FailExpecting("[time, value] or [time, value, ease]");
    }
    Curve::Key key{parts[0].AsFloat(), parts[1].AsFloat()};
    if (parts.size() == 3) {
        ReadValue(key.ease, parts[2], coding);
    }
    return key;
}

} // namespace

Curve::Curve(std::vector<Key> keys) : keys(std::move(keys)) {
    // The sort is stable, so of two keys at the same time the one listed last stays last and sets
    // the value from that time on.
    std::ranges::stable_sort(this->keys, {}, &Key::time);
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    // Finds the first key strictly later than the time, so the two keys around it never share a
    // time. With keys (0, 0), (1, 0), (1, 5), (2, 5), time 1 lies between the last two and gives
    // 5.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) {
        return next->value;
    }
    const Key& previous = *std::prev(next);
    if (next == keys.end()) {
        return previous.value;
    }
    // Unclamped, so that a Back or Elastic ease can swing past the keys' values.
    return LerpUnclamped(previous.value, next->value, Eased(next->ease, InverseLerp(previous.time, next->time, time)));
}

void Codec<Curve>::Read(Curve& target, const Value& value, const Coding& coding) {
    if (value.IsNumber()) {
        target = Curve::Constant(value.AsFloat());
    } else if (value.IsText()) {
        Ease ease{};
        ReadValue(ease, value, coding);
        target = Curve::FromEase(ease);
    } else {
        std::vector<Curve::Key> keys;
        for (const Value& item : value.Items()) {
            keys.push_back(ReadKey(item, coding));
        }
        target = Curve(std::move(keys));
    }
}
