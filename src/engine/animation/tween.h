#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/component.h"

class CanvasGroup;
class Image;
class Playback;
class Renderer;
class Slider;

/// `Yoyo` plays every second loop backwards. `Incremental` goes on from where the last loop ended (values only: a
/// path or a sequence restarts).
NAMED_ENUM(LoopType, Restart, Yoyo, Incremental);
NAMED_ENUM(PathType, Linear, CatmullRom);
/// `Beyond360` turns all the way to the angle as it is written. So does every relative turn.
NAMED_ENUM(RotateMode, Shortest, Beyond360);
/// What a cancelled wait does with its tween.
enum class OnCancel { Kill, Complete };

/// A handle to a change over time. It is cheap to copy, may be dropped, and does nothing when empty or dead.
///
///     co_await Tween::Scale(node, 1.2f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).Await(cancellation);
///
/// A tween plays by itself, in game time and eased `OutQuad`. It reads its start value when its delay is over, and is
/// killed when it completes. When its target or owner dies it is killed without any callback.
///
/// **A node and each of its components are separate targets.** Whatever moves, turns, scales or sizes has the node as
/// its target, even when the maker was handed a component; `Fade`, `Tint`, `Fill` and `SliderValue` have the component.
/// So `KillTarget(image->node)` stops a scale and leaves a fade, and `KillTarget(image)` does the opposite.
class Tween {
public:
    static constexpr int ENDLESS = -1;

    Tween() = default;

