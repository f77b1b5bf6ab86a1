/*
 * Keeps the daily bonus record, its calendars and the looks of its pop-up. Start waits for the
 * remote configuration or its time-out, then loads the record, builds the calendars from it and
 * starts loading the looks. The pop-up and the looks both depend on the weekly calendar, so a
 * failed load, which leaves it null, turns both off. The fallback look comes first, then the one
 * that the remote settings name, and both report through one shared status. Finished levels ask
 * for the looks again until a fetch gets past its gate.
 */
#include "game/daily/bonus/daily_bonus_system.h"

#include "engine/assets/assets.h"
#include "engine/core/json.h"
#include "engine/platform/preferences.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/foundation/storage/stored_record.h"
#include "game/server/services/time_service.h"
#include "game/server/services/user_data_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/startup/assets/addressable_assets_manager.h"
#include "game/startup/remote/remote_data_controller.h"

REGISTER_TYPE(DailyBonusSystem);

using namespace DailyBonus;

namespace {

constexpr int CATALOG_TIME_OUT_SECONDS = 60;
// ReleaseTemplate compares cached bundles with this ID, so that the catalog's own download is not
// cleared along with unused looks.
constexpr char CATALOG_ID[] = "TemplateCatalog";

int LastSubmittedLevel() {
    return QZPlayerPrefs::GetInt(PlayerprefKeys::lastSubmittedLevel);
}

/// A record that does not read would start the week and the month afresh, and the fresh one would go to the server
/// over the player's own there.
const Preferences::TextRule recordRule(PlayerprefKeys::dailyBonusData, QZPlayerPrefs::ReadsAsRecord<DailyBonusData>);

} // namespace

void DailyBonusSystem::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("requiredLevelIndex", requiredLevelIndex);
    fields.Required("defaultRemoteInfo", defaultRemoteInfoPath);
    fields.Required("fallbackTemplate", fallbackTemplatePath);
    fields.Required("templateCatalogReference", templateCatalogReference);
}

void DailyBonusSystem::Awake() {
    Singleton::Awake();
}

void DailyBonusSystem::Start() {
    // A second copy of the singleton must not subscribe and load the same record again.
    if (IsInstance()) {
        StartUp();
    }
}

Routine DailyBonusSystem::StartUp() {
    // A timed-out request ends the wait too; RemoteInfo then serves the default settings if none
    // were set.
    co_await WaitUntil([] {
        const Ref<RemoteDataController>& remote = RemoteDataController::Instance();
        return remote && (remote->remoteDataReceived || remote->requestTimeOut);
    });
    // Subscribed before Initialize, because the fetch started there may unsubscribe again as soon
    // as its gate lets it through.
    Signals::ZubZorph::Signal::OnLevelFinished.Subscribe(this, &DailyBonusSystem::OnLevelFinished);
    Initialize();
}

// The outcome is ignored: CanInitializeTemplate reads the submitted level itself, so a finish that
// did not raise it finds the gate as it was.
void DailyBonusSystem::OnLevelFinished(bool) {
    InitializeTemplate();
}

void DailyBonusSystem::Initialize() {
    try {
        // The record comes first, since the calendar type is read from it.
        LoadDailyBonusData();
        InitializeCalendar();
    } catch (const std::exception& error) {
        QZDebugger::LogError("DAILY BONUS", "The daily bonus is off for this run:", error.what());
        // Without calendars, CheckDailyBonus and CanInitializeTemplate both answer false at their
        // first test.
        weeklyCalendar.reset();
        monthlyCalendar.reset();
        return;
    }
    InitializeTemplate();
}

void DailyBonusSystem::SetRemoteData(const std::string& json) {
    // Dropped before the parse, so that JSON which throws leaves no old settings behind and the
    // next RemoteInfo call reads the defaults.
    remoteInfo.reset();
    if (!json.empty()) {
        remoteInfo = Json::Read<DailyBonusRemoteInfo>(json);
    }
}

// Fills the settings on first use, though the method is const. The reference holds until the next
// SetRemoteData.
const DailyBonusRemoteInfo& DailyBonusSystem::RemoteInfo() const {
    if (!remoteInfo) {
        const_cast<DailyBonusSystem*>(this)->remoteInfo =
            Json::FromValue<DailyBonusRemoteInfo>(Assets::Document(defaultRemoteInfoPath));
    }
    return *remoteInfo;
}

