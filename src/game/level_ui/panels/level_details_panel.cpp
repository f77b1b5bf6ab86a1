/*
 * Prepares the panel shown before a level or after a failed one, and keeps its booster slots in
 * step with the inventory. Initialize takes one of two paths: with a menu controller the buttons
 * play or close and an event may show its bar, while without one they retry or leave and the win
 * streak bar may appear. Both paths settle isWinStreakBarActive, which the later steps and Close
 * read. Booster slots are reset before advised boosters are selected, and OnDisable puts away the
 * badge and the bars that were shown.
 */
#include "game/level_ui/panels/level_details_panel.h"

#include "engine/assets/phrases.h"
#include "engine/core/json.h"
#include "engine/text/text.h"
#include "engine/ui/layout.h"
#include "game/daily/win_streaks/win_streak_indicator.h"
#include "game/economy/inventory/booster_selection_controller.h"
#include "game/economy/inventory/extra_booster_panel.h"
#include "game/economy/inventory/inventory_item_ui.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/life_system.h"
#include "game/event_face/events.h"
#include "game/event_face/in_game_event_catalog.h"
#include "game/event_face/interfaces.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/constants.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/pieces/catalogs/game_unit.h"
#include "game/level/pieces/water/water_system.h"
#include "game/level_ui/bars/gameplay_pin.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/goal_ui_layout.h"
#include "game/level_ui/panels/level_details_panel_badge.h"
#include "game/level_ui/server_time.h"
#include "game/level_ui/starter_levels.h"
#include "game/level_ui/voucher_tutorial.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/services/ads/pre_level_advice_panel.h"
#include "game/services/ads/pre_level_rewarded_ad_button.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/tutorials/booster_tutorial.h"
#include "game/tutorials/coupons/coupon_tutorials.h"

REGISTER_TYPE(LevelDetailsPanel);

using namespace InGameEvents;

namespace {

// Used when the remote value is empty.
const std::vector<int> DEFAULT_TARGET_LEVEL_INDEXES{4, 12, 13, 20, 29};
/// The ad is offered before the levels whose number ends in one of these digits.
constexpr std::array REWARDED_AD_DIGITS{0, 3, 5, 8};
// The play row widens from 650 to 910 when the ad button shares it.
constexpr float PLAY_ROW_WIDTH = 650;
constexpr float PLAY_ROW_WIDTH_WITH_AD = 910;
constexpr float STREAK_BAR_HEIGHT = 320;
constexpr float EVENT_BAR_HEIGHT = 420;
constexpr float STREAK_INDICATOR_DELAY_SECONDS = 0.25f;
constexpr float SECONDS_BETWEEN_UNLOCKS = 0.15f;
constexpr float BOOSTER_TUTORIAL_DELAY_SECONDS = 1.5f;

Ref<GameUIController> Hud() {
    return GameManager::Instance()->gameUIController;
}

/// The events that may show a bar, in the order of their catalog entries' `preLevelBar`.
std::vector<Ref<Interfaces::IPreLevelBar>> EventsWithBars() {
    std::vector<const InGameEventCatalog::Entry*> entries;
    // Kept alive here: the sorted list points into it.
    const std::vector<InGameEventCatalog::Entry> catalog = InGameEventCatalog::Entries();
    for (const InGameEventCatalog::Entry& entry : catalog) {
        // Zero or less means that the entry has no bar.
        if (entry.preLevelBar > 0) {
            entries.push_back(&entry);
        }
    }
    // The stable sort keeps entries with equal preLevelBar in catalog order, so which of them is
    // asked first does not change between calls.
    std::ranges::stable_sort(entries, {}, &InGameEventCatalog::Entry::preLevelBar);
    std::vector<Ref<Interfaces::IPreLevelBar>> events;
    for (const InGameEventCatalog::Entry* entry : entries) {
        // Entries whose event is not found, or does not offer the bar interface, are left out, so
        // callers can use the pointers without a check.
        if (const auto event = Events::Find(entry->Type()).As<Interfaces::IPreLevelBar>()) {
            events.push_back(event);
        }
    }
    return events;
}

bool IsClassicStreakActive() {
    const Ref<WinStreakBase> streak = WinStreakSystem::Instance()->ClassicStreak();
    return streak && streak->State() == SystemState::Active;
}

} // namespace

