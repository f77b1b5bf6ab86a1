#pragma once

#include <optional>

class Fields;

/// A continue bought in a level and not played yet. A game that ends inside the level, as a kill ends it, loses the
/// level with it; what the continue cost comes back at the next start, as long as no move of it was made.
namespace UnplayedContinue {

struct Price {
    void Describe(Fields& fields);

    int gold = 0;
    int coupons = 0;
};

/// With the spending of the price, so that the two are stored in one commit.
void Record(Price price);
/// A continue that came with a purchase, with the purchase's goods: what was bought for money comes back as the
/// voucher that buys a continue, as the goods stay.
void RecordBought();
/// The continue is being played, or its level is over.
void Forget();
/// What the next start would pay back.
std::optional<Price> Owed();
/// At the start after a game that ended inside a level: pays the price back, once.
void GiveBack();

} // namespace UnplayedContinue
