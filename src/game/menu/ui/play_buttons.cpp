/*
 * Dresses the home page's two play buttons, one for normal and one for bonus levels, with level
 * text, rank style, tap state and reward multiplier mark. Each button's Initialize reads the
 * player's progress and hands its decision to the shared Dress. Start initializes with
 * checkForStateChange set, which can hold a button back while a level-up is pending; PlayAnimation
 * later initializes without it to bring in the new level. PlayButtonArea picks between the buttons
 * by bonus mode.
 */
#include "game/menu/ui/play_buttons.h"

#include "engine/assets/phrases.h"
#include "engine/particles/particle_system.h"
#include "engine/text/text.h"
#include "game/daily/reward_multiplier/play_button_reward_multiplier_indicator.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/styles/level_rank_styles.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(PlayDefaultLevelButton);
REGISTER_TYPE(PlayBonusLevelButton);
REGISTER_TYPE(PlayButtonArea);

namespace {

constexpr float PULSE_SCALE = 1.05f;
constexpr float PULSE_SECONDS = 0.2f;

bool HasRewardMultiplier() {
    return InventorySystem::Instance()->IsUsable(InventoryItemType::RewardMultiplier);
}

} // namespace

void PlayButton::Describe(Fields& fields) {
    fields.Required("buttonImage", buttonImage);
    fields.Required("button", button);
    fields.Required("playButtonParticles", playButtonParticles);
    fields.Required("levelText", levelText);
    fields("rewardMultiplierIndicator", rewardMultiplierIndicator);
}

void PlayButton::OnClick() {
    GameManager::Instance()->menuController->menuUIController->ShowLevelDetailsPanel();
}

void PlayButton::Dress(LevelIndexType type, LevelRank rank, bool interactable) {
    levelText->SetText(UserDataController::Instance()->GetShownLevelText(type));
    LevelRankStyles::Instance()->Apply(rank, node);
    button->SetInteractable(interactable);
    // The lambda goes through the virtual OnClick, so a tap on the default button reaches that
    // class's override.
    button->SetOnClick(this, [this] { OnClick(); });
    UpdateRewardMultiplierIndicator();
}

void PlayButton::UpdateRewardMultiplierIndicator() {
    if (rewardMultiplierIndicator) {
        rewardMultiplierIndicator->TryToInitialize(IsRewardMultiplied());
    }
}

void PlayButton::PlayAnimation(bool isParticleActive) {
    // A pulse cut short would leave the image at an in-between scale, so the old tween is killed
    // and the new one starts from 1. The two Yoyo loops swell to 1.05 in 0.2 seconds and shrink
    // back in another 0.2.
    Tween::KillTarget(buttonImage);
    Tween::Scale(buttonImage, PULSE_SCALE, PULSE_SECONDS).From(Vec2(1)).SetLoops(2, LoopType::Yoyo);
    // Runs at once, while the pulse is still playing. Passing false skips the pending check, so
    // the button takes the current level and accepts taps again.
    Initialize(false);
    if (isParticleActive) {
        playButtonParticles->Play();
    }
    PlaySound(SoundEffectType::PlayButtonUnlock);
}

void PlayDefaultLevelButton::Describe(Fields& fields) {
    PlayButton::Describe(fields);
    fields.Required("levelRankText", levelRankText);
    fields.Required("comingSoonBanner", comingSoonBanner);
}

void PlayDefaultLevelButton::Initialize(bool checkForStateChange) {
    const UserDataController& progress = *UserDataController::Instance();
    // Bonus mode never counts as pending here, so the button stays tappable and OnClick can show
    // its warning.
    const bool isPending = checkForStateChange && progress.IsReadyToIncreaseLevel() && !progress.IsBonusModeActive();
    // If level 11 was Hard and levelIndex is already 12, a pending button keeps the Hard style
    // until PlayAnimation runs.
    const LevelRank rank =
        LevelManager::Instance()->GetLevelRank(isPending ? progress.GetPreviousLevelIndex() : progress.levelIndex);
    const bool isHard = rank == LevelRank::Hard || rank == LevelRank::VeryHard;
    // Ranks other than Hard and VeryHard, Bonus included, are styled as Normal on this button.
    Dress(LevelIndexType::Normal, isHard ? rank : LevelRank::Normal, !isPending);
    levelRankText->node->SetActive(isHard);
    if (isHard) {
        levelRankText->SetText(
            Extensions::ToUpperCase(Phrases::Get(rank == LevelRank::Hard ? "HardLevel" : "VeryHardLevel")));
    }
}

void PlayDefaultLevelButton::OnClick() {
    if (UserDataController::Instance()->IsBonusModeActive()) {
        WarningMessageText::Warning(Phrases::Get("UltimateMode/NewLevelsComingSoon"));
    } else {
        PlayButton::OnClick();
    }
}

// Stricter than the bonus button's check: the multiplier must also have been last seen as
// time-based, and the current level must not rank as Bonus.
bool PlayDefaultLevelButton::IsRewardMultiplied() const {
    const auto lastSeenMode =
        InventorySystem::Instance()->GetInventoryItemData(InventoryItemType::RewardMultiplier).lastSeenMode;
    return HasRewardMultiplier() && lastSeenMode == Gifts::ConsumableItemAmountType::TimeBased &&
           LevelManager::Instance()->GetLevelRank(UserDataController::Instance()->levelIndex) != LevelRank::Bonus;
}

void PlayDefaultLevelButton::SetActiveComingSoonBanner(bool isActive) {
    comingSoonBanner->SetActive(isActive);
}

void PlayBonusLevelButton::Initialize(bool checkForStateChange) {
    const UserDataController& progress = *UserDataController::Instance();
    if (progress.IsBonusModeActive()) {
        // Outside bonus mode Dress is skipped, so the click handler is not set either.
        Dress(LevelIndexType::Bonus, LevelRank::Bonus, !(checkForStateChange && progress.IsReadyToIncreaseLevel()));
    }
}

bool PlayBonusLevelButton::IsRewardMultiplied() const {
    return HasRewardMultiplier();
}

void PlayButtonArea::Describe(Fields& fields) {
    fields.Required("defaultLevelButton", defaultLevelButton);
    fields.Required("bonusLevelButton", bonusLevelButton);
}

Ref<PlayButton> PlayButtonArea::ActivePlayButton() const {
    return GetPlayButton(UserDataController::Instance()->GetLevelIndexType());
}

Ref<PlayButton> PlayButtonArea::GetPlayButton(LevelIndexType type) const {
    return type == LevelIndexType::Bonus ? Ref<PlayButton>(bonusLevelButton) : Ref<PlayButton>(defaultLevelButton);
}

// The default button's node is left as it is in bonus mode and only gains the banner. The
// indicators are refreshed here directly because the bonus button's Initialize may have skipped
// Dress.
void PlayButtonArea::CheckButtons() {
    const bool isBonusMode = UserDataController::Instance()->IsBonusModeActive();
    defaultLevelButton->SetActiveComingSoonBanner(isBonusMode);
    bonusLevelButton->node->SetActive(isBonusMode);
    defaultLevelButton->UpdateRewardMultiplierIndicator();
    bonusLevelButton->UpdateRewardMultiplierIndicator();
}
