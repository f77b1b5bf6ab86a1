#pragma once

/// Decides when the player is asked to rate the game, and remembers the answer.
namespace RateUsController {

/// The gaps between the configured levels count from the level at which the player was last asked.
bool ReadyToShow();
void SaveShowedLevelIndex();

/// After either of these the player is never asked again.
void Rate();
void Reject();
/// Asks no more in this run.
void Dismiss();

} // namespace RateUsController