void DailyBonusSystem::LoadDailyBonusData() {
    const std::string text = QZPlayerPrefs::GetString(PlayerprefKeys::dailyBonusData);
    if (auto stored = Json::TryRead<DailyBonus::DailyBonusData>(text)) {
        data = std::move(*stored);
        return;
    }
    // Empty text and "null" both mean that there is no record yet, which is no error.
    if (!text.empty() && text != "null") {
        // The saved game's own copy is checked as it opens; this one came from the server.
        Log::Error("The stored daily bonus is unreadable, and starts afresh");
    }
    // The new record lives only in memory until SaveDailyBonusData writes it.
    QZPlayerPrefs::DeleteKey(PlayerprefKeys::dailyBonusData);
    const DailyBonusRemoteInfo& remote = RemoteInfo();
    // front() needs at least one pool. Initialize catches this throw and turns the bonus off for
    // the run.
    if (remote.weeklyStagesGiftPoolInfos.empty()) {
        throw std::invalid_argument("The daily bonus has no gift pool");
    }
    data.emplace(remote, remote.weeklyStagesGiftPoolInfos.front());
}

// Needs a loaded record. The type is a plain number from storage, so its range is tested before
// the cast; -1, for example, throws. Calendars that already exist are kept.
void DailyBonusSystem::InitializeCalendar() {
    const int type = data->weeklyProgressData.calendarType;
    if (type < 0 || type > static_cast<int>(CalendarType::CalendarWithoutRestart)) {
        throw std::invalid_argument("Invalid calendar type");
    }
    if (!weeklyCalendar) {
        weeklyCalendar =
            std::make_unique<DailyBonus::WeeklyCalendar>(ICalendarBehaviour::Create(static_cast<CalendarType>(type)));
    }
    if (!monthlyCalendar) {
        monthlyCalendar = std::make_unique<DailyBonus::MonthlyCalendar>();
    }
}

// The order of the tests matters: the calendar and the services are tested for null before they
// are used. Unlike CanInitializeTemplate, this also asks for a synced clock.
bool DailyBonusSystem::CheckDailyBonus() {
    return weeklyCalendar && RemoteInfo().isActive && ZubZorphServices::Instance() &&
           ZubZorphServices::TimeService().IsSynced() && LastSubmittedLevel() >= requiredLevelIndex &&
           weeklyCalendar->CheckCalendar();
}

void DailyBonusSystem::SaveDailyBonusData() {
    if (!data) {
        return;
    }
    // The local copy is written first, so the record is kept on the device even without the
    // services.
    QZPlayerPrefs::SetString(PlayerprefKeys::dailyBonusData, Json::Write(*data, JsonMode::WriteNulls));
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::UserDataService().UpdateUserData(false, false,
                                                           {ZubZorphAPI::Models::UserDataType::DailyBonusData});
    }
}

std::string DailyBonusSystem::GetSerializedData() const {
    return data ? Json::Write(*data, JsonMode::OmitDefaults) : "";
}

// Matches the stage's own day number, not its place in the list, and falls back to the first stage
// if no day fits. Needs a record with at least one stage, and the weekly calendar.
WeeklyProgressStage& DailyBonusSystem::CurrentWeeklyProgressStage() {
    const int day = weeklyCalendar->CurrentWeeklyStageIndex();
    for (WeeklyProgressStage& stage : Stages()) {
        if (stage.day == day) {
            return stage;
        }
    }
    return Stages().front();
}

// Opens two levels before the pop-up does: with requiredLevelIndex 20, looks load from level 18
// and the pop-up may show from level 20.
bool DailyBonusSystem::CanInitializeTemplate() {
    return weeklyCalendar && RemoteInfo().isActive && LastSubmittedLevel() >= requiredLevelIndex - 2 &&
           weeklyCalendar->CheckCalendar();
}

// The task is not awaited, so no error could reach a caller; FetchTemplates catches them itself.
void DailyBonusSystem::InitializeTemplate() {
    FetchTemplates();
}

Task DailyBonusSystem::FetchTemplates() {
    if (isInitializing) {
        co_return;
    }
    // Set before the first co_await, so a call that arrives while the fetch is suspended returns
    // at once.
    isInitializing = true;
    // Cleared however the fetch ends, so that a later one may run.
    struct ClearOnExit {
        bool& flag;
        ~ClearOnExit() { flag = false; }
    } const clear{isInitializing};
    try {
        co_await GetCurrentTemplateOnInitialize(std::nullopt);
        // The gate is tested again here. With an empty templateID this step still runs and puts a
        // fallback into template_.
        co_await GetCurrentTemplateOnInitialize(RemoteInfo().templateID);
    } catch (const std::exception& error) {
        // An error in either step ends the whole fetch, so a fallback that cannot be read also
        // skips the named look.
        QZDebugger::LogError("DAILY BONUS", "The look could not be loaded:", error.what());
        SetStatus(DownloadOperationStatus::Fail);
    }
}

