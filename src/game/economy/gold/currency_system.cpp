/*
 * Keeps the gold balance and the figure on screen as two numbers that change at different moments.
 * Spending is handed to `GameEconomy` as a negative amount of gold, and `AddGold` applies signed
 * amounts: it stores and records the new balance first, then leaves the display to
 * `CountUpOnceLanded`, which waits for gold still in flight. `SetGoldCount` replaces the balance
 * outright, with no animation. Displayed values pass through `ShowGoldCount`, so listeners hear
 * each step of a count-up.
 */
#include "game/economy/gold/currency_system.h"

#include "engine/core/numbers.h"
#include "game/economy/currency_change_controller.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/neighbours.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/constants.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/pieces/unit_identity.h"
#include "game/startup/remote/multipliers.h"
#include "game/startup/remote/remote_data_controller.h"

using namespace Gifts;

REGISTER_TYPE(CurrencySystem);

namespace {

constexpr float STARTING_GOLD = 2000;

/// A balance that does not read is never taken for a new player's, which would go to the server over the player's.
const Preferences::IntegerRule goldRule(PlayerprefKeys::goldCount, 0);
constexpr float UPLOAD_SCORE_PER_GOLD = 0.15f;
constexpr float COUNT_UP_SECONDS = 0.5f;

void RecordChange(int change, CurrencyChangeSource source) {
    CurrencyChangeController::Instance()->UpdateCurrencyChangeData(
        ConsumableItemType::Gold, ConsumableItemAmountType::CountBased, change, source);
}

} // namespace

void CurrencySystem::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields("turningGoldAnimationCurve", turningGoldAnimationCurve);
    fields("scaleDurationMenu", scaleDurationMenu);
    fields("moveDurationMenu", moveDurationMenu);
    fields("delayBetweenEachCoinMenu", delayBetweenEachCoinMenu);
}

void CurrencySystem::Awake() {
    Singleton::Awake();
    // Only the object that holds the singleton reads the balance; a duplicate leaves it alone.
    if (IsInstance()) {
        LoadBalance();
    }
}

// A remote multiplier of 1.5 gives 2000 * 1.5 = 3000. The multiplier is read at the call, so
// calling before the remote parameters are in can give a different amount.
int CurrencySystem::StartingGold() {
    return Numbers::ToInt(STARTING_GOLD * *Multipliers::startingHCMultiplier);
}

Task CurrencySystem::LoadBalance() {
    if (!QZPlayerPrefs::HasKey(PlayerprefKeys::goldCount)) {
        // The starting balance may be scaled remotely.
        co_await WaitUntil(
            [] {
                const auto& remoteData = RemoteDataController::Instance();
                return remoteData && remoteData->splitTestParametersInitialized;
            },
            Lifetime());
    }
    // A balance that came from the server meanwhile is stored by now, and holds.
    targetGoldCount = QZPlayerPrefs::GetInt(PlayerprefKeys::goldCount, StartingGold());
    // Set before the signal in `ShowGoldCount` goes out, so that listeners already find the
    // balance loaded.
    isBalanceLoaded = true;
    ShowGoldCount(targetGoldCount);
}

bool CurrencySystem::TryToSpendGold(int value, CurrencyChangeSource source) {
    // Compares with the balance, not the shown number, so gold that is still flying can be spent.
    // A price equal to the balance is accepted and leaves 0.
    if (targetGoldCount < value) {
        return false;
    }
    GameEconomy::Instance()->CollectItem(ConsumableItem::Counted(ConsumableItemType::Gold, -value), source);
    return true;
}

void CurrencySystem::AddGold(int value, CurrencyChangeSource source, bool updateCloud, bool forceIncrease) {
    // Negative amounts and forced increases skip the cap. Otherwise the amount shrinks to what
    // still fits: 50 added at 30 below the maximum becomes 30. At or above the maximum nothing is
    // stored, recorded or animated.
    if (!forceIncrease && value >= 0) {
        const int capped = std::min(Numbers::SaturatingAdd(targetGoldCount, value), Constants::MAXIMUM_GOLD_COUNT);
        value = capped - targetGoldCount;
        if (value < 1) {
            return;
        }
    }
    targetGoldCount = Numbers::SaturatingAdd(targetGoldCount, value);
    RecordChange(value, source);
    QZPlayerPrefs::SetInt(PlayerprefKeys::goldCount, targetGoldCount);
    if (updateCloud) {
        // The hint grows with the size of the change in either direction: gaining or spending 100
        // gold both score about 15.
        Economy::HintCurrencyUpload(Numbers::ToInt(std::abs(static_cast<float>(value) * UPLOAD_SCORE_PER_GOLD)));
    }
    CountUpOnceLanded();
}

Task CurrencySystem::CountUpOnceLanded() {
    // The goal is read after this wait, so overlapping changes agree. From 100, adding 10 and then
    // 20 makes both calls count to 130, and the later one starts from the number then shown.
    co_await CurrencyObjectController::Instance()->WaitUntilLanded(ConsumableItemType::Gold,
                                                                   ConsumableItemAmountType::CountBased);
    PlaySound(SoundEffectType::AddCoinMultiple);
    // The old callback is removed first, or killing the tween would make the display jump to its
    // goal before the new count starts.
    countUp.OnKill({}).Kill();
    countUp =
        Tween::IntValue(this, goldCount, targetGoldCount, COUNT_UP_SECONDS, [this](int shown) { ShowGoldCount(shown); })
            .SetEase(Ease::Linear)
            .Unscaled();
    // A change of scene kills every tween, and must not leave the number half way.
    countUp.OnKill([wallet = Ref(this), goal = targetGoldCount] {
        if (wallet) {
            wallet->ShowGoldCount(goal);
        }
    });
}

void CurrencySystem::ShowGoldCount(int value) {
    goldCount = value;
    OnGoldCountChanged(value);
}

void CurrencySystem::SetGoldCount(int value, CurrencyChangeSource source) {
    const int change = value - goldCount;
    // Killing a running count-up fires its callback, which shows the old goal. The new value
    // therefore has to be shown after this.
    countUp.Kill();
    targetGoldCount = value;
    QZPlayerPrefs::SetInt(PlayerprefKeys::goldCount, value);
    ShowGoldCount(value);
    RecordChange(change, source);
}

int CurrencySystem::GetTurningGoldCountByBoosterType(BoosterType type) {
    const float coins = type == BoosterType::Bomb ? 3 : (type == BoosterType::CrossRocket ? 2 : 1);
    // A multiplier of 2 gives 6, 4 or 2 coins. One of 0.25 would leave a cross rocket with half a
    // coin, so the floor of 1 keeps a coin in the sequence.
    return std::max(1, Numbers::ToInt(coins * *Multipliers::freeHCSourcesMultiplier));
}
