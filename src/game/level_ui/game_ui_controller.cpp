/*
 * Prepares the bars and canvases for a level, passes display requests on to the bars, and runs the
 * low-moves warning and the gold counter of the win sequence. SetLevelIdentities is the way in for
 * a level: it resets everything and then fills the bars from the level's data. For the gold,
 * PlayBoosterPopRewardAnimation adds its coins to the count kept in UnitsController, and
 * OnBoosterCoinLanded takes them off one by one, so that the last landing can be told from the
 * others.
 */
#include "game/level_ui/game_ui_controller.h"

#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/gold/gold_indicator.h"
#include "game/economy/presentation/gift_details_panel.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/feedback/in_game_character_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/power_ups/power_up.h"
#include "game/level_ui/bars/gameplay_pin.h"
#include "game/level_ui/bars/main_bottom_bar.h"
#include "game/level_ui/bars/main_top_bar.h"
#include "game/level_ui/bars/out_of_moves_bar.h"
#include "game/level_ui/bars/power_top_bar.h"
#include "game/level_ui/bars/win_streak_bar.h"
#include "game/level_ui/continue/continue_panel.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/level_ui/panels/settings_panel.h"
#include "game/level_ui/panels/success_panel.h"
#include "game/services/ads/pre_level_advice_panel.h"
#include "game/startup/quality_system.h"
#include "game/ui/catalogs/game_ui_template_catalog.h"
#include "game/ui/effects/win_animation.h"
#include "game/ui/panels/connection_mask.h"
#include "game/ui/widgets/overlay_animation_canvas_controller.h"

REGISTER_TYPE(GameUIController);

namespace {

constexpr float LONG_DEVICE_BOTTOM_BAR_GROWTH = 30;
constexpr int WARNING_MOVES = 5;
constexpr float NOTIFICATION_SLIDE_SECONDS = 2;
constexpr float NOTIFICATION_FADE_IN_SECONDS = 0.25f;
constexpr float NOTIFICATION_STAY_SECONDS = 1;
constexpr float NOTIFICATION_FADE_OUT_SECONDS = 0.5f;
constexpr int MOST_COINS_OF_A_BOOSTER = 3;

void Heighten(const Ref<Node>& bar, float growth) {
    // Adds to the present size, so each further call on the same bar makes it taller again.
    bar->SetSizeDelta(bar->SizeDelta() + Vec2(0, growth));
}

} // namespace

