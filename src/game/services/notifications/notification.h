#pragma once

#include "engine/core/date_time.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace Notifications {

/// Also the id under which the device holds a notification.
NAMED_ENUM(NotificationType, ComebackFirstDay60Min = 100, ComebackFirstDay180Min = 101, ComebackFirstDay360Min = 102,
           StarterPackLast1Hour = 103, StrikeCupLast1Day = 104, StrikeCupLast1Hour = 105, StrikeCupFinished = 106,
           StreakRaceLast1Day = 107, StreakRaceLast1Hour = 108, StreakRaceFinished = 109, ZorphDuelFinished = 111,
           SpeedRaceLast1Day = 112, SpeedRaceFinished = 113, QuickRaceLast1Day = 114, QuickRaceFinished = 115,
           DailyQuestsGetAccumulatedGifts = 116, WeeklyQuestsGetAccumulatedGifts = 117, SpecialOfferLast1Hour = 118,
           TrifoldOfferLast1Hour = 119, PayAndProceedLast1Day = 120, LifeSystemFull = 121, PiggyBankFull = 122,
           DailySpin = 123);

/// A reminder: an entry of the catalog, or a copy of one that has been given its time.
struct Notification {
    /// The ids of its look.
    struct Template {
        void Describe(Fields& fields);

        std::string iOS;
        std::string android;
    };

    void Describe(Fields& fields);
    std::string TemplateID() const { return look.android.empty() ? "template_0" : look.android; }

    NotificationType type = NotificationType::ComebackFirstDay60Min;
    /// A smaller number is more important.
    int priority = 0;
    /// In UTC.
    DateTime targetDate;
    /// The keys of phrases. An empty title stands for the game's.
    std::string title;
    std::string message;
    Template look;
    /// How long after it falls due what it says still holds, as for a reminder of a deadline; 0 while it is scheduled.
    int holdsForMinutes = 0;
};

class NotificationCatalog : public Object {
public:
    void Describe(Fields& fields) override;
    std::optional<Notification> GetNotification(NotificationType type) const;

    std::vector<Notification> notifications;
};

struct CustomNotificationTemplate {
    void Describe(Fields& fields);

    std::string id;
    /// The name of a picture.
    std::string background;
    Color messageColor;
    Color titleColor;
    Color gradientColor;
};

class CustomNotificationTemplates : public Object {
public:
    void Describe(Fields& fields) override;
    std::optional<CustomNotificationTemplate> GetTemplate(const std::string& id) const;

private:
    std::vector<CustomNotificationTemplate> templates;
};

} // namespace Notifications
