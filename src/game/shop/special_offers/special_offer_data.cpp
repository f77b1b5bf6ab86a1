/*
 * Holds the records that carry special offers from one run to the next: the live ones, the windows
 * already used and a few times. SetOfferDatas takes a snapshot of the running offers, and
 * IsFinished tells whether an offer has used a window.
 */
#include "game/shop/special_offers/special_offer_data.h"

#include "engine/core/clock.h"
#include "game/economy/lives/life_system.h"
#include "game/shop/special_offers/special_offer.h"

namespace {

/// What a new record holds until the offer's window is known.
DateTime LongAgo() {
    return Clock::Now().AddYears(-1);
}

} // namespace

// Both times lie in the past, so IsSameOffer is false for a record that was given no window.
SpecialOfferData::SpecialOfferData() : startDateTime(LongAgo()), finishDateTime(LongAgo()) {}

SpecialOfferData::SpecialOfferData(std::shared_ptr<SpecialOfferInfo> offerInfo, int remainingSeconds,
                                   int menuPanelImpressionCount, DateTime startDateTime, DateTime finishDateTime)
    : offerInfo(std::move(offerInfo)), remainingSeconds(remainingSeconds),
      menuPanelImpressionCount(menuPanelImpressionCount), startDateTime(startDateTime), finishDateTime(finishDateTime) {
}

void SpecialOfferData::Describe(Fields& fields) {
    fields("offerInfo", offerInfo);
    fields("offerState", offerState);
    fields("remainingSeconds", remainingSeconds);
    fields("menuPanelImpressionCount", menuPanelImpressionCount);
    fields("startDateTime", startDateTime);
    fields("finishDateTime", finishDateTime);
    fields("isPurchased", isPurchased);
}

void FinishedSpecialOfferDatas::Describe(Fields& fields) {
    fields("ID", ID);
    fields("startDateTime", startDateTime);
}

void SpecialOfferDatas::Describe(Fields& fields) {
    fields("offerDatas", offerDatas);
    fields("finishedSpecialOfferDatas", finishedSpecialOfferDatas);
    fields("lastSeenNonPurchasedOfferTime", lastSeenNonPurchasedOfferTime);
    fields("lastSeenPurchasedOfferTime", lastSeenPurchasedOfferTime);
    fields("lastSeenTime", lastSeenTime);
    fields("lastSyncTime", lastSyncTime);
}

void SpecialOfferDatas::SetOfferDatas(const std::vector<std::shared_ptr<SpecialOffer>>& offers) {
    // Cleared first, so an offer missing from the list loses its record. Each copy still shares
    // its offerInfo with the live offer, while its counters and times are its own.
    offerDatas.clear();
    for (const auto& offer : offers) {
        offerDatas.push_back(offer->GetOfferData());
    }
}

void SpecialOfferDatas::TryToSetLastSeenTime(std::optional<DateTime> time) {
    // Without a life system nothing is written. While lives are out, an empty time clears the
    // stored one.
    if (const auto& lives = LifeSystem::Instance(); lives && !lives->ReadyToPlay()) {
        lastSeenTime = time;
    }
}

bool SpecialOfferDatas::IsFinished(const std::string& id, DateTime start) const {
    return std::ranges::any_of(finishedSpecialOfferDatas, [&](const FinishedSpecialOfferDatas& finished) {
        // Both must match exactly: an offer finished in a window starting 1 May can still run in
        // one starting 1 June.
        return finished.ID == id && finished.startDateTime == start;
    });
}