void GameUIController::Describe(Fields& fields) {
    fields.Required("barCanvas", barCanvas);
    fields.Required("powerCanvas", powerCanvas);
    fields.Required("mainCanvas", mainCanvas);
    fields.Required("mainCanvasItself", mainCanvasItself);
    fields.Required("winAnimationCanvas", winAnimationCanvas);
    fields("backgroundLayersTransform", backgroundLayersTransform);
    fields.Required("templateParticlesParent", templateParticlesParent);
    fields.Required("inputDisabler", inputDisabler);
    fields.Required("inputDisablerCanvas", inputDisablerCanvas);
    fields.Required("tutorialMask", tutorialMask);
    fields.Required("connectionMask", connectionMask);
    fields.Required("goldIndicator", goldIndicator);
    fields.Required("winAnimation", winAnimation);
    fields.Required("movesNotification", movesNotification);
    fields.Required("movesNotificationStartPos", movesNotificationStartPos);
    fields.Required("movesNotificationEndPos", movesNotificationEndPos);
    fields.Required("gamePlayShadow", gamePlayShadow);
    fields.Required("gamePlayShadowText", gamePlayShadowText);
    fields.Required("giftDetailsPanel", giftDetailsPanel);

    fields.Required("powerTopBar", powerTopBar);
    fields.Required("mainTopBar", mainTopBar);
    fields.Required("gameplayPin", gameplayPin);
    fields.Required("mainBottomBar", mainBottomBar);
    fields.Required("outOfMovesBar", outOfMovesBar);
    fields.Required("winStreakBar", winStreakBar);
    fields.Required("successPanel", successPanel);
    fields.Required("continuePanel", continuePanel);
    fields.Required("settingsPanel", settingsPanel);
    fields.Required("levelDetailsPanel", levelDetailsPanel);
    fields.Required("preLevelAdvicePanel", preLevelAdvicePanel);

    fields("rewardedAdGiftPanel", rewardedAdGiftPanel.prefab);
    fields("rewardedAdExtraMovePanel", rewardedAdExtraMovePanel.prefab);
    fields("guidePanel", guidePanel.prefab);
    fields("guideFullScreenPanel", guideFullScreenPanel.prefab);
    fields("extraLifePanel", extraLifePanel.prefab);
    fields("extraBoosterPanel", extraBoosterPanel.prefab);
    fields("tutorialPanel", tutorialPanel.prefab);
    fields("errorPanel", errorPanel.prefab);
    fields("forceUpdatePanel", forceUpdatePanel.prefab);
    fields("apiCallMask", apiCallMask.prefab);
    fields("dialogBox", dialogBox.prefab);
    fields("zudOrivPurchaseCanvas", zudOrivPurchaseCanvas.prefab);
    fields("zudOrivPurchasePanel", zudOrivPurchasePanel.prefab);

    fields.Operation("ShowSettingsPanel", [this] { ShowSettingsPanel(); });
    fields.Operation("OnTapToReturn", [this] { OnTapToReturn(); });
}

void GameUIController::Start() {
    // The top bars grow by the unsafe height while the gold indicator keeps its size and moves
    // down by it. With an offset of 60, a size delta of 200 becomes 260 and an indicator at -40
    // goes to -100.
    const float unsafeHeight = Extensions::GetSafeAreaTopOffset();
    Heighten(mainTopBar->Root(), unsafeHeight);
    Heighten(powerTopBar->Root(), unsafeHeight);
    goldIndicator->node->SetAnchoredPosition(goldIndicator->node->AnchoredPosition() - Vec2(0, unsafeHeight));
    if (Extensions::IsLongDevice()) {
        Heighten(mainBottomBar->Root(), LONG_DEVICE_BOTTOM_BAR_GROWTH);
    }
}

void GameUIController::SetLevelIdentities(const LevelData& data) {
    // Reset comes first because it also resets the bars that are initialized below, and because it
    // clears the flag that would keep UpdateMoves from warning in the new level.
    Reset(true);
    UpdateMoves(false);
    mainTopBar->Initialize(data);
    mainBottomBar->Initialize();
    winStreakBar->Initialize();
    outOfMovesBar->Initialize();
    // No power is chosen yet; DisplayPowerTopBar initializes the bar again with the one to show.
    powerTopBar->Initialize(Ref<PowerUp>());
}

void GameUIController::Reset(bool resetAllCanvases) {
    // Stopped before anything is put back, so that queued commands do not go on working on the
    // interface during the reset.
    CommandManager::Stop();
    const Ref<CanvasGroup> fader = mainCanvas->Get<CanvasGroup>();
    // The fade has to be killed before the alpha is set, or it would carry on from there and dim
    // the canvas again.
    Tween::KillTarget(fader);
    fader->SetAlpha(1);
    fader->SetBlocksRaycasts(true);

    mainTopBar->Reset();
    mainBottomBar->Reset();
    powerTopBar->Reset();
    winStreakBar->Reset();
    outOfMovesBar->Reset();
    winStreakBar->CacheManually();

    // Lets the warning appear once more; nothing else here clears this flag.
    isMoveNotificationDisplayed = false;
    SetActiveInputDisabler(false);
    inputDisabler->SetAlpha(0);
    ClearMovesNotification();
    SetActiveGamePlayShadow(false);

    if (resetAllCanvases) {
        SetActiveGamePlayCanvases(true);
    } else {
        // The bar and power canvases keep whatever state they have.
        mainCanvas->SetActive(true);
    }
    GameManager::Instance()->overlayAnimationCanvasController->Reset();
}

