/*
 * Animates streams of coins that fly to a counter, without touching the balance.
 * `SpawnTurningGold` starts one `FlyCoin` task per coin, and these share a `CoinStream` that holds
 * the target, the callback and the time of the last punch. Each task waits its turn, takes a coin
 * from the pool, lets one of the two launch methods place it and build its flight, then adds the
 * growth, the trail and the arrival. Coins go back to the pool once their trail has ended.
 */
#include "engine/core/frame_loop.h"
#include "engine/core/random.h"
#include "engine/services/haptics.h"
#include "engine/text/text.h"
#include "game/economy/flight/attached_effect.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/gold/currency_system.h"
#include "game/foundation/extensions/tweens.h"
#include "game/level/loop/pools/object_pool_controller.h"

namespace {

constexpr float LEVEL_END_SCATTER = 1 / 1.5f;
constexpr float LEVEL_END_PUNCH_INTERVAL = 0.15f;

constexpr Vec2 MENU_SCATTER{1.6f, 0.8f};
constexpr float MENU_MIDDLE_SCATTER = 0.4f;
constexpr Vec2 MENU_ARRIVAL_OFFSET{0, -0.5f};
constexpr int MENU_MAX_TILT = 90;

constexpr Vec2 COUNT_POSITION{0, -3};
constexpr float COUNT_RISE = 1.75f;
constexpr float COUNT_FADE_IN_SECONDS = 0.15f;
constexpr float COUNT_HOLD_SECONDS = 1;
constexpr float COUNT_FADE_OUT_SECONDS = 0.25f;

void ShowFloatingCount(int count) {
    const Ref<CurrencyObject> label = CurrencyObjectController::Instance()->GetCurrencyObject(
        CurrencyTemplates::FLOATING_COUNT, Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, count));
    label->node->SetPosition(COUNT_POSITION);
    Tween::Fade(label->AmountText(), 1, COUNT_FADE_IN_SECONDS).From(0.0f);
    // The text fades in by 0.15 s, stays until 1 s and is gone at 1.25 s, which is also when the
    // rise ends and the label is switched off.
    Tween::Fade(label->AmountText(), 0, COUNT_FADE_OUT_SECONDS).SetDelay(COUNT_HOLD_SECONDS);
    Tween::MoveY(label, COUNT_RISE, COUNT_HOLD_SECONDS + COUNT_FADE_OUT_SECONDS).SetRelative().OnComplete([label] {
        label->node->SetActive(false);
    });
}

} // namespace

struct CurrencySystem::CoinStream {
    bool IsInMenu() const { return flight == CoinFlight::Menu; }

    CoinFlight flight;
    int coinCount;
    Vec2 spawnPosition;
    Ref<Node> target;
    Action callback;
    /// In real seconds.
    std::optional<double> lastPunchTime;
};

void CurrencySystem::SpawnTurningGold(int count, int virtualCount, Vec2 spawnPosition, const AnyNode& target,
                                      CoinFlight flight, bool withCountText, const Action& callback) {
    // Shared ownership keeps the stream alive for the delayed tasks and tween callbacks, which
    // outlast this call.
    const auto stream = std::make_shared<CoinStream>(CoinStream{flight, virtualCount, spawnPosition, target, callback});
    if (stream->IsInMenu()) {
        // Passes the time from a coin's appearance to its arrival, 0.35 + 1.15 = 1.5 s by default,
        // and the gap between coins. These must match the delays used in `FlyCoin` and
        // `LaunchInMenu`.
        CurrencyObjectController::Instance()->VibrateCoinBar(virtualCount, scaleDurationMenu + moveDurationMenu,
                                                             delayBetweenEachCoinMenu);
    }
    for (int index = 0; index < virtualCount; ++index) {
        FlyCoin(stream, index);
    }
    if (withCountText) {
        ShowFloatingCount(count);
    }
}

