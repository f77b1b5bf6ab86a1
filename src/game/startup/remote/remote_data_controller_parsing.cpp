/*
 * Turns the remote texts into settings and hands them to the systems that use them. ParseAll
 * builds an ordered list of named steps and runs it in one try block, so the first step that
 * throws ends the run and leaves its name in remoteDataIssueDetail, which LoadRemoteData reports.
 * Steps finished before that keep their effect. ParseSplitTestParameters handles conversion errors
 * itself, so these do not stop the steps after it. Event readers join at two moments, one inside
 * the offer tests and one near the end of the list.
 */
#include "engine/core/json.h"
#include "engine/services/crash_reports.h"
#include "game/daily/bonus/daily_bonus_system.h"
#include "game/daily/quests/quest_system.h"
#include "game/event_face/event_remote_data.h"
#include "game/event_face/events.h"
#include "game/foundation/constants.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/content/skill/gameplay_history.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/notifications/notification_system.h"
#include "game/services/tracking/custom_properties.h"
#include "game/services/tracking/event_tracking_service.h"
#include "game/services/tracking/event_tracking_settings.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/special_offers/special_offer_system.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/startup/remote/remote_value.h"

namespace {

constexpr int LOWEST_PLAYABLE_FPS = 15;
constexpr double HIGHEST_MULTIPLIER = 1000;
constexpr int SPLIT_TEST_COUNT = 10;

void ParseUserRankLimitCoefficients() {
    Gameplay::GameplayHistory::SetUserRankLimitCoefficients(
        Json::Read<Gameplay::UserRankLimitCoefficients>(ReadRemoteText("UserRankLimitCoefficients", "{}")));
}

// When the key is missing, the present settings written as JSON stand in for it. A new object is
// filled and handed over only once it is complete, so a failure in between leaves the settings in
// use untouched.
void ParseEventTrackingSettingsData() {
    const auto settings = std::make_shared<EventTrackingSettings>();
    Json::Populate(ReadRemoteText("EventTrackingSettings", Json::Write(*EventLogger::Settings())), *settings);
    EventTrackingService::UpdateSettings(settings);
}

} // namespace

// The range includes both ends: 0 and 1000 pass, while -1 and 1000.5 give the fallback. NaN fails
// both comparisons and gives the fallback too.
float RemoteDataController::ReadMultiplier(const std::string& key, float fallback) const {
    const double value = TryToGetDouble(key, fallback);
    return value >= 0 && value <= HIGHEST_MULTIPLIER ? static_cast<float>(value) : fallback;
}

// The order counts, because a failure skips all that follows. The force update version comes
// first, so no other step can keep it from being read.
void RemoteDataController::ParseAll() {
    using InGameEvents::EventRemoteData;
    // The pairs hold views of the names, not copies, so the text behind each name must outlive the
    // loop.
    std::vector<std::pair<std::string_view, Action>> steps = {
        {"ParseForceUpdateData", [this] { forceUpdateVersion = ReadRemoteText("ForceUpdateVersion"); }},
        {"ParseTargetFPSData", [this] { ParseTargetFPSData(); }},
        {"ParseUserRankLimitCoefficients", ParseUserRankLimitCoefficients},
        {"ParseSplitTestParameters", [this] { ParseSplitTestParameters(); }},
        {"ParseLevelRemoteDatas", [this] { ReadLevelRemoteDatas(); }},
        {"ParsePushNotificationData",
         [this] {
             // Without an activated fetch the optional stays empty, which keeps "not known" apart
             // from "switched off".
             if (isFetchActivated) {
                 isPushNotificationsActive = ReadRemoteValue("PushNotifications", true);
             }
         }},
        {"ParseEventTrackingSettingsData",
         [this] {
             if (isFetchActivated) {
                 ParseEventTrackingSettingsData();
             }
         }},
        {"ParseInGameEventRemoteData",
         [this] {
             // An empty optional tells a missing fetch apart from a fetched text that is empty.
             InGameEvents::Events::OverrideRemoteData(
                 isFetchActivated ? std::optional(ReadRemoteText(InGameEvents::Events::REMOTE_DATA_KEY))
                                  : std::nullopt);
         }},
        {"ParseAdRemoteData", [] { Ads::BaseAdManager::Instance()->SetRemoteData(ReadRemoteText("AdRemoteData")); }},
        {"ParseNotificationSystemData",
         [] { Notifications::NotificationSystem::Instance()->SetRemoteData(ReadRemoteText("NotificationSystem")); }},
        {"ParseQuestRemoteData", [] { QuestSystem::SetRemoteData(ReadRemoteText("QuestRemoteData")); }},
        {"ParseMinLevelToSkipFinishAnimation",
         [this] { minLevelToSkipWinAnimations = ReadRemoteValue("MinLevelToSkipWinAnimation", 0); }},
        {"ParseNewTutorialUIState",
         [this] {
             // For a player at or past the starter levels the result is false and the key is not
             // read.
             isNewTutorialUIActive = UserDataController::Instance()->lastSubmittedLevel < Constants::STARTER_LEVELS &&
                                     ReadRemoteValue("NewTutorialUIActive", true);
         }},
        {"ParseGuidePanelData", [this] { guidePanelType = ReadRemoteValue("GuidePanelType", guidePanelType); }},
        {"ParseAutoHighlightLevelsAndIntervalsData",
         [this] {
             // The member's present value is the fallback, so a missing key changes nothing.
             autoHighlightLevelsAndIntervals =
                 ReadRemoteText("AutoHighlightLevelsAndIntervals", autoHighlightLevelsAndIntervals);
         }},
    };
    for (const EventRemoteData::Reader& reader : EventRemoteData::Of(EventRemoteData::Moment::Settings)) {
        steps.emplace_back(reader.step, reader.read);
    }
    steps.emplace_back("ParseDailyBonusRemoteData", [] {
        // Without an instance the step passes and its key is not read.
        if (const Ref<DailyBonusSystem>& dailyBonus = DailyBonusSystem::Instance()) {
            dailyBonus->SetRemoteData(ReadRemoteText("DailyBonusRemoteData"));
        }
    });
    try {
        for (const auto& [name, parse] : steps) {
            // Set before the call, so that it names the step if parse throws.
            remoteDataIssueDetail = name;
            parse();
        }
        // Reached only when every step has returned, so the name of a failed step takes precedence
        // over "TimeOut".
        remoteDataIssueDetail = requestTimeOut ? "TimeOut" : "";
    } catch (const std::exception& error) {
        QZDebugger::LogError("REMOTE DATA Error", remoteDataIssueDetail, error.what());
    }
}