    static Tween Move(const AnyNode& node, Vec2 to, float seconds);
    static Tween MoveX(const AnyNode& node, float to, float seconds);
    static Tween MoveY(const AnyNode& node, float to, float seconds);
    static Tween LocalMove(const AnyNode& node, Vec2 to, float seconds);
    static Tween LocalMoveX(const AnyNode& node, float to, float seconds);
    static Tween LocalMoveY(const AnyNode& node, float to, float seconds);
    static Tween AnchorPos(const AnyNode& node, Vec2 to, float seconds);
    static Tween AnchorPosX(const AnyNode& node, float to, float seconds);
    static Tween AnchorPosY(const AnyNode& node, float to, float seconds);
    static Tween Scale(const AnyNode& node, Vec2 to, float seconds);
    static Tween Scale(const AnyNode& node, float to, float seconds) { return Scale(node, Vec2(to), seconds); }
    static Tween ScaleX(const AnyNode& node, float to, float seconds);
    static Tween ScaleY(const AnyNode& node, float to, float seconds);
    static Tween Rotate(const AnyNode& node, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(const AnyNode& node, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);
    static Tween SizeDelta(const AnyNode& node, Vec2 to, float seconds);

    /// A renderer is a sprite, an image or a text.
    static Tween Fade(const Ref<Renderer>& renderer, float alpha, float seconds);
    static Tween Fade(const Ref<CanvasGroup>& group, float alpha, float seconds);
    static Tween Tint(const Ref<Renderer>& renderer, Color to, float seconds);
    static Tween Fill(const Ref<Image>& image, float amount, float seconds);
    static Tween SliderValue(const Ref<Slider>& slider, float to, float seconds);

    /// These have no target until `SetTarget`. They die with their owner, so the callback may capture it as `this`.
    /// With a null owner they run to their end.
    static Tween Value(const Ref<Object>& owner, float from, float to, float seconds, std::function<void(float)> set);
    static Tween Value(const Ref<Object>& owner, Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> set);
    static Tween Value(const Ref<Object>& owner, Color from, Color to, float seconds, std::function<void(Color)> set);
    static Tween IntValue(const Ref<Object>& owner, int from, int to, float seconds, std::function<void(int)> set);
    static Tween DelayedCall(const Ref<Object>& owner, float seconds, Action callback);
    /// An empty timeline, eased `Linear`; fill it before the next frame.
    static Tween Sequence(const Ref<Object>& owner = nullptr);

    /// From where the node is through all the points, at an even pace before easing.
    static Tween Path(const AnyNode& node, std::vector<Vec2> points, float seconds, PathType type = PathType::Linear);
    static Tween LocalPath(const AnyNode& node, std::vector<Vec2> points, float seconds,
                           PathType type = PathType::Linear);
    /// A straight move with `jumps` arcs of `height` on top.
    static Tween Jump(const AnyNode& node, Vec2 to, float height, int jumps, float seconds);
    static Tween LocalJump(const AnyNode& node, Vec2 to, float height, int jumps, float seconds);

    /// Swings out by `punch` and dies down to the local start value, with `vibrato` swings a second. `elasticity` is
    /// how far it swings to the other side, from 0 to 1.
    static Tween PunchPosition(const AnyNode& node, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
    static Tween PunchScale(const AnyNode& node, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
    static Tween PunchRotation(const AnyNode& node, float degrees, float seconds, int vibrato = 10,
                               float elasticity = 1);
    /// Jerks about the local start value and ends on it. Each jerk is opposite to the last, give or take `randomness`
    /// degrees.
    static Tween ShakePosition(const AnyNode& node, Vec2 strength, float seconds, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(const AnyNode& node, Vec2 strength, float seconds, int vibrato = 10, float randomness = 90,
                            bool fadeOut = true);
    static Tween ShakeRotation(const AnyNode& node, float degrees, float seconds, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);

    Tween SetEase(Ease ease, float overshoot = DEFAULT_OVERSHOOT) const;
    /// The curve is stretched over the tween's time. An empty one changes nothing.
    Tween SetEase(Curve curve) const;
    /// Waited once, not before each loop.
    Tween SetDelay(float seconds) const;
    /// How often it plays in all, or `ENDLESS`.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// The end value, or each point of a path, is an offset from the start.
    Tween SetRelative(bool relative = true) const;
    /// The maker's `seconds` is a speed, in units a second.
    Tween SetSpeedBased(bool speedBased = true) const;
    /// Plays on at time scale 0.
    Tween Unscaled(bool unscaled = true) const;
    Tween SetTimeScale(float scale) const;
    Tween SetId(std::string id) const;
    Tween SetTarget(const Ref<Object>& target) const;
    /// Without it the tween stays when complete, ready for `Restart`.
    Tween SetAutoKill(bool autoKill) const;
    /// Jumps to the maker's value at once and plays from there to the present one.
    Tween From() const;
    /// Jumps to this value at once and plays from there.
    Tween From(float start) const;
    Tween From(Vec2 start) const;
    Tween From(Color start) const;
    /// Turns the node on a path so that its x axis, turned by the offset, points the way it goes.
    Tween FaceAlongPath(float offsetDegrees = 0) const;

    /// Each replaces the callback that was set before. Callbacks may make and kill tweens, their own too.
    Tween OnStart(Action callback) const;
    Tween OnUpdate(Action callback) const;
    /// At the end of each loop.
    Tween OnStepComplete(Action callback) const;
    Tween OnComplete(Action callback) const;
    /// Calls back only while the owner lives: for a callback into an object that may die before the tween's target.
    Tween OnComplete(const Object* owner, Action callback) const;
    /// Also after completing.
    Tween OnKill(Action callback) const;

    /// For sequences. A step then belongs to its sequence: it is not found by target or id, it cannot be paused, and
    /// the death of its target kills the whole. Set its delay and loops before adding it.
    Tween Append(const Tween& step) const;
    /// Starts together with what was appended last.
    Tween Join(const Tween& step) const;
    Tween Insert(float atSeconds, const Tween& step) const;
    Tween AppendInterval(float seconds) const;
    Tween PrependInterval(float seconds) const;
    Tween AppendCallback(Action callback) const;
    Tween InsertCallback(float atSeconds, Action callback) const;

    Tween Pause() const;
    Tween Play() const;
    Tween TogglePause() const;
    /// Goes back to the start values and plays again.
    Tween Restart(bool includeDelay = true) const;
    /// Jumps to the end, with all callbacks on the way. An endless tween has no end and plays on.
    void Complete() const;
    void Kill(bool complete = false) const;

    /// Made and not yet killed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;
    /// In seconds, with all loops and without the delay.
    float Duration() const;
    float Elapsed() const;

    /// Ends when the tween completes **or is killed**, inside the call that does so. A cancelled token ends the tween
    /// and throws `Cancelled` out of the wait.
    Task Await(CancellationToken cancellation = {}, OnCancel onCancel = OnCancel::Kill) const;
    auto operator co_await() const { return Await().operator co_await(); }

    static void KillTarget(const Ref<Object>& target, bool complete = false);
    static void KillId(std::string_view id, bool complete = false);
    static void KillAll(bool complete = false);
    static void KillAllExcept(const std::vector<std::string>& ids, bool complete = false);
    /// Whether the target has a tween that is not complete, be it delayed or paused.
    static bool IsTweening(const Ref<Object>& target);
    static bool IsTweeningId(std::string_view id);
    static int ActiveCount();

    /// For the makers: starts playing.
    explicit Tween(const std::shared_ptr<Playback>& playback);

private:
    template <class Kind = Playback, class Change>
    Tween With(Change change) const;

    std::weak_ptr<Playback> playback;
};
