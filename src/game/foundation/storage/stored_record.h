#pragma once

#include "engine/core/json.h"
#include "game/foundation/storage/qz_player_prefs.h"

namespace QZPlayerPrefs {

/// The record that a key holds as JSON; nothing when the key is absent or its text is unreadable.
template <class Record>
std::optional<Record> GetRecord(std::string_view key) {
    return HasKey(key) ? Json::TryRead<Record>(GetString(key)) : std::nullopt;
}

/// Whether a stored text reads as the record, or holds none: for a `Preferences::TextRule`, so that a record that no
/// longer reads is told of as damage instead of starting afresh and going to the server so.
template <class Record>
bool ReadsAsRecord(std::string_view text) {
    return text.empty() || text == "null" || Json::TryRead<Record>(text).has_value();
}

template <class Record>
void SetRecord(std::string_view key, const Record& record, JsonMode mode = JsonMode::OmitNulls) {
    SetString(key, Json::Write(record, mode));
}

} // namespace QZPlayerPrefs
