#pragma once

#include "engine/core/math.h"
#include "engine/core/named_enum.h"
#include "engine/core/task.h"
#include "game/foundation/singleton.h"

class CanvasGroup;
class CustomButton;
class CustomToggle;
class InputField;
class Text;

namespace InGameEvents {
class InGameEvent;
}

namespace Quests {
class Quest;
}

namespace Debugger {

class ChoiceList;

NAMED_ENUM(ModuleType, EngineLogger, EventLogger, LevelManager, TutorialManager, PowerUpTutorialSystem, BoosterTutorial,
           WinStreakSystem, RemoteDataController, GameZoneProfiler, InGameEventSystem, ZubZorphAPI, MenuFlowController,
           MultiTouch, EventTrackingAPI, ServerTime);
NAMED_ENUM(DebugTier, Tier1 = 1, Tier2 = 2, Tier3 = 4, Default = 5);
NAMED_ENUM(CountryCode, DE = 0, AU = 1, AT = 2, UK = 3, DK = 4, FR = 5, US = 6, JP = 21, TR = 7, HR = 8, GR = 9,
           KZ = 10, PT = 11, PO = 12, EG = 13, SZ = 14, AF = 15, AL = 16, AO = 17, PH = 18, DZ = 19, ZW = 20);

/// Which systems of the game run; true is on. Stored as a whole whenever one switch changes. All off here: the panel's
/// asset holds the record that a new installation starts with.
struct Settings {
    void Describe(Fields& fields);
    bool& Of(ModuleType module);

    bool EventLogger = false;
    bool BoosterTutorial = false;
    bool LevelManager = false;
    bool TutorialManager = false;
    bool GameZoneProfiler = false;
    bool MenuFlowController = false;
    bool RemoteDataController = false;
    bool WinStreakSystem = false;
    bool InGameEventSystem = false;
    bool PowerUpTutorialSystem = false;
    bool ZubZorphAPI = false;
    bool EngineLogger = false;
    bool MultiTouch = false;
    bool EventTrackingAPI = false;
    bool ServerTime = false;
};

/// The developer's panel: it switches whole systems on and off, hands out items, starts events, loads any level, tests
/// the ads and the country tier, and wins the running level by a two-finger swipe down. It exists in development
/// builds only. F12, or a double tap in the top right corner, opens and closes it.
class Debugger : public Singleton<Debugger> {
public:
    static constexpr char SETTINGS_KEY[] = "DebuggerModulesSettings";
    static constexpr char MULTIPLIERS_KEY[] = "Multipliers";
    static constexpr char ULTIMATE_MODE_KEY[] = "UltimateModeLevelIndex";
    static constexpr int ADS_TAB_INDEX = 3;
    static constexpr int MAX_LEVEL_INDEX = 9999;
    static constexpr int VARIANT_COUNT = 5;
    /// In world units, down, for every finger.
    static constexpr float SWIPE_THRESHOLD = 2;
    /// Between the two taps of the corner, in real seconds.
    static constexpr double DOUBLE_TAP_SECONDS = 0.5;

    void Describe(Fields& fields) override;

    bool GetModuleState(ModuleType module);
    /// The module's state afterwards.
    bool SetModuleState(ModuleType module, bool isEnabled);
    void SaveModulesSettings();

    void SetActiveTab(int index);
    void ChangeCanvasState();
    /// A second tap of the corner soon after the first opens or closes the panel; a single tap does nothing.
    void TapCorner();
    void SetCanvasState(bool isActive);
    bool IsShown() const;

    // Ads.
    void CheckShowAdButton();
    void LoadRewarded();
    void ShowRewardedVideo();
    void ShowInterstitial();
    void ShowMediationDebugger();

    // Items and currencies.
    void IncreaseConsumableItemCount();
    void SetConsumableItemCount();

    // Multipliers and the wiping restart.
    void SetMultipliers();
    void ValidateMultiplierFields();
    void RestartApplication();

    // Ranking, tier and country.
    void ChangeRankingSystemSettings();
    void OnTierChanged();
    void OnCountryCodeChanged();

    // The store.
    void PurchaseInAppProduct();

    // Live events.
    void IncreaseInGameEventScore();
    void SetInGameEventRemainingSeconds();
    void ActivateInGameEvent();
    /// The season pass's own: a jump to the stage in the score field, and the finish of the stage under way.
    void SetZudOrivTestStage();
    void CompleteZudOrivStage();

