#pragma once

/// A continue bought in a level and not played yet. A game that ends inside the level, as a kill ends it, loses the
/// level with it; what the continue cost comes back at the next start, as long as no move of it was made.
namespace UnplayedContinue {

/// With the spending of the price, so that the two are stored in one commit.
void Record(int gold, int coupons);
/// The continue is being played, or its level is over.
void Forget();
/// At the start after a game that ended inside a level: pays the price back, once.
void GiveBack();

} // namespace UnplayedContinue
