#pragma once

#include "engine/core/fields.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

#include <memory>
#include <string>
#include <string_view>

namespace InGameEvents::RacerSystem {

/// A race's rules from the text of its calendar window. An empty text gives a copy of the fallback, and so does one
/// that cannot be read, with an error logged, so that a bad window still starts a race that runs.
template <class RemoteInfo>
std::shared_ptr<RemoteInfo> ReadWindowText(const std::string& text, const RemoteInfo& fallback,
                                           std::string_view raceName) {
    if (!text.empty()) {
        try {
            return std::make_shared<RemoteInfo>(Json::Read<RemoteInfo>(text));
        } catch (const JsonError& error) {
            Log::Error("The {} brought a window text that cannot be read: {}", raceName, error.what());
        }
    }
    return std::make_shared<RemoteInfo>(Clone(fallback));
}

} // namespace InGameEvents::RacerSystem
