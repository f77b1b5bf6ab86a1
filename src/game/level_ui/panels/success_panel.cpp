/*
 * Runs the screen after a won level in two strands. Open calls Initialize, which chooses the
 * bottom bar, hides the token and fills the list of earnings; it then starts Reveal without
 * waiting for it. Reveal resumes a frame later, shows the bar, drops the token and connects the
 * button, while Open goes on to let touches in and run the shine. The button leads to the first
 * panel that wants to follow the level, or straight to the menu.
 */
#include "game/level_ui/panels/success_panel.h"

#include "engine/particles/particle_system.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/gifts/gift_items.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/event_face/events.h"
#include "game/event_face/level_steps.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/goal_ui_layout.h"
#include "game/level_ui/styles/level_rank_styles.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/ui/layout/success_panel_layout_group.h"
#include "game/ui/text/curved_text_animator.h"

REGISTER_TYPE(SuccessPanel);

using namespace InGameEvents;

namespace {

constexpr int INPUT_DELAY_MILLISECONDS = 500;
constexpr int SHINE_DELAY_MILLISECONDS = 150;
constexpr float SHINE_SECONDS = 0.4f;
constexpr float BODY_REST_Y = -15;
constexpr int LEAST_TOKENS_ON_BADGE = 2;
constexpr float TOKEN_DROP_SCALE = 3;
constexpr float BADGE_DROP_SCALE = 1.4f;
constexpr float SQUASH_SCALE = 0.8f;
constexpr float DROP_SECONDS = 0.5f;
// A drop thus takes 0.5 s to fall and about 0.33 s to spring back.
constexpr float REBOUND_SECONDS = DROP_SECONDS / 1.5f;

Ref<GameUIController> Hud() {
    return GameManager::Instance()->gameUIController;
}

/// Lets an image fall onto the panel out of nothing.
void DropIn(const Ref<Image>& image, float fromScale, Action onRebound) {
    // Tweens of the image and of its node are both stopped, so that an earlier drop cannot pull
    // against this one.
    Tween::KillTarget(image);
    Tween::KillTarget(image->node);
    Tween::Fade(image, 1, DROP_SECONDS).From(0).SetEase(Ease::InCubic);
    image->node->SetLocalScale(fromScale);
    // Falls past the resting size: the token shrinks from 3 to 0.8, then springs back to 1. The
    // callback runs at the turn, not at the end. Image and callback are captured by value, as this
    // fires long after the function has returned.
    Tween::Scale(image, SQUASH_SCALE, DROP_SECONDS).SetEase(Ease::InCirc).OnComplete([image, onRebound] {
        Tween::Scale(image, 1, REBOUND_SECONDS).SetEase(Ease::OutBack);
        onRebound();
    });
}

} // namespace

void SuccessPanel::Describe(Fields& fields) {
    StylizedPanel::Describe(fields);
    fields.Required("congratsTextAnimator", congratsTextAnimator);
    fields.Required("goalUILayout", goalUILayout);
    fields.Required("customLayout", customLayout);
    fields.Required("targetPanel", targetPanel);
    fields.Required("bottomBarExpandObject", bottomBarExpandObject);
    fields.Required("token", token);
    fields.Required("tokenCountText", tokenCountText);
    fields.Required("tokenCountBadge", tokenCountBadge);
    fields.Required("tokenBackgroundParticle", tokenBackgroundParticle);
    fields.Required("defaultToken", defaultToken);
    fields.Required("bonusLevelToken", bonusLevelToken);
    fields.Required("difficultyBadgeImage", difficultyBadgeImage);
    fields.Required("rewardMultiplierBadgeSprite", rewardMultiplierBadgeSprite);
    fields.Required("rewardMultiplierBadgeTextMaterial", rewardMultiplierBadgeTextMaterial);
}

Task SuccessPanel::Open(Action) {
    Hud()->CheckDisplayingLevelGoldReward();
    Root()->SetActive(true);
    // Drops the lift that an event bar may have given the panel at an earlier opening;
    // ShowBottomBar sets a new one only for events.
    SetOffsetY(0);
    Initialize(GameManager::Instance()->menuController);
    RecordOpening();
    PlayCongratsAnimation();

    // Touches are let in after 500 ms and the shine starts 150 ms later, at about 0.65 s, while
    // the token is still springing back.
    co_await Delay(INPUT_DELAY_MILLISECONDS, Lifetime());
    CommonSignals::SetInputState(true);
    tokenBackgroundParticle->Play();
    co_await Delay(SHINE_DELAY_MILLISECONDS, Lifetime());
    co_await Tween::Value(this, 0.0f, 1.0f, SHINE_SECONDS, [this](float at) { token->SetShinePosition(at); });
}

