/*
 * Supplies the offers for continuing a lost level. The first GetOffer call reads the remote list,
 * or takes the backup offers when that list is unusable, and later calls reuse the result. The
 * offer earned by watching ads is built anew from the ad manager's data and uses neither list.
 */
#include "game/shop/offers/end_game_offers.h"
#include "game/services/ads/base_ad_manager.h"

#include "engine/core/json.h"
#include "game/level/loop/units_controller.h"
#include "game/startup/remote/remote_data_controller.h"

REGISTER_TYPE(EndGameOffers);

void EndGameOffer::Describe(Fields& fields) {
    fields("extraMoveVoucherActive", extraMoveVoucherActive);
    fields("cost", cost);
    fields("offerDescription", offerDescription);
    fields("bonusInventoryItems", bonusInventoryItems);
}

void EndGameOffersRemoteData::Describe(Fields& fields) {
    fields("offers", offers);
}

void EndGameOffers::Describe(Fields& fields) {
    fields.Required("backupOffers", backupOffers);
}

std::shared_ptr<EndGameOffer> EndGameOffers::GetOffer(int index) {
    if (!std::exchange(isInitialized, true)) {
        ReadRemoteData();
    }
    if (index >= 1 && UnitsController::Instance()->allActiveUnits.empty()) {
        index = 0;
    }
    // With 3 offers, index 7 gives the last and -1 the first.
    return remoteData.offers[std::clamp(index, 0, static_cast<int>(remoteData.offers.size()) - 1)];
}

void EndGameOffers::ReadRemoteData() {
    // The backup offers, in the remote form, are what a missing remote value reads as.
    const std::string backup = Json::Write(EndGameOffersRemoteData{.offers = backupOffers});
    const auto remote =
        Json::TryRead<EndGameOffersRemoteData>(RemoteDataController::Instance()->GetValue(REMOTE_KEY, backup));
    // One null entry rejects the whole remote list, so GetOffer does not hand out a null from it.
    const bool isUsable = remote && !remote->offers.empty() && std::ranges::count(remote->offers, nullptr) == 0;
    remoteData.offers = isUsable ? remote->offers : backupOffers;
}

std::shared_ptr<EndGameOffer> EndGameOffers::GetOfferForRewardedAdExtraMove(int watchedSteps) {
    const auto offer = std::make_shared<EndGameOffer>();
    for (int index = 0; index < watchedSteps; ++index) {
        const auto step = Ads::BaseAdManager::Instance()->RemoteArgs().GetExtraMoveData(index);
        // Steps without data or a bonus are skipped: 3 watched steps, one of them empty, give 2
        // items. The cost keeps its default of 0.
        if (step && step->bonusItems) {
            offer->bonusInventoryItems.push_back(step->bonusItems);
        }
    }
    return offer;
}
