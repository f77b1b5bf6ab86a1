#pragma once

#include "game/economy/currency_change_source.h"
#include "game/economy/gifts/display_in_collected_objects_field.h"
#include "game/economy/gifts/gift_types.h"
#include "game/event_face/in_game_event_type.h"

namespace Gifts {

/// Anything that can be drawn as a reward icon with a number. Items are shared by identity, in `shared_ptr`s.
class IGameItem : public Object {
public:
    virtual int Amount() const { return 0; }
    virtual std::string AmountString() const { return ""; }
    /// May be empty.
    virtual Sprite GetIconSprite(bool isMiniIcon = false, bool withOutline = true) const { return {}; }

    /// This item as one of a kind, or null.
    template <class Kind>
    const Kind* As() const {
        return dynamic_cast<const Kind*>(this);
    }
};

/// How a reward is handed over.
struct GiftGrant {
    CurrencyChangeSource source = CurrencyChangeSource::Unknown;
    bool updateCloud = true;
    bool forceIncrease = false;
};

/// An item that can sit in a gift.
class IGiftItem : public IGameItem {
public:
    /// Lists are shown in ascending order of it, and like items share one.
    virtual int SortPriority() const = 0;
    /// Hands it to the player, as only `GameEconomy` asks; `self` is this item, as others share it. A kind that is only
    /// shown does nothing.
    virtual void Collect(const std::shared_ptr<IGiftItem>& self, const GiftGrant& grant) const {}
};

/// Gold, lives, or something of the inventory. A negative count is a price.
class ConsumableItem : public IGiftItem {
public:
    ConsumableItem() = default;
    ConsumableItem(ConsumableItemType giftType, ConsumableItemAmountType amountType, int amount)
        : giftType(giftType), amountType(amountType), amount(amount) {}

    static std::shared_ptr<ConsumableItem> Counted(ConsumableItemType type, int count);
    static std::shared_ptr<ConsumableItem> Timed(ConsumableItemType type, int seconds);

    void Describe(Fields& fields) override;

    /// With `useMultiplier`, after the economy's multipliers and at least 1.
    int Amount() const override;
    void SetAmount(int value) { amount = value; }
    std::string AmountString() const override;
    Sprite GetIconSprite(bool isMiniIcon = false, bool withOutline = true) const override;
    int SortPriority() const override;
    void Collect(const std::shared_ptr<IGiftItem>& self, const GiftGrant& grant) const override;

    bool IsTimeBased() const { return amountType == ConsumableItemAmountType::TimeBased; }
    bool Is(ConsumableItemType type, ConsumableItemAmountType mode) const {
        return giftType == type && amountType == mode;
    }
    /// False for a power-up that the player has not been introduced to.
    bool IsGiftTypeAvailable() const;
    bool IsPreLevelBooster() const;
    bool IsPowerUp() const;
    /// Whether it is held back when it is earned, to be shown later.
    bool IsSilent() const;

    ConsumableItemType giftType = ConsumableItemType::Life;
    ConsumableItemAmountType amountType = ConsumableItemAmountType::CountBased;
    /// Before any multiplier.
    int amount = 0;
    /// Set by the sources of free rewards; never stored.
    bool useMultiplier = false;
};

class CollectableAvatar : public IGiftItem {
public:
    explicit CollectableAvatar(int id = 0) : id(id) {}

    void Describe(Fields& fields) override;
    int SortPriority() const override;
    void Collect(const std::shared_ptr<IGiftItem>& self, const GiftGrant& grant) const override;

    int id;
    /// Goes to the avatar service with the claim; never stored.
    int displayingPriority = 0;
};

/// What the items of a live event share. They have an icon only while their event is there.
class InGameEventItem : public IGiftItem {
public:
    void Describe(Fields& fields) override;

    int Amount() const override { return amount; }
    std::string AmountString() const override;
    Sprite GetIconSprite(bool isMiniIcon = false, bool withOutline = true) const override;
    int SortPriority() const override;

    InGameEvents::InGameEventType eventType;
    int amount;

protected:
    InGameEventItem(InGameEvents::InGameEventType eventType, int amount) : eventType(eventType), amount(amount) {}
};

class InGameEventToken : public InGameEventItem {
public:
    explicit InGameEventToken(InGameEvents::InGameEventType eventType = {}, int amount = 0)
        : InGameEventItem(eventType, amount) {}

    /// Goes to its event, if that is running and collects tokens.
    void Collect(const std::shared_ptr<IGiftItem>& self, const GiftGrant& grant) const override;
};

/// Its amount is the factor.
class InGameEventTokenMultiplier : public InGameEventItem {
public:
    explicit InGameEventTokenMultiplier(InGameEvents::InGameEventType eventType = {}, int amount = 0, int duration = 0)
        : InGameEventItem(eventType, amount), duration(duration) {}

    void Describe(Fields& fields) override;
    int SortPriority() const override { return InGameEventItem::SortPriority() + 1; }
    std::string GetDurationStr() const;

    /// In seconds.
    int duration;
};

/// Builds one item of the menu's environment.
class EnvironmentItemBuilder : public IGiftItem {
public:
    NAMED_MEMBER_ENUM(Type, Default, Premium);

    void Describe(Fields& fields) override;
    int SortPriority() const override;
    void ChangeType(Type targetType);

    Type type = Type::Default;
    bool overridden = false;
};

/// The score that a bonus level brings.
class BonusLevelScoreItem : public IGameItem, public IDisplayInCollectedObjectsField {
public:
    explicit BonusLevelScoreItem(int amount = 0) : amount(amount) {}

    int Amount() const override { return amount; }
    void SetAmount(int value) { amount = value; }
    std::string AmountString() const override;
    Sprite GetIconSprite(bool isMiniIcon = false, bool withOutline = true) const override;

    bool IsReadyToShownInCollectedObjectsField() const override;
    Sprite ContinuePanelCollectedObjectsFieldIcon() const override { return GetIconSprite(); }

private:
    int amount;
};

/// The gold of a won level that has not yet flown to the menu's counter. Its amount is a stored preference.
class LevelCoinRewardItem : public IGameItem, public IDisplayInCollectedObjectsField {
public:
    void Describe(Fields& fields) override;

    int Amount() const override { return StoredAmount(); }
    static int StoredAmount();
    void SetAmount(int value);
    std::string AmountString() const override { return std::to_string(Amount()); }
    Sprite GetIconSprite(bool isMiniIcon = false, bool withOutline = true) const override { return icon; }

    bool IsReadyToShownInCollectedObjectsField() const override { return Amount() > 0; }
    Sprite ContinuePanelCollectedObjectsFieldIcon() const override { return icon; }

    Sprite icon;
};

using GiftItems = std::vector<std::shared_ptr<IGiftItem>>;
using ConsumableItems = std::vector<std::shared_ptr<ConsumableItem>>;

} // namespace Gifts
