#pragma once

#include "engine/animation/tween.h"
#include "game/economy/currency_change_source.h"
#include "game/foundation/singleton.h"

enum class BoosterType;

/// The gold wallet. The balance changes at once; the number on screen counts up to it.
class CurrencySystem : public Singleton<CurrencySystem> {
public:
    /// The way that a stream of coins takes.
    enum class CoinFlight { EndGame, Menu };

    void Describe(Fields& fields) override;

    int GetGoldCount() const { return targetGoldCount; }
    /// What a new player's purse holds at first.
    static int StartingGold();
    /// Whether the stored balance, or a new player's, has been read. Until then the count is not the player's.
    bool IsBalanceLoaded() const { return isBalanceLoaded; }
    int GetLastShownGoldCount() const { return goldCount; }
    /// False, with nothing changed, when the balance does not cover it.
    bool TryToSpendGold(int value, CurrencyChangeSource source);

    /// These two are for `GameEconomy`.
    void AddGold(int value, CurrencyChangeSource source, bool updateCloud, bool forceIncrease);
    void SetGoldCount(int value, CurrencyChangeSource source);

    /// The coins that a booster yields in the win sequence.
    static int GetTurningGoldCountByBoosterType(BoosterType type);
    /// Flies `virtualCount` spinning coins from a world position to a counter, and calls back as each arrives. They
    /// grant nothing. `withCountText` also floats the number `count` over the screen.
    void SpawnTurningGold(int count, int virtualCount, Vec2 spawnPosition, const AnyNode& target, CoinFlight flight,
                          bool withCountText = false, const Action& callback = {});

    /// With the shown balance.
    Signal<int> OnGoldCountChanged;

    /// In seconds, at a level's end and in the menu.
    float scaleDuration = 0.25f;
    float moveDuration = 1;
    float delayBetweenEachCoin = 0.075f;
    float scaleDurationMenu = 0.35f;
    float moveDurationMenu = 1.15f;
    float delayBetweenEachCoinMenu = 0.065f;

protected:
    void Awake() override;

private:
    struct CoinStream;

    Task LoadBalance();
    Task CountUpOnceLanded();
    void ShowGoldCount(int value);
    Task FlyCoin(std::shared_ptr<CoinStream> stream, int index);
    Tween LaunchAtLevelEnd(const Ref<Node>& coin, const CoinStream& stream) const;
    Tween LaunchInMenu(const Ref<Node>& coin, const CoinStream& stream) const;

    int goldCount = 0;
    int targetGoldCount = 0;
    bool isBalanceLoaded = false;
    Tween countUp;
    Curve turningGoldAnimationCurve;
    Vec2 turningCoinPathMiddlePointOffset{-2, 0.8f};
    Vec2 turningCoinPathStartOffset{0.5f, -1.6f};
};