void LevelDetailsPanel::Describe(Fields& fields) {
    StylizedPanel::Describe(fields);
    fields.Required("mainPanel", mainPanel);
    fields.Required("contentPanelShineEffect", contentPanelShineEffect);
    // This field, boosterHeadingText and winStreakIndicator are not required, so a scene may lack
    // them. Code that uses them has to check for null first.
    fields("rewardedAdButton", rewardedAdButton);
    fields.Required("boosterTutorial", boosterTutorial);
    fields.OperationWith<int>("SelectBooster", [this](int index) { SelectBooster(index); });
    fields.Required("objectiveField", objectiveField);
    fields.Required("levelRankField", levelRankField);
    fields.Required("failField", failField);
    fields.Required("fieldSeparator", fieldSeparator);
    fields.Required("inventoryItemUIObjects", inventoryItemUIObjects);
    fields.Required("levelText", levelText);
    fields.Required("levelRankText", levelRankText);
    fields("boosterHeadingText", boosterHeadingText);
    fields.Required("playButtonText", playButtonText);
    fields.Required("bottomBarLayoutElement", bottomBarLayoutElement);
    fields.Required("playButtonLayoutGroup", playButtonLayoutGroup);
    fields.Required("badgePrefab", badgePrefab);
    fields.Required("winStreakField", winStreakField);
    fields.Required("winStreakInfoButton", winStreakInfoButton);
    fields("winStreakIndicator", winStreakIndicator);
}

bool LevelDetailsPanel::IsReadyToShow() {
    // The list is read once and then kept, so a later remote change has no effect on this panel.
    // If the remote text cannot be parsed the list stays unset, the answer is false and the next
    // call tries again.
    if (!targetLevelIndexes) {
        const std::string remote = RemoteDataController::Instance()->GetValue(REMOTE_KEY, "");
        targetLevelIndexes = remote.empty() ? DEFAULT_TARGET_LEVEL_INDEXES : Json::TryRead<std::vector<int>>(remote);
    }
    return targetLevelIndexes &&
           std::ranges::count(*targetLevelIndexes, UserDataController::Instance()->lastSubmittedLevel) > 0;
}

bool LevelDetailsPanel::IsBoosterTutorialActive() const {
    return boosterTutorial->isActive;
}

Ref<Node> LevelDetailsPanel::GetBottomLayout() const {
    return bottomBarLayoutElement->node;
}

Task LevelDetailsPanel::Open(Action callback) {
    StylizedPanel::Open(std::move(callback));
    // A null menu controller is a valid value here: it is what sends Initialize down the gameplay
    // path.
    Initialize(GameManager::Instance()->menuController);
    co_return;
}

void LevelDetailsPanel::Initialize(Ref<MenuController> menuController) {
    StylizedPanel::Initialize();
    RemoveAllListeners();
    // ShowEventBar may have raised the height to 420 on an earlier opening, so it goes back to the
    // streak bar's 320 before either path runs.
    bottomBarLayoutElement->SetPreferredHeight(STREAK_BAR_HEIGHT);
    CheckRewardedAdButtonState();
    menuController ? InitializeFromMenu(menuController) : InitializeFromGameplay();
    if (IsClassicStreakActive()) {
        TryToStartVoucherTutorial<CouponTutorial::StreakVoucherTutorial>(InventoryItemType::StreakVoucher);
    }
    // Has to follow the branch above, because the shine effect depends on the isWinStreakBarActive
    // that the branch sets.
    CheckFields();
    SetLevelIndex();
    CheckBadge();
    // Comes after CheckFields, which resets the booster slots. Run earlier, the advised selection
    // would meet that reset.
    SelectAdvisedBoosters();
}

void LevelDetailsPanel::RemoveAllListeners() {
    StylizedPanel::RemoveAllListeners();
    // Only the menu path gives this button a handler again, so during gameplay it stays without
    // one.
    winStreakInfoButton->RemoveAllListeners();
}

void LevelDetailsPanel::CheckRewardedAdButtonState() {
    // The null check must come first, since IsRewardedAdDue dereferences the button.
    const bool isOn = rewardedAdButton && IsRewardedAdDue();
    if (rewardedAdButton) {
        rewardedAdButton->SetState(isOn, this);
    }
    playButtonLayoutGroup->SetSize({isOn ? PLAY_ROW_WIDTH_WITH_AD : PLAY_ROW_WIDTH, playButtonLayoutGroup->Size().y});
}

