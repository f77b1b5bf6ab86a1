#include "game/debug/debugger.h"

#include "engine/assets/scene_loader.h"
#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/platform/input.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/text/text.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_events.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/debug/choice_list.h"
#include "game/event_face/in_game_event.h"
#include "game/event_face/interfaces.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/level/content/goals/goal.h"
#include "game/level/content/level_data.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/game_status.h"
#include "game/level/loop/input_manager.h"
#include "game/menu/flow/menu_flow_controller.h"
#include "game/server/transport/api_call.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/tracking/event_tracking_api.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/startup/time_controller.h"
#include "game/tutorials/booster_tutorial.h"
#include "game/tutorials/power_ups/power_up_tutorial_system.h"
#include "game/tutorials/starter/tutorial_manager.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/custom_toggle.h"

REGISTER_TYPE(Debugger::Debugger);

namespace Debugger {

void Settings::Describe(Fields& fields) {
    fields("EventLogger", EventLogger);
    fields("BoosterTutorial", BoosterTutorial);
    fields("LevelManager", LevelManager);
    fields("TutorialManager", TutorialManager);
    fields("GameZoneProfiler", GameZoneProfiler);
    fields("MenuFlowController", MenuFlowController);
    fields("RemoteDataController", RemoteDataController);
    fields("WinStreakSystem", WinStreakSystem);
    fields("InGameEventSystem", InGameEventSystem);
    fields("PowerUpTutorialSystem", PowerUpTutorialSystem);
    fields("ZubZorphAPI", ZubZorphAPI);
    fields("EngineLogger", EngineLogger);
    fields("MultiTouch", MultiTouch);
    fields("EventTrackingAPI", EventTrackingAPI);
    fields("ServerTime", ServerTime);
}

bool& Settings::Of(ModuleType module) {
    switch (module) {
    case ModuleType::EngineLogger:
        return EngineLogger;
    case ModuleType::EventLogger:
        return EventLogger;
    case ModuleType::LevelManager:
        return LevelManager;
    case ModuleType::TutorialManager:
        return TutorialManager;
    case ModuleType::PowerUpTutorialSystem:
        return PowerUpTutorialSystem;
    case ModuleType::BoosterTutorial:
        return BoosterTutorial;
    case ModuleType::WinStreakSystem:
        return WinStreakSystem;
    case ModuleType::RemoteDataController:
        return RemoteDataController;
    case ModuleType::GameZoneProfiler:
        return GameZoneProfiler;
    case ModuleType::InGameEventSystem:
        return InGameEventSystem;
    case ModuleType::ZubZorphAPI:
        return ZubZorphAPI;
    case ModuleType::MenuFlowController:
        return MenuFlowController;
    case ModuleType::MultiTouch:
        return MultiTouch;
    case ModuleType::EventTrackingAPI:
        return EventTrackingAPI;
    case ModuleType::ServerTime:
        return ServerTime;
    }
    throw std::out_of_range("no such module");
}

namespace {

bool IsModule(ModuleType module) {
    return static_cast<int>(module) >= 0 && static_cast<int>(module) <= static_cast<int>(ModuleType::ServerTime);
}

} // namespace

void Debugger::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("canvasGroup", canvasGroup);
    fields("tabs", tabs);
    fields("tabButtons", tabButtons);
    fields("showRewardedAdButton", showRewardedAdButton);
    fields("showInterstitialAdButton", showInterstitialAdButton);
    fields("consumableItemTypeDropDown", consumableItemTypeDropDown);
    fields("consumableItemAmountTypeDropdown", consumableItemAmountTypeDropdown);
    fields("consumableItemTestValueField", consumableItemTestValueField);
    fields("starterHCMultiplierText", starterHCMultiplierText);
    fields("freeHCMultiplierText", freeHCMultiplierText);
    fields("freeSCMultiplierText", freeSCMultiplierText);
    fields("rankingSystemToggle", rankingSystemToggle);
    fields("tierDropdown", tierDropdown);
    fields("countryDropdown", countryDropdown);
    fields("eventsDropDown", eventsDropDown);
    fields("debuggableEventsDropDown", debuggableEventsDropDown);
    fields("eventsTestValueField", eventsTestValueField);
    fields("remainingSecondsValueField", remainingSecondsValueField);
    fields("digits", digits);
    fields("variantToggleGroup", variantToggleGroup);
    fields("playButton", playButton);
    fields("ultimateModeToggle", ultimateModeToggle);
    fields("ultimateModeValueField", ultimateModeValueField);
    fields("inAppProductsDropdown", inAppProductsDropdown);
    fields("languageDropDown", languageDropDown);
    fields("permissionStatusText", permissionStatusText);
    fields("questsArea", questsArea);
    fields("questTypeDropDown", questTypeDropDown);
    fields("questsDropDown", questsDropDown);
    fields("questsTestValueField", questsTestValueField);
    fields("modulesSettings", modulesSettings);

