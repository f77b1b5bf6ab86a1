/*
 * Builds the complete record of a tracked event from a captured base and fresh readings of the
 * game. The constructor fills in what stays fixed; GetMetaData copies that, adds ids, time and
 * connection, and lets the helpers read profile, inventory and team from the managers that exist.
 * Two things outlive a call: the captured members, and the stored id of the last event, which
 * links each record to the next. Building a record therefore changes saved preferences, so it
 * should be done only for an event that is to be sent.
 */
#include "game/services/tracking/meta_data_wrapper.h"

#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/platform/device.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/life_system.h"
#include "game/event_face/events.h"
#include "game/event_face/season.h"
#include "game/foundation/extensions/identity.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/content/skill/gameplay_history.h"
#include "game/level/content/skill/user_ranking_system.h"
#include "game/server/services/team_service.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/models/team_models.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/notifications/notification_system.h"
#include "game/services/tracking/custom_properties.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/startup/custom_game_settings.h"
#include "game/startup/quality_system.h"

namespace {

constexpr int ALL_DAYS = 0;

// Turns an empty text into a missing value; for the country code that also means another lookup at
// the next event.
std::optional<std::string> UnlessEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(text);
}

/// Early versions kept the date under another key.
void MigrateFirstSessionDate() {
    if (const auto date = QZPlayerPrefs::GetDateTime(PlayerprefKeys::firstSessionDate)) {
        QZPlayerPrefs::SetDateTime(PlayerprefKeys::firstSessionTime, *date);
    }
    // Without the deletion, the old date would be copied over the new key again at each call.
    QZPlayerPrefs::DeleteKey(PlayerprefKeys::firstSessionDate);
}

// If no date is found, the current time is stored and returned from then on. Migration comes
// first, since otherwise an early player would be reported as one who starts now.
std::int64_t InstalledAt() {
    MigrateFirstSessionDate();
    std::optional<DateTime> time = QZPlayerPrefs::GetDateTime(PlayerprefKeys::firstSessionTime);
    if (!time) {
        time = Clock::UtcNow();
        QZPlayerPrefs::SetDateTime(PlayerprefKeys::firstSessionTime, *time);
    }
    return time->ToUnixTimeSeconds();
}

void AddProgress(UserMetaData& user) {
    const auto progress = UserDataController::Instance();
    if (!progress) {
        return;
    }
    // Indexes count from 0 and the report from 1, so index 0 is sent as level 1.
    user.levelAt = progress->shownLevelIndex + 1;
    user.levelId = std::to_string(progress->levelIndex + 1);
    // A 0 means that no bonus level index has been saved; a saved index of 0 gives 1.
    user.bonusLevel = QZPlayerPrefs::HasKey(PlayerprefKeys::bonusLevelIndex) ? progress->bonusLevelIndex + 1 : 0;
    user.bonusLevelScore = progress->BonusLevelScore();
    user.isBonusModeActive = progress->IsBonusModeActive();
    user.sessionCount = progress->sessionData.sessionCount;
    user.totalSessionTime = progress->sessionData.CurrentTotalSessionTime();
}

void AddSkill(UserMetaData& user) {
    if (const auto streaks = WinStreakSystem::Instance()) {
        user.winStreakGroup = streaks->GetWinStreakGroup();
    }
    if (const auto ranking = UserRankingSystem::Instance()) {
        user.totalAttemptAtCurrentLevel = ranking->LevelTryCount();
    }
    // The history's functions are static, so the presence of the player's data decides whether
    // they are asked.
    if (UserDataController::Instance()) {
        user.eloRank = Gameplay::GameplayHistory::GetUserRank().rank;
        user.currentEloScore = Gameplay::GameplayHistory::GetTotalScore();
        user.winStreakCount = Gameplay::GameplayHistory::GetWinStreakCount();
    }
}

void AddLiveEvents(UserMetaData& user) {
    using namespace InGameEvents;
    // Without events both lists stay unset and the pass is skipped too. With events of which none
    // is active, the lists are set but empty.
    if (!Events::AreThere()) {
        return;
    }
    user.activeEvents.emplace();
    user.availableEvents.emplace();
    for (const Ref<InGameEvent>& event : Events::All()) {
        if (event->eventState != InGameEventState::Active) {
            continue;
        }
        user.availableEvents->push_back(EnumName(event->EventType()));
        if (const auto collectable = event.As<Interfaces::ICollectable>();
            collectable && collectable->CanBeCollectedAsGift()) {
            // Uses the event's own text, not the type name used above, so entries of the two lists
            // need not match.
            user.activeEvents->push_back(event->ActiveEventStr());
        }
    }
    if (const std::optional<Season::Progress> progress = Season::CurrentProgress()) {
        user.passType = progress->lookID;
        user.passStage = progress->stage;
    }
}

// Read for each record instead of being captured, so a property set later shows up in the next
// event.
void AddCustomProperties(UserMetaData& user) {
    using CustomProperties::GetProperty;
    user.testRoutingValue = GetProperty(CustomPropertyKey::TEST_ROUTING_VALUE);
    user.splitTestName = GetProperty(CustomPropertyKey::SPLIT_TEST_NAME);
    user.network = GetProperty(CustomPropertyKey::NETWORK);
    user.adgroup = GetProperty(CustomPropertyKey::ADGROUP);
    user.creative = GetProperty(CustomPropertyKey::CREATIVE);
    user.afCampaign = GetProperty(CustomPropertyKey::AFCAMPAIGN);
    user.afCampaignCode = GetProperty(CustomPropertyKey::AFCAMPAIGNCODE);
}

