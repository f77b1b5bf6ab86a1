/*
 * Builds the playback behind each kind of tween and hands it out as a `Tween`. Property and value
 * tweens give a getter and a setter, which `MakeValue` wraps into a `ValuePlayback` that works on
 * packed `Channels`, whatever the type of the value. `PlayOn` ties a playback to the object it
 * changes, while `PlayFor` only gives it an owner. Jumps, punches and shakes are property tweens
 * with a detour on the way from start to end.
 */
#include "engine/animation/tween.h"

#include "engine/animation/tweening/path_playback.h"
#include "engine/animation/tweening/sequence_playback.h"
#include "engine/animation/tweening/value_playback.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace {

using Channels = ValuePlayback::Channels;
using Detour = std::function<Vec2(float)>;

constexpr int X = 0;
constexpr int Y = 1;
// One swing out and one back, since the last swing is the return to the start.
constexpr int MIN_SWINGS = 2;
constexpr float HALF_TURN = 180;

/// A value of an object that a tween can read and write.
template <class Target, class T>
struct Property {
    T (Target::*get)() const;
    void (Target::*set)(T);
};

constexpr Property<Node, Vec2> POSITION{&Node::Position, &Node::SetPosition};
constexpr Property<Node, Vec2> LOCAL_POSITION{&Node::LocalPosition, &Node::SetLocalPosition};
constexpr Property<Node, Vec2> ANCHORED_POSITION{&Node::AnchoredPosition, &Node::SetAnchoredPosition};
constexpr Property<Node, Vec2> SCALE{&Node::LocalScale, &Node::SetLocalScale};
constexpr Property<Node, Vec2> SIZE_DELTA{&Node::SizeDelta, &Node::SetSizeDelta};
constexpr Property<Node, float> ROTATION{&Node::Rotation, &Node::SetRotation};
constexpr Property<Node, float> LOCAL_ROTATION{&Node::LocalRotation, &Node::SetLocalRotation};
constexpr Property<Renderer, float> ALPHA{&Renderer::Alpha, &Renderer::SetAlpha};
constexpr Property<Renderer, Color> COLOR{&Renderer::GetColor, &Renderer::SetColor};
constexpr Property<CanvasGroup, float> GROUP_ALPHA{&CanvasGroup::Alpha, &CanvasGroup::SetAlpha};
constexpr Property<Image, float> FILL{&Image::FillAmount, &Image::SetFillAmount};
constexpr Property<Slider, float> SLIDER_VALUE{&Slider::Value, &Slider::SetValue};

template <class T>
T Unpack(Channels channels) {
    if constexpr (std::same_as<T, Color>) {
        return {channels.r, channels.g, channels.b, channels.a};
    } else if constexpr (std::same_as<T, Vec2>) {
        return {channels.x, channels.y};
    } else {
        return channels.x;
    }
}

template <class T, class Get, class Set>
std::shared_ptr<ValuePlayback> MakeValue(Get get, Set set, T to, float seconds) {
    const auto playback = std::make_shared<ValuePlayback>([get] { return ValuePlayback::Pack(get()); },
                                                          [set](Channels value) { set(Unpack<T>(value)); },
                                                          ValuePlayback::Pack(to), seconds);
    // Once packed, a point looks like any other channels, so its type has to be noted here.
    playback->isPoint = std::same_as<T, Vec2>;
    return playback;
}

// Both functions hold a copy of the reference and follow it at each call. They rely on
// `Playback::Seek`, which gives up on a dead target before it reads or shows anything, and so on
// `PlayOn` setting that target.
template <class Target, class T>
std::shared_ptr<ValuePlayback> MakeProperty(const Ref<Target>& target, Property<Target, T> property, T to,
                                            float seconds) {
    return MakeValue([=] { return (*target.*property.get)(); }, [=](T value) { (*target.*property.set)(value); }, to,
                     seconds);
}

// A null target gives an empty `Tween`, and the playback is dropped. This has to be caught here,
// because `HasDied` does not count a reference without an id as dead.
Tween PlayOn(const Ref<Object>& target, const std::shared_ptr<Playback>& playback) {
    playback->target = target;
    return target ? Tween(playback) : Tween();
}

// Unlike `PlayOn`, returns a tween with a playback for a null owner too. An owner that is set and
// later dies ends the tween, even if the tween never changes it.
Tween PlayFor(const Ref<Object>& owner, const std::shared_ptr<Playback>& playback) {
    playback->owner = owner;
    return Tween(playback);
}

template <class Target, class T>
Tween Animate(const Ref<Target>& target, Property<Target, T> property, T to, float seconds) {
    return PlayOn(target, MakeProperty(target, property, to, seconds));
}