void RemoteDataController::ParseTargetFPSData() {
    const int targetFPS = ReadRemoteValue("TargetFPS", Constants::DEFAULT_TARGET_FPS);
    // A remote 15 is kept; 14, 0 or a negative number gives the default.
    UpdateTargetFPS(targetFPS >= LOWEST_PLAYABLE_FPS ? targetFPS : Constants::DEFAULT_TARGET_FPS);
}

void RemoteDataController::ParseSplitTestParameters() {
    using namespace Multipliers;
    try {
        startingHCMultiplier = ReadMultiplier("StartingHCMultiplier", DEFAULT_STARTING_HC);
        freeHCSourcesMultiplier = ReadMultiplier("FreeHCSourcesMultiplier", DEFAULT_FREE_HC_SOURCES);
        freeSCSourcesMultiplier = ReadMultiplier("FreeSCSourcesMultiplier", DEFAULT_FREE_SC_SOURCES);
        UserDataController::Instance()->SetSplitTestName(ReadRemoteText("SplitTestName"));
        ParseOfferSplitTests();
        ParseSplitTestNames();
    } catch (const std::invalid_argument& error) {
        // ReadMultiplier already turns unreadable text into its fallback, so a conversion error
        // caught here comes from the lines after the multipliers. Even multipliers that were read
        // well then go back to their defaults, while offer settings already assigned stay.
        startingHCMultiplier = DEFAULT_STARTING_HC;
        freeHCSourcesMultiplier = DEFAULT_FREE_HC_SOURCES;
        freeSCSourcesMultiplier = DEFAULT_FREE_SC_SOURCES;
        Service<CrashReports>().LogException("SplitTestError");
        QZDebugger::LogError("SplitTestError", error.what());
    }
    // Also reached after a conversion error. Any other exception leaves for ParseAll, and
    // LoadRemoteData raises the flag afterwards.
    splitTestParametersInitialized = true;
}

void RemoteDataController::ParseOfferSplitTests() {
    auto& purchases = *InAppPurchaseController::Instance();
    // Tests whether a value is held, not whether it is true: a false decided earlier is kept as
    // well, and the remote key is then not read.
    if (!purchases.alternateOffers) {
        purchases.alternateOffers = ReadRemoteValue("AlternateOffers", false);
    }
    QZPlayerPrefs::SetBool(PlayerprefKeys::alternateOffers, *purchases.alternateOffers);
    purchases.SetBadgeType(ReadRemoteText("limOffer_valueBadge_type"));
    // This key is read twice with opposite fallbacks. A remote value sets both members alike;
    // without one, fakePrices is false and hardCurrencyBonus is true.
    purchases.fakePrices = ReadRemoteValue("limOffer_slashThroughPrc", false);
    purchases.hardCurrencyBonus = ReadRemoteValue("limOffer_slashThroughPrc", true);
    // These readers run inside the try block of ParseSplitTestParameters. A conversion error in
    // one skips the two offer flags below and the split test names.
    for (const auto& reader : InGameEvents::EventRemoteData::Of(InGameEvents::EventRemoteData::Moment::SplitTests)) {
        reader.read();
    }

    SpecialOfferSystem::isTrifoldAvailable = ReadRemoteValue("Progressive_Trifold", true);
    SpecialOfferSystem::isLoseOfferAvailable = ReadRemoteValue("Lose_Offer", true);
}

void RemoteDataController::ParseSplitTestNames() {
    std::vector<std::string> names;
    for (int test = 1; test <= SPLIT_TEST_COUNT; ++test) {
        // The first key has no number: "SplitTestName", then "SplitTestNameV2" up to
        // "SplitTestNameV10". Empty names are left out, so a position in the list does not tell
        // the test's number.
        std::string name = ReadRemoteText(test == 1 ? "SplitTestName" : fmt::format("SplitTestNameV{}", test));
        if (!name.empty()) {
            names.push_back(std::move(name));
        }
    }
    // With no names the property is removed rather than set to an empty list.
    if (names.empty()) {
        CustomProperties::RemoveProperty(CustomPropertyKey::SPLIT_TEST_NAME);
    } else {
        CustomProperties::SetProperty(CustomPropertyKey::SPLIT_TEST_NAME, Json::ToValue(names));
    }
}