// Takes a copy of the captured profile, so the fixed members come along and a reading from one
// event can't linger in the next when its manager is gone.
UserMetaData GetUserMetaData(UserMetaData user) {
    AddProgress(user);
    AddSkill(user);
    AddLiveEvents(user);
    AddCustomProperties(user);
    if (const auto quality = QualitySystem::Instance()) {
        user.currentFps = quality->AverageFPS();
    }
    if (const auto purchases = InAppPurchaseController::Instance()) {
        user.totalPayment =
            static_cast<float>(purchases->InAppPurchaseData().GetTotalPurchaseCoefficientAmount(ALL_DAYS));
    }
    if (const auto notifications = Notifications::NotificationSystem::Instance()) {
        user.notificationState = notifications->GetSystemState() == SystemState::Active;
    }
    user.avatarId = std::to_string(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar));
    return user;
}

InventoryMetaData GetInventoryMetaData() {
    InventoryMetaData owned;
    if (const auto currency = CurrencySystem::Instance()) {
        owned.coin = currency->GetGoldCount();
    }
    if (const auto lives = LifeSystem::Instance()) {
        owned.life = lives->GetLifeData().lifeCount;
        owned.unlimitedLife = Numbers::RoundToInt(lives->GetLifeData().InfinityTimer());
    }
    if (const auto inventory = InventorySystem::Instance()) {
        using enum InventoryItemType;
        owned.horizontal = inventory->GetInventoryItemCount(HorizontalRocket);
        owned.cross = inventory->GetInventoryItemCount(CrossRocket);
        owned.bomb = inventory->GetInventoryItemCount(Bomb);
        // From here the report's names part from the item types: hammer is PopOne, firework
        // PopArea, pinwheel Shuffle and exVoucher ExtraMoves.
        owned.hammer = inventory->GetInventoryItemCount(PopOne);
        owned.firework = inventory->GetInventoryItemCount(PopArea);
        owned.pinwheel = inventory->GetInventoryItemCount(Shuffle);
        owned.exVoucher = inventory->GetInventoryItemCount(ExtraMoves);
        owned.streakFreeze = inventory->GetInventoryItemTimer(StreakVoucher);
        // Rockets and bombs are reported twice, as a count above and as remaining unlimited time
        // here.
        owned.unlimitedHorizontal = inventory->GetInventoryItemTimer(HorizontalRocket);
        owned.unlimitedCross = inventory->GetInventoryItemTimer(CrossRocket);
        owned.unlimitedBomb = inventory->GetInventoryItemTimer(Bomb);
        owned.unlimitedRewardMultiplier = inventory->GetInventoryItemTimer(RewardMultiplier);
    }
    return owned;
}

TeamMetaData GetTeamMetaData() {
    using ZubZorphAPI::Models::TeamActivityType;
    // Medium stands until the cached details name another type, so it is also sent for a player
    // without team details.
    TeamMetaData team{.activityType = static_cast<int>(TeamActivityType::Medium)};
    if (const auto details = LocalData::CachedTeamDetailInfo()) {
        team.id = details->teamId;
        team.score = details->teamScore;
        team.size = details->memberCount;
        if (details->teamActivityScore) {
            team.activity = Numbers::ToInt(*details->teamActivityScore);
        }
        if (details->teamActivityType) {
            team.activityType = static_cast<int>(*details->teamActivityType);
        }
        if (const auto member = details->GetCurrentUserPreviewInfo()) {
            team.userLifeHelpCount = member->userActivityScore;
        }
    }
    if (ZubZorphServices::Instance()) {
        // Comes after the cached details, so the service's own id wins over the cached one.
        team.id = ZubZorphServices::TeamService().TeamID();
    }
    return team;
}

} // namespace

MetaDataWrapper::MetaDataWrapper(const std::string& eventVersion) {
    if (ZubZorphServices::Instance()) {
        captured.userId = ZubZorphServices::UserID();
    }
    captured.advertisingId = Extensions::GetAndroidAdvertiserId();
    captured.appVersion = Device::AppVersion();
    captured.buildNo = BuildInfo::BUILD_NUMBER;
    captured.eventVersion = eventVersion;

    UserMetaData& user = captured.userMeta;
    user.platform = Device::Platform();
    user.device = Device::Model();
    user.manufacturer = Extensions::GetManufacturer();
    user.osVersion = Device::OperatingSystem();
    user.installedAt = InstalledAt();
}

MetaData MetaDataWrapper::GetMetaData(const std::string& eventName, const BaseEvent& event) {
    // Tried at each event until a code is known, then kept in the captured base for the records
    // that follow.
    if (!captured.userMeta.countryCode) {
        captured.userMeta.countryCode = UnlessEmpty(LocalData::CountryCode());
    }

    MetaData record = captured;
    record.eventType = EnumName(event.eventType);
    record.eventName = eventName;
    record.eventData = event.dataObject;
    // The old id must be read before the new one replaces it. After events A and B, B carries A as
    // its previousEventId and the preference holds B.
    record.previousEventId = QZPlayerPrefs::GetString(PlayerprefKeys::previousEventID);
    record.eventId = Guid::NewGuid().ToString();
    // Kept in preferences, so the first event after a restart still links to the last one before
    // it.
    QZPlayerPrefs::SetString(PlayerprefKeys::previousEventID, record.eventId);
    record.eventTimestamp = Clock::UtcNow().ToUnixTimeSeconds();
    record.connectionType = Device::IsNetworkReachable() ? ConnectionType::Wifi : ConnectionType::Offline;
    if (const auto progress = UserDataController::Instance()) {
        record.sessionId = UnlessEmpty(progress->sessionData.id);
        record.sessionTime = progress->sessionData.time;
    }
    record.userMeta = GetUserMetaData(captured.userMeta);
    record.inventory = GetInventoryMetaData();
    record.teamInfo = GetTeamMetaData();
    return record;
}
