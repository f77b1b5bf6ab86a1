/*
 * Ties the daily offer tiles to their stored state. The records are read from the preferences on
 * first use and handed to the tiles once the server and ad services exist. From then on the tiles
 * hold the current offers, and a save gathers them back from there. `SetNextOffer` gives a tile
 * the catalog's next offer and saves at once, locally and to the server.
 */
#include "engine/core/clock.h"
#include "engine/platform/preferences.h"
#include "game/foundation/storage/stored_record.h"
#include "game/server/services/user_data_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/shop/daily_offers/time_based_offer_item_ui.h"
#include "game/shop/daily_offers/time_based_offer_section.h"
#include "game/shop/store/store_controller.h"
#include "game/shop/store/store_data.h"
#include "game/ui/notifications/notification_center.h"

namespace {

const Preferences::TextRule storeRule(PlayerprefKeys::storeData, QZPlayerPrefs::ReadsAsRecord<::StoreData>);

// Cuts to the local day first, then goes back to UTC. At UTC+3, 22:30 UTC on the 4th is 01:30 on
// the 5th, whose midnight is 21:00 UTC on the 4th; a day more gives 21:00 UTC on the 5th, local
// midnight of the 6th.
DateTime NextLocalMidnight(DateTime time) {
    return time.ToLocalTime().Date().ToUniversalTime().AddDays(1);
}

} // namespace

// The cast drops the fraction: UTC+3 gives -3, UTC-5 gives 5, and UTC+5:30 gives -5.
int StoreController::UTCOffset() {
    return static_cast<int>(-Clock::UtcOffset().TotalHours());
}

const std::vector<Ref<TimeBasedOfferItemUI>>& StoreController::TimeBasedOfferItemUIs() {
    // An empty list counts as found too, so the search and the registration for badges are not
    // repeated.
    if (!timeBasedOfferItemUIs) {
        timeBasedOfferItemUIs = storePanel->GetAllInChildren<TimeBasedOfferItemUI>(true);
        for (const Ref<TimeBasedOfferItemUI>& tile : *timeBasedOfferItemUIs) {
            Badges::RegisterToNotificationCenter(tile.Get());
        }
    }
    return *timeBasedOfferItemUIs;
}

Ref<TimeBasedOfferItemUI> StoreController::DailySpinItemUI() {
    for (const Ref<TimeBasedOfferItemUI>& tile : TimeBasedOfferItemUIs()) {
        if (tile->Kind() == TimeBasedOfferKind::DailySpin) {
            return tile;
        }
    }
    return nullptr;
}

void StoreController::RefreshTimeBasedOffers() {
    // The daily section decides again whether a video can be offered.
    GetSection<TimeBasedOfferSection>()->SetOffers();
    GetSection<HardCurrencySection>()->SetFreeCoinPackUI();
}

Task StoreController::Initialize(bool checkElapsedTime) {
    co_await WaitUntil([] { return ZubZorphServices::Instance() && Ads::BaseAdManager::Instance(); }, Lifetime());
    for (const Ref<TimeBasedOfferItemUI>& tile : TimeBasedOfferItemUIs()) {
        auto info = StoreData().GetItemInfo(*tile);
        if (!info) {
            info = timeBasedOffersCatalog->GetNextOffer(tile->Kind(), StoreData());
            StoreData().AddItemInfo(tile->Kind(), info);
        }
        if (info) {
            info->InitializeTimer(checkElapsedTime);
            tile->SetOffer(info);
        }
    }
}

::StoreData& StoreController::StoreData() {
    if (!storeData) {
        storeData = std::make_shared<::StoreData>(
            QZPlayerPrefs::GetRecord<::StoreData>(PlayerprefKeys::storeData).value_or(::StoreData()));
    }
    return *storeData;
}

std::string StoreController::GetSerializedData() {
    return Json::Write(StoreData(), JsonMode::OmitDefaults);
}

void StoreController::SaveStoreData(bool saveToCloud) {
    // Adding appends, so without this clearing a second save would store the same records twice.
    StoreData().ClearItemInfos();
    for (const Ref<TimeBasedOfferItemUI>& tile : TimeBasedOfferItemUIs()) {
        StoreData().AddItemInfo(tile->Kind(), tile->Info());
    }
    QZPlayerPrefs::SetString(PlayerprefKeys::storeData, GetSerializedData());
    if (saveToCloud) {
        ZubZorphServices::UserDataService().UpdateUserData(false, false,
                                                           {ZubZorphAPI::Models::UserDataType::StoreData});
    }
}

void StoreController::SetNextOffer(const Ref<TimeBasedOfferItemUI>& tile, DateTime now) {
    const bool isSpin = tile->Kind() == TimeBasedOfferKind::DailySpin;
    // A spin counts from the day of the last free one, not from now; with no such date the tile
    // stays as it is.
    const std::optional<DateTime> lastTaken = isSpin ? StoreData().dailySpinDatas.LastFreeSpinDate() : now;
    if (!lastTaken) {
        return;
    }
    if (const auto offer = timeBasedOffersCatalog->GetNextOffer(tile->Kind(), StoreData())) {
        offer->ActivateTimer(NextLocalMidnight(*lastTaken));
        // The save reads the offer back from the tile, so the tile must have it first.
        tile->SetOffer(offer);
        SaveStoreData(true);
    }
}

void StoreController::OnApplicationPauseAction(bool paused) {
    if (paused) {
        SaveStoreData(false);
    }
}