void GameUIController::UpdateMoves(bool callFromAnimation) {
    // The count is read from InputManager each time, so callers change it there first and then
    // call this.
    const int movesLeft = InputManager::Instance()->GetMovesLeft();
    UpdateMoves(movesLeft);
    if (callFromAnimation) {
        mainTopBar->PlayWarningAnimation(false);
    } else if (movesLeft == WARNING_MOVES && !isMoveNotificationDisplayed) {
        // Comes up at exactly five moves, and once until the next Reset: a player who gains moves
        // and comes down to five again is not warned twice.
        SetActiveMovesNotification(true);
        InGameCharacterController::Instance()->Worried();
        mainTopBar->SetMoveTextAnimation(true);
    } else if (movesLeft > WARNING_MOVES && QualitySystem::Instance()->EnableForQualityLevel(QualityLevel::High)) {
        mainTopBar->PlayWarningAnimation(true);
    }
}

void GameUIController::UpdateMoves(int movesLeft) {
    mainTopBar->UpdateMoves(movesLeft);
}

void GameUIController::SetActiveMovesNotification(bool isActive) {
    movesNotification->node->SetActive(isActive);
    if (!isActive) {
        return;
    }
    // Hiding the notification leaves this set, which is what limits the warning to one showing.
    isMoveNotificationDisplayed = true;
    // Drops the tweens of an earlier showing and starts from transparent, so that two slides or
    // fades never compete for the text.
    ClearMovesNotification();
    // The end of the slide switches the node off. The fades take 0.25 + 1 + 0.5 = 1.75 seconds, so
    // the text is already invisible when that happens at 2 seconds; a longer stay would be cut off
    // by it.
    Tween::LocalMove(movesNotification, movesNotificationEndPos->LocalPosition(), NOTIFICATION_SLIDE_SECONDS)
        .From(movesNotificationStartPos->LocalPosition())
        .OnComplete([this] { SetActiveMovesNotification(false); });
    Tween::Fade(movesNotification, 1, NOTIFICATION_FADE_IN_SECONDS).OnComplete([this] {
        Tween::Fade(movesNotification, 0, NOTIFICATION_FADE_OUT_SECONDS).SetDelay(NOTIFICATION_STAY_SECONDS);
    });
}

void GameUIController::ClearMovesNotification() {
    // Tweens are cleared from both the text and its node, so neither the fade nor the slide is
    // left running.
    Tween::KillTarget(movesNotification);
    Tween::KillTarget(movesNotification->node);
    movesNotification->SetAlpha(0);
}

void GameUIController::DisplayLevelGoldReward(int count, bool withAnimation) {
    mainTopBar->DisplayLevelGoldReward(count, withAnimation);
}

void GameUIController::CheckDisplayingLevelGoldReward() {
    const int reward = LevelManager::Instance()->CachedLevelReward();
    // Compares the shown text with the reward written as a plain number, and leaves a label that
    // is already right alone.
    if (mainTopBar->levelGoldRewardText->GetText() != std::to_string(reward)) {
        DisplayLevelGoldReward(reward, false);
    }
}

void GameUIController::PlayBoosterPopRewardAnimation(BoosterType type, Vec2 position) {
    const int gold = CurrencySystem::GetTurningGoldCountByBoosterType(type);
    // A booster worth 5 gold flies 3 coins and has a surplus of 2, so its landings add 3, 1 and 1.
    // One worth 2 flies 2 coins with no surplus.
    const int coins = std::min(gold, MOST_COINS_OF_A_BOOSTER);
    // Counted before the coins take off, and added to those of other boosters still in flight, so
    // the count reaches zero only with the last coin of them all.
    UnitsController::Instance()->turningGoldCount += coins;
    // The gold that has no coin of its own arrives with the first.
    const auto surplus = std::make_shared<int>(gold - coins);
    // The landings share one surplus through the pointer, and the first to arrive takes it and
    // leaves 0 for the rest.
    CurrencySystem::Instance()->SpawnTurningGold(
        gold, coins, position, mainTopBar->levelGoldReward, CurrencySystem::CoinFlight::EndGame, false,
        [self = Ref(this), surplus] { self->OnBoosterCoinLanded(1 + std::exchange(*surplus, 0)); });
}

