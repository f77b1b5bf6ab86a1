#pragma once

#include <string>

#include <fmt/format.h>

/// The player's last hundred steps, newest first, for crash and support reports. Never add a secret to it.
namespace GameActivityHistory {

void AddLine(const std::string& text);

/// Adds a line of the parts joined by ":".
template <class... Parts>
void Add(const Parts&... parts) {
    const std::string texts[] = {fmt::format("{}", parts)...};
    AddLine(fmt::format("{}", fmt::join(texts, ":")));
}

/// Every line, each followed by a line break.
std::string ActivityHistory();

void Load();
void Save();

} // namespace GameActivityHistory