void SuccessPanel::Initialize(Ref<MenuController>) {
    StylizedPanel::Initialize();
    RemoveAllListeners();
    // Chosen before the list is laid out, which needs to know whether there will be a bar, though
    // the bar itself appears only in Reveal.
    const BottomBar bar = ChooseBottomBar();
    // Keeps the token out of sight until DropIn gives it its starting scale in the next frame.
    token->node->SetLocalScale(0);
    token->SetShinePosition(0);
    InitializeGoalUILayout(bar.kind != BottomBar::Kind::None);
    TryToChangeBadgeImageAndTextForRewardMultiplier();
    Reveal(bar);
}

// An active win streak in classic mode goes before all events. Otherwise the first event bar that
// is due wins, so the order of the list is the priority.
SuccessPanel::BottomBar SuccessPanel::ChooseBottomBar() {
    const Ref<WinStreakBase> streak = WinStreakSystem::Instance()->PrimaryWinStreak();
    if (streak && streak->State() == SystemState::Active && GameManager::Instance()->gameMode == GameMode::Classic) {
        return {.kind = BottomBar::Kind::WinStreak};
    }
    for (const LevelSteps::SuccessBar& eventBar : LevelSteps::All<LevelSteps::SuccessBar>()) {
        if (eventBar.isDue()) {
            // Points into the list of steps, so the entry has to stay in place until Reveal uses
            // it a frame later.
            return {.kind = BottomBar::Kind::Event, .eventBar = &eventBar};
        }
    }
    return {};
}

// Takes the bar by value, because the coroutine goes on after the caller's local variable is gone.
Task SuccessPanel::Reveal(BottomBar bar) {
    co_await NextFrame(Lifetime());
    ShowBottomBar(bar);
    GameManager::Instance()->RemoveWinAnimationStatesOnSuccess();
    Hud()->SetActiveGamePlayShadow(false);
    SetToken();
    PlayTokenAnimation();
    // Connected only now, after Initialize has removed the listeners; the other way round, the
    // button would lose its handler.
    actionButton->SetOnClick(this, [this] { OnActionButtonClicked(); });
    PlaySound(SoundEffectType::StarGlow);
    levelRank = LevelManager::Instance()->GetLevelRank(UserDataController::Instance()->lastSubmittedLevel - 1);
    goalUILayout->StylizeUnderlayColors(
        LevelRankStyles::Instance()->GetAsset(levelRank, StylizedAssetKind::Material, "Counter"));
}

void SuccessPanel::ShowBottomBar(BottomBar bar) {
    if (bar.kind == BottomBar::Kind::Event) {
        // The lift is added to the resting height: a lift of 100 puts the panel at 85, and none at
        // -15.
        SetOffsetY(bar.eventBar->lift);
        bar.eventBar->show(Hud()->mainCanvas);
    } else if (bar.kind == BottomBar::Kind::WinStreak) {
        const int count = WinStreakSystem::Instance()->StreakCount();
        // Passes the streak before this win and the one after it: 4 and 5 for a count of 5. A
        // count of 0 gives 0 and 0 instead of a negative start.
        Hud()->DisplayWinStreakBar(true, std::max(count - 1, 0), count);
    }
}

void SuccessPanel::SetOffsetY(float offsetY) {
    targetPanel->SetAnchoredPosition({0, offsetY + BODY_REST_Y});
}

