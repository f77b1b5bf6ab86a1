#pragma once

#include "game/foundation/constants.h"
#include "game/server/transport/models/user_life_info.h"

/// The stored record of the player's lives. The game server keeps a copy.
struct LifeData {
    void Describe(Fields& fields);

    int MaxLifeCount() const { return std::max(maxLifeCount, Constants::DEFAULT_MAX_LIFE_COUNT); }
    int MaxLifeCountToRequestFromTeam() const { return 2 * MaxLifeCount(); }
    /// How many received lives may wait before the free ones stop coming.
    int MaxLifeCountLimitInInventory() const { return 3 * MaxLifeCount(); }
    bool IsFull() const { return lifeCount >= MaxLifeCount(); }
    /// The seconds of unlimited lives that the player is shown.
    float InfinityTimer() const { return std::max(0.0f, infinityTimer - static_cast<float>(waitingGiftSeconds)); }
    bool IsThereAWaitingGift() const { return waitingGiftSeconds > 0; }

    /// Above the maximum only after that was lowered.
    int lifeCount = Constants::DEFAULT_MAX_LIFE_COUNT;
    int maxLifeCount = Constants::DEFAULT_MAX_LIFE_COUNT;
    /// Seconds until the next life: 0 when they are full, and negative to stop the refill.
    float classicTimer = 0;
    float infinityTimer = 0;
    std::optional<DateTime> saveDate;
    std::optional<DateTime> lastLifeRequestExpireDate;
    /// Whether it was saved on leaving the game, with the server's time known.
    bool isSimulable = false;
    /// The lives received from team mates, and the daily free ones.
    std::vector<ZubZorphAPI::Models::UserLifeInfo> userLifeInfos;
    std::optional<DateTime> nextFreeExtraLifeTime;
    /// Unlimited time that is granted but still flying to the counter; never stored.
    int waitingGiftSeconds = 0;
};

/// An hour of the day at which a free life arrives.
struct DailyFreeLife {
    void Describe(Fields& fields);

    /// This slot on the day of a date; by default, today.
    DateTime GetDateTime(std::optional<DateTime> date = std::nullopt) const;
    ZubZorphAPI::Models::UserLifeInfo GetUserLifeInfo(DateTime sendDateTime) const;

    int utcHour = 0;
    std::string nickname;
};
