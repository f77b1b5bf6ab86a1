#include "game/daily/bonus/daily_bonus_system.h"

#include "engine/assets/assets.h"
#include "engine/core/json.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/time_service.h"
#include "game/server/services/user_data_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/startup/remote/remote_data_controller.h"

REGISTER_TYPE(DailyBonusSystem);
REGISTER_TYPE(DailyBonus::DailyBonusTemplate);

using namespace DailyBonus;

namespace {

int LastSubmittedLevel() {
    return QZPlayerPrefs::GetInt(PlayerprefKeys::lastSubmittedLevel);
}

} // namespace

void DailyBonusTemplate::Describe(Fields& fields) {
    fields("ID", ID);
    fields("header", header);
    fields("stylizedAssetBundle", stylizedAssetBundle);
}

void DailyBonusSystem::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("requiredLevelIndex", requiredLevelIndex);
    fields.Required("defaultRemoteInfo", defaultRemoteInfoPath);
    fields.Required("fallbackTemplate", fallbackTemplatePath);
}

void DailyBonusSystem::Awake() {
    Singleton::Awake();
}

void DailyBonusSystem::Start() {
    if (IsInstance()) {
        StartUp();
    }
}

Routine DailyBonusSystem::StartUp() {
    co_await WaitUntil([] {
        const Ref<RemoteDataController>& remote = RemoteDataController::Instance();
        return remote && (remote->remoteDataReceived || remote->requestTimeOut);
    });
    Signals::ZubZorph::Signal::OnLevelFinished.Subscribe(this, &DailyBonusSystem::OnLevelFinished);
    Initialize();
}

void DailyBonusSystem::OnLevelFinished(bool) {
    InitializeTemplate();
}

void DailyBonusSystem::Initialize() {
    try {
        LoadDailyBonusData();
        InitializeCalendar();
    } catch (const std::exception& error) {
        QZDebugger::LogError("DAILY BONUS", "The daily bonus is off for this run:", error.what());
        weeklyCalendar.reset();
        monthlyCalendar.reset();
        return;
    }
    InitializeTemplate();
}

void DailyBonusSystem::SetRemoteData(const std::string& json) {
    remoteInfo.reset();
    if (!json.empty()) {
        remoteInfo = Json::Read<DailyBonusRemoteInfo>(json);
    }
}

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
    if (!text.empty() && text != "null") {
        Log::Error("The stored daily bonus is unreadable, and starts afresh");
    }
    QZPlayerPrefs::DeleteKey(PlayerprefKeys::dailyBonusData);
    const DailyBonusRemoteInfo& remote = RemoteInfo();
    if (remote.weeklyStagesGiftPoolInfos.empty()) {
        throw std::invalid_argument("The daily bonus has no gift pool");
    }
    data.emplace(remote, remote.weeklyStagesGiftPoolInfos.front());
}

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

bool DailyBonusSystem::CheckDailyBonus() {
    return weeklyCalendar && RemoteInfo().isActive && ZubZorphServices::Instance() &&
           ZubZorphServices::TimeService().IsSynced() && LastSubmittedLevel() >= requiredLevelIndex &&
           weeklyCalendar->CheckCalendar();
}

void DailyBonusSystem::SaveDailyBonusData() {
    if (!data) {
        return;
    }
    QZPlayerPrefs::SetString(PlayerprefKeys::dailyBonusData, Json::Write(*data, JsonMode::WriteNulls));
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::UserDataService().UpdateUserData(false, false,
                                                           {ZubZorphAPI::Models::UserDataType::DailyBonusData});
    }
}

std::string DailyBonusSystem::GetSerializedData() const {
    return data ? Json::Write(*data, JsonMode::OmitDefaults) : "";
}

WeeklyProgressStage& DailyBonusSystem::CurrentWeeklyProgressStage() {
    const int day = weeklyCalendar->CurrentWeeklyStageIndex();
    for (WeeklyProgressStage& stage : Stages()) {
        if (stage.day == day) {
            return stage;
        }
    }
    return Stages().front();
}

bool DailyBonusSystem::CanInitializeTemplate() {
    return weeklyCalendar && RemoteInfo().isActive && LastSubmittedLevel() >= requiredLevelIndex - 2 &&
           weeklyCalendar->CheckCalendar();
}

void DailyBonusSystem::InitializeTemplate() {
    if (isInitializing || !CanInitializeTemplate()) {
        return;
    }
    isInitializing = true;
    Signals::ZubZorph::Signal::OnLevelFinished.Unsubscribe(this);
    downloadOperationStatus = DownloadOperationStatus::Downloading;
    try {
        // The look ships with the game; a template named by the remote configuration that is not among the shipped
        // ones leaves the fallback in use.
        defaultTemplate =
            Json::Read<std::shared_ptr<DailyBonusTemplate>>(Json::Print(Assets::Document(fallbackTemplatePath)));
        if (!template_ && (RemoteInfo().templateID.empty() || RemoteInfo().templateID == defaultTemplate->ID)) {
            template_ = defaultTemplate;
        }
        downloadOperationStatus = DownloadOperationStatus::Success;
    } catch (const std::exception& error) {
        QZDebugger::LogError("DAILY BONUS", "The look could not be loaded:", error.what());
        downloadOperationStatus = DownloadOperationStatus::Fail;
    }
    isInitializing = false;
}

const DailyBonusTemplate* DailyBonusSystem::Template() {
    if (!template_) {
        template_ = defaultTemplate;
    }
    return template_.get();
}

const StylizedAsset* DailyBonusSystem::GetAsset(const StylizedComponent& component) {
    const DailyBonusTemplate* look = Template();
    return look && look->stylizedAssetBundle ? look->stylizedAssetBundle->GetAsset(component) : nullptr;
}

void DailyBonusSystem::ReleaseAllAddressableAssets() {
    template_.reset();
    defaultTemplate.reset();
}