Task CurrencySystem::FlyCoin(std::shared_ptr<CoinStream> stream, int index) {
    const bool isInMenu = stream->IsInMenu();
    const float interval = isInMenu ? delayBetweenEachCoinMenu : delayBetweenEachCoin;
    // Coins are spaced by index: with the menu's default of 0.065 s, the tenth coin (index 9)
    // appears after 0.585 s.
    co_await UnscaledDelay(1000.0 * interval * index, Lifetime());
    // The target may have gone during the wait. Such a coin is never taken from the pool, and the
    // callback does not run for it, so a caller cannot count on `virtualCount` calls.
    if (!stream->target) {
        co_return;
    }

    const Ref<Node> coin = ObjectPoolController::Instance()->GetObject(ObjectType::TurningCoin);
    // A pooled coin may still have the tilt of an earlier menu flight. This has to come before the
    // launch, which may tilt it again.
    coin->SetLocalRotation(0);
    const Tween flight = isInMenu ? LaunchInMenu(coin, *stream) : LaunchAtLevelEnd(coin, *stream);
    // In the menu a coin grows where it stands, and trails only once it sets off.
    const AttachedEffect trail(isInMenu ? ObjectType::TurningCoinMenuParticle : ObjectType::TurningCoinParticle, coin,
                               Vec2(0), Vec2(1),
                               isInMenu ? AttachedEffect::Start::Later : AttachedEffect::Start::AtOnce);
    if (isInMenu) {
        flight.OnStart([trail] { trail.Play(); });
    }
    // Growth takes as long as the delay that the launch methods put on the flight, so a coin is
    // full size when it starts to move.
    Tween::Scale(coin, 1, isInMenu ? scaleDurationMenu : scaleDuration).From(Vec2(0)).SetEase(Ease::OutBack).Unscaled();

    // Limits how often the counter reacts. At the level's end coins arrive 0.075 s apart by
    // default, so 0.15 s lets about every second one punch; the menu's interval is twice its coin
    // gap for the same effect.
    const float punchInterval = isInMenu ? 2 * interval : LEVEL_END_PUNCH_INTERVAL;
    flight.Unscaled().OnComplete([coin, trail, stream, punchInterval] {
        // Shrinking hides the coin at once, while the object stays out of the pool until the
        // attached trail has run out. `giveBack` then returns the trail before it resets the coin.
        coin->SetLocalScale(0);
        const auto giveBack = [coin, trail] {
            trail.GiveBack();
            ObjectPoolController::Instance()->ResetObject(coin);
        };
        Tween::DelayedCall(coin, trail.Stop(), giveBack).SetTarget(coin).Unscaled();

        const double now = Time::UnscaledElapsed();
        if (stream->target && (!stream->lastPunchTime || now - *stream->lastPunchTime >= punchInterval)) {
            stream->lastPunchTime = now;
            Extensions::Punch(stream->target, true);
            Service<Haptics>().Impact(HapticImpact::Selection);
        }
        // Runs for each coin that lands, including those that skipped the punch or whose target
        // disappeared in flight.
        if (stream->callback) {
            stream->callback();
        }
    });
}

Tween CurrencySystem::LaunchAtLevelEnd(const Ref<Node>& coin, const CoinStream& stream) const {
    // A lone coin starts exactly at the spawn position; several are spread within a radius of two
    // thirds of a unit.
    const Vec2 scatter = stream.coinCount > 1 ? Random::InsideUnitCircle() * LEVEL_END_SCATTER : Vec2(0);
    coin->SetPosition(stream.spawnPosition + scatter);
    // The target's position is read once, here, so a coin does not follow a counter that moves
    // later.
    return Tween::Move(coin, stream.target->Position(), moveDuration).SetEase(Ease::InBack).SetDelay(scaleDuration);
}

Tween CurrencySystem::LaunchInMenu(const Ref<Node>& coin, const CoinStream& stream) const {
    coin->SetPosition(stream.spawnPosition + Random::InsideUnitCircle() * MENU_SCATTER);
    // Tilts some of the coins; the others keep the rotation of 0 from `FlyCoin`.
    if (Random::Range(0, 2) == 0) {
        coin->SetLocalRotation(static_cast<float>(Random::Range(-MENU_MAX_TILT, MENU_MAX_TILT)));
    }
    // The coin must already be placed, as the first point is relative to it, while the middle one
    // is relative to the common spawn point. With the spawn at (0, 0) and a coin at (1, 0.5), the
    // path leads through (1.5, -1.1), then within 0.4 of (-2, 0.8), and ends 0.5 below the target.
    const std::vector<Vec2> path{
        coin->Position() + turningCoinPathStartOffset,
        stream.spawnPosition + turningCoinPathMiddlePointOffset + Random::InsideUnitCircle() * MENU_MIDDLE_SCATTER,
        stream.target->Position() + MENU_ARRIVAL_OFFSET,
    };
    return Tween::Path(coin, path, moveDurationMenu, PathType::CatmullRom)
        .SetEase(turningGoldAnimationCurve)
        .SetDelay(scaleDurationMenu);
}
