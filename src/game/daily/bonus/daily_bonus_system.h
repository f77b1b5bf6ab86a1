#pragma once

#include "game/daily/bonus/daily_bonus_calendars.h"
#include "game/daily/bonus/daily_bonus_templates.h"
#include "game/foundation/singleton.h"
#include "game/level_ui/styles/stylized_asset_bundle.h"

#include <memory>
#include <optional>
#include <string>

class StylizedComponent;

/// Gives one gift for each local day on which the player comes back, along a week of seven, and fills a monthly bar
/// with the days claimed. The remote configuration chooses the gifts and the rule of the week.
class DailyBonusSystem : public Singleton<DailyBonusSystem> {
public:
    NAMED_MEMBER_ENUM(DownloadOperationStatus, None, Downloading, Success, Fail);

    void Describe(Fields& fields) override;

    /// Whether the menu should show the pop-up now.
    bool CheckDailyBonus();
    void SaveDailyBonusData();
    /// "" without a record.
    std::string GetSerializedData() const;
    /// Empty JSON stands for the default settings.
    void SetRemoteData(const std::string& json);

    DailyBonus::DailyBonusData& DailyBonusData() { return *data; }
    bool HasData() const { return bool(data); }
    std::vector<DailyBonus::WeeklyProgressStage>& Stages() { return data->weeklyProgressData.stages; }
    const DailyBonus::DailyBonusRemoteInfo& RemoteInfo() const;
    DailyBonus::WeeklyProgressStage& CurrentWeeklyProgressStage();
    DailyBonus::WeeklyCalendar& WeeklyCalendar() { return *weeklyCalendar; }
    DailyBonus::MonthlyCalendar& MonthlyCalendar() { return *monthlyCalendar; }

    /// Loads the fallback look and then the one that the remote configuration names, one fetch at a time; not
    /// awaited.
    void InitializeTemplate();
    /// The fallback and then the named look are on their way. Reading `Template` meanwhile takes the fallback for good.
    bool IsFetchingTemplates() const { return isInitializing; }
    bool CanInitializeTemplate();
    /// The look in use; the fallback stays in use once it was read. Null while none is loaded.
    const DailyBonus::DailyBonusTemplate* Template();
    const StylizedAsset* GetAsset(const StylizedComponent& component);
    /// Lets go of both looks, and drops the downloads of those that are neither shown nor named.
    void ReleaseAllAddressableAssets();
    const std::shared_ptr<DailyBonus::DailyBonusTemplateCatalog>& TemplateCatalog() const { return templateCatalog; }
    DownloadOperationStatus Status() const { return downloadOperationStatus; }

    Signal<DownloadOperationStatus> OnDownloadOperationStatusChanged;

    /// The start of the local day on which the open pop-up opened; every rule counts from it while it is set.
    std::optional<DateTime> panelOpenTime;
    int requiredLevelIndex = 0;

protected:
    void Awake() override;
    void Start() override;

private:
    Routine StartUp();
    void Initialize();
    void LoadDailyBonusData();
    void InitializeCalendar();
    void OnLevelFinished(bool succeeded);
    Task FetchTemplates();
    /// Without an id, the fallback look.
    Task GetCurrentTemplateOnInitialize(std::optional<std::string> targetTemplateID);
    TaskOf<std::shared_ptr<DailyBonus::DailyBonusTemplate>>
    TryToGetTemplate(std::optional<std::string> targetTemplateID);
    TaskOf<DownloadOperationResult> GetTemplateCatalogAsync();
    void SetStatus(DownloadOperationStatus status);
    void ReleaseTemplate(std::shared_ptr<DailyBonus::DailyBonusTemplate>& slot, const std::string& currentTemplateID);

    std::string fallbackTemplatePath;
    std::string templateCatalogReference;
    std::shared_ptr<DailyBonus::DailyBonusTemplateCatalog> templateCatalog;
    std::string defaultRemoteInfoPath;
    std::optional<DailyBonus::DailyBonusRemoteInfo> remoteInfo;
    std::optional<DailyBonus::DailyBonusData> data;
    std::unique_ptr<DailyBonus::WeeklyCalendar> weeklyCalendar;
    std::unique_ptr<DailyBonus::MonthlyCalendar> monthlyCalendar;
    std::shared_ptr<DailyBonus::DailyBonusTemplate> template_;
    std::shared_ptr<DailyBonus::DailyBonusTemplate> defaultTemplate;
    bool isInitializing = false;
    DownloadOperationStatus downloadOperationStatus = DownloadOperationStatus::None;
};