    fields.OperationWith<int>("SetActiveTab", [this](int index) { SetActiveTab(index); });
    fields.Operation("ChangeCanvasState", [this] { ChangeCanvasState(); });
    fields.Operation("TapCorner", [this] { TapCorner(); });
    fields.Operation("LoadRewarded", [this] { LoadRewarded(); });
    fields.Operation("ShowRewardedVideo", [this] { ShowRewardedVideo(); });
    fields.Operation("ShowInterstitial", [this] { ShowInterstitial(); });
    fields.Operation("ShowMediationDebugger", [this] { ShowMediationDebugger(); });
    fields.Operation("PurchaseInAppProduct", [this] { PurchaseInAppProduct(); });
    fields.Operation("IncreaseQuestScore", [this] { IncreaseQuestScore(); });
    fields.Operation("SetQuestScore", [this] { SetQuestScore(); });
    fields.Operation("CompleteQuest", [this] { CompleteQuest(); });
    fields.Operation("ShowPermissionStatus", [this] { ShowPermissionStatus(); });
    fields.Operation("AskForNotificationPermission", [this] { AskForNotificationPermission(); });
    fields.Operation("CopyScheduledNotifications", [this] { CopyScheduledNotifications(); });
    fields.Operation("PrintSystemNotificationStatus", [this] { PrintSystemNotificationStatus(); });
    fields.Operation("AccessViolation", [this] { AccessViolation(); });
    fields.Operation("FatalError", [this] { FatalError(); });
    fields.Operation("Abort", [this] { Abort(); });
    fields.Operation("PureVirtualFunction", [this] { PureVirtualFunction(); });
    fields.Operation("SystemException", [this] { SystemException(); });
    fields.Operation("EngineException", [this] { EngineException(); });
    fields.Operation("NullRef", [this] { NullRef(); });
    fields.Operation("OutOfRange", [this] { OutOfRange(); });
    fields.Operation("IncreaseConsumableItemCount", [this] { IncreaseConsumableItemCount(); });
    fields.Operation("SetConsumableItemCount", [this] { SetConsumableItemCount(); });
    fields.Operation("ValidateMultiplierFields", [this] { ValidateMultiplierFields(); });
    fields.Operation("RestartApplication", [this] { RestartApplication(); });
    fields.Operation("ChangeRankingSystemSettings", [this] { ChangeRankingSystemSettings(); });
    fields.Operation("IncreaseInGameEventScore", [this] { IncreaseInGameEventScore(); });
    fields.Operation("SetInGameEventRemainingSeconds", [this] { SetInGameEventRemainingSeconds(); });
    fields.Operation("SetZudOrivTestStage", [this] { SetZudOrivTestStage(); });
    fields.Operation("CompleteZudOrivStage", [this] { CompleteZudOrivStage(); });
    fields.Operation("ActivateInGameEvent", [this] { ActivateInGameEvent(); });
    fields.Operation("IncreaseLevelIndex", [this] { IncreaseLevelIndex(); });
    fields.Operation("DecreaseLevelIndex", [this] { DecreaseLevelIndex(); });
    fields.Operation("LoadTargetScene", [this] { LoadTargetScene(); });
    fields.Operation("SetUltimateModeToggle", [this] { SetUltimateModeToggle(); });
}

bool Debugger::GetModuleState(ModuleType module) {
    if (!modulesInitialized) {
        modulesInitialized = true;
        if (Preferences::HasKey(SETTINGS_KEY)) {
            if (auto stored = Json::TryRead<Settings>(Preferences::GetString(SETTINGS_KEY))) {
                modulesSettings = *stored;
            }
        } else {
            SaveModulesSettings();
        }
    }
    return IsModule(module) && modulesSettings.Of(module);
}

bool Debugger::SetModuleState(ModuleType module, bool isEnabled) {
    if (!IsModule(module)) {
        return false;
    }
    GetModuleState(module);
    modulesSettings.Of(module) = isEnabled;
    ApplyModule(module, isEnabled);
    SaveModulesSettings();
    return modulesSettings.Of(module);
}