void GameUIController::OnBoosterCoinLanded(int gold) {
    // Coins that land outside the Success state change neither the label nor the counts.
    if (!GameManager::Instance()->IsGameStatusMatch(GameStatus::Success)) {
        return;
    }
    cachedBoosterPopGoldRewardCount += gold;
    // The last coin shows the level's cached reward instead of the running sum, so the label ends
    // on the true total. Before that, a base of 50 reads 53 after a landing of 3, and 54 after one
    // more.
    const bool isLast = --UnitsController::Instance()->turningGoldCount <= 0;
    mainTopBar->SetLevelGoldRewardText(isLast ? LevelManager::Instance()->CachedLevelReward()
                                              : BaseGoldReward() + cachedBoosterPopGoldRewardCount);
}

int GameUIController::BaseGoldReward() {
    // The level just won is the previous one by now, so the current index would give the reward of
    // a different level.
    return LevelManager::Instance()->GetLevelGoldReward(UserDataController::Instance()->GetPreviousLevelIndex());
}

void GameUIController::SetActiveGamePlayCanvases(bool isActive) {
    for (const Ref<Node>& canvas : {barCanvas, powerCanvas, mainCanvas}) {
        canvas->SetActive(isActive);
    }
}

void GameUIController::SetActiveGoldIndicator(bool isActive) {
    goldIndicator->node->SetActive(isActive);
}

void GameUIController::DisplayMainTopBar(bool display) {
    mainTopBar->Move(display);
}

void GameUIController::DisplayMainBottomBar(bool display) {
    mainBottomBar->Move(display);
}

void GameUIController::DisplayWinStreakBar(bool display, int initialCount, int targetCount) {
    // The counts matter only when the bar is shown, and are set before it moves in; when it is
    // hidden they are ignored.
    if (display) {
        winStreakBar->Initialize(initialCount, targetCount);
    }
    winStreakBar->Move(display);
}

void GameUIController::DisplayPowerTopBar(bool display, const Ref<PowerUp>& power) {
    // While the power's tutorial is active the bar is left as it is, for hiding as well as for
    // showing. An empty power passes this check.
    if (power && power->IsTutorialActive()) {
        return;
    }
    if (display) {
        powerTopBar->Initialize(power);
    }
    powerTopBar->Move(display);
}

void GameUIController::AlignFooter(Vec2 position) {
    mainBottomBar->AlignFooter(position);
}

void GameUIController::SetActiveFooter(bool isActive) {
    mainBottomBar->SetActiveFooter(isActive);
}

void GameUIController::SetActiveBackgroundLayers(bool isActive) {
    backgroundLayersTransform->SetActive(isActive);
}

void GameUIController::SetActiveTemplateParticles(bool isActive) {
    templateParticlesParent->SetActive(isActive);
    // The old particles go in either case, so showing them twice does not double them, and a
    // changed template replaces those of the one before.
    for (const Ref<Node>& child : templateParticlesParent->Children()) {
        Destroy(child);
    }
    if (isActive) {
        for (const Prefab& particles : GameUiTemplateCatalog::Instance()->CurrentTemplate().particles) {
            Instantiate(particles, templateParticlesParent);
        }
    }
}

void GameUIController::AlignTemplateParticles(Vec2 position) {
    templateParticlesParent->SetPosition(position);
}
