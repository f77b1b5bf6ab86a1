#pragma once

#include "engine/services/service.h"

#include <cstdint>
#include <map>
#include <optional>
#include <variant>

/// The product-analytics service: named events with a few parameters, and properties of the player.
class ProductAnalytics {
public:
    struct Parameter {
        std::string name;
        std::variant<std::string, std::int64_t, double> value;
    };

    /// Names that the service itself defines.
    static constexpr char EVENT_LEVEL_UP[] = "level_up";
    static constexpr char EVENT_SCREEN_VIEW[] = "screen_view";
    static constexpr char PARAMETER_LEVEL[] = "level";

    virtual ~ProductAnalytics() = default;

    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

/// The game-analytics service, whose ids are paths joined by ":".
class GameAnalytics {
public:
    enum class Progression { Start, Complete, Fail };

    virtual ~GameAnalytics() = default;

    virtual void Initialize() = 0;
    virtual void NewDesignEvent(const std::string& id, std::optional<float> value) = 0;
    /// `path` has one to three parts.
    virtual void NewProgressionEvent(Progression status, const std::vector<std::string>& path,
                                     std::optional<int> score) = 0;
    /// Of informational severity.
    virtual void NewErrorEvent(const std::string& message) = 0;
    /// Dimensions 1 to 3 split all later events into groups.
    virtual void SetCustomDimension(int dimension, const std::string& value) = 0;
};

/// The service that tells which campaign brought a player, and what that player was worth.
class Attribution {
public:
    using Values = std::map<std::string, std::string>;

    struct AdRevenue {
        std::string monetizationNetwork;
        std::string mediationNetwork;
        std::string currency;
        double revenue = 0;
    };

    virtual ~Attribution() = default;

    virtual void SendEvent(const std::string& name, const Values& values) = 0;
    virtual void LogAdRevenue(const AdRevenue& revenue, const Values& values) = 0;
    virtual void SetUninstallToken(const std::string& pushToken) = 0;
};
