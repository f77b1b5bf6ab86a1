#pragma once

#include "engine/core/date_time.h"
#include "engine/core/named_enum.h"

namespace ZubZorphAPI::Models {

NAMED_ENUM(MessageContentType, UserMessages, CampaignMessages, SystemMessages, LifeMessages, ZudOrivRewardMessages);

/// An entry of a team's chat: a message, a request for lives or a reward to claim.
class IChatMessage {
public:
    virtual ~IChatMessage() = default;

    virtual int ID() const = 0;
    virtual DateTime ReceivedTime() const = 0;
    virtual Models::MessageContentType MessageContentType() const = 0;
    /// Whether it may be shown.
    virtual bool IsAvailable() const = 0;
    virtual bool FromCurrentUser() const = 0;
};

} // namespace ZubZorphAPI::Models