// Sorts what the level earned into the badge on the token and the list below. It also resets the
// badge, so that one from an earlier opening does not return.
void SuccessPanel::InitializeGoalUILayout(bool anyBottomBarWillBeDisplayed) {
    tokenBadgeWillBeShown = false;
    bottomBarExpandObject->SetActive(anyBottomBarWillBeDisplayed);
    tokenCountBadge->node->SetActive(false);

    CollectedObjects earned;
    const bool isBonusLevel = UserDataController::Instance()->IsBonusModeActive();
    for (const auto& [event, item] : Events::CachedItemsOfTheLevel(false)) {
        const auto [total, multiplier] = item;
        // Two or more of these tokens go on the badge and stay out of the list: a total of 3
        // becomes "x3". A single one, or any number in a bonus level, is listed like the other
        // items.
        if (event->EventType() == InGameEventType::ZudOriv && !isBonusLevel && total >= LEAST_TOKENS_ON_BADGE) {
            ShowTokenCount(total);
        } else {
            earned.TryToAdd(event.Get(), total, multiplier);
        }
    }
    earned.AddQuestScores();
    earned.TryToAdd(LevelManager::Instance()->levelCoinRewardItem.get(), LevelManager::Instance()->CachedLevelReward());

    // With one entry or none, the layout keeps the properties it has.
    if (const int count = goalUILayout->SetGoalUIObjects(earned); count > 1) {
        customLayout->SetPropertiesWithRespectedToItemCount(count);
    }
    goalUILayout->TryToPlayRewardMultiplierAnimation(earned);
}

void SuccessPanel::ShowTokenCount(int count) {
    tokenBadgeWillBeShown = true;
    tokenCountText->SetText(fmt::format("x{}", count));
    // Hidden until PlayTokenAnimation scales it up, at the moment the token starts to spring back.
    tokenCountText->node->SetLocalScale(0);
}

void SuccessPanel::TryToChangeBadgeImageAndTextForRewardMultiplier() {
    if (levelRank == LevelRank::Normal && InventorySystem::Instance()->IsUsable(InventoryItemType::RewardMultiplier)) {
        tokenCountText->SetStyle(rewardMultiplierBadgeTextMaterial);
        difficultyBadgeImage->SetSprite(rewardMultiplierBadgeSprite);
    }
}

void SuccessPanel::PlayCongratsAnimation() {
    congratsTextAnimator->Initialize();
    congratsTextAnimator->AnimateTexts();
}

void SuccessPanel::SetToken() {
    token->SetSprite(UserDataController::Instance()->IsBonusModeActive() ? bonusLevelToken : defaultToken);
    token->SetNativeSize();
}

void SuccessPanel::PlayTokenAnimation() {
    DropIn(token, TOKEN_DROP_SCALE,
           [count = tokenCountText] { Tween::Scale(count, 1, DROP_SECONDS).SetEase(Ease::InOutBack); });
    // Relies on InitializeGoalUILayout having run for this opening. The badge falls together with
    // the token, and its sound marks the moment it hits.
    if (tokenBadgeWillBeShown) {
        tokenCountBadge->node->SetActive(true);
        DropIn(tokenCountBadge, BADGE_DROP_SCALE, [] { PlaySound(SoundEffectType::StarGlow); });
    }
}

void SuccessPanel::OnActionButtonClicked() {
    if (GameManager::Instance()->IsGameFinished()) {
        Ads::BaseAdManager::Instance()->TryToShowInterstitialAd(true);
    }
    const auto leave = [] {
        GameManager::Instance()->GoToMainMenu();
        return Task();
    };
    Ref<Panel> panel;
    for (const LevelSteps::PanelAfterLevel& after : LevelSteps::All<LevelSteps::PanelAfterLevel>()) {
        // Stops at the first panel offered, so later steps are not asked once one has answered.
        if ((panel = after.panel(true))) {
            break;
        }
    }
    if (!panel) {
        leave();
        return;
    }
    // The panel is pushed before the way to the menu, which now waits in the command flow instead
    // of being taken at once as above.
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel), true, true);
    CommandManager::PushCommandInSubFlow(Commands::BaseCommand::Create(leave, "GoToMainMenu"), false, true);
}

void SuccessPanel::Close(Action callback, bool ignoreCommand) {
    Hud()->SetActiveGoldIndicator(false);
    Hud()->SetActiveGamePlayShadow(false);
    StylizedPanel::Close(std::move(callback), ignoreCommand);
}

void SuccessPanel::OnDisable() {
    // The chosen bar is not remembered, so every event bar is told to hide, whether it was shown
    // or not.
    for (const LevelSteps::SuccessBar& eventBar : LevelSteps::All<LevelSteps::SuccessBar>()) {
        eventBar.hide();
    }
}
