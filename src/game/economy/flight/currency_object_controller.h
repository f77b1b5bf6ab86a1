#pragma once

#include "engine/assets/prefab.h"
#include "game/economy/currency_change_source.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/gifts/gift.h"
#include "game/foundation/singleton.h"

class Camera;
class Canvas;
class CurrencyTargetPositionMapper;

/// The indices of the templates that the economy's own screens use.
namespace CurrencyTemplates {
inline constexpr int PRESENTATION = 0;
inline constexpr int LISTED = 3;
inline constexpr int FLOATING_COUNT = 4;
} // namespace CurrencyTemplates

/// How a new currency object is placed and tracked.
struct CurrencyObjectSetup {
    /// By default the canvas on which rewards fly.
    AnyNode parent;
    Vec2 localPosition{0};
    float localScale = 1;
    float rectSize = 250;
    /// Whether the next batch flies it.
    bool isCollected = false;
    bool autoDisable = true;
    bool playShineEffect = false;
};

/// How rewards fly to their counters.
struct CurrencyFlight {
    float duration = 1;
    /// Whether the items are granted, which happens as they leave.
    bool collectItem = true;
    bool forceIncreaseInventory = false;
    /// Whether the counters keep their old numbers until the items land.
    bool muteIndicator = true;
    /// A single object calls it as it lands, a batch once all have.
    Action callBack;
    /// These two are for a single object.
    int delayMilliseconds = 0;
    bool autoDisable = true;
};

/// Makes the pictures of rewards and flies them to their counters; where there is none, they rise and vanish. A reward
/// is granted before it lands, and is muted meanwhile so that its counter does not jump ahead.
class CurrencyObjectController : public Singleton<CurrencyObjectController> {
public:
    void Describe(Fields& fields) override;

    Ref<CurrencyObject> GetCurrencyObject(int templateIndex, std::shared_ptr<Gifts::IGameItem> item,
                                          const CurrencyObjectSetup& setup = {});
    /// The next batch.
    const std::vector<Ref<CurrencyObject>>& CollectedCurrencyObjects() const { return collectedCurrencyObjects; }
    /// Puts an object that is already on screen into the next batch.
    void AddCollectedCurrencyObject(const Ref<CurrencyObject>& currencyObject);
    void RemoveFromCurrencyObjectsLists(const Ref<CurrencyObject>& currencyObject);
    void ClearCurrencyObjectsLists();
    /// Takes the batch, or one object, out of its screen so that it stays when that closes.
    void MoveOnCurrencyObjectCanvas();
    void MoveOnCurrencyObjectCanvas(const Ref<CurrencyObject>& currencyObject);

    /// Flies the batch, all at once.
    Task MoveCurrencyObjectsToTargets(CurrencyChangeSource source, CurrencyFlight flight = {});
    Task MoveCurrencyObjectToTarget(CurrencyChangeSource source, Ref<CurrencyObject> currencyObject,
                                    CurrencyFlight flight = {});
    /// `upValue` is in hundreds of local units.
    Task MoveUpCurrencyObjectAndFadeOut(Ref<CurrencyObject> currencyObject, float upValue, float duration,
                                        Action callBack = {});
    /// Pulses the gold counter while a stream of coins arrives.
    Task VibrateCoinBar(int virtualCount, float moveDurationForPerCoin, float delayBetweenEachCoinInMenu);
    /// An item's counter; empty when none is on screen.
    Ref<Node> GetTarget(const std::shared_ptr<Gifts::IGameItem>& item) const;

    /// Consumables are muted by their raw amounts, tokens and their multipliers by identity.
    void MuteConsumableItemType(const std::shared_ptr<Gifts::IGameItem>& item);
    void UnMuteGiftItemType(const std::shared_ptr<Gifts::IGameItem>& item);
    bool CheckGiftItemIsMuted(const Gifts::IGameItem& item) const;
    bool CheckGiftItemIsMuted(Gifts::ConsumableItemType itemType, Gifts::ConsumableItemAmountType amountType) const {
        return GetMutedGiftItemAmount(itemType, amountType) > 0;
    }
    int GetMutedGiftItemAmount(Gifts::ConsumableItemType itemType, Gifts::ConsumableItemAmountType amountType) const;
    /// Lasts at least until the next frame, so that an item may be muted right after its grant.
    Task WaitUntilLanded(Gifts::ConsumableItemType itemType, Gifts::ConsumableItemAmountType amountType);

    void SetCurrentCamera(Ref<Camera> camera);
    void SetCurrencyTargetPositionMapper(Ref<CurrencyTargetPositionMapper> mapper) {
        targetPositionMapper = std::move(mapper);
    }

    /// The menu's; in a level there is none.
    Ref<CurrencyTargetPositionMapper> targetPositionMapper;
    /// The muted items.
    Gifts::Gift waitingGiftToBeAnimated;

private:
    Ref<Canvas> currencyObjectCanvas;
    std::vector<Prefab> currencyObjectsTemplates;
    std::vector<Ref<CurrencyObject>> collectedCurrencyObjects;
};