void Debugger::SaveModulesSettings() {
    Preferences::SetString(SETTINGS_KEY, Json::Write(modulesSettings));
}

void Debugger::ApplyModule(ModuleType module, bool isOn) {
    switch (module) {
    case ModuleType::EngineLogger:
        Log::SetEcho(isOn);
        break;
    case ModuleType::EventLogger:
        *::EventLogger::isDebugMode = !isOn;
        break;
    case ModuleType::LevelManager:
        *::LevelManager::isDebugMode = !isOn;
        break;
    case ModuleType::TutorialManager:
        *StarterTutorial::TutorialManager::isDebugMode = !isOn;
        break;
    case ModuleType::PowerUpTutorialSystem:
        *PowerUpTutorials::PowerUpTutorialSystem::isDebugMode = !isOn;
        break;
    case ModuleType::BoosterTutorial:
        *::BoosterTutorial::isDebugMode = !isOn;
        break;
    case ModuleType::WinStreakSystem:
        *::WinStreakSystem::isDebugMode = !isOn;
        break;
    case ModuleType::RemoteDataController:
        *::RemoteDataController::isDebugMode = !isOn;
        break;
    case ModuleType::GameZoneProfiler:
        *::GameZoneProfiler::isDebugMode = !isOn;
        break;
    case ModuleType::InGameEventSystem:
        *InGameEvents::InGameEventSystem::isDebugMode = !isOn;
        break;
    case ModuleType::ZubZorphAPI:
        *ZubZorphAPI::isDebugMode = !isOn;
        break;
    case ModuleType::MenuFlowController:
        *::MenuFlowController::isDebugMode = !isOn;
        break;
    case ModuleType::MultiTouch:
        Input::SetMultiTouchEnabled(isOn);
        break;
    case ModuleType::EventTrackingAPI:
        *EventTrackingAPI::isDebugMode = !isOn;
        break;
    case ModuleType::ServerTime:
        *TimeController::useServerTime = isOn;
        break;
    }
}

void Debugger::Awake() {
    Singleton::Awake();
    if (!IsInstance()) {
        return;
    }
    for (const ModuleType module : EnumValues<ModuleType>()) {
        SetModuleState(module, GetModuleState(module));
    }
}

void Debugger::Start() {
    for (const Ref<ChoiceList>& digit : digits) {
        digit->onValueChanged.Subscribe(this, [this](int) { SetLevelIndex(); });
    }
    if (rankingSystemToggle) {
        rankingSystemToggle->SetIsOnWithoutNotify(GameZoneProfiler::Instance() &&
                                                  GameZoneProfiler::Instance()->isActive);
        rankingSystemToggle->SetOnClick(this, [this] {
            rankingSystemToggle->SetIsOnWithoutNotify(!rankingSystemToggle->IsOn());
            ChangeRankingSystemSettings();
        });
    }
    if (ultimateModeToggle && ultimateModeValueField) {
        ultimateModeToggle->SetIsOnWithoutNotify(false);
        ultimateModeValueField->node->SetActive(false);
    }
    SetLevelIndex();
    FillEventLists();
    FillQuestLists();
    FillItemLists();
    // The country list follows the products'.
    FillProductList();
    FillLanguageList();
    if (tierDropdown && tierDropdown->IsEmpty()) {
        std::vector<std::string> names;
        for (const DebugTier tier : EnumValues<DebugTier>()) {
            names.push_back(EnumName(tier));
        }
        tierDropdown->SetOptions(names);
        tierDropdown->onValueChanged.Subscribe(this, [this](int) { OnTierChanged(); });
    }
    SetMultipliers();
    SetActiveTab(0);
}

void Debugger::Update() {
    if (Input::WasPressed(KeyCode::Developer)) {
        ChangeCanvasState();
    }
    TrackWinGesture();
}

void Debugger::SetActiveTab(int index) {
    for (int each = 0; each < std::ssize(tabs); ++each) {
        tabs[each]->SetActive(each == index);
    }
    for (int each = 0; each < std::ssize(tabButtons); ++each) {
        tabButtons[each]->SetInteractable(each != index);
    }
    if (index == ADS_TAB_INDEX) {
        CheckShowAdButton();
    }
}

void Debugger::ChangeCanvasState() {
    SetCanvasState(!IsShown());
}

void Debugger::TapCorner() {
    const double now = Time::UnscaledElapsed();
    if (lastCornerTap && now - *lastCornerTap <= DOUBLE_TAP_SECONDS) {
        lastCornerTap.reset();
        ChangeCanvasState();
    } else {
        lastCornerTap = now;
    }
}

