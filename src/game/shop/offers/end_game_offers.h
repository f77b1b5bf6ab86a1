#pragma once

#include "game/economy/gifts/gift_items.h"
#include "game/foundation/catalog.h"

/// What one continue of a lost level costs, and what comes with its moves.
struct EndGameOffer {
    void Describe(Fields& fields);

    /// Whether a coupon may pay for it.
    bool extraMoveVoucherActive = false;
    int cost = 0;
    /// The key of a phrase.
    std::string offerDescription;
    Gifts::ConsumableItems bonusInventoryItems;
};

struct EndGameOffersRemoteData {
    void Describe(Fields& fields);

    std::vector<std::shared_ptr<EndGameOffer>> offers;
};

/// The continues of a level, one for each failure, and the one that a purchase has left to be applied.
class EndGameOffers : public SingletonScriptableObject<EndGameOffers> {
public:
    static constexpr char REMOTE_KEY[] = "EndGameOffers";

    void Describe(Fields& fields) override;

    /// The last offer serves every later failure, and the first an empty board.
    std::shared_ptr<EndGameOffer> GetOffer(int index);
    /// A free offer with the bonuses of the first steps of the ladder of ads.
    static std::shared_ptr<EndGameOffer> GetOfferForRewardedAdExtraMove(int watchedSteps);

    bool IsWaitingOfferExist() const { return waitingOffer.second != nullptr; }
    void SetWaitingOffer(int extraMoveCount, std::shared_ptr<EndGameOffer> offer) {
        waitingOffer = {extraMoveCount, std::move(offer)};
    }
    void ResetWaitingOffer() { waitingOffer = {}; }

    /// The moves, and the offer.
    std::pair<int, std::shared_ptr<EndGameOffer>> waitingOffer;

private:
    void ReadRemoteData();

    EndGameOffersRemoteData remoteData;
    std::vector<std::shared_ptr<EndGameOffer>> backupOffers;
    bool isInitialized = false;
};
