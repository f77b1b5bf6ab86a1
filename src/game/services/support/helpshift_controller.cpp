/*
 * Installs the support desk at start-up and opens its screens, passing configMap along each time.
 * The map lives as long as the controller: Awake puts the in-app notification setting in it, and
 * RefreshCustomIssueFields later adds a snapshot of the player's progress, purchases and store
 * state.
 */
#include "game/services/support/helpshift_controller.h"

#include "engine/core/fields.h"
#include "engine/platform/config.h"
#include "engine/services/support_desk.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/transport/zub_zorph_services.h"

REGISTER_TYPE(HelpshiftController);

using QZPlayerPrefs::GetString;

namespace {

// The suffix tells support how the zubZorphAPILogin preference stands: user 42 is shown as "42"
// when it is set and as "42-" when it is not.
std::string BackendId() {
    return ZubZorphServices::UserID() + (QZPlayerPrefs::GetBool(PlayerprefKeys::zubZorphAPILogin) ? "" : "-");
}

std::string StoreState() {
    if (!QZPlayerPrefs::HasKey(PlayerprefKeys::storeData)) {
        return "Empty";
    }
    return GetString(PlayerprefKeys::storeData) + ">>" + GetString(PlayerprefKeys::jackpotDate);
}

} // namespace

void HelpshiftController::Awake() {
    Singleton::Awake();
    // A duplicate that did not become the singleton must not install the desk a second time.
    if (IsInstance()) {
        configMap.Set("enableInAppNotification", true);
        Service<SupportDesk>().Install(Config::Get("support.platformId"), Config::Get("support.domain"), configMap);
    }
}

void HelpshiftController::ShowConversation() {
    RefreshCustomIssueFields();
    Service<SupportDesk>().ShowConversation(configMap);
}

void HelpshiftController::ShowFAQs() {
    RefreshCustomIssueFields();
    Service<SupportDesk>().ShowFAQs(configMap);
}

void HelpshiftController::ShowFAQ(const std::string& faqID) {
    Service<SupportDesk>().ShowSingleFAQ(faqID, configMap);
}

void HelpshiftController::ShowFAQSection(const std::string& sectionId) {
    Service<SupportDesk>().ShowFAQSection(sectionId, configMap);
}

void HelpshiftController::RefreshCustomIssueFields() {
    Value issueFields = Value::Map();
    // Wraps a value with its type, as the desk expects custom fields: a target level of 12 becomes
    // "targetlevel": {"type": "number", "value": 12}.
    const auto add = [&](const char* key, const char* type, Value value) {
        Value field = Value::Map();
        field.Add("type", type);
        field.Add("value", std::move(value));
        issueFields.Add(key, std::move(field));
    };
    // The user data must be loaded by now, since the instance is dereferenced without a check.
    const UserDataController& user = *UserDataController::Instance();
    add("lastsubmittedlevel", "number", user.lastSubmittedLevel);
    add("targetlevel", "number", user.levelIndex);
    add("ingameeventdatas", "multiline", GetString(PlayerprefKeys::inGameEventDatas));
    add("inapppurchasedata", "multiline", GetString(PlayerprefKeys::inAppPurchaseData));
    add("gameactivityhistory", "multiline", GameActivityHistory::ActivityHistory());
    add("userbackendid", "singleline", BackendId());
    add("storedata", "multiline", StoreState());
    // Replaces the snapshot of the previous call as a whole; the setting made in Awake stays.
    configMap.Set("customIssueFields", std::move(issueFields));
}
