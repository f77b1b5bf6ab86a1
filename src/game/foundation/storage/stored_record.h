#pragma once

#include "engine/core/json.h"
#include "game/foundation/storage/qz_player_prefs.h"

namespace QZPlayerPrefs {

/// The record that a key holds as JSON; nothing when the key is absent or its text is unreadable.
template <class Record>
std::optional<Record> GetRecord(std::string_view key) {
    return HasKey(key) ? Json::TryRead<Record>(GetString(key)) : std::nullopt;
}

/// For a Preferences::TextRule: whether a stored text reads as the record, or is none. A record that goes to the server
/// and no longer reads would be read as a default, which would go over the player's own there; one kept only on the
/// device would lose what it holds without a word.
template <class Record>
bool ReadsAsRecord(std::string_view text) {
    return text.empty() || text == "null" || Json::TryRead<Record>(text).has_value();
}

template <class Record>
void SetRecord(std::string_view key, const Record& record, JsonMode mode = JsonMode::OmitNulls) {
    SetString(key, Json::Write(record, mode));
}

} // namespace QZPlayerPrefs
