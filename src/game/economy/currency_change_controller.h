#pragma once

#include "game/economy/currency_change_source.h"
#include "game/economy/gifts/gift_types.h"
#include "game/foundation/singleton.h"

struct CurrencyChangeInfo {
    void Describe(Fields& fields);

    /// Such as "Gold_CountBased:LevelComplete:30_1530:Level-045".
    std::string LogString(std::string_view source) const;

    Gifts::ConsumableItemType currencyType = Gifts::ConsumableItemType::Life;
    Gifts::ConsumableItemAmountType amountType = Gifts::ConsumableItemAmountType::CountBased;
    int changeAmount = 0;
    /// The balance after the change.
    int currentAmount = 0;
};

struct CurrencyChangesData {
    void Describe(Fields& fields);

    /// That of the latest change.
    CurrencyChangeSource source = CurrencyChangeSource::Unknown;
    std::vector<CurrencyChangeInfo> currencyChanges;
};

/// The changes of balances that analytics have not had yet. A stored copy lasts while the game is paused.
class CurrencyChangeController : public Singleton<CurrencyChangeController> {
public:
    const ::CurrencyChangesData& CurrencyChangesData() const { return currencyChangesData; }

    /// For the owner of a balance, once it has applied the change.
    void UpdateCurrencyChangeData(Gifts::ConsumableItemType type, Gifts::ConsumableItemAmountType amountType,
                                  int changeAmount, CurrencyChangeSource source);
    /// Empties the log and deletes the stored copy.
    void Reset();

protected:
    void Start() override;

private:
    void OnApplicationPauseAction(bool pause);

    ::CurrencyChangesData currencyChangesData;
};
