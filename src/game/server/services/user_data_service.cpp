/*
 * Carries the player's stored state between the device's preferences and the server, as one text
 * for each data type. On the way up, UpdateUserData asks LocalText for each type's text, packs the
 * answers into one JSON list and sends it. On the way down, OverrideUserData walks RESTORE_ORDER
 * and Restore hands each text to the helper for its type. The helpers write the preferences first
 * and only then have running managers reload, because the preferences are the state that both
 * sides share. A text that can't be read is replaced by a default, deletes its key or is ignored,
 * depending on the type.
 */
#include "game/server/services/user_data_service.h"

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/core/numbers.h"
#include "game/daily/bonus/daily_bonus_system.h"
#include "game/daily/quests/quest_system.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/lives/life_system.h"
#include "game/event_face/events.h"
#include "game/foundation/extensions/calendar.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/skill/gameplay_history.h"
#include "game/level/content/skill/user_ranking_system.h"
#include "game/level_ui/guides/guide_manager.h"
#include "game/minigames/mini_game_system.h"
#include "game/server/services/team_service.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/api_constants.h"
#include "game/server/transport/user_login_service.h"
#include "game/server/transport/zub_zorph_api.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/store/store_controller.h"
#include "game/startup/time_controller.h"

namespace ZubZorphAPI {

namespace Keys = PlayerprefKeys;
namespace Prefs = QZPlayerPrefs;
using Type = UserDataType;

namespace {

// What a full upload consists of: a type that is not listed here goes up only when a caller names
// it.
constexpr Type UPLOAD_ORDER[] = {Type::PlayerPrefData,     Type::Guides,        Type::InAppPurchaseData,
                                 Type::InGameEventData,    Type::Level,         Type::WinStreakData,
                                 Type::LifeData,           Type::StoreData,     Type::QuestSystemData,
                                 Type::MiniGameSystemData, Type::DailyBonusData};
// Level stands before PlayerPrefData because RefreshTeamState, which runs with the latter, reads
// the lastSubmittedLevel that the former writes. The other way round, the team state would be
// judged by the level of the replaced save.
constexpr Type RESTORE_ORDER[] = {
    Type::Level,           Type::LifeData,           Type::InAppPurchaseData, Type::InGameEventData,
    Type::Guides,          Type::PlayerPrefData,     Type::WinStreakData,     Type::StoreData,
    Type::QuestSystemData, Type::MiniGameSystemData, Type::DailyBonusData};
/// An account that lacks one of these clears it on the device.
constexpr Type CLEARED_WHEN_ABSENT[] = {Type::StoreData, Type::QuestSystemData, Type::MiniGameSystemData,
                                        Type::DailyBonusData};

// Keeps a key that was never stored apart from a stored 0, so that OverrideSkill can delete the
// key on the receiving device instead of inventing a score of 0.
std::optional<int> StoredInt(const char* key) {
    return Prefs::HasKey(key) ? std::optional(Prefs::GetInt(key)) : std::nullopt;
}

// The counterpart of OverridePlayerPrefData: a new field has to be added in both, or it goes up
// and is not written back. The optional scores and the history stay empty when their keys are
// missing.
PlayerPrefData GatherPlayerPrefData() {
    return {.notifications = Prefs::GetInt(Keys::notifications),
            .facebookFollowClicked = Prefs::GetInt(Keys::facebookFollowClicked),
            .instagramFollowClicked = Prefs::GetInt(Keys::instagramFollowClicked),
            .nicknameSetCount = Prefs::GetInt(Keys::nicknameSetCount),
            .teamServiceState = Prefs::GetEnum<SystemState>(Keys::teamServiceState),
            .collectedSpecialLevelIndexes = Prefs::GetString(Keys::collectedSpecialLevelIndexes),
            .collectedSpecialTimePeriodGifts = Prefs::GetString(Keys::collectedSpecialTimePeriodGifts),
            .userInfoTutorial = Prefs::GetBool(Keys::userInfoTutorial),
            .appVersion = Prefs::GetString(Keys::lastReceivedAppVersion),
            .isLeaderboardTabSeen = Prefs::GetBool(Keys::isLeaderboardTabSeen),
            .isUserNameChanged = Prefs::GetBool(Keys::isUserNameChanged),
            .eventTrackingProperties = Prefs::GetString(Keys::eventTrackingProperties),
            .lastDailyLifeGiftTime = Prefs::GetDateTime(Keys::lastDailyLifeGiftTime),
            .firstSessionTime = Prefs::GetDateTime(Keys::firstSessionTime),
            .rankingScore = StoredInt(Keys::rankingScore),
            .cachedRankingScore = StoredInt(Keys::cachedRankingScore),
            .levelTryCount = StoredInt(Keys::levelTryCount),
            .gameplayHistory = Prefs::HasKey(Keys::gameplayHistory)
                                   ? std::optional(Prefs::GetString(Keys::gameplayHistory))
                                   : std::nullopt};
}

/// Sent also when the player has bought nothing, so that an account without purchases clears them on a device that
/// takes it over.
std::string PurchaseHistoryText() {
    const std::string stored = InAppPurchaseController::GetSerializedData();
    // A full upload leaves out empty texts, so an empty history is written out as a record of its
    // own to get through.
    return stored.empty() ? Json::Write(::InAppPurchaseData(), JsonMode::Plain) : stored;
}

// Changes the life system's own data, not a copy of it. The date written here is what
// OverrideLifeData later takes as the age of the copy, so it has to be renewed with each upload.
std::string StampedLifeData() {
    LifeData& lives = LifeSystem::Instance()->GetLifeData();
    lives.saveDate = Clock::UtcNow();
    return Json::Write(lives, JsonMode::WriteNulls);
}

// Three outcomes matter to UpdateUserData: a text is sent, an empty text is skipped in a full
// upload but sent when its type was named, and no value at all is sent as null.
std::optional<std::string> LocalText(Type type) {
    switch (type) {
    case Type::PlayerPrefData:
        return Json::Write(GatherPlayerPrefData(), JsonMode::Plain);
    case Type::Guides:
        return Json::Write(LevelManager::Instance()->guideManager->GetGuidesData(), JsonMode::Plain);
    case Type::InAppPurchaseData:
        return PurchaseHistoryText();
    case Type::InGameEventData:
        return InGameEvents::Events::SerializedData();
    case Type::WinStreakData:
        return WinStreakSystem::Instance()->GetWinStreakData();
    case Type::LifeData:
        return StampedLifeData();
    case Type::StoreData:
        return StoreController::Instance()->GetSerializedData();
    case Type::QuestSystemData:
        // Without a running quest system there is nothing to tell, and the empty text keeps a full
        // upload from replacing the server's record.
        return QuestSystem::Instance() ? QuestSystem::Instance()->GetSerializedData() : "";
    case Type::MiniGameSystemData:
        return MiniGames::MiniGameSystem::Instance()->GetSerializedData();
    case Type::DailyBonusData:
        return DailyBonusSystem::Instance() ? DailyBonusSystem::Instance()->GetSerializedData() : "";
    // No value is not the same as an empty text: it compares unequal to "", which is how the level
    // passes the filter of a full upload.
    case Type::Level:
    case Type::EnvironmentData:
        break;
    }
    return std::nullopt;
}

/// For the records that the server's copy is stored as. A copy that is no record is none: stored, it would be taken
/// for damage at the next start.
void StoreOrDelete(const char* key, const std::string& text) {
    // Empty text, which OverrideUserData passes for an absent type that must be cleared, is no map
    // and so deletes the key. A list such as [] parses, but deletes it too.
    const std::optional<Value> record = Json::TryParse(text);
    record && record->IsMap() ? Prefs::SetString(key, text) : Prefs::DeleteKey(key);
}

void OverrideUserLevel(const std::string& text, bool modifyRuntimeScripts) {
    const std::optional<int> level = Numbers::TryParseInt(text);
    // Covers the empty text that CheckLoginResult passes when the login's answer has no level. The
    // device then keeps its level and its bonus progress untouched.
    if (!level || *level < 0) {
        return;
    }
    // One number carries both modes. With a levelCount of 500, a level of 520 gives normal 500 and
    // surplus 20, so the type is Ultimate with index 20. A level of 500 leaves surplus 0 and stays
    // Normal. The index is capped at MAX_ULTIMATE_LEVEL.
    const int normal = std::min(*level, UserDataController::Instance()->levelCount);
    const int surplus = *level - normal;
    Prefs::SetEnum(Keys::levelIndexType, surplus > 0 ? LevelIndexType::Ultimate : LevelIndexType::Normal);
    Prefs::SetInt(Keys::lastSubmittedLevel, normal);
    Prefs::SetInt(Keys::ultimateModeLevelIndex, std::min(surplus, ::Constants::MAX_ULTIMATE_LEVEL));
    // These are zeroed for each level that is accepted, even one equal to the device's own.
    for (const char* key : {Keys::bonusLevelIndex, Keys::bonusLevelScore, Keys::repeatedLevelIndex}) {
        Prefs::SetInt(key, 0);
    }
    // Comes after all the keys are written, so that the running controller does not take up a
    // half-replaced level.
    if (modifyRuntimeScripts) {
        UserDataController::Instance()->SetValues();
    }
}

void OverrideLifeData(const std::string& text, bool modifyRuntimeScripts) {
    // A copy that holds nothing (or nothing readable) is no saved record: the device starts from the record that a
    // new player has, with full lives, rather than from none.
    LifeData lives = Json::TryRead<LifeData>(text).value_or(LifeData());
    // A copy without a date counts as saved just now, so that no time is taken to have passed for
    // it.
    lives.saveDate = lives.saveDate.value_or(Clock::UtcNow());
    // Puts the copy's date in place of the device's last session. The elapsed time that the clock
    // works out below is then the age of the copy: one saved at 10:00 and restored at 10:30 moves
    // the lives on by half an hour. This line must therefore run before
    // CheckElapsedTimeSinceLastSession.
    Prefs::SetDateTime(Keys::lastSessionStartDate, Extensions::ToFixedLocalTime(*lives.saveDate));
    Prefs::SetRecord(Keys::lifeData, lives, JsonMode::WriteNulls);
    if (modifyRuntimeScripts) {
        const auto clock = TimeController::Instance();
        clock->CheckElapsedTimeSinceLastSession();
        const auto lifeSystem = LifeSystem::Instance();
        lifeSystem->SetLifeDataToSavedLifeData(true);
        // Only the lives count down by the copy's age: every other timer kept running while the copy sat on the
        // server, and would close events and offers early.
        lifeSystem->SyncTimers(clock->ElapsedTimeSinceLastSession());
        // The lives have now moved on from the copy, so this one record goes back with a fresh
        // date. Nothing waits for the result, and the upload is refused while the server's time is
        // not synchronised.
        ZubZorphServices::UserDataService().UpdateUserData(false, false, {Type::LifeData});
    }
}

// Corrects the stored state against the facts. Having a team makes it Active whatever was stored;
// without one, only Passive can move on, to ReadyToInfo, once the level suffices. Other states are
// passed on as they are. It needs the copy's level and team state to be in the preferences
// already.
void RefreshTeamState() {
    TeamService& teams = ZubZorphServices::TeamService();
    auto state = Prefs::GetEnum<SystemState>(Keys::teamServiceState);
    if (teams.UserHasATeam()) {
        state = SystemState::Active;
    } else if (state == SystemState::Passive &&
               Prefs::GetInt(Keys::lastSubmittedLevel) >= Constants::TEAM_MIN_REQUIRED_LEVEL) {
        state = SystemState::ReadyToInfo;
    }
    teams.SetCurrentState(state);
}

/// The copy's skill, with the tries that the device holds newer: those were played here after the copy was sent, and
/// go to the server with the next upload. Where there are such, the device's scores, which counted them, stay. A copy
/// from before the skill was carried leaves the device's.
void OverrideSkill(const PlayerPrefData& data, bool modifyRuntimeScripts) {
    // TakeRecordsOf is asked only when the copy has a history. When it answers true, the device
    // holds newer tries and the scores below are left alone.
    if (!data.gameplayHistory || Gameplay::GameplayHistory::TakeRecordsOf(*data.gameplayHistory)) {
        return;
    }
    // The three scores are replaced together, so that they belong to the same history. One that
    // the copy lacks has its key deleted, which keeps a mix of old and new scores from forming.
    const std::pair<const char*, std::optional<int>> scores[] = {{Keys::rankingScore, data.rankingScore},
                                                                 {Keys::cachedRankingScore, data.cachedRankingScore},
                                                                 {Keys::levelTryCount, data.levelTryCount}};
    for (const auto& [key, score] : scores) {
        score ? Prefs::SetInt(key, *score) : Prefs::DeleteKey(key);
    }
    if (modifyRuntimeScripts && UserRankingSystem::Instance()) {
        UserRankingSystem::Instance()->ReadStoredScores();
    }
}

void OverridePlayerPrefData(const std::string& text, bool modifyRuntimeScripts) {
    // An unreadable copy becomes a default record. Its plain fields then overwrite the device's,
    // and missing texts are stored as empty, while the optional dates and the skill stay as they
    // were.
    const auto data = Json::TryRead<PlayerPrefData>(text).value_or(PlayerPrefData());
    // Not taken from the copy: any restore marks the question as already asked on this device.
    Prefs::SetBool(Keys::notificationAuthAskedOnStartUp, true);
    Prefs::SetInt(Keys::facebookFollowClicked, data.facebookFollowClicked);
    Prefs::SetInt(Keys::instagramFollowClicked, data.instagramFollowClicked);
    Prefs::SetInt(Keys::nicknameSetCount, data.nicknameSetCount);
    Prefs::SetEnum(Keys::teamServiceState, data.teamServiceState);
    Prefs::SetString(Keys::collectedSpecialLevelIndexes, data.collectedSpecialLevelIndexes.value_or(""));
    Prefs::SetString(Keys::collectedSpecialTimePeriodGifts, data.collectedSpecialTimePeriodGifts.value_or(""));
    Prefs::SetBool(Keys::userInfoTutorial, data.userInfoTutorial);
    Prefs::SetString(Keys::lastReceivedAppVersion, data.appVersion.value_or(""));
    Prefs::SetBool(Keys::isLeaderboardTabSeen, data.isLeaderboardTabSeen);
    Prefs::SetString(Keys::eventTrackingProperties, data.eventTrackingProperties.value_or(""));
    // A copy from before these were carried leaves the device's own.
    if (data.lastDailyLifeGiftTime) {
        Prefs::SetDateTime(Keys::lastDailyLifeGiftTime, *data.lastDailyLifeGiftTime);
    }
    if (data.firstSessionTime) {
        Prefs::SetDateTime(Keys::firstSessionTime, *data.firstSessionTime);
    }
    OverrideSkill(data, modifyRuntimeScripts);
    if (modifyRuntimeScripts) {
        WinStreakSystem::Instance()->Initialize();
        RefreshTeamState();
    }
}

void OverrideWinStreakData(const std::string& text, bool modifyRuntimeScripts) {
    // This record is a list, where those that go through StoreOrDelete are maps. Anything else,
    // including empty text, is stored as an empty list and the key is kept.
    const std::optional<Value> record = Json::TryParse(text);
    Prefs::SetString(Keys::winStreakData, record && record->IsList() ? text : "[]");
    // The save comes last, so that the stored record includes what the resync changed.
    if (modifyRuntimeScripts) {
        WinStreakSystem::Instance()->Initialize();
        WinStreakSystem::Instance()->ResyncRemainingTime(SyncMode::Success);
        WinStreakSystem::Instance()->SaveWinStreakData();
    }
}

// Without modifyRuntimeScripts most cases only touch the preferences, but not all: the guides, the
// store's data, the quests and the mini games are handed to their managers either way.
// EnvironmentData is accepted and ignored.
void Restore(Type type, const std::string& text, bool modifyRuntimeScripts) {
    switch (type) {
    case Type::Level:
        OverrideUserLevel(text, modifyRuntimeScripts);
        break;
    case Type::LifeData:
        OverrideLifeData(text, modifyRuntimeScripts);
        break;
    case Type::InAppPurchaseData:
        StoreOrDelete(Keys::inAppPurchaseData, text);
        if (modifyRuntimeScripts) {
            StoreController::Instance()->RefreshAllStoreItems();
        }
        break;
    case Type::InGameEventData:
        InGameEvents::Events::OverrideLocalDataByCloudData(text, modifyRuntimeScripts);
        break;
    case Type::Guides:
        LevelManager::Instance()->guideManager->OverrideLocalDataByCloudData(
            Json::TryRead<GuidesData>(text).value_or(GuidesData()));
        break;
    case Type::PlayerPrefData:
        OverridePlayerPrefData(text, modifyRuntimeScripts);
        break;
    case Type::WinStreakData:
        OverrideWinStreakData(text, modifyRuntimeScripts);
        break;
    case Type::StoreData:
        StoreOrDelete(Keys::storeData, text);
        StoreController::Instance()->ReloadStoreData();
        if (modifyRuntimeScripts) {
            StoreController::Instance()->Initialize(false);
        }
        break;
    case Type::QuestSystemData:
        StoreOrDelete(Keys::questSystemData, text);
        // The record is stored in any case; the system is started again only if it exists and is
        // available to the player.
        if (const auto& quests = QuestSystem::Instance(); quests && quests->IsSystemAvailable()) {
            quests->Initialize(true);
        }
        break;
    case Type::MiniGameSystemData:
        StoreOrDelete(Keys::miniGameSystemData, text);
        MiniGames::MiniGameSystem::Instance()->Reset();
        MiniGames::MiniGameSystem::Instance()->Initialize();
        break;
    case Type::DailyBonusData:
        StoreOrDelete(Keys::dailyBonusData, text);
        break;
    case Type::EnvironmentData:
        break;
    }
}

// Tells a missing record from one with a null value. If WinStreakData is missing, the device keeps
// its streaks; if it is there with null, the empty text comes back and the streaks are cleared. Of
// duplicates, the first counts.
std::optional<std::string> TextOf(const std::vector<UserData>& records, Type type) {
    const auto record = std::ranges::find(records, type, &UserData::dataType);
    return record != records.end() ? std::optional(record->userDataValue.value_or("")) : std::nullopt;
}

} // namespace

void UserDataService::SyncData() {
    UpdateUserData(false, false);
}

// An empty list of types means a full upload, which skips empty texts. Types that are named go up
// even when empty, so a caller can send the server an emptied record.
TaskOf<UpdateUserDataResult> UserDataService::UpdateUserData(bool checkLoginResult, bool ignoreServerTime,
                                                             std::vector<Type> userDataTypes) {
    if (!ignoreServerTime && !ZubZorphServices::TimeService().IsSynced()) {
        ChangeSyncMode(SyncMode::Fail);
        co_return Failed<UpdateUserDataResult>();
    }
    const bool sendsAll = userDataTypes.empty();
    std::vector<UserData> records;
    for (const Type type : sendsAll ? std::span<const Type>(UPLOAD_ORDER) : userDataTypes) {
        // The level has no text on the way up, and is sent all the same.
        if (const auto text = LocalText(type); !sendsAll || text != "") {
            records.push_back({.dataType = type, .userDataValue = text});
        }
    }

    // Nulls are written so that the level, which has no text here, still appears in the list with
    // its type.
    const auto result = co_await Exchange(ZubZorphAPI::UpdateUserData(Json::Write(records, JsonMode::WriteNulls)));
    if (result.Success()) {
        // The level comes from the login's answer held in memory, not from the answer to this
        // upload, and is applied only once the upload has succeeded. After a failure the update
        // score is kept, so the unsent changes still count towards the next attempt.
        if (checkLoginResult) {
            CheckLoginResult();
        }
        ResetUpdateScore();
    }
    co_return result;
}

// The order of the answer's records has no effect. If it holds only Level and StoreData, those two
// are restored, the quests, mini games and daily bonus are cleared, and the lives, guides and the
// rest stay as the device has them.
void UserDataService::OverrideUserData(const std::vector<UserData>& userData, bool modifyRuntimeScripts) {
    for (const Type type : RESTORE_ORDER) {
        if (const auto text = TextOf(userData, type); text || std::ranges::count(CLEARED_WHEN_ABSENT, type) > 0) {
            Restore(type, text.value_or(""), modifyRuntimeScripts);
        }
    }
}

// Needs a login's answer to be present, since value() does not tolerate an empty one; callers that
// pass checkLoginResult must have logged in first.
void UserDataService::CheckLoginResult() {
    OverrideUserLevel(
        TextOf(ZubZorphServices::UserLoginService().loginResult.value().userData, Type::Level).value_or(""), true);
}

} // namespace ZubZorphAPI