bool LevelDetailsPanel::IsRewardedAdDue() const {
    // Counts the level about to be played. After 12 played levels, 13 % 10 is 3 and the ad may be
    // offered; after 13 the digit is 4 and it is not.
    const int lastDigit = (UserDataController::Instance()->TotalPlayedLevelsCount() + 1) % 10;
    if (std::ranges::count(REWARDED_AD_DIGITS, lastDigit) == 0 || !LifeSystem::Instance()->ReadyToPlay()) {
        return false;
    }
    const auto& ads = Ads::BaseAdManager::Instance();
    // A collected reward keeps the button on without asking the ad service. Otherwise there must
    // be no pre-level gift waiting, and an initialized ad manager has to allow the ad.
    return rewardedAdButton->IsRewardCollected() ||
           (InventorySystem::Instance()->preLevelGifts.empty() && ads && ads->isInitialized &&
            ads->CanShowRewardedAd() && ads->CheckPreviouslyWatchedAdDates(Ads::RewardedAdType::PreLevelReward));
}

void LevelDetailsPanel::InitializeFromMenu(const Ref<MenuController>& menuController) {
    playButtonText->SetPhrase("Play");
    actionButton->SetOnClick(this, [menuController] { menuController->Play(); });
    cancelButton->SetOnClick(this, [this] { Close(); });
    winStreakInfoButton->SetOnClick(this,
                                    [menuController] { menuController->menuUIController->ShowWinStreakInfoPanel(); });
    // Cleared because the flag may be left from an opening during gameplay. If it stayed true,
    // Close would try to hide a HUD bar that this path never showed, and the shine would be lit.
    isWinStreakBarActive = false;
    ShowEventBar();
}

bool LevelDetailsPanel::ShowEventBar() {
    // Without a known server time no event is asked, and the bottom bar is left as OnDisable put
    // it.
    if (!IsServerTimeKnown()) {
        return false;
    }
    LayoutElement& holder = *bottomBarLayoutElement;
    for (const Ref<Interfaces::IPreLevelBar>& event : EventsWithBars()) {
        // The first event in order that has a bar takes the holder and ends the search, so at most
        // one event bar is shown.
        if (event->HasPreLevelBar()) {
            holder.node->SetActive(true);
            holder.SetPreferredHeight(EVENT_BAR_HEIGHT);
            event->ShowBar(holder.node);
            return true;
        }
    }
    return false;
}

void LevelDetailsPanel::InitializeFromGameplay() {
    const Ref<GameManager> game = GameManager::Instance();
    const bool isGivenUp = game->IsGameStatusMatch(GameStatus::Finished | GameStatus::Fail | GameStatus::Leaving);
    // The interstitial is tried only if the level has ended or is being left and no moves remain.
    // Leaving with moves in hand skips it.
    if (isGivenUp && InputManager::Instance()->GetMovesLeft() <= 0) {
        Ads::BaseAdManager::Instance()->TryToShowInterstitialAd(true);
    }
    playButtonText->SetPhrase("Retry/LowerCase");
    actionButton->SetOnClick(this, [game] { game->Retry(); });
    cancelButton->SetOnClick(this, [game] { game->GoToMainMenu(true); });
    InputManager::Instance()->SetActive(false);

    const auto& streaks = WinStreakSystem::Instance();
    // The bar needs an active streak, an active classic streak and the classic game mode. The last
    // call below dereferences ClassicStreak, which is sound because IsClassicStreakActive has
    // checked it for null.
    isWinStreakBarActive =
        !streaks->ActiveWinStreaks().empty() && IsClassicStreakActive() && game->gameMode == GameMode::Classic;
    GetBottomLayout()->SetActive(isWinStreakBarActive);
    Hud()->gameplayPin->Hide(true);
    if (isWinStreakBarActive) {
        const int count = streaks->StreakCount();
        // The last argument is the count the streak is left with. A breakable streak of 4 passes 4
        // and 0, an unbreakable one 4 and 4.
        Hud()->DisplayWinStreakBar(true, count, streaks->ClassicStreak()->IsBreakable() ? 0 : count);
    }
}

