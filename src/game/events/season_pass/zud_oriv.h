#pragma once

#include "engine/assets/prefab.h"
#include "game/economy/gifts/display_in_collected_objects_field.h"
#include "game/event_face/in_game_event.h"
#include "game/events/season_pass/masters_league/masters_league.h"
#include "game/events/season_pass/zud_oriv_data.h"
#include "game/events/season_pass/zud_oriv_template.h"
#include "game/foundation/stages/stage_based.h"
#include "game/level_ui/continue/custom_fields.h"
#include "game/level_ui/styles/stylized_component.h"
#include "game/server/transport/sync_mode.h"

class Panel;
class InAppProduct;
class MastersLeagueTutorial;
class ZudOrivUIController;

namespace EnvironmentSystems {
class Item;
}

namespace InGameEvents {

class ZudOriv;

/// Gets the template and the assets of the season pass ready. The loading scene, the scene loader and the menu wait
/// for it once the player has reached the pass's level.
class ZudOrivInitializer {
public:
    bool IsZudOrivReady() const { return isZudOrivReady; }
    /// The last try stopped at once, because the player stood more than a level below the pass: nothing was loaded.
    bool IsHeldBackByLevel() const { return isHeldBackByLevel; }
    /// Without an id, the template that the pass's data names. A failure shows the error panel, whose retry comes here.
    Task TryToInitialize(std::optional<std::string> targetTemplateID = std::nullopt);

private:
    bool isZudOrivReady = false;
    bool isHeldBackByLevel = false;
};

/// The season pass. Keys won in levels fill its stages; each reached stage offers a free gift and, once bought, a
/// premium one. Builders among the free gifts build the menu's environment. Run 0 is the introductory pass on the
/// built-in stages; the later runs follow the calendar.
class ZudOriv : public InGameEvent,
                public IStageBased<ZudOrivStageInfo>,
                public Interfaces::IEventScoreLevelBasedMultiplier,
                public Interfaces::ICollectable,
                public Interfaces::IAddressableAssetHolder,
                public Interfaces::IDebuggable,
                public IDisplayInCollectedObjectsField,
                public IDisplayInCustomField {
public:
    static constexpr char REMOTE_DATA_KEY[] = "ZudOrivRemoteData";
    static constexpr int REMOTE_STAGE_DOWNLOAD_TIME_OUT_SECONDS = 60;
    static constexpr int PURCHASED_MAX_LIVES = 8;
    static constexpr int DEFAULT_MAX_LIVES = 5;

    using Loaded = ZudOrivTemplateCatalog::Loaded;
    using EnvironmentItems = std::vector<Ref<EnvironmentSystems::Item>>;

    void Describe(Fields& fields) override;

    // The event's operations.
    bool IsReadyToInteract() const override { return eventState == InGameEventState::Completed; }
    bool CanBeStartedAutomatically() const override { return eventIndex == 0; }
    bool IsEventIndexValidForTutorial() const override { return eventIndex == 1; }
    void PrepareForInitialize() override;
    bool IsInGameEventDataUsable(const InGameEventData& record) const override;
    void Initialize(const InGameEventData& record) override;
    void ResetProperties() override;
    InGameEventData GetEventData() const override;
    bool CanScoreBeIncreased() const override;
    void IncreaseEventScore(int value) override;
    void OnCachedScoreCollected() override;
    void SetRemainingTime(float seconds) override;
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    void CompleteEvent() override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsCalendarFree(std::optional<int> targetEventIndex = {}) const override;
    bool IsTimeFree(std::optional<int> targetEventIndex = {}) const override;
    bool IsReadyToShow() override;
    void ConfigureEventDependencies() override;
    void SetUIController(Ref<InGameEventUIController> controller) override;
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    Task AnimateWithoutLevel() override;

    const StageBasedData& Data() const override { return ZudOrivData(); }
    /// While keys count: before the last stage, and in the league.
    bool IsEventScoreLevelBasedMultiplierActive() const override;
    int GetFinalScore(int value) const override;
    bool ActivationDependsOnDownload() const override { return true; }
    bool AreDownloadableAssetsReadyToDisplay() const override { return true; }
    bool AreAllAddressableAssetsDownloaded(const DateInfo& window) const override;
    Sprite TokenIcon() const override { return tokenIcon; }
    bool CanBeCollectedAsGift() const override;
    /// After a win, only the keys of a bonus level are listed with the level's other earnings.
    bool IsReadyToShownInCollectedObjectsField() const override;
    Sprite ContinuePanelCollectedObjectsFieldIcon() const override { return tokenIcon; }
    /// The debug panel's keys; in the league they count there too.
    void AddTestScore() override;
    /// The debug panel's jump: the score becomes what completes the stage numbered by the test value.
    void SetTestStage();
    /// The debug panel's finish of the stage under way, shown on the bar as a won level would fill it.
    Task CompleteCurrentStageToDebug();
    /// After a failed level, when its keys would have completed the stage.
    bool IsReadyToShowCustomFieldInContinuePanel() const override;

    // Access.
    ZudOrivInitializer& Initializer() { return initializer; }
    /// While a started activation still loads its template.
    bool IsActivating() const { return !activation.IsDone(); }
    const ZudOrivRemoteData& RemoteData() const;
    /// The pass data; a new one on the built-in stages when there is none.
    InGameEvents::ZudOrivData& ZudOrivData() const;
    void SetZudOrivData(std::shared_ptr<InGameEvents::ZudOrivData> value) { data = std::move(value); }
    std::shared_ptr<ZudOrivTemplate> Template() const { return currentTemplate; }
    const Stages& FallbackStages() const { return *fallbackStages; }
    Ref<::ZudOrivUIController> ZudOrivUIController() const;
    /// The template's header, or "Zub Pass" without one.
    std::string HeaderText() const;
    std::optional<std::string> TemplateID() const;
    /// The character of the look of the pass, loaded with its template; empty without one.
    Prefab MainCharacter() const { return mainCharacter; }
    void ClearTemplate();

    // Plain state.
    bool Purchased() const { return ZudOrivData().zudOrivPurchased; }
    bool IsGoldenNameAvailable() const { return Purchased() && eventIndex > 0; }
    bool IsFirstZudOriv() const { return eventIndex == 0; }
    int StageIndex() const { return ZudOrivData().currentStage; }
    int CollectedKeyCount() const { return ZudOrivData().eventScore; }
    int ImpressionCount() const { return ZudOrivData().impressionCount; }
    void IncreaseImpressionCount() { ++ZudOrivData().impressionCount; }
    bool IsZudOrivPurchasable() const;
    /// The shop's product that the stages name; none when the shop does not sell it.
    std::shared_ptr<::InAppProduct> InAppProduct() const;
    /// Whether the shop sells the product that the stages name.
    bool IsProductPurchasable() const;
    bool IsReadyToComplete() const;

    // Progress.
    int MaxScore() const;
    int CurrentStageIndex() const;
    int GetRequiredScore(int stageIndex) const;
    int LastShownScore() const;
    int LastShowedStageIndex() const;
    void CalculateStepIndex();
    void UpdateKeyCountAtLastShow();
    void SetLastShowedStageIndex(int stageIndex);
    int PreviousStepIndex() const;
    bool IsNewStageUnlockedSinceLastShowToUser() const;
    bool IsLocked() const;

    // Gifts.
    /// Grows the list on demand; null past the last stage.
    GiftCollectData* GetGiftCollectData(int stageIndex) const;
    int GetClaimableGiftCount(int stageIndex) const;
    const Gifts::GiftItems& CheckAllClaimableGifts();
    void SetAllClaimableGiftToCollected();
    /// Marks and grants one gift of a stage; gives the environment items that it reserved.
    EnvironmentItems CollectGifts(const ZudOrivStageInfo& stage, bool freeGifts);
    Task CollectGiftsAsync(const ZudOrivStageInfo& stage, Ref<Node> giftSectionTransform, bool freeGifts);
    bool IsReadyToCollectZudOrivGifts();
    /// The avatars that only the pass gives: the first of each premium gift that has one.
    std::vector<int> PremiumAvatars();
    /// Every avatar of the premium track, stage by stage.
    std::vector<int> GetPremiumAvatars() const;

    // Environments.
    int CollectedEnvironmentItemCount() const;
    int ActiveEnvironmentIndex() const;
    std::optional<std::vector<int>> AvailableBrushStepIndexes() const;
    bool AnyEnvironmentItemWaitingToBuild() const;
    EnvironmentItems CollectEnvironmentItems(const ZudOrivGift& gift, int stageIndex);
    /// Claimed and waiting to be built; the environment system empties it as it builds.
    EnvironmentItems buildWaitingEnvironmentItems;
    int buildWaitingEnvironmentItemCount = 0;

    // The league runs inside the pass once its template has a league page.
    InGameEvents::MastersLeague& MastersLeague() { return mastersLeague; }
    const InGameEvents::MastersLeague& MastersLeague() const { return mastersLeague; }
    bool IsMastersLeagueActive() const { return mastersLeague.State() == MastersLeagueState::Active; }
    /// Its racers show: it runs, or waits for its result to be seen.
    bool IsMastersLeagueInteractable() const;
    bool IsMastersLeagueEnvironmentActive() const;
    /// Whether the template has a league page with rewards; rewards missing from the data are taken from the calendar.
    bool IsCurrentTemplateContainsMastersLeague() const;
    /// The calendar's stages of a window that names that template; none without one.
    std::shared_ptr<Stages> GetCalendarStage(const std::string& templateID) const;
    bool IsRemainingTimeLongEnoughToStartMastersLeague() const;
    bool IsReadyToActivateMastersLeagueAutomatically() const;
    bool IsReadyToActivateMastersLeagueTutorial() const;
    bool IsReadyToDisplayMastersLeagueCompletePanel() const;
    Ref<Object> MastersLeagueTutorial() const;
    void ActivateMastersLeagueTutorial();
    /// While its tutorial leads the player to the league.
    bool IsMastersLeagueTutorialActive() const;
    /// The environment builds its claimed items by itself: no tutorial leads the player to a build.
    bool IsReadyToActivateAutoBuildTutorial() const { return false; }
    std::optional<int> MastersLeagueAvatarID() const;
    /// Joins the league; with animation the builders still unclaimed build what is left of the page first.
    Task ActivateMastersLeague(bool withAnimation);

    // Screens and tutorials.
    bool IsAnyTutorialActive();
    InGameEventActivationInfo IsReadyToActivateTutorial() override;
    bool IsReadyToShowDetailedOfferPanel() const;
    /// In this run of the game.
    bool detailedOfferPanelShown = false;
    Ref<Panel> ZudOrivFullScreenPanel() const;
    Ref<Panel> ZudOrivCompletePanel() const;
    Ref<Panel> ZudOrivDetailedOfferPanel() const;
    Ref<Panel> MastersLeaguePanel() const;
    Ref<Panel> MastersLeagueCompletePanel() const;
    Ref<Panel> MastersLeagueInfoPanel() const;

    // Styled assets of the template.
    const StylizedAsset* GetAsset(const StylizedComponent& component) const;
    const StylizedAsset* GetAsset(StylizedAssetKind kind, const std::string& assetID) const;
    /// The sprite entry of the active style bundle with that id; null without one.
    std::shared_ptr<StylizedSprite> GetStylizedSprite(const std::string& assetID) const;
    /// Adds an entry to the active style bundle, for the screens that make their own look.
    void AddStylizedAssetAsset(const std::shared_ptr<StylizedAsset>& asset);
    /// Each component in the look that the template's bundle holds for it.
    void InitializeStylizedComponents(const std::vector<Ref<StylizedComponent>>& components) const;

    // Templates and loading.
    TaskOf<std::pair<bool, DownloadOperationResult>> InitializeAddressableAssets(std::optional<std::string> targetID);
    TaskOf<Loaded> TryToGetTemplate(std::string targetTemplateID);
    TaskOf<std::optional<std::string>> FallbackTemplateReference() const;
    TaskOf<DownloadOperationResult> GetTemplateCatalogAsync();
    TaskOf<bool> TryToDownloadNextTemplate();
    void VerifyCachedAddressableBundles();
    ZudOrivTemplateCatalog* TemplateCatalog() const { return templateCatalog.get(); }

    /// The keys of the introductory pass: what the levels played since its level have brought, with the reward
    /// multiplier's share of them, up to its last stage.
    int CalculateCollectableTokenCount() const;
    /// Rebuilds the introductory pass from the levels played; gives whether all stages are done.
    bool VerifyIntroPass(int tokens, int stageIndex);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CacheEventScore();
    void OnTimeServiceSyncModeChanged(SyncMode mode);
    /// The server seconds since the bots last moved, never beyond the pass's end.
    int GetLimitedPassedSeconds() const;
    Task VerifyRestoredPass();
    void OnPurchaseComplete(const std::string& packageID, bool isSucceeded);
    Task Activate(DateTime currentDate, InGameEventActivationInfo activationInfo, bool checkUIController);
    bool IsReachedStage(int stageIndex) const;
    /// The position of a stage of the running collection.
    int IndexOf(const ZudOrivStageInfo& stage) const;
    bool AreThereEnoughGiftsForForcedShowingUp();
    bool IsTemplateCatalogOwnID(const std::string& ID) const;
    friend class ZudOrivTemplateCatalog;
    Task ResetForUnknownTemplate();

    ZudOrivInitializer initializer;
    std::string templateCatalogReference;
    std::shared_ptr<ZudOrivTemplateCatalog> templateCatalog;
    ZudOrivTemplateDictionary fallbackTemplates;
    std::shared_ptr<ZudOrivTemplate> currentTemplate;
    Prefab mainCharacter;
    mutable std::shared_ptr<InGameEvents::ZudOrivData> data;
    std::shared_ptr<Stages> fallbackStages = std::make_shared<Stages>();
    std::shared_ptr<Stages> alternateCollection = std::make_shared<Stages>();
    mutable std::optional<ZudOrivRemoteData> remoteData;
    Gifts::GiftItems claimableGifts;
    Sprite tokenIcon;
    std::optional<std::vector<int>> premiumAvatars;
    /// The calendar's windows of the loaded template, read once.
    mutable std::vector<std::shared_ptr<Stages>> calendarStages;
    bool isNextTemplateDownloading = false;
    Task activation;
    InGameEvents::MastersLeague mastersLeague;
    mutable std::shared_ptr<::MastersLeagueTutorial> mastersLeagueTutorial;
    Subscription syncModeSubscription;
    /// Of the keys cached for the level in play, those that the reward multiplier adds to the level's own.
    int multipliedKeysOfTheLevel = 0;
};

} // namespace InGameEvents