/// Leaves the other axis to whoever else moves it.
Tween AnimateAxis(const Ref<Node>& node, Property<Node, Vec2> property, int axis, float to, float seconds) {
    const auto get = [=] { return (*node.*property.get)()[axis]; };
    const auto set = [=](float value) {
        // Read anew at every write, not kept from the start. If this tween brings x to 5 while
        // another has just put y at 7, it writes (5, 7).
        Vec2 both = (*node.*property.get)();
        both[axis] = value;
        (*node.*property.set)(both);
    };
    return PlayOn(node, MakeValue(get, set, to, seconds));
}

Tween Turn(const Ref<Node>& node, Property<Node, float> property, float degrees, float seconds, RotateMode mode) {
    const auto playback = MakeProperty(node, property, degrees, seconds);
    playback->isShortestTurn = mode == RotateMode::Shortest;
    return PlayOn(node, playback);
}

template <class T>
Tween AnimateValue(const Ref<Object>& owner, T from, T to, float seconds, std::function<void(T)> set) {
    // The getter returns the fixed `from`, so the start does not depend on the state of any
    // object.
    return PlayFor(owner, MakeValue([from] { return from; }, std::move(set), to, seconds));
}

template <class T>
Tween WithDetour(const Ref<Node>& node, Property<Node, T> property, T to, float seconds, Detour detour) {
    const auto playback = MakeProperty(node, property, to, seconds);
    playback->detour = std::move(detour);
    // `Show` gets its progress already eased, and the default `OutQuad` would rush the first part
    // of the detour and drag the rest. The detour has its own timing, so progress stays even.
    return PlayOn(node, playback).SetEase(Ease::Linear);
}

// Each jump is a parabola that is 0 at both ends and reaches `height` halfway. With a height of 2
// and 2 jumps, progress 0.125 is 0.25 into the first arc and gives 4 * 2 * 0.25 * 0.75 = 1.5.
Detour Arcs(float height, int jumps) {
    return [=](float progress) {
        // Makes one jump even for a count of 0 or less. The clamp keeps an ease that overshoots
        // from beginning another arc beyond the end.
        const float inArc = Repeat(Clamp01(progress) * static_cast<float>(std::max(1, jumps)), 1);
        return Vec2(0, 4 * height * inArc * (1 - inArc));
    };
}

/// Goes from the start value by way of each offset back to it. Swings that die down also get slower.
template <class T>
Tween Swing(const Ref<Node>& node, Property<Node, T> property, float seconds, const std::vector<Vec2>& offsets,
            bool slowsDown) {
    std::vector<Curve::Key> horizontal{{}};
    std::vector<Curve::Key> vertical{{}};
    float time = 0;
    // Runs once more than there are offsets, and the extra round adds the way back to zero. Two
    // offsets that slow down get keys at 1, 3 and 6, as the swings take 1, 2 and 3 units.
    for (std::size_t index = 0; index <= offsets.size(); ++index) {
        const Vec2 offset = index < offsets.size() ? offsets[index] : Vec2(0);
        time += slowsDown ? static_cast<float>(index + 1) : 1;
        horizontal.push_back({time, offset.x, Ease::OutQuad});
        vertical.push_back({time, offset.y, Ease::OutQuad});
    }
    // By now `time` is the length of the whole curve. If that is 6, progress 0.5 reads the curves
    // at 3.
    const auto detour = [time, x = Curve(horizontal), y = Curve(vertical)](float progress) {
        return Vec2(x.Evaluate(progress * time), y.Evaluate(progress * time));
    };
    // A relative way of zero ends where it starts, so the detour makes up all of the movement.
    return WithDetour(node, property, T(0), seconds, detour).SetRelative();
}

// `vibrato` counts swings per second, and a part of one is dropped: 10 over 0.25 seconds gives
// 2.5, so 2. The count includes the way back that `Swing` adds, which is why the callers make one
// offset fewer.
int SwingCount(float seconds, int vibrato) {
    return std::max(MIN_SWINGS, static_cast<int>(static_cast<float>(vibrato) * seconds));
}

// Falls evenly from 1: with 5 swings the four offsets get 1, 0.8, 0.6 and 0.4.
float Fading(int swing, int count) {
    return 1 - static_cast<float>(swing) / static_cast<float>(count);
}