void LevelDetailsPanel::CheckFields() {
    const Ref<WinStreakBase> streak = WinStreakSystem::Instance()->ClassicStreak();
    // Includes the null checks for the streak and the indicator, because SetActiveWinStreakField
    // dereferences both once it is told to be active.
    const bool isStreakWanted =
        streak && winStreakIndicator &&
        (streak->IsReadyToIntroduce() || !WinStreakSystem::Instance()->ActiveWinStreaks().empty());
    const bool isFailed = GameManager::Instance()->IsGameStatusMatch(GameStatus::Fail);
    // Just one of the three fields is on: the fail field after a failure, otherwise the streak
    // field if it is wanted, otherwise the objectives.
    failField->SetActive(isFailed);
    // After a failure on a starter level there is no cancel button, which leaves retrying as the
    // action offered here.
    cancelButton->node->SetActive(!isFailed || IsPastStarterLevels());
    SetActiveObjectiveField(!isFailed && !isStreakWanted);
    SetActiveWinStreakField(!isFailed && isStreakWanted);
    InitializeBoosterField();
    CheckLevelRankField();
    contentPanelShineEffect->SetActive(isWinStreakBarActive);
}

void LevelDetailsPanel::SetActiveObjectiveField(bool isActive) {
    objectiveField->SetActive(isActive);
    if (!isActive) {
        return;
    }
    const bool isWatery = GameManager::Instance()->gameMode == GameMode::Watery;
    // Watery mode has a single goal, one unit with the water system's flag id. Other modes take
    // their goals from the current level.
    objectiveField->GetInChildren<GoalUILayout>(true)->SetGoalUIObjects(
        isWatery ? std::vector<MainGoal>{{WaterSystem::Instance()->flag->unitID, 1}}
                 : LevelManager::Instance()->GetMainGoals(UserDataController::Instance()->levelIndex));
}

void LevelDetailsPanel::SetActiveWinStreakField(bool isActive) {
    winStreakField->SetActive(isActive);
    // The separator gives way to the streak field and is back for the objectives and the fail
    // field.
    fieldSeparator->SetActive(!isActive);
    if (isActive) {
        const int count = WinStreakSystem::Instance()->ClassicStreak()->StreakCount();
        winStreakIndicator->cachedCount = count;
        winStreakIndicator->Initialize(count, count, STREAK_INDICATOR_DELAY_SECONDS, false);
    }
}

void LevelDetailsPanel::CheckLevelRankField() {
    const bool isHard = levelRank == LevelRank::Hard || levelRank == LevelRank::VeryHard;
    levelRankField->SetActive(isHard);
    if (isHard) {
        // The phrase key is built from the enum name, so Hard looks up "HardLevel". Renaming a
        // rank, or letting another one through isHard, needs a matching phrase.
        levelRankText->SetPhrase(fmt::format("{}Level", EnumName(levelRank)));
    }
}

void LevelDetailsPanel::InitializeBoosterField() {
    const Ref<InventorySystem>& inventory = InventorySystem::Instance();
    inventory->boosterSelectionController->RefreshCachedBoosters();
    if (boosterHeadingText) {
        // Locked tiles take no taps, so the heading says when they open; a player who already holds boosters, from a
        // bundle or a gift, reads it too. It speaks of the level's start, as the board's own power-ups open earlier.
        const std::string unlockLevel = std::to_string(Constants::BOOSTER_UNLOCK_LEVEL + 1);
        boosterHeadingText->SetText(
            inventory->ReadyToUse()
                ? Phrases::Get("Hud/SelectBoosters")
                : Extensions::ReplaceFirst(Phrases::Get("Hud/StartWithBoostersFrom"), "*", unlockLevel));
    }
    // Watery mode stops here, with the heading written but the slots neither reset nor unlocked.
    if (GameManager::Instance()->gameMode == GameMode::Watery) {
        return;
    }
    bool isUnlocking = false;
    for (int index = 0; index < std::ssize(inventoryItemUIObjects); ++index) {
        const Ref<InventoryItemUI> slot = inventoryItemUIObjects[index];
        slot->Reset();
        // A slot that has already played its unlock animation is skipped, so the animation and the
        // tutorial below do not start again on each opening.
        if (inventory->ReadyToUnlockBoosters() && !slot->IsUnlockAnimationCompleted()) {
            isUnlocking = true;
            slot->SetLockState(true);
            // Unlocks follow one another: index 0 starts at 0.15 s, index 1 at 0.30 s and index 2
            // at 0.45 s.
            Tween::DelayedCall(slot, static_cast<float>(index + 1) * SECONDS_BETWEEN_UNLOCKS,
                               [slot] { slot->UnlockAnimation(); });
        }
    }
    // Debug mode returns before input is switched off. Past that point only the tutorial brings it
    // back, so the two steps belong together.
    if (isUnlocking && *BoosterTutorial::isDebugMode) {
        return;
    }
    if (isUnlocking) {
        // The tutorial gives the input back.
        CommonSignals::SetInputState(false);
        Tween::DelayedCall(this, BOOSTER_TUTORIAL_DELAY_SECONDS, [this] { boosterTutorial->Activate(); });
    }
}

