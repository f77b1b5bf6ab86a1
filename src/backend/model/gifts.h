#pragma once

#include "backend/model/chat.h"

/// What team mates give each other: lives, and a reward when one of them buys the season pass.
namespace backend {

/// A request stays open as long as its author has to wait for the next.
constexpr Duration LIFE_REQUEST_COOLDOWN = 4 * HOUR;

enum class LifeRequestStatus { Active, Full, Passive };

LifeRequestStatus StatusOf(const World& world, const ChatEntry& request);
ChatEntry RequestLives(const World& world, const Player& asker, int count);
/// Why the player may not give a life to the request; nothing when they may.
std::optional<Refusal> ObjectionToLife(const World& world, const Player& giver, const ChatEntry& request);
void GiveLife(const World& world, const Player& giver, const ChatEntry& request);

/// Posts a reward for the buyer's mates, once for each pass.
void RecordPassPurchase(const World& world, const Player& buyer, Instant passExpiry);
/// Refuses an end that no game sends for the pass that its player has just bought: one in the past or too near to
/// claim a reward in, one further off than any season lasts, or one of the season that an earlier purchase ended.
void RequireHonestPassEnd(const World& world, const Player& buyer, Instant passExpiry);
/// A simulated player's purchase of the season pass: its name turns golden, and its team gets the reward.
void BuyPassAsSimulated(const World& world, const Player& buyer, Instant passExpiry);
bool CanClaimPassReward(const World& world, const Player& player, const ChatEntry& reward);

} // namespace backend
