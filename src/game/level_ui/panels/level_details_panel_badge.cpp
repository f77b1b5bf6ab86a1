/*
 * Shows the gold and the multiplier a level pays, with an info panel listing the events whose
 * scores are multiplied too. The details panel calls Initialize each time the badge is to be seen,
 * which refreshes the texts and the multiplier indicator. SetInfoPanelState opens and closes the
 * info panel: opening blocks input until the scale animation ends, then the next touch closes it.
 * The text and the event rows take their figure from GetMultiplier, so they agree.
 */
#include "game/level_ui/panels/level_details_panel_badge.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_groups.h"
#include "game/daily/reward_multiplier/level_details_panel_badge_reward_multiplier_indicator.h"
#include "game/event_face/events.h"
#include "game/foundation/extensions/tweens.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/icon_row.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/ui/controls/input_handler.h"

REGISTER_TYPE(LevelDetailsPanelBadge);

namespace {

constexpr float RAISED_INFO_PANEL_Y = 48;
constexpr IconRow EVENT_ROW{.largestCell = 110, .leastSpacing = 30};

int BaseMultiplier(LevelRank rank) {
    // Indexed by the numeric value of LevelRank, so reordering the ranks shifts the multipliers. A
    // rank beyond the fourth makes at() throw until the table grows.
    constexpr std::array BY_RANK{0, 3, 5, 2};
    return BY_RANK.at(static_cast<std::size_t>(rank));
}

void OnRewardMultiplierTimerFinished() {
    const Ref<GameManager>& game = GameManager::Instance();
    // The whole details panel is set up again, not just the badge, because without the multiplier
    // a normal level may no longer need a badge. CheckBadge decides that.
    game->gameUIController->levelDetailsPanel->Initialize(game->menuController);
}

} // namespace

void LevelDetailsPanelBadge::Describe(Fields& fields) {
    StylizedPanel::Describe(fields);
    fields.Required("extraGoldText", extraGoldText);
    fields.Required("infoButton", infoButton);
    fields.Required("rewardsText", rewardsText);
    fields.Required("infoPanelPrefab", infoPanelPrefab);
    fields.Required("infoPanelParent", infoPanelParent);
    fields.Required("rewardMultiplierIndicator", rewardMultiplierIndicator);
    fields.Operation("ShowInfo", [this] { SetInfoPanelState(true); });
}

void LevelDetailsPanelBadge::Initialize(Ref<MenuController>) {
    StylizedPanel::Initialize();
    rewardMultiplierIndicator->Initialize(OnRewardMultiplierTimerFinished);
    const int gold = LevelManager::Instance()->GetLevelGoldReward(UserDataController::Instance()->levelIndex);
    extraGoldText->SetText(fmt::format("+{}", gold));
    rewardsText->SetText(Phrases::Get("Rewards") +
                         (IsNormalLevelRewardMultiplierActive() ? "" : "\nX" + GetMultiplier()));
    // Opening the info panel disables this button until a touch is released, so a fresh showing
    // turns it back on.
    infoButton->SetInteractable(true);
    rewardMultiplierIndicator->SetPanelPropertiesForRewardMultiplier();
}

bool LevelDetailsPanelBadge::IsNormalLevelRewardMultiplierActive() const {
    return rewardMultiplierIndicator->IsNormalLevelRewardMultiplierActive();
}

std::string LevelDetailsPanelBadge::GetMultiplier() const {
    const int multiplier = rewardMultiplierIndicator->GetFinalRewardMultiplier(BaseMultiplier(levelRank));
    // Zero yields an empty string, so no "0" is printed.
    return multiplier == 0 ? "" : std::to_string(multiplier);
}

void LevelDetailsPanelBadge::SetInfoPanelState(bool isActive) {
    // The exchange stores the new state and returns the old one. A repeated request ends here,
    // without creating the panel or restarting its animation.
    if (std::exchange(isInfoPanelActive, isActive) == isActive) {
        return;
    }
    if (!infoPanel) {
        infoPanel = Instantiate(infoPanelPrefab, infoPanelParent);
    }
    infoPanel->SetActive(isActive);
    if (!isActive) {
        return;
    }
    CommonSignals::SetInputState(false);
    infoPanel->SetAnchoredPosition({0, IsNormalLevelRewardMultiplierActive() ? RAISED_INFO_PANEL_Y : 0});
    InitializeRewardUIObjects();
    // Ends a scale animation still running on the panel before another starts on the same node.
    Tween::KillTarget(infoPanel);
    infoButton->SetInteractable(false);
    Extensions::DOHitScale(infoPanel, [this] { CloseInfoPanelAtNextTouch(); });
}

void LevelDetailsPanelBadge::CloseInfoPanelAtNextTouch() {
    // The press closes the panel, but the info button comes back only on release, so the touch
    // that closes it does not press the button as well.
    InputHandler::Instance()->EnableInputDown([this](Vec2) { SetInfoPanelState(false); }, true, false, this);
    InputHandler::Instance()->EnableInputUp([this](Vec2) { infoButton->SetInteractable(true); }, true, false, this);
    CommonSignals::SetInputState(true);
}

void LevelDetailsPanelBadge::InitializeRewardUIObjects() {
    const std::string multiplier = GetMultiplier();
    infoPanel->Find("Header")->Get<Text>()->SetText(
        Strings::Replace(Phrases::Get("LevelRewardsMultiplier"), "*", multiplier));

    const Ref<Node> list = infoPanel->Find("Events");
    int count = 0;
    for (const auto& event : InGameEvents::Events::All()) {
        const auto multiplied = event.As<InGameEvents::Interfaces::IEventScoreLevelBasedMultiplier>();
        const auto collectable = event.As<InGameEvents::Interfaces::ICollectable>();
        if (collectable && multiplied && multiplied->IsEventScoreLevelBasedMultiplierActive()) {
            const Ref<Node> item =
                count < list->ChildCount() ? list->Child(count) : Instantiate(AnyNode(list->Child(0)), list);
            item->Find("Icon")->Get<Image>()->SetSprite(collectable->TokenIcon());
            item->Find("Multiplier")->Get<Text>()->SetText("X" + multiplier);
            ++count;
        }
    }
    for (int index = 0; index < list->ChildCount(); ++index) {
        // Rows left from a longer list are hidden, not destroyed: after three events, a single one
        // leaves rows 1 and 2 inactive.
        list->Child(index)->SetActive(index < count);
    }
    list->SetActive(count > 0);
    EVENT_ROW.Fit(*list->Get<GridLayout>(), count);
}
