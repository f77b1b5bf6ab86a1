#pragma once

#include "engine/core/date_time.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/services/service.h"

#include <map>

/// The device's facility for notifications that the game plans ahead.
class LocalNotifications {
public:
    enum class Permission { NotRequested, Allowed, Denied, DeniedForGood, RequestPending, Skipped };

    struct Channel {
        std::string id;
        std::string name;
        std::string description;
    };

    /// In place of the device's own look.
    struct Look {
        std::string background;
        Color titleColor;
        Color messageColor;
        Color gradientColor;
    };

    struct Request {
        int id = 0;
        std::string channelId;
        std::string title;
        std::string text;
        /// In UTC.
        DateTime fireTime;
        /// When what it says stops being true, in UTC: a device that has not shown it by then lets it go unseen.
        /// Nothing for a notification that holds until it is cancelled.
        std::optional<DateTime> expiryTime;
        std::string smallIcon;
        std::string largeIcon;
        std::optional<Look> look;
    };

    virtual ~LocalNotifications() = default;

    /// The switch that the player has for this game in the device's settings.
    virtual bool IsEnabledInSettings() const = 0;
    /// The game is paused and resumed when the player comes back.
    virtual void OpenSettings() = 0;
    virtual Permission PermissionStatus() const = 0;
    virtual void RecordPermissionStatus(Permission status) = 0;
    /// `RequestPending` when the player is being asked.
    virtual Permission RequestPermission() = 0;

    virtual bool SupportsLooks() const = 0;
    virtual void RegisterChannel(const Channel& channel) = 0;
    /// Replaces a waiting notification with the same id.
    virtual void Schedule(const Request& request) = 0;
    virtual std::vector<Request> Scheduled() const = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    virtual void RemoveDelivered() = 0;
};

/// The service through which the game's makers send messages to a device.
class PushMessaging {
public:
    using Data = std::map<std::string, std::string>;

    virtual ~PushMessaging() = default;

    /// While it is on, the token arrives through `OnTokenReceived`.
    virtual void SetAutomaticRegistration(bool isOn) = 0;
    /// Nothing when the service gave no answer.
    virtual TaskOf<std::optional<std::string>> GetToken() = 0;
    virtual void DeleteToken() = 0;

    Signal<const std::string&> OnTokenReceived;
    /// With the sender.
    Signal<const std::string&, const Data&> OnMessageReceived;
};