    // Quests.
    void OnQuestTypeChanged();
    void IncreaseQuestScore();
    void SetQuestScore();
    void CompleteQuest();

    // Language and notifications.
    void ChangeCurrentLanguage();
    Task ShowPermissionStatus();
    void AskForNotificationPermission();
    void CopyScheduledNotifications();
    Task PrintSystemNotificationStatus();

    // Forced crashes, for crash reporting.
    void AccessViolation();
    void FatalError();
    void Abort();
    void PureVirtualFunction();
    void SystemException();
    void EngineException();
    void NullRef();
    void OutOfRange();

    // The level picker.
    void SetLevelIndex();
    void IncreaseLevelIndex();
    void DecreaseLevelIndex();
    void LoadTargetScene();
    void SetUltimateModeToggle();
    int LevelIndex() const { return levelIndex; }
    /// Which of the level's variants 0 to 4 the build holds.
    static std::vector<int> GetVariants(int level);

    /// How the event lists name an event: by its kind, or by its reported name when it has no kind of its own.
    static std::string ListedName(const InGameEvents::InGameEvent& event);
    static Ref<InGameEvents::InGameEvent> FindListedEvent(const std::string& name);

    /// Whether the fingers that were laid down have all moved down far enough, in world units.
    static bool IsSwipeDown(const std::vector<Vec2>& starts, const std::vector<Vec2>& currents, float threshold);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FillEventLists();
    void FillItemLists();
    void FillCountryList();
    Task FillProductList();
    Task FillQuestLists();
    void FillLanguageList();
    std::shared_ptr<Quests::Quest> ChosenQuest() const;
    /// Adds to the quest's score as a level would: through the score that it holds back, for a quest that does.
    static void AddToQuest(Quests::Quest& quest, int value);
    void OnPurchaseComplete(const std::string& productID, bool succeeded);
    void RefreshDigits();
    void RefreshVariantsAndPlayButton();
    int ActiveVariant() const;
    void LoadScene(int level, int variant);
    void ApplyModule(ModuleType module, bool isOn);
    void ApplyCountryCode(const std::string& countryCode);
    void TrackWinGesture();
    void WinLevel();
    Ref<InGameEvents::InGameEvent> ChosenEvent(const Ref<ChoiceList>& list) const;
    /// Opens what a tap on the event's button opens, once the event has begun.
    Task OpenFirstScreen(Ref<InGameEvents::InGameEvent> event);

    Ref<Node> canvasGroup;
    std::vector<Ref<Node>> tabs;
    std::vector<Ref<CustomButton>> tabButtons;

    Ref<CustomButton> showRewardedAdButton;
    Ref<CustomButton> showInterstitialAdButton;

    Ref<ChoiceList> consumableItemTypeDropDown;
    Ref<ChoiceList> consumableItemAmountTypeDropdown;
    Ref<InputField> consumableItemTestValueField;

    Ref<InputField> starterHCMultiplierText;
    Ref<InputField> freeHCMultiplierText;
    Ref<InputField> freeSCMultiplierText;

    Ref<CustomToggle> rankingSystemToggle;
    Ref<ChoiceList> tierDropdown;
    Ref<ChoiceList> countryDropdown;
    Ref<ChoiceList> inAppProductsDropdown;
    std::string awaitedProductID;

    Ref<ChoiceList> eventsDropDown;
    Ref<ChoiceList> debuggableEventsDropDown;
    Ref<InputField> eventsTestValueField;
    Ref<InputField> remainingSecondsValueField;

    int levelIndex = 0;
    std::vector<Ref<ChoiceList>> digits;
    Ref<Node> variantToggleGroup;
    Ref<CustomButton> playButton;
    Ref<CustomToggle> ultimateModeToggle;
    Ref<InputField> ultimateModeValueField;

    Ref<ChoiceList> languageDropDown;
    Ref<Text> permissionStatusText;

    Ref<Node> questsArea;
    Ref<ChoiceList> questTypeDropDown;
    Ref<ChoiceList> questsDropDown;
    Ref<InputField> questsTestValueField;

    Settings modulesSettings;
    bool modulesInitialized = false;
    bool wasUiInputEnabled = true;
    std::optional<double> lastCornerTap;

    std::vector<Vec2> firstTouchPositions;
    std::vector<Vec2> currentTouchPositions;
    float swipeThreshold = SWIPE_THRESHOLD;
};

} // namespace Debugger
