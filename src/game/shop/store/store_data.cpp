/*
 * Keeps the records of the daily offers by kind: three lists, and one single record for the daily
 * spin. Looking up and adding both branch off the spin first and then pick the list in one shared
 * place, so they agree on where a kind lives.
 */
#include "game/shop/store/store_data.h"

#include "game/shop/daily_offers/time_based_offer_item_ui.h"

void StoreData::Describe(Fields& fields) {
    fields("freeCoinOfferIndex", freeCoinOfferIndex);
    fields("purchasableByCoinOfferIndex", purchasableByCoinOfferIndex);
    fields("rewardedAdOfferIndex", rewardedAdOfferIndex);
    fields("freeCoinOfferItemInfos", freeCoinOfferItemInfos);
    fields("purchasableByCoinOfferItemInfos", purchasableByCoinOfferItemInfos);
    fields("rewardedAdOfferItemInfos", rewardedAdOfferItemInfos);
    fields("dailySpinDatas", dailySpinDatas);
}

StoreData::Info StoreData::GetItemInfo(const TimeBasedOfferItemUI& tile) {
    if (tile.Kind() == TimeBasedOfferKind::DailySpin) {
        return dailySpinDatas.dailySpinItemInfo;
    }
    // Matches by zone; a tile that has no info yet matches nothing, and the caller gets null.
    for (const Info& info : InfosOf(tile.Kind())) {
        if (info && tile.Info() && info->zoneID == tile.Info()->zoneID) {
            return info;
        }
    }
    return nullptr;
}

void StoreData::AddItemInfo(TimeBasedOfferKind kind, Info info) {
    if (!info) {
        return;
    }
    if (kind == TimeBasedOfferKind::DailySpin) {
        dailySpinDatas.dailySpinItemInfo = std::move(info);
    } else {
        InfosOf(kind).push_back(std::move(info));
    }
}

// The spin's record and the three offer indexes stay.
void StoreData::ClearItemInfos() {
    freeCoinOfferItemInfos.clear();
    purchasableByCoinOfferItemInfos.clear();
    rewardedAdOfferItemInfos.clear();
}

// Kinds other than the two named here land in the rewarded ad list, so callers must branch off the
// daily spin first.
std::vector<StoreData::Info>& StoreData::InfosOf(TimeBasedOfferKind kind) {
    if (kind == TimeBasedOfferKind::FreeCoin) {
        return freeCoinOfferItemInfos;
    }
    return kind == TimeBasedOfferKind::PurchasableByCoin ? purchasableByCoinOfferItemInfos : rewardedAdOfferItemInfos;
}
