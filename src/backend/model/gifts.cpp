#include "backend/model/gifts.h"

namespace backend {
namespace {

constexpr Duration WAIT_BEFORE_HELPING = HOUR;

/// The game buys the pass while it runs, by a clock that follows the server's: this covers a request that came late.
constexpr Duration LEAST_PASS_LEFT = MINUTE;
/// A calendar's windows last whole days, a month at most; the device's own date can put the end a day later.
constexpr Duration SHORTEST_SEASON = DAY;
constexpr Duration LONGEST_SEASON = 32 * DAY;

} // namespace

LifeRequestStatus StatusOf(const World& world, const ChatEntry& request) {
    if (ResponseCount(world, request) >= request.livesWanted) {
        return LifeRequestStatus::Full;
    }
    return world.now < request.expiresAt ? LifeRequestStatus::Active : LifeRequestStatus::Passive;
}

ChatEntry RequestLives(const World& world, const Player& asker, int count) {
    Require(world.now >= asker.nextLifeRequestAt, Status::Conflict, "You have to wait 4 hour before requesting lives!");
    const Instant expiresAt = world.now + LIFE_REQUEST_COOLDOWN;
    world.db.Run("UPDATE players SET next_life_request_at = ? WHERE id = ?", {expiresAt, asker.id});
    return Post(world, asker, {.kind = ChatKind::LifeRequest, .livesWanted = count, .expiresAt = expiresAt});
}

std::optional<Refusal> ObjectionToLife(const World& world, const Player& giver, const ChatEntry& request) {
    if (giver.teamId != request.teamId) {
        return Refusal(Status::Forbidden, "You cannot give life to other team members.");
    }
    if (world.now < giver.joinedAt + WAIT_BEFORE_HELPING) {
        return Refusal(Status::Forbidden, "1 hour after joining the team, you can see the life demands of the team.");
    }
    if (giver.id == request.authorId || StatusOf(world, request) != LifeRequestStatus::Active ||
        HasResponded(world, request, giver)) {
        return Refusal(Status::Conflict, "The user life request is invalid.");
    }
    return std::nullopt;
}

void GiveLife(const World& world, const Player& giver, const ChatEntry& request) {
    if (const std::optional<Refusal> objection = ObjectionToLife(world, giver, request)) {
        throw *objection;
    }
    Respond(world, request, giver);
    world.db.Run("UPDATE players SET helps = helps + 1 WHERE id = ?", {giver.id});
    if (!GetPlayer(world, request.authorId).isSimulated) {
        world.db.Run("INSERT INTO lives (request_id, giver_id, receiver_id, sent_at) VALUES (?, ?, ?, ?)",
                     {request.id, giver.id, request.authorId, world.now});
    }
}

void RecordPassPurchase(const World& world, const Player& buyer, Instant passExpiry) {
    // One pass a season: a second purchase while one runs would leave every team-mate another reward. The same
    // purchase sent again is taken as it was.
    const bool isOtherRunning =
        world.db
            .Find("SELECT 1 AS found FROM pass_purchases WHERE player_id = ? AND expires_at > ? AND expires_at != ?",
                  {buyer.id, world.now, passExpiry}, [](const Row&) { return true; })
            .has_value();
    Require(!isOtherRunning, Status::Conflict, "The pass of this season is bought already.");
    const bool isNew = world.db.Run("INSERT OR IGNORE INTO pass_purchases VALUES (?, ?)", {buyer.id, passExpiry}) > 0;
    if (isNew && buyer.teamId) {
        Post(world, buyer, {.kind = ChatKind::PassReward, .expiresAt = passExpiry});
    }
}

void RequireHonestPassEnd(const World& world, const Player& buyer, Instant passExpiry) {
    Require(passExpiry >= world.now + LEAST_PASS_LEFT, Status::BadRequest, "The pass ends too soon.");
    Require(passExpiry <= world.now + LONGEST_SEASON, Status::BadRequest, "The pass ends too late.");
    // Seasons do not overlap, so the ends of two of them lie a season apart. Without this, passes that end at once
    // could be bought one after the other, each leaving every team-mate a reward.
    const std::optional<Instant> lastEnd = world.db.Number(
        "SELECT max(expires_at) FROM pass_purchases WHERE player_id = ? AND expires_at != ?", {buyer.id, passExpiry});
    Require(!lastEnd || passExpiry >= *lastEnd + SHORTEST_SEASON, Status::Conflict,
            "The pass of this season is bought already.");
}

void BuyPassAsSimulated(const World& world, const Player& buyer, Instant passExpiry) {
    world.db.Run("UPDATE players SET pass_expiry = ? WHERE id = ?", {DateText(passExpiry), buyer.id});
    RecordPassPurchase(world, buyer, passExpiry);
}

bool CanClaimPassReward(const World& world, const Player& player, const ChatEntry& reward) {
    // Only for those who were there, or a player could collect from one team after another.
    const bool wasMate = player.teamId == reward.teamId && player.joinedAt <= reward.postedAt;
    return wasMate && player.id != reward.authorId && world.now < reward.expiresAt &&
           !HasResponded(world, reward, player);
}

} // namespace backend
