#pragma once

#include "game/shop/special_offers/special_offer_info.h"

class SpecialOffer;

/// The state of one live offer, which is saved with it.
struct SpecialOfferData {
    SpecialOfferData();
    SpecialOfferData(std::shared_ptr<SpecialOfferInfo> offerInfo, int remainingSeconds, int menuPanelImpressionCount,
                     DateTime startDateTime, DateTime finishDateTime);

    void Describe(Fields& fields);

    int GetRemainingSeconds() const { return remainingSeconds; }
    void SetRemainingSeconds(int seconds) { remainingSeconds = seconds; }

    std::shared_ptr<SpecialOfferInfo> offerInfo;
    SpecialOfferState offerState = SpecialOfferState::Passive;
    int remainingSeconds = 0;
    int menuPanelImpressionCount = 0;
    DateTime startDateTime;
    DateTime finishDateTime;
    bool isPurchased = false;
};

/// An offer that ended, and the start of the window it ran in: that window never opens for it again.
struct FinishedSpecialOfferDatas {
    void Describe(Fields& fields);

    DateTime GetStartTime() const { return startDateTime; }
    void SetStartTime(DateTime date) { startDateTime = date; }

    std::string ID;
    DateTime startDateTime;
};

/// All that the special offers keep between runs.
struct SpecialOfferDatas {
    void Describe(Fields& fields);

    /// The state records of these offers, in their order.
    void SetOfferDatas(const std::vector<std::shared_ptr<SpecialOffer>>& offers);
    /// Only while the player has no life to play with; a player with lives sees each offer's panel once anyway.
    void TryToSetLastSeenTime(std::optional<DateTime> time);
    bool IsFinished(const std::string& id, DateTime start) const;

    std::vector<SpecialOfferData> offerDatas;
    std::vector<FinishedSpecialOfferDatas> finishedSpecialOfferDatas;
    /// The planned end of the last offer that ended unbought, and of the last that was bought.
    std::optional<DateTime> lastSeenNonPurchasedOfferTime;
    std::optional<DateTime> lastSeenPurchasedOfferTime;
    /// When the menu last showed an offer's panel to a player without lives.
    std::optional<DateTime> lastSeenTime;
    /// The device's UTC time at which the records were last taken from the running offers; none in records stored
    /// before they were stamped.
    std::optional<DateTime> lastSyncTime;
};
