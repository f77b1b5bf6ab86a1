#pragma once

#include "engine/core/date_time.h"

/// What a bought pass gives besides its premium gifts: more lives at most, the golden name that other players read
/// from the server, and extra moves for the level that was lost when the pass was bought.
namespace InGameEvents::ZudOrivPerks {

/// Raises the maximum lives to those of a bought pass.
void RaiseMaxLifeCount();
/// Sets the maximum lives back, here and in the server's copy of the lives.
void ResetMaxLifeCount();
/// Whether the maximum lives stand at those of a bought pass.
bool HasPurchasedMaxLifeCount();
/// Stores when the golden name runs out and tells the server.
void SendExpireDate(DateTime date);
/// Bought from a failed level: the continue panel goes on with extra moves once the congratulations close.
void OfferExtraMovesToFailedLevel();

} // namespace InGameEvents::ZudOrivPerks