// Even swings go toward `punch`, odd ones to the opposite side by the share `elasticity`, so at 0
// they only come back to the start. A punch of 10 with 4 swings and an elasticity of 0.5 goes to
// 10, -3.75, 5 and back to 0.
template <class T>
Tween Punch(const Ref<Node>& node, Property<Node, T> property, T punch, float seconds, int vibrato, float elasticity) {
    const int count = SwingCount(seconds, vibrato);
    std::vector<Vec2> offsets;
    for (int swing = 0; swing < count - 1; ++swing) {
        const float side = swing % 2 == 0 ? 1 : -Clamp01(elasticity);
        offsets.push_back(Vec2(punch) * side * Fading(swing, count));
    }
    return Swing(node, property, seconds, offsets, true);
}

// Jerks to roughly opposite sides in turn. The random angles are drawn here, when the tween is
// made, so a loop or a restart repeats the same shake.
template <class T>
Tween Shake(const Ref<Node>& node, Property<Node, T> property, T strength, float seconds, int vibrato, float randomness,
            bool fadeOut) {
    constexpr bool IS_POINT = std::same_as<T, Vec2>;
    const int count = SwingCount(seconds, vibrato);
    float degrees = IS_POINT ? Random::Range(-HALF_TURN, HALF_TURN) : 0;
    std::vector<Vec2> offsets;
    for (int swing = 0; swing < count - 1; ++swing) {
        offsets.push_back(Rotated({1, 0}, degrees) * strength * (fadeOut ? Fading(swing, count) : 1));
        // With a single axis the strays must not add up, or the jerks would wander off it and fade.
        const float turned = IS_POINT ? degrees + HALF_TURN : HALF_TURN * static_cast<float>(swing + 1);
        // On a single axis a stray shortens the jerk, as only its cosine counts. Halved, a
        // randomness of 90 strays by 45 degrees at most and leaves at least 0.7 of the strength,
        // before any fading.
        degrees = turned + Random::Range(-randomness, randomness) * (IS_POINT ? 1 : 0.5f);
    }
    return Swing(node, property, seconds, offsets, fadeOut);
}

} // namespace

Tween Tween::Move(const AnyNode& node, Vec2 to, float seconds) {
    return Animate(node, POSITION, to, seconds);
}

Tween Tween::MoveX(const AnyNode& node, float to, float seconds) {
    return AnimateAxis(node, POSITION, X, to, seconds);
}

Tween Tween::MoveY(const AnyNode& node, float to, float seconds) {
    return AnimateAxis(node, POSITION, Y, to, seconds);
}

Tween Tween::LocalMove(const AnyNode& node, Vec2 to, float seconds) {
    return Animate(node, LOCAL_POSITION, to, seconds);
}

Tween Tween::LocalMoveX(const AnyNode& node, float to, float seconds) {
    return AnimateAxis(node, LOCAL_POSITION, X, to, seconds);
}

Tween Tween::LocalMoveY(const AnyNode& node, float to, float seconds) {
    return AnimateAxis(node, LOCAL_POSITION, Y, to, seconds);
}

Tween Tween::AnchorPos(const AnyNode& node, Vec2 to, float seconds) {
    return Animate(node, ANCHORED_POSITION, to, seconds);
}

Tween Tween::AnchorPosX(const AnyNode& node, float to, float seconds) {
    return AnimateAxis(node, ANCHORED_POSITION, X, to, seconds);
}

Tween Tween::AnchorPosY(const AnyNode& node, float to, float seconds) {
    return AnimateAxis(node, ANCHORED_POSITION, Y, to, seconds);
}

Tween Tween::Scale(const AnyNode& node, Vec2 to, float seconds) {
    return Animate(node, SCALE, to, seconds);
}

Tween Tween::ScaleX(const AnyNode& node, float to, float seconds) {
    return AnimateAxis(node, SCALE, X, to, seconds);
}

Tween Tween::ScaleY(const AnyNode& node, float to, float seconds) {
    return AnimateAxis(node, SCALE, Y, to, seconds);
}

Tween Tween::Rotate(const AnyNode& node, float degrees, float seconds, RotateMode mode) {
    return Turn(node, ROTATION, degrees, seconds, mode);
}

Tween Tween::LocalRotate(const AnyNode& node, float degrees, float seconds, RotateMode mode) {
    return Turn(node, LOCAL_ROTATION, degrees, seconds, mode);
}

Tween Tween::SizeDelta(const AnyNode& node, Vec2 to, float seconds) {
    return Animate(node, SIZE_DELTA, to, seconds);
}

Tween Tween::Fade(const Ref<Renderer>& renderer, float alpha, float seconds) {
    return Animate(renderer, ALPHA, alpha, seconds);
}

Tween Tween::Fade(const Ref<CanvasGroup>& group, float alpha, float seconds) {
    return Animate(group, GROUP_ALPHA, alpha, seconds);
}

Tween Tween::Tint(const Ref<Renderer>& renderer, Color to, float seconds) {
    return Animate(renderer, COLOR, to, seconds);
}

