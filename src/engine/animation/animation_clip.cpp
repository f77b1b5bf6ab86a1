/*
 * Reads animation clips from asset documents into tracks that each drive a single number of a
 * single node. The codec for track lists splits every member of an entry into its properties, and
 * ReadKeys and ReadNumber turn each of these into a curve. Clips named by path are loaded on first
 * use and then shared by all who name them.
 */
#include "engine/animation/animation_clip.h"

#include "engine/assets/assets.h"
#include "engine/core/per_run.h"

namespace {

using Property = AnimatedProperty;

// For keys that are written without an ease.
constexpr Ease DEFAULT_EASE = Ease::InOutSine;

PerRun<std::map<std::string, SharedClip>> sharedClips;

/// The numbers that a key of a track entry stands for.
const std::vector<Property>& PropertiesOf(const Value& member) {
    // The order within a list matters: the position of a property is the part of the value that it
    // reads, so in a position of [3, 8] X gets 3 and Y gets 8.
    static const std::map<std::string, std::vector<Property>> PROPERTIES = {
        {"position", {Property::X, Property::Y}},
        {"x", {Property::X}},
        {"y", {Property::Y}},
        {"rotation", {Property::Rotation}},
        {"scale", {Property::ScaleX, Property::ScaleY}},
        {"scaleX", {Property::ScaleX}},
        {"scaleY", {Property::ScaleY}},
        {"color", {Property::Red, Property::Green, Property::Blue}},
        {"alpha", {Property::Alpha}},
        {"size", {Property::Width, Property::Height}},
        {"width", {Property::Width}},
        {"height", {Property::Height}},
        {"fill", {Property::Fill}},
        {"active", {Property::Active}},
        {"sprite", {Property::Sprite}},
    };
    const auto found = PROPERTIES.find(member.Key());
    if (found == PROPERTIES.end()) {
        // Fail must not return, as found is dereferenced below.
        member.Fail(fmt::format("\"{}\" cannot be animated", member.Key()));
    }
    return found->second;
}

/// The number that one of a value's parts has in its track.
float ReadNumber(AnimationClip::Track& track, const Value& value, std::size_t part, std::size_t partCount) {
    switch (track.property) {
    case Property::Sprite:
        // Curves hold only numbers, so a sprite is stored in the track and its index becomes the
        // key's value. This has to run once per key, in order.
        track.sprites.push_back(FromAsset<Sprite>(value));
        return static_cast<float>(track.sprites.size() - 1);
    case Property::Active:
        return value.AsBool() ? 1 : 0;
    case Property::Red:
        return FromAsset<Color>(value).r;
    case Property::Green:
        return FromAsset<Color>(value).g;
    case Property::Blue:
        return FromAsset<Color>(value).b;
    default:
        // A single number serves all parts: a scale of 2 sets both ScaleX and ScaleY, while [1, 2]
        // sets them apart.
        return value.IsList() && value.Size() == partCount ? value.Items()[part].AsFloat() : value.AsFloat();
    }
}

/// A list of keys, or else one value for the whole clip.
void ReadKeys(AnimationClip::Track& track, const Value& source, std::size_t part, std::size_t partCount) {
    // Only a list whose first item is a list holds keys. [10, 20] is one position for the whole
    // clip; [[0, [10, 20]], [1, [30, 40]]] is two keys.
    if (!source.IsList() || source.Size() == 0 || !source.Items().front().IsList()) {
        track.curve = Curve::Constant(ReadNumber(track, source, part, partCount));
        return;
    }
    const bool isStepped = track.property == Property::Sprite || track.property == Property::Active;
    std::vector<Curve::Key> keys;
    for (const Value& key : source.Items()) {
        if (!key.IsList() || key.Size() < 2 || key.Size() > 3) {
            key.FailExpecting("[time, value] or [time, value, ease]");
        }
        const float time = key.Items()[0].AsFloat();
        // Repeats the value before at the time of the new key, so that the curve jumps there and
        // does not slide through values in between. Active with true at 0 and false at 1 gives the
        // keys (0, 1), (1, 1) and (1, 0).
        if (isStepped && !keys.empty()) {
            keys.push_back({time, keys.back().value});
        }
        const Ease ease = key.Size() == 3 ? FromAsset<Ease>(key.Items()[2]) : DEFAULT_EASE;
        keys.push_back({time, ReadNumber(track, key.Items()[1], part, partCount), ease});
    }
    track.curve = Curve(std::move(keys));
}

} // namespace

void AnimationClip::Describe(Fields& fields) {
    fields("length", length);
    fields("loop", loop);
    fields("tracks", keyed);
}

void Codec<AnimationClip::TrackList>::Read(AnimationClip::TrackList& target, const Value& value, const Coding&) {
    // Starts afresh, or a second read would add to the old tracks and keep their last key time.
    target = {};
    for (const Value& entry : value.Items()) {
        const std::string path = entry["node"].IsNull() ? "" : entry["node"].AsText();
        for (const Value& member : entry.Members()) {
            // This member says whom the entry animates, and is no property itself.
            if (member.Key() == "node") {
                continue;
            }
            const std::vector<Property>& properties = PropertiesOf(member);
            for (std::size_t part = 0; part < properties.size(); ++part) {
                AnimationClip::Track track{.path = path, .place = member.Place(), .property = properties[part]};
                ReadKeys(track, member, part, properties.size());
                // The longest track decides how long the clip is when the asset gives no length.
                target.lastKeyTime = std::max(target.lastKeyTime, track.curve.Duration());
                target.tracks.push_back(std::move(track));
            }
        }
    }
}

SharedClip Codec<SharedClip>::FromText(const std::string& path) {
    // A reference into a map stays valid when other paths are added. If reading fails, the entry
    // stays without a clip, and the next call tries again.
    SharedClip& shared = (*sharedClips)[path];
    if (!shared.clip) {
        const Value& document = Assets::Document(fmt::format("clips/{}.yaml", path));
        shared.clip = std::make_shared<const AnimationClip>(FromAsset<AnimationClip>(document));
    }
    return shared;
}
