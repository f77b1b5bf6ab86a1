#pragma once

#include "engine/core/named_enum.h"
#include "engine/core/ref.h"

class NotificationObject;

/// One part of the UI tells the others that the state behind a kind of badge has changed. No count travels: each viewer
/// looks at the game's state itself. The roles below are for `Object`s, and a class may take several.
namespace ZubZorph::CustomUI::Notifications {

NAMED_ENUM(NotificationType, None = 0, DO_NOT_USE_THIS_FLAG = 1, StoreBundles = 2, StoreHardCurrencies = 4,
           StoreSpecialOffer = 8, StoreTimeBasedOffers = 16, ZudOrivSection = 32, DailyQuests = 64, WeeklyQuests = 128,
           Team = 256, MiniGames = 512, WeeklyContest = 1024, Leaderboard = 2048);
FLAG_OPERATORS(NotificationType);

class INotificationSender {
public:
    virtual ~INotificationSender() = default;
    virtual NotificationType NotificationTypeToPush() const = 0;
};

class INotificationListener {
public:
    virtual ~INotificationListener() = default;
    /// It hears a push only when it listens to every kind in it.
    virtual NotificationType NotificationTypeToListen() const = 0;
};

class INotificationViewer {
public:
    virtual ~INotificationViewer() = default;
    virtual Ref<NotificationObject> GetNotificationObject() const = 0;
    /// Shows or hides the badge by the game's state.
    virtual void HandleNotification() = 0;
};

/// In each role that the object has: a listener is refreshed at once, and then a sender pushes.
void RegisterToNotificationCenter(Object* member);
/// A dead listener needs no removing.
void RemoveFromNotificationCenter(const Object* member);
/// Tells the listeners, and then refreshes the sender if it is a viewer.
void PushNotification(INotificationSender* sender);

} // namespace ZubZorph::CustomUI::Notifications

namespace Badges = ZubZorph::CustomUI::Notifications;