Task DailyBonusSystem::GetCurrentTemplateOnInitialize(std::optional<std::string> targetTemplateID) {
    // Only from two levels before the bonus opens, and only while a day can be claimed.
    if (!CanInitializeTemplate()) {
        co_return;
    }
    // Past the gate, finished levels no longer start a fetch; another one needs a call to
    // InitializeTemplate.
    Signals::ZubZorph::Signal::OnLevelFinished.Unsubscribe(this);
    const std::shared_ptr<DailyBonusTemplate> loaded = co_await TryToGetTemplate(targetTemplateID);
    if (!loaded) {
        co_return;
    }
    if (!targetTemplateID) {
        defaultTemplate = loaded;
    } else if (!template_) {
        // A look already in use stays until it is released.
        template_ = loaded;
    }
}

TaskOf<std::shared_ptr<DailyBonusTemplate>>
DailyBonusSystem::TryToGetTemplate(std::optional<std::string> targetTemplateID) {
    // Both steps pass through here, so listeners may hear Downloading, Success, Downloading and
    // then the named look's result.
    SetStatus(DownloadOperationStatus::Downloading);
    if (!targetTemplateID || targetTemplateID->empty()) {
        // The fallback ships with the game.
        auto fallback =
            Json::Read<std::shared_ptr<DailyBonusTemplate>>(Json::Print(Assets::Document(fallbackTemplatePath)));
        fallback->isInitialized = true;
        SetStatus(DownloadOperationStatus::Success);
        co_return fallback;
    }
    co_await GetTemplateCatalogAsync();
    // The stored catalog is tested rather than the result.
    if (!templateCatalog) {
        SetStatus(DownloadOperationStatus::Fail);
        co_return nullptr;
    }
    const auto [loaded, result] = co_await templateCatalog->GetTemplate(*targetTemplateID);
    if (!loaded || result != DownloadOperationResult::Success) {
        SetStatus(DownloadOperationStatus::Fail);
        co_return nullptr;
    }
    loaded->isInitialized = true;
    // A look without a style bundle is still returned and can be used, but it reports Fail, and
    // GetAsset gives null for its parts.
    SetStatus(loaded->StylizedAssetBundle() ? DownloadOperationStatus::Success : DownloadOperationStatus::Fail);
    co_return loaded;
}

TaskOf<DownloadOperationResult> DailyBonusSystem::GetTemplateCatalogAsync() {
    // A catalog that was loaded once is kept; a failed download is tried again on the next call.
    if (templateCatalog) {
        co_return DownloadOperationResult::Success;
    }
    const auto [result, catalog] =
        co_await AddressableAssetsManager::TryToDownloadDependencies<DailyBonusTemplateCatalog>(
            templateCatalogReference, CATALOG_TIME_OUT_SECONDS, "DailyBonusTemplateCatalog");
    if (result == DownloadOperationResult::Success && catalog) {
        templateCatalog = catalog;
        AddressableAssetsManager::AddAddressableAssetBundleData(
            {.source = AddressableAssetSource::DailyBonus, .ID = CATALOG_ID, .guid = templateCatalogReference});
    }
    co_return result;
}

void DailyBonusSystem::SetStatus(DownloadOperationStatus status) {
    if (downloadOperationStatus != status) {
        // Stored before the signal goes out, so a handler that reads Status sees the new value.
        // Repeats are not announced.
        downloadOperationStatus = status;
        OnDownloadOperationStatusChanged(status);
    }
}

const DailyBonusTemplate* DailyBonusSystem::Template() {
    if (!template_) {
        // Both slots now share one object, and the test of template_ in
        // GetCurrentTemplateOnInitialize turns away a named look that arrives later.
        template_ = defaultTemplate;
    }
    return template_.get();
}

const StylizedAsset* DailyBonusSystem::GetAsset(const StylizedComponent& component) {
    const DailyBonusTemplate* look = Template();
    return look && look->StylizedAssetBundle() ? look->StylizedAssetBundle()->GetAsset(component) : nullptr;
}

void DailyBonusSystem::ReleaseAllAddressableAssets() {
    const DailyBonusTemplate* shown = Template();
    // A copy, because releasing the first slot may destroy the look that owns the ID.
    const std::string currentTemplateID = shown ? shown->ID : "";
    ReleaseTemplate(template_, currentTemplateID);
    ReleaseTemplate(defaultTemplate, currentTemplateID);
}

void DailyBonusSystem::ReleaseTemplate(std::shared_ptr<DailyBonusTemplate>& slot,
                                       const std::string& currentTemplateID) {
    if (!slot) {
        return;
    }
    if (templateCatalog) {
        templateCatalog->Forget(slot->ID);
    }
    const std::string& namedID = RemoteInfo().templateID;
    for (const AddressableAssetBundleData& bundle :
         AddressableAssetsManager::GetCachedAddressableAssetBundleData(AddressableAssetSource::DailyBonus)) {
        // With look A shown, B named and C cached as well, only C is cleared.
        if (bundle.ID != CATALOG_ID && bundle.ID != currentTemplateID && bundle.ID != namedID) {
            AddressableAssetsManager::ClearCacheBundle(bundle);
        }
    }
    slot.reset();
}