void Debugger::SetCanvasState(bool isActive) {
    if (isActive == IsShown()) {
        return;
    }
    // The panel covers the whole screen, and must answer while a tutorial or an animation holds the game's input.
    if (isActive) {
        wasUiInputEnabled = UiEvents::IsEnabled();
        UiEvents::SetEnabled(true);
    } else {
        UiEvents::SetEnabled(wasUiInputEnabled);
    }
    canvasGroup->SetActive(isActive);
}

bool Debugger::IsShown() const {
    return canvasGroup->IsActiveSelf();
}

void Debugger::FillEventLists() {
    const Ref<InGameEvents::InGameEventSystem>& system = InGameEvents::InGameEventSystem::Instance();
    if (!system) {
        return;
    }
    std::vector<std::string> all;
    std::vector<std::string> debuggable;
    for (const Ref<InGameEvents::InGameEvent>& event : system->inGameEvents) {
        all.push_back(ListedName(*event));
        if (dynamic_cast<InGameEvents::Interfaces::IDebuggable*>(event.Get())) {
            debuggable.push_back(ListedName(*event));
        }
    }
    if (eventsDropDown && eventsDropDown->IsEmpty()) {
        eventsDropDown->SetOptions(all);
    }
    if (debuggableEventsDropDown && debuggableEventsDropDown->IsEmpty()) {
        debuggableEventsDropDown->SetOptions(debuggable);
    }
}

std::string Debugger::ListedName(const InGameEvents::InGameEvent& event) {
    // The lucky draw has no kind of its own among the events: it goes by the name that its reports use.
    const std::string name = EnumName(event.EventType());
    return ParseEnum<InGameEvents::InGameEventType>(name) ? name : event.ReportedName();
}

Ref<InGameEvents::InGameEvent> Debugger::FindListedEvent(const std::string& name) {
    const Ref<InGameEvents::InGameEventSystem>& system = InGameEvents::InGameEventSystem::Instance();
    if (!system || name.empty()) {
        return nullptr;
    }
    const auto found = std::ranges::find_if(system->inGameEvents, [&name](const Ref<InGameEvents::InGameEvent>& event) {
        return ListedName(*event) == name;
    });
    return found == system->inGameEvents.end() ? nullptr : *found;
}

Ref<InGameEvents::InGameEvent> Debugger::ChosenEvent(const Ref<ChoiceList>& list) const {
    return list ? FindListedEvent(list->Selected()) : nullptr;
}

bool Debugger::IsSwipeDown(const std::vector<Vec2>& starts, const std::vector<Vec2>& currents, float threshold) {
    if (starts.empty() || starts.size() != currents.size()) {
        return false;
    }
    for (std::size_t finger = 0; finger < starts.size(); ++finger) {
        if (starts[finger].y - currents[finger].y < threshold) {
            return false;
        }
    }
    return true;
}

void Debugger::TrackWinGesture() {
    const Ref<GameManager>& game = GameManager::Instance();
    const Ref<InputManager>& input = InputManager::Instance();
    // A gesture that the field interrupts, as when it settles after a pop, is kept until play goes on.
    if (!game || game->gameStatus != GameStatus::Playing || !input || !input->IsReadyForClick()) {
        return;
    }
    const std::vector<Vec2> fingers = Input::Fingers();
    if (fingers.size() >= 2) {
        if (firstTouchPositions.empty()) {
            for (const Vec2 finger : fingers) {
                firstTouchPositions.push_back(Camera::ScreenToWorld(finger));
            }
            currentTouchPositions = firstTouchPositions;
        }
        const std::size_t count = std::min(firstTouchPositions.size(), fingers.size());
        for (std::size_t finger = 0; finger < count; ++finger) {
            currentTouchPositions[finger] = Camera::ScreenToWorld(fingers[finger]);
        }
    } else if (fingers.empty() && !firstTouchPositions.empty()) {
        if (IsSwipeDown(firstTouchPositions, currentTouchPositions, swipeThreshold)) {
            WinLevel();
        }
        firstTouchPositions.clear();
        currentTouchPositions.clear();
    }
}

void Debugger::WinLevel() {
    if (const std::shared_ptr<LevelData>& level = ::LevelManager::Instance()->GetCurrentLevel()) {
        for (const std::shared_ptr<Goal>& goal : level->GetGoals()) {
            goal->Completed();
        }
    }
    GameManager::Instance()->CheckGameState();
}

} // namespace Debugger
