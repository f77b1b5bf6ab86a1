#pragma once

#include "backend/model/chat.h"

/// The wire records that more than one group of endpoints answers with.
namespace backend {

/// A list with `write(item)` for each item; "[]" for none.
template <class Items, class Write>
Json ListOf(const Items& items, Write write) {
    Json list = Json::array();
    for (const auto& item : items) {
        list.push_back(write(item));
    }
    return list;
}

Json AccountJson(const World& world, const Player& player);
Json UserDataJson(const World& world, const std::string& playerId);
/// A currency's id, code and type.
Json CurrencyJson(int currency);
/// The same for one of the player's balances, with its revision where it has one, which the game keeps with the save.
Json BalanceJson(int currency, const std::map<int, std::int64_t>& revisions);
Json InventoryJson(const World& world, const std::string& playerId);

Json LifeRequestJson(const World& world, const Player& reader, const ChatEntry& request);
Json ChatJson(const World& world, const Player& reader, ChatRange range);
/// What the reader has not seen since `lastSeen`, which includes their new entry.
Json ChatNewsJson(const World& world, const Player& reader, std::optional<Instant> lastSeen, const ChatEntry& newEntry);

} // namespace backend