Tween Tween::Fill(const Ref<Image>& image, float amount, float seconds) {
    return Animate(image, FILL, amount, seconds);
}

Tween Tween::SliderValue(const Ref<Slider>& slider, float to, float seconds) {
    return Animate(slider, SLIDER_VALUE, to, seconds);
}

Tween Tween::Value(const Ref<Object>& owner, float from, float to, float seconds, std::function<void(float)> set) {
    return AnimateValue(owner, from, to, seconds, std::move(set));
}

Tween Tween::Value(const Ref<Object>& owner, Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> set) {
    return AnimateValue(owner, from, to, seconds, std::move(set));
}

Tween Tween::Value(const Ref<Object>& owner, Color from, Color to, float seconds, std::function<void(Color)> set) {
    return AnimateValue(owner, from, to, seconds, std::move(set));
}

Tween Tween::IntValue(const Ref<Object>& owner, int from, int to, float seconds, std::function<void(int)> set) {
    // Counted from the end, which a float could not hold exactly if it is large.
    const auto setFromEnd = [to, set = std::move(set)](float offset) {
        set(static_cast<int>(to + std::llround(offset)));
    };
    // Subtracted in 64 bits, as the distance between two ints can exceed an int. On the way from 0
    // to 16777217, which a float cannot hold, the offset ends at 0 and `set` gets exactly
    // 16777217.
    return Value(owner, static_cast<float>(std::int64_t{from} - to), 0, seconds, setFromEnd);
}

Tween Tween::DelayedCall(const Ref<Object>& owner, float seconds, Action callback) {
    // The base playback shows nothing and only lets time pass. The step callback runs after every
    // loop, so a looping delay calls again each time.
    return PlayFor(owner, std::make_shared<Playback>(seconds)).OnStepComplete(std::move(callback));
}

Tween Tween::Sequence(const Ref<Object>& owner) {
    return PlayFor(owner, std::make_shared<SequencePlayback>());
}

Tween Tween::Path(const AnyNode& node, std::vector<Vec2> points, float seconds, PathType type) {
    // The flag before `seconds` chooses the space of the points: world space here, local space in
    // `LocalPath`.
    return PlayOn(node, std::make_shared<PathPlayback>(node, std::move(points), type, false, seconds));
}

Tween Tween::LocalPath(const AnyNode& node, std::vector<Vec2> points, float seconds, PathType type) {
    return PlayOn(node, std::make_shared<PathPlayback>(node, std::move(points), type, true, seconds));
}

// The arcs come on top of the straight way and are 0 at its end, so they do not shift the landing
// point.
Tween Tween::Jump(const AnyNode& node, Vec2 to, float height, int jumps, float seconds) {
    return WithDetour(node, POSITION, to, seconds, Arcs(height, jumps));
}

Tween Tween::LocalJump(const AnyNode& node, Vec2 to, float height, int jumps, float seconds) {
    return WithDetour(node, LOCAL_POSITION, to, seconds, Arcs(height, jumps));
}

Tween Tween::PunchPosition(const AnyNode& node, Vec2 punch, float seconds, int vibrato, float elasticity) {
    return Punch(node, LOCAL_POSITION, punch, seconds, vibrato, elasticity);
}

Tween Tween::PunchScale(const AnyNode& node, Vec2 punch, float seconds, int vibrato, float elasticity) {
    return Punch(node, SCALE, punch, seconds, vibrato, elasticity);
}

Tween Tween::PunchRotation(const AnyNode& node, float degrees, float seconds, int vibrato, float elasticity) {
    return Punch(node, LOCAL_ROTATION, degrees, seconds, vibrato, elasticity);
}

// The strength counts per axis, so (1, 0) shakes along x only. `randomness` is in degrees, and at
// 0 the jerks stay on one line through the start.
Tween Tween::ShakePosition(const AnyNode& node, Vec2 strength, float seconds, int vibrato, float randomness,
                           bool fadeOut) {
    return Shake(node, LOCAL_POSITION, strength, seconds, vibrato, randomness, fadeOut);
}

Tween Tween::ShakeScale(const AnyNode& node, Vec2 strength, float seconds, int vibrato, float randomness,
                        bool fadeOut) {
    return Shake(node, SCALE, strength, seconds, vibrato, randomness, fadeOut);
}

// `degrees` is the size of the widest jerk, not an angle to end at.
Tween Tween::ShakeRotation(const AnyNode& node, float degrees, float seconds, int vibrato, float randomness,
                           bool fadeOut) {
    return Shake(node, LOCAL_ROTATION, degrees, seconds, vibrato, randomness, fadeOut);
}
