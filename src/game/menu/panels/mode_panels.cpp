/*
 * Switches the level mode when a pop-up opens, and gives out a tiered reward when one closes. The
 * reward panel picks its tier on opening, keeps it in earnedReward and shows it. Closing queues a
 * command that carries a copy of that reward, and Claim then stores the progress, grants the items
 * and sends the score. Mode changes go through one helper, which also brings the menu's play
 * buttons up to date.
 */
#include "game/menu/panels/mode_panels.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/constants.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/user_score_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/social/avatars/avatar_image.h"
#include "game/ui/text/curved_text_animator.h"

REGISTER_TYPE(UI::MenuPanels::BonusModeInfoPanel);
REGISTER_TYPE(UI::MenuPanels::NewLevelsPanel);
REGISTER_TYPE(UI::MenuPanels::UltimateModeRewardPanel);

namespace UI::MenuPanels {

namespace {

constexpr int EXTRA_TOKENS_FOR_BUYERS = 200;
constexpr float TOKEN_SIZE = 350;
constexpr float GOLD_SIZE = 340;
constexpr float ITEM_SIZE = 250;

// Reaches the menu through GameManager, so it works only once MenuController::Start has registered
// itself there. The mode is set first because the buttons are checked against it.
void SwitchMode(LevelIndexType mode) {
    UserDataController::Instance()->SetLevelIndexType(mode);
    GameManager::Instance()->menuController->menuUIController->CheckPlayButtons();
}

void ShowItem(std::shared_ptr<Gifts::IGameItem> item, const Ref<Node>& parent, float size) {
    CurrencyObjectController::Instance()->GetCurrencyObject(CurrencyTemplates::LISTED, std::move(item),
                                                            {.parent = parent, .rectSize = size, .isCollected = true});
}

} // namespace

void BonusModeInfoPanel::Describe(Fields& fields) {
    InfoPanel::Describe(fields);
    fields.Required("title", title);
    fields.Required("titleCurve", titleCurve);
}

Task BonusModeInfoPanel::Open(Action callback) {
    // The mere presence of the key marks an earlier visit, whatever its value. It is read before
    // the key is written further down, or each player would be welcomed back.
    const bool hasBeenHere = QZPlayerPrefs::HasKey(PlayerprefKeys::bonusLevelIndex);
    title->SetPhrase(hasBeenHere ? "UltimateMode/WelcomeBack" : "UltimateMode/Welcome");
    InfoPanel::Open(std::move(callback));
    titleCurve->Initialize();
    titleCurve->AnimateTexts();
    SwitchMode(LevelIndexType::Bonus);
    if (!hasBeenHere) {
        // Written on the first visit only, so a returning player's stored index is not reset to 0.
        QZPlayerPrefs::SetInt(PlayerprefKeys::bonusLevelIndex, 0);
    }
    return {};
}

Task NewLevelsPanel::Open(Action callback) {
    // The mode changes before the panel opens, so the play buttons have already been checked for
    // normal levels when it appears.
    SwitchMode(LevelIndexType::Normal);
    return Panel::Open(std::move(callback));
}

void UltimateModeReward::Describe(Fields& fields) {
    fields("minUltimateModeLevel", minUltimateModeLevel);
    fields.Required("gift", gift);
    fields("bonusLevelTokenAmount", bonusLevelTokenAmount);
}

void UltimateModeRewardPanel::Describe(Fields& fields) {
    InfoPanel::Describe(fields);
    fields.Required("titleCurve", titleCurve);
    fields.Required("rewards", rewards);
    fields.Required("avatarImage", avatarImage);
    fields.Required("bonusLevelTokenParent", bonusLevelTokenParent);
    fields.Required("coinParent", coinParent);
    fields.Required("currencyObjectsParent", currencyObjectsParent);
    fields.Required("rewardsDescription", rewardsDescription);
}

Task UltimateModeRewardPanel::Open(Action callback) {
    InfoPanel::Open(std::move(callback));
    titleCurve->Initialize();
    titleCurve->AnimateTexts();
    // The choice has to be made before ShowReward, which reads earnedReward, and it is kept so
    // that Close claims just what was shown.
    earnedReward = ChooseReward();
    ShowReward();
    return {};
}

// Returns a copy of the last tier whose minimum has been reached, which is the highest one because
// the list is in ascending order. With minimums of 0, 50 and 100 and a stored count of 70, the
// loop takes the first, then the second, and passes over the third.
UltimateModeReward UltimateModeRewardPanel::ChooseReward() const {
    const int reached = QZPlayerPrefs::GetInt(PlayerprefKeys::ultimateModeLevelIndex);
    // A count below each minimum still earns the first tier. The list must not be empty, as at(0)
    // throws then.
    UltimateModeReward chosen = rewards.at(0);
    for (const UltimateModeReward& tier : rewards) {
        if (tier.minUltimateModeLevel <= reached) {
            chosen = tier;
        }
    }
    if (UserDataController::Instance()->inAppPurchaseCount > 0) {
        // Only the copy is raised, so the configured tier keeps its amount and opening the panel
        // again does not add the extra twice. A tier of 300 tokens becomes 500 for a player with
        // at least one purchase.
        chosen.bonusLevelTokenAmount += EXTRA_TOKENS_FOR_BUYERS;
    }
    return chosen;
}

void UltimateModeRewardPanel::ShowReward() {
    // The number shown is the last submitted level plus the limit for repeated levels, not plus
    // the stored count that lies beyond that limit. It takes the place of the asterisk in the
    // phrase.
    const int levelsWon = UserDataController::Instance()->lastSubmittedLevel + Constants::MAX_ULTIMATE_LEVEL;
    rewardsDescription->SetText(
        Strings::Replace(Phrases::Get("UltimateMode/SpecialRewardsDescription"), "*", std::to_string(levelsWon)));
    ShowItem(std::make_shared<Gifts::BonusLevelScoreItem>(earnedReward.bonusLevelTokenAmount), bonusLevelTokenParent,
             TOKEN_SIZE);
    // Only the first avatar is pictured, though Claim hands over the gift's whole list.
    avatarImage->Initialize(earnedReward.gift->avatars.at(0)->id);
    for (const auto& item : earnedReward.gift->consumableItems) {
        // Gold gets a parent and a size of its own; the other consumables share one parent with
        // the event tokens.
        const bool isGold = item->giftType == Gifts::ConsumableItemType::Gold;
        ShowItem(item, isGold ? coinParent : currencyObjectsParent, isGold ? GOLD_SIZE : ITEM_SIZE);
    }
    for (const auto& token : earnedReward.gift->inGameEventTokens) {
        ShowItem(token, currencyObjectsParent, ITEM_SIZE);
    }
}

void UltimateModeRewardPanel::Close(Action callback, bool ignoreCommand) {
    // Tested before the base class closes the panel, while it still tells whether the panel was
    // showing. A call to Close on a hidden panel therefore queues no claim.
    if (IsActiveInHierarchy()) {
        CurrencyObjectController::Instance()->MoveOnCurrencyObjectCanvas();
        // The command owns a copy of the reward, so the claim does not depend on the panel still
        // being there or on earnedReward staying the same.
        const auto claim =
            Commands::BaseCommand::Create([reward = earnedReward] { return Claim(reward); }, "ClaimReward");
        CommandManager::PushCommandInMainFlow(claim, false, true);
    }
    InfoPanel::Close(std::move(callback), ignoreCommand);
}

// Static, with its argument taken by value: the coroutine keeps its own copy across the wait and
// touches no member of a panel that has been closed.
Task UltimateModeRewardPanel::Claim(UltimateModeReward reward) {
    constexpr CurrencyChangeSource SOURCE = CurrencyChangeSource::UpdateRewardPanel;
    const Ref<UserDataController> progress = UserDataController::Instance();
    CommonSignals::SetInputState(false);
    // The count in memory is capped, so the reward is not due again.
    QZPlayerPrefs::SetInt(PlayerprefKeys::ultimateModeLevelIndex, progress->ultimateModeLevelIndex);
    // Avatars and bonus tokens are credited here, before the wait, while the pictures fly
    // afterwards.
    GameEconomy::Instance()->CollectItems(reward.gift->avatars, SOURCE);
    progress->SetBonusLevelScore(progress->BonusLevelScore() + reward.bonusLevelTokenAmount);
    // A batch holds all its pictures the same short moment before they leave, so it takes no delay of its own.
    co_await CurrencyObjectController::Instance()->MoveCurrencyObjectsToTargets(SOURCE,
                                                                                {.forceIncreaseInventory = true});
    // The score is sent after the tokens have been added, so the server is given the new total.
    // Offline, the total is changed on the device alone.
    if (ZubZorphServices::LoggedOn()) {
        ZubZorphServices::UserScoreService().UpdateUserScore(ZubZorphAPI::Models::OperationType::Set);
    }
    // Input was locked at the start of the claim and comes back only here, after the flight has
    // ended.
    CommonSignals::SetInputState(true);
}

} // namespace UI::MenuPanels