void LevelDetailsPanel::SetLevelIndex() {
    const UserDataController& user = *UserDataController::Instance();
    levelText->SetText(user.GetShownLevelText(user.GetLevelIndexType()));
}

void LevelDetailsPanel::CheckBadge() {
    const bool isShown =
        levelRank != LevelRank::Normal || InventorySystem::Instance()->IsUsable(InventoryItemType::RewardMultiplier);
    // The badge is created the first time it is needed and reused afterwards. Later calls only
    // toggle it and refresh its contents, so it must be hidden here when neither condition holds.
    if (isShown && !badge) {
        badge = Instantiate<LevelDetailsPanelBadge>(badgePrefab, mainPanel);
    }
    if (badge) {
        badge->node->SetActive(isShown);
    }
    if (isShown) {
        badge->Initialize();
    }
}

void LevelDetailsPanel::SelectAdvisedBoosters() {
    const PreLevelAdvicePanel& advice = *Hud()->preLevelAdvicePanel;
    // Advice counts only if the player accepted it and it was given for the current
    // lastSubmittedLevel. An acceptance from another level is ignored.
    if (!advice.useButtonClicked || advice.lastShowedLevel != UserDataController::Instance()->lastSubmittedLevel) {
        return;
    }
    for (int index = 0; index < std::ssize(inventoryItemUIObjects); ++index) {
        if (InventorySystem::Instance()->CanInventoryItemBeSelected(inventoryItemUIObjects[index]->inventoryItemType)) {
            SelectBooster(index);
        }
    }
}

void LevelDetailsPanel::SelectBooster(int itemIndex) {
    // An index outside the slot list throws, so the indexes set in the scene have to match
    // inventoryItemUIObjects.
    InventoryItemUI& slot = *inventoryItemUIObjects.at(itemIndex);
    const InventoryItemType type = slot.inventoryItemType;
    const Ref<InventorySystem>& inventory = InventorySystem::Instance();
    // With none in stock the slot is not toggled. A command to open the extra booster panel is
    // queued instead, and the cached selection stays unchanged.
    if (inventory->GetInventoryItemCount(type) == 0) {
        const auto offer = [type] {
            Hud()->ExtraBoosterPanel()->Initialize(type, Hud()->menuController);
            return Task();
        };
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(Hud()->ExtraBoosterPanel(), offer), true,
                                              true);
        return;
    }
    slot.Select();
    // Read after Select, which may have changed it, so the cache follows the slot's new state.
    if (slot.isSelected) {
        inventory->boosterSelectionController->AddCachedBooster(type, BoosterSelectionController::SourceOfPick());
    } else {
        inventory->boosterSelectionController->RemoveCachedBooster(type);
        // Dropping a booster by hand withdraws the advice. Otherwise the next Initialize would run
        // SelectAdvisedBoosters and could pick it again.
        Hud()->preLevelAdvicePanel->useButtonClicked = false;
    }
}

void LevelDetailsPanel::Close(Action callback, bool ignoreCommand) {
    // Only the gameplay path sets this flag, so closing from the menu leaves the HUD's streak bar
    // alone.
    if (isWinStreakBarActive) {
        Hud()->DisplayWinStreakBar(false);
    }
    StylizedPanel::Close(std::move(callback), ignoreCommand);
}

void LevelDetailsPanel::OnDisable() {
    if (badge) {
        badge->node->SetActive(false);
    }
    GetBottomLayout()->SetActive(false);
    // The event list is consulted only while the events exist, as this can also run when they do
    // not.
    if (Events::AreThere()) {
        // ShowEventBar does not record whose bar it opened, so every event in the list is told to
        // hide its own.
        for (const Ref<Interfaces::IPreLevelBar>& event : EventsWithBars()) {
            event->SetBarState(false);
        }
    }
}
