/*
 * Turns players, balances, prizes and chat entries into the JSON records that the endpoints send.
 * The functions only read the world; larger records are built from smaller ones, as BalanceJson
 * and InventoryJson extend CurrencyJson, and ChatJson hands each entry to the writer for its kind.
 * Several records depend on who reads them, so the reader is passed along next to the entry. Key
 * names are the wire format, odd spellings included.
 */
#include "backend/endpoints/answers.h"

#include "backend/model/gifts.h"
#include "backend/model/progress.h"
#include "backend/model/teams.h"

namespace backend {
namespace {

constexpr int COUNT_BASED = 1;
constexpr int TIME_BASED = 2;
constexpr int MESSAGE_READ = 1;
constexpr int MOST_NEWS = 200;

// The entry holds only its author's id, so name, avatar and pass expiry come from the player's
// record and not from the message. The team is passed in because ChatJson looks it up once for the
// whole chat.
Json MessageJson(const World& world, const Team& team, const ChatEntry& entry) {
    const Player author = GetPlayer(world, entry.authorId);
    return {
        {"messageId", entry.id},
        {"fromUserId", author.id},
        {"fromNickName", author.nickName},
        {"AvatarId", author.avatar},
        {"fromZudOrivExpireDate", OrNull(author.passExpiry)},
        {"toTeamId", std::to_string(team.id)},
        {"toTeamName", team.name},
        {"sendDate", DateText(entry.postedAt)},
        {"message", entry.text},
        {"messageContentType", entry.kind},
        {"messageStatus", MESSAGE_READ},
        {"isMessageRead", true},
    };
}

// Two players are involved: name and avatar are the buyer's, while isClaimed and canClaim are
// worked out for the reader. The same reward can thus read differently for two members of a team.
Json PassRewardJson(const World& world, const Player& reader, const ChatEntry& reward) {
    const Player buyer = GetPlayer(world, reward.authorId);
    return {
        {"zudOrivPurchaseId", reward.id},
        {"userId", buyer.id},
        {"nickName", buyer.nickName},
        {"avatarId", buyer.avatar},
        {"isClaimed", HasResponded(world, reward, reader)},
        {"canClaim", CanClaimPassReward(world, reader, reward)},
        {"createDate", DateText(reward.postedAt)},
        {"expireDate", DateText(reward.expiresAt)},
    };
}

} // namespace

Json AccountJson(const World& world, const Player& player) {
    Json account = {
        {"userId", player.id},
        {"nickName", player.nickName},
        {"pushToken", OrNull(player.pushToken)},
        {"zudOrivExpireDate", OrNull(player.passExpiry)},
        {"userAvatar", player.avatar},
        {"countryCode", player.country},
        {"receiveMessage", player.receivesTalk},
        {"accountCreateDate", DateText(player.createdAt)},
        {"lastLoginDate", DateText(player.loggedInAt)},
        {"email", player.email},
        {"language", player.language},
    };
    // LoginJson reads these two keys back out of the account to build its own list of relations,
    // so a change of their names must be made there too.
    account["relatedAccounts"] =
        world.db.Select("SELECT * FROM relations WHERE player_id = ? ORDER BY type", {player.id}, [](const Row& row) {
            return Json{{"accountType", row.Int("type")}, {"relateduserId", row.Text("account_id")}};
        });
    // A player without a team gets an account that lacks these five keys altogether, rather than
    // one that holds them as null.
    if (player.teamId) {
        const Team team = GetTeam(world, *player.teamId);
        account.update({
            {"teamId", team.id},
            {"teamName", team.name},
            {"teamAvatar", team.avatar},
            {"teamCountryCode", team.country},
            {"attendDate", DateText(player.joinedAt)},
        });
    }
    return account;
}

Json UserDataJson(const World& world, const std::string& playerId) {
    Json list = Json::array();
    // A record can be most of a megabyte, and this is built while the data is locked: each moves into the answer.
    for (UserRecord& record : UserRecords(world, playerId)) {
        // The loop variable must stay a non-const reference, since moving from a const record
        // would quietly copy it. A record without a value keeps its userDataValue key, set to
        // null.
        list.push_back({{"userDataId", record.id},
                        {"dataType", record.type},
                        {"userDataValue", record.value ? Json(std::move(*record.value)) : Json()}});
    }
    return list;
}

Json CurrencyJson(int currency) {
    return {
        {"currencyId", currency},
        {"currencyCode", CurrencyCode(currency)},
        {"currencyType", IsTimeBased(currency) ? TIME_BASED : COUNT_BASED},
    };
}

Json BalanceJson(int currency, const std::map<int, std::int64_t>& revisions) {
    Json entry = CurrencyJson(currency);
    // A currency without a revision gets no "revision" key, which differs from a revision of 0.
    // With revisions {1: 7}, currency 1 is sent with 7 and currency 2 without the key.
    if (const auto revision = revisions.find(currency); revision != revisions.end()) {
        entry["revision"] = revision->second;
    }
    return entry;
}

Json InventoryJson(const World& world, const std::string& playerId) {
    // Each prize becomes an entry of its own with its own id. Two prizes in the same currency are
    // not added up here.
    return ListOf(Prizes(world, playerId), [](const Prize& prize) {
        Json entry = CurrencyJson(prize.currency);
        entry.update({
            {"currencyName", CurrencyCode(prize.currency)},
            {"totalAmount", prize.amount},
            {"addUserCurrencyId", prize.id},
            {"description", prize.package},
        });
        return entry;
    });
}

// sendLifeCount counts the responses to the request, while givenLife tells only whether this
// reader is among those who responded.
Json LifeRequestJson(const World& world, const Player& reader, const ChatEntry& request) {
    const Player asker = GetPlayer(world, request.authorId);
    return {
        {"userLifeRequestId", request.id},
        {"userId", asker.id},
        {"nickName", asker.nickName},
        {"AvatarId", asker.avatar},
        {"requestDate", DateText(request.postedAt)},
        {"requestedLifeCount", request.livesWanted},
        {"sendLifeCount", ResponseCount(world, request)},
        {"givenLife", HasResponded(world, request, reader)},
        {"fromZudOrivExpireDate", OrNull(asker.passExpiry)},
        {"requestStatus", StatusOf(world, request)},
    };
}

Json ChatJson(const World& world, const Player& reader, ChatRange range) {
    const Team team = GetTeam(world, TeamIdOf(reader));
    // The three lists start as empty arrays, so a quiet chat still sends [] for each and not null.
    Json chat = {
        {"userId", reader.id},
        {"messages", Json::array()},
        {"lifes", Json::array()},
        {"zudOrivRewards", Json::array()},
    };
    // One read of the chat fills all three lists, so each keeps the order in which ReadChat
    // returned its entries. Every kind other than a life request or a pass reward goes out as a
    // message, and so would a newly added kind.
    for (const ChatEntry& entry : ReadChat(world, reader, range)) {
        if (entry.kind == ChatKind::LifeRequest) {
            chat["lifes"].push_back(LifeRequestJson(world, reader, entry));
        } else if (entry.kind == ChatKind::PassReward) {
            chat["zudOrivRewards"].push_back(PassRewardJson(world, reader, entry));
        } else {
            chat["messages"].push_back(MessageJson(world, team, entry));
        }
    }
    return chat;
}

Json ChatNewsJson(const World& world, const Player& reader, std::optional<Instant> lastSeen,
                  const ChatEntry& newEntry) {
    if (!lastSeen) {
        return ChatJson(world, reader, {});
    }
    // The start is held to at least one unit before the new entry, so that a lastSeen at or past
    // its time cannot leave it out. With the entry posted at 4000, a lastSeen of 5000 gives 3999,
    // while one of 3000 stays 3000 and also brings what came in between.
    return ChatJson(world, reader, {.after = std::min(*lastSeen, newEntry.postedAt - 1), .count = MOST_NEWS});
}

} // namespace backend
