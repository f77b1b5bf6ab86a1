/*
 * Draws the duel's racers, score bar, entry panel and info panel, and leads the player from the
 * entry to the result. On opening, the entry panel reads ZorphDuel, writes its texts and plays the
 * clip for the duel's state; its button then enters, plays, claims or starts over. panelState
 * remembers what was drawn, because a lost duel is reset while its result is still on screen. The
 * score bar follows the duel by itself through OnDuelUpdated. The helpers for name style, gold
 * text and reward slots also serve the strip and the level intro.
 */
#include "game/events/duel_collection/zorph_duel/zorph_duel_panel.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/duel_collection/zorph_duel/zorph_duel_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/local_data.h"
#include "game/shop/store/store_types.h"
#include "game/social/avatars/avatar_image.h"
#include "game/social/avatars/avatar_view.h"
#include "game/social/names/chosen_nickname.h"
#include "game/ui/catalogs/layout_item_catalog.h"

REGISTER_TYPE(InGameEvents::ZorphDuelEvent::ZorphDuelRacerUI);
REGISTER_TYPE(InGameEvents::ZorphDuelEvent::ZorphDuelScoreBar);
REGISTER_TYPE(InGameEvents::ZorphDuelEvent::ZorphDuelPanel);
REGISTER_TYPE(InGameEvents::ZorphDuelEvent::ZorphDuelInfoPanel);

namespace InGameEvents::ZorphDuelEvent {

namespace {

constexpr int NAME_LENGTH = 9;
constexpr float SCORE_SECONDS = 0.15f;
constexpr float GREY_SECONDS = 0.5f;
constexpr int REWARD_TEMPLATE = 3;

// The racer's own flag is enough for either side. The player is also checked against the running
// pass, so a golden name shows even when the racer passed in lacks the flag.
bool IsStyled(const Racer& racer) {
    if (racer.hasZudOriv) {
        return true;
    }
    if (!racer.isCurrentPlayer) {
        return false;
    }
    const auto pass = InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>();
    return pass && pass->eventState == InGameEventState::Active && pass->IsGoldenNameAvailable();
}

// The player's name is read from local data and falls back to a phrase when it is empty. An
// opponent's empty name stays empty, which SetPlayerName uses to hide the name bar.
std::string ShownName(const Racer& racer) {
    std::string name = racer.isCurrentPlayer ? LocalData::NickName() : racer.nickname;
    if (racer.isCurrentPlayer && name.empty()) {
        name = Phrases::Get("Player");
    }
    return Extensions::Shorten(name, NAME_LENGTH);
}

void PushPanel(Ref<Panel> panel, bool interrupt, Commands::CommandTask task = {}) {
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(std::move(panel), std::move(task)), interrupt,
                                          true);
}

void PushTask(std::string name, Commands::CommandTask task, bool interrupt) {
    CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create(std::move(task), std::move(name)), interrupt,
                                          true);
}

} // namespace

void PassNameStyle::Apply(Text& text, const Ref<Node>& shineEffect, const Racer& racer) {
    // The text's own style is saved on first use, before anything replaces it, so that an unstyled
    // racer can get it back later. One PassNameStyle therefore belongs to one text.
    if (!defaultStyle) {
        defaultStyle = text.Style();
    }
    const bool styled = IsStyled(racer);
    if (shineEffect) {
        shineEffect->SetActive(styled);
    }
    if (!styled) {
        text.SetStyle(*defaultStyle);
        return;
    }
    // A holder's name keeps its size, and takes the gold, the outline and the spacing of the rows.
    using Menu::UI::LayoutItemCatalog;
    TextStyle style = *defaultStyle;
    const TextStyle& outline = TextStyle::Named(LayoutItemCatalog::GetMainTextOutlineMaterial(true));
    style.outlineWidth = outline.outlineWidth;
    style.outlineColor = outline.outlineColor;
    style.underlayOffset = outline.underlayOffset;
    style.letterSpacing = LayoutItemCatalog::GetMainTextCharacterSpacing(true);
    style.gradient.reset();
    style.color = LayoutItemCatalog::GetMainTextColor(racer.isCurrentPlayer, true);
    text.SetStyle(style);
}

// Gives the amount of the first gold item, or 100 when the reward holds no gold.
std::string RewardGoldText(const Gifts::Gift& reward) {
    for (const auto& item : reward.consumableItems) {
        if (item->giftType == Gifts::ConsumableItemType::Gold) {
            return std::to_string(item->amount);
        }
    }
    return "100";
}

// Puts the items other than gold into the slots in order; gold is shown as text by RewardGoldText.
// Items beyond the last slot are dropped: gold, A, B and C with two slots gives A and B. Only
// objects made by this call are returned, so a second call on full slots returns none.
std::vector<Ref<CurrencyObject>> FillRewardSlots(const Gifts::Gift& reward, const std::vector<Ref<Node>>& slots,
                                                 float scale, float size) {
    std::vector<Ref<CurrencyObject>> made;
    std::size_t slot = 0;
    for (const auto& item : reward.consumableItems) {
        if (item->giftType == Gifts::ConsumableItemType::Gold) {
            continue;
        }
        if (slot >= slots.size()) {
            break;
        }
        // The index moves on even when the slot turns out to be occupied, so an item keeps the
        // same slot from call to call.
        const Ref<Node>& place = slots[slot++];
        if (!place->Children().empty()) {
            continue;
        }
        made.push_back(CurrencyObjectController::Instance()->GetCurrencyObject(
            REWARD_TEMPLATE, item,
            {.parent = place, .localScale = scale, .rectSize = size, .isCollected = false, .autoDisable = false}));
    }
    return made;
}

void ZorphDuelRacerUI::Describe(Fields& fields) {
    fields.Required("userAvatarImage", userAvatarImage);
    fields.Required("playerNameText", playerNameText);
    fields("playerNameBar", playerNameBar);
    fields("playerNameShineEffect", playerNameShineEffect);
    fields("animator", animator);
}

void ZorphDuelRacerUI::SetRacer(const Racer& racer) {
    SetPlayerName(racer);
    SetPlayerAvatar(racer);
}

void ZorphDuelRacerUI::SetPlayerName(const Racer& racer) {
    // An opponent without a nickname gets an empty text and no name bar, and the style is left as
    // it was. The player is shown in either case, since ShownName has a fallback.
    const bool shown = racer.isCurrentPlayer || !racer.nickname.empty();
    if (playerNameBar) {
        playerNameBar->SetActive(shown);
    }
    playerNameText->SetText(shown ? ShownName(racer) : "");
    if (shown) {
        nameStyle.Apply(*playerNameText, playerNameShineEffect, racer);
    }
}

void ZorphDuelRacerUI::SetPlayerAvatar(const Racer& racer) {
    const Ref<Node> picture = userAvatarImage->node;
    // PlayAnimation hides the picture, so it has to be switched on again before a racer is drawn.
    picture->SetActive(true);
    if (racer.isCurrentPlayer) {
        userAvatarImage->Initialize(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0));
        return;
    }
    // The opponent faces the player.
    picture->SetLocalScale(Vec2(racer.avatar != 0 ? -1.0f : 1.0f, 1.0f));
    // Avatar 0 is passed on as no avatar, and the scale above mirrors only a real one.
    userAvatarImage->Initialize(racer.avatar != 0 ? std::optional<int>(racer.avatar) : std::nullopt);
}

// The picture makes way for the animation and stays hidden until SetPlayerAvatar draws a racer
// again.
void ZorphDuelRacerUI::PlayAnimation(std::string_view key) {
    userAvatarImage->node->SetActive(false);
    if (animator) {
        animator->SetTrigger(key);
    }
}

// Gives each slider its side's share of all points, kept between NARROWEST and WIDEST so that a
// one-sided score does not push a slider past those limits. Scores of 30 and 10 make shares of
// 0.75 and 0.25 before the limits apply. With no points the division would be by zero, so both
// sides get half.
std::pair<float, float> ZorphDuelScoreBar::Targets(int playerScore, int opponentScore) {
    const int total = playerScore + opponentScore;
    if (total == 0) {
        return {0.5f, 0.5f};
    }
    const auto share = [total](int score) {
        return std::clamp(static_cast<float>(score) / static_cast<float>(total), NARROWEST, WIDEST);
    };
    return {share(playerScore), share(opponentScore)};
}

void ZorphDuelScoreBar::Describe(Fields& fields) {
    fields.Required("playerUI", playerUI);
    fields.Required("opponentUI", opponentUI);
    fields.Required("playerSlider", playerSlider);
    fields.Required("opponentSlider", opponentSlider);
    fields.Required("playerScoreText", playerScoreText);
    fields.Required("opponentScoreText", opponentScoreText);
}

// Looked up on first use and kept, so that OnDisable can unsubscribe without asking the event
// system.
Ref<ZorphDuel> ZorphDuelScoreBar::Duel() {
    if (!zorphDuel) {
        zorphDuel = InGameEventSystem::Instance()->GetInGameEvent<ZorphDuel>();
    }
    return zorphDuel;
}

void ZorphDuelScoreBar::OnEnable() {
    const Ref<ZorphDuel> duel = Duel();
    // On enabling, the scores are put in place at once; only later changes are animated.
    SetScoreBar(duel->currentPlayer.score, duel->opponent.score);
    DisplayRacerUIs(duel->duelState != DuelState::Finished);
    // Without this the next update would be compared with a state from before the bar was hidden,
    // and could play "Stop" for a search that is long over.
    previousDuelState = duel->duelState;
    duel->OnDuelUpdated.Subscribe(this, &ZorphDuelScoreBar::OnDuelUpdated);
}

void ZorphDuelScoreBar::OnDisable() {
    if (zorphDuel) {
        zorphDuel->OnDuelUpdated.Unsubscribe(this);
    }
}

void ZorphDuelScoreBar::SetScoreBar(int playerScore, int opponentScore) {
    // A tween still running would go on to move the sliders away from the values set here.
    Tween::KillTarget(playerSlider);
    Tween::KillTarget(opponentSlider);
    const auto [player, opponent] = Targets(playerScore, opponentScore);
    playerSlider->SetValue(player);
    opponentSlider->SetValue(opponent);
    playerScoreText->SetText(std::to_string(playerScore));
    opponentScoreText->SetText(std::to_string(opponentScore));
}

// A request to hide is ignored when there is no UI controller, so the racers stay visible there
// after the duel has finished. Showing also redraws both racers from the duel.
void ZorphDuelScoreBar::DisplayRacerUIs(bool display) {
    if (!display && !Duel()->zorphDuelUIController()) {
        return;
    }
    playerUI->node->SetActive(display);
    opponentUI->node->SetActive(display);
    if (display) {
        SetRacerProperties(Duel()->currentPlayer, Duel()->opponent);
    }
}

void ZorphDuelScoreBar::OnDuelUpdated(ZorphDuel::DuelUpdatedInfoType type) {
    const Ref<ZorphDuel> duel = Duel();
    switch (type) {
    case ZorphDuel::DuelUpdatedInfoType::DuelState:
        // Must come before the search animation: it switches the racers' pictures on, and "Search"
        // then hides the opponent's. In the other order the picture would reappear during the
        // search.
        DisplayRacerUIs(duel->duelState != DuelState::Finished);
        if (duel->duelState == DuelState::Searching) {
            opponentUI->PlayAnimation("Search");
        } else if (previousDuelState == DuelState::Searching &&
                   (duel->duelState == DuelState::ReadyToStart || duel->duelState == DuelState::Active)) {
            // Reached only when a search ends, whether it led to a duel (Active) or was given up
            // (ReadyToStart).
            opponentUI->PlayAnimation("Stop");
        }
        // Updated last, since the test above needs the state before this change.
        previousDuelState = duel->duelState;
        break;
    case ZorphDuel::DuelUpdatedInfoType::RacerInfo:
        SetRacerProperties(duel->currentPlayer, duel->opponent);
        break;
    case ZorphDuel::DuelUpdatedInfoType::Score:
        OnScoresChanged(duel->currentPlayer.score, duel->opponent.score);
        break;
    }
}

// The sliders move first and each number changes when its slider arrives, 0.15 seconds later. The
// callbacks hold the texts themselves and test them, because the bar may be destroyed before the
// tweens end.
void ZorphDuelScoreBar::OnScoresChanged(int playerScore, int opponentScore) {
    const auto [player, opponent] = Targets(playerScore, opponentScore);
    const Ref<Text> playerText = playerScoreText;
    const Ref<Text> opponentText = opponentScoreText;
    Tween::SliderValue(playerSlider, player, SCORE_SECONDS).OnComplete([playerText, playerScore] {
        if (playerText) {
            playerText->SetText(std::to_string(playerScore));
        }
    });
    Tween::SliderValue(opponentSlider, opponent, SCORE_SECONDS).OnComplete([opponentText, opponentScore] {
        if (opponentText) {
            opponentText->SetText(std::to_string(opponentScore));
        }
    });
}

void ZorphDuelScoreBar::SetRacerProperties(const Racer& player, const Racer& opponent) {
    playerUI->SetRacer(player);
    opponentUI->SetRacer(opponent);
}

void ZorphDuelPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("headerText", headerText);
    fields.Required("descriptionText", descriptionText);
    fields.Required("infoButton", infoButton);
    fields.Required("actionButtonText", actionButtonText);
    fields.Required("rewardAmountText", rewardAmountText);
    fields.Required("rewardItemTransforms", rewardItemTransforms);
    fields.Required("costText", costText);
    fields.Required("costIcon", costIcon);
    fields.Required("duelPanelAnimator", duelPanelAnimator);
    fields.Required("currentPlayerNameOnDuelAnimation", currentPlayerNameOnDuelAnimation);
    fields.Required("currentPlayerAvatarOnDuelAnimation", currentPlayerAvatarOnDuelAnimation);
    fields("currentPlayerShineOnDuelAnimation", currentPlayerShineOnDuelAnimation);
    fields.Required("opponentNameOnDuelAnimation", opponentNameOnDuelAnimation);
    fields.Required("opponentAvatarOnDuelAnimation", opponentAvatarOnDuelAnimation);
    fields("opponentShineOnDuelAnimation", opponentShineOnDuelAnimation);
    fields("currentPlayerScoreOnDuelAnimation", currentPlayerScoreOnDuelAnimation);
    fields("opponentScoreOnDuelAnimation", opponentScoreOnDuelAnimation);
    fields("duelPanelRewardItemsAnimator", duelPanelRewardItemsAnimator);
    fields.Operation("ShowInfoPanel", [this] { ShowInfoPanel(); });
}

void ZorphDuelPanel::Awake() {
    FindEvent<ZorphDuel>();
}

Ref<ZorphDuelUIController> ZorphDuelPanel::Controller() const {
    return Duel()->zorphDuelUIController();
}

void ZorphDuelPanel::Initialize(Ref<MenuController> menu) {
    menuController = std::move(menu);
    // The panel is made hidden, so it may not have woken yet.
    FindEvent<ZorphDuel>();
    // Has to precede the two handlers below, which it would otherwise remove.
    RemoveAllListeners();
    actionButton->SetOnClick(this, [this] { OnClickActionButton(); });
    cancelButton->SetOnClick(this, [this] { OnClickCancelButton(); });
    SetRewardItems();
}

bool ZorphDuelPanel::Displayable() {
    return inGameEvent->eventState != InGameEventState::Passive || inGameEvent->IsReadyToIntroduce();
}

bool ZorphDuelPanel::CanDisableOnClose() const {
    // A won duel keeps an event that is over until the tap that takes its gifts, which ends it.
    const Ref<ZorphDuel> duel = Duel();
    // A running duel holds the event as well. A lost one does not, so its panel can close like
    // that of any other event.
    return InGameEventPanel::CanDisableOnClose() && duel->duelState != DuelState::Active &&
           !(duel->duelState == DuelState::Finished && duel->IsReadyToClaimDuelReward());
}

Task ZorphDuelPanel::Open(Action callback) {
    // Drawn before the base class opens the panel, so that it appears with the right texts. This
    // also fixes panelState as Finished before StartOver resets a lost duel below.
    SetDuelPanelUI();
    inGameEvent->SetIsReadyToActivation(false);
    co_await InGameEventPanel::Open(std::move(callback));
    // Opening takes time, so the controller is looked up after the wait and may be gone by then.
    if (const Ref<ZorphDuelUIController> controller = Controller()) {
        controller->SetNotificationObjectState(false);
    }
    const Ref<ZorphDuel> duel = Duel();
    switch (duel->duelState) {
    case DuelState::Active:
        PlayDuelAnimation("Active", 0);
        break;
    case DuelState::Finished:
        // Not awaited. The names and scores are copied into the texts before the clip's wait
        // begins, and so before StartOver clears them.
        PlayDuelAnimation(duel->IsReadyToClaimDuelReward() ? "Win" : "Lose", RESULT_CLIP_MS);
        if (!duel->IsReadyToClaimDuelReward()) {
            // The loss stays on screen while the duel is ready for the next one.
            duel->StartOver();
        }
        break;
    default:
        PlayDuelAnimation("ReadyToStart", 0);
        break;
    }
}

void ZorphDuelPanel::SetDuelPanelUI() {
    const Ref<ZorphDuel> duel = Duel();
    headerText->SetPhrase("InGameEvents/ZorphDuel/Bomb/Title");
    SetEntranceCostOnUI(std::nullopt);
    SetRewardAmountText();
    // An empty text lets the duel's state choose the phrase.
    SetActionButtonText("");
    SetDescriptionText();
    const bool finished = duel->duelState == DuelState::Finished;
    // A won duel has no cancel button, which leaves the action button, and with it the claim, as
    // the way on.
    SetCancelButtonState(!(finished && duel->IsReadyToClaimDuelReward()));
    infoButton->node->SetActive(!finished);
    // Records what is on screen for the click handlers. After a loss the duel is already
    // ReadyToStart while the panel still shows Finished, so the live state alone would mislead
    // them.
    panelState = duel->duelState;
}

void ZorphDuelPanel::SetEntranceCostOnUI(std::optional<int> cost) {
    if (cost) {
        costText->SetText(*cost == 0 ? Phrases::Get("Free") : std::to_string(*cost));
    }
    costText->node->SetActive(cost.has_value());
    costIcon->SetActive(cost.has_value());
}

void ZorphDuelPanel::SetRewardAmountText() {
    rewardAmountText->SetText(RewardGoldText(*Duel()->Reward()));
}

// A text that is not empty is shown as it is. Otherwise the state chooses, and Searching shares
// the start phrase with ReadyToStart.
void ZorphDuelPanel::SetActionButtonText(const std::string& actionText) {
    if (!actionText.empty()) {
        actionButtonText->SetText(actionText);
        return;
    }
    const Ref<ZorphDuel> duel = Duel();
    switch (duel->duelState) {
    case DuelState::Finished:
        actionButtonText->SetPhrase(duel->IsReadyToClaimDuelReward() ? "InGameEvents/Claim" : "Hud/Continue");
        break;
    case DuelState::Active:
        actionButtonText->SetPhrase("Play");
        break;
    default:
        actionButtonText->SetPhrase("InGameEvents/ZorphDuel/Start");
        break;
    }
}

void ZorphDuelPanel::SetDescriptionText() {
    const Ref<ZorphDuel> duel = Duel();
    switch (duel->duelState) {
    case DuelState::Finished:
        descriptionText->SetPhrase(duel->IsReadyToClaimDuelReward() ? "InGameEvents/ZorphDuel/Bomb/YouWon"
                                                                    : "InGameEvents/ZorphDuel/Bomb/YouLost");
        break;
    case DuelState::Active:
        descriptionText->SetPhrase("InGameEvents/ZorphDuel/Bomb/BlowUpBombs");
        break;
    case DuelState::ReadyToStart:
        descriptionText->SetPhrase(duel->EnterCost() < 1 ? "InGameEvents/ZorphDuel/Bomb/FindOpponentFree"
                                                         : "InGameEvents/ZorphDuel/Bomb/FindOpponentPaid");
        break;
    // The description from before the search stays on screen while it runs.
    case DuelState::Searching:
        break;
    }
}

void ZorphDuelPanel::OnClickActionButton() {
    const Ref<ZorphDuel> duel = Duel();
    switch (duel->duelState) {
    case DuelState::Finished:
        // Claiming a win is part of closing a result, so both buttons share that path.
        OnClickCancelButton();
        break;
    case DuelState::Active:
        if (menuController) {
            menuController->menuUIController->InvokePlayButton();
        }
        break;
    case DuelState::Searching:
        break;
    case DuelState::ReadyToStart:
        // This state has two meanings here. When panelState is Finished, the player is looking at
        // a loss that Open has already reset, and the tap leaves the result; only when
        // ReadyToStart was drawn does the tap enter a new duel.
        if (panelState == DuelState::Finished) {
            OnClickCancelButton();
        } else if (panelState == DuelState::ReadyToStart) {
            duel->DuelActivationSource = "Panel";
            TryToEnterDuel();
        }
        break;
    }
}

// Closes the panel. If a result was on screen, follow-up commands are pushed before the close, so
// that the main flow already holds them when the panel goes.
void ZorphDuelPanel::OnClickCancelButton() {
    const Ref<ZorphDuel> duel = Duel();
    if (panelState == DuelState::Finished) {
        // The live state is needed besides panelState, because a loss has been reset by now and
        // only a win is still Finished.
        if (duel->duelState == DuelState::Finished && duel->IsReadyToClaimDuelReward()) {
            PushPanel(this, false);
            const Ref<ZorphDuelUIController> controller = Controller();
            PushTask(
                "ClaimZorphDuelReward",
                [controller] { return controller ? controller->ClaimZorphDuelReward() : Task(); }, false);
        } else if (duel->eventState == InGameEventState::Active) {
            // After a loss the panel returns for another duel only while the event is active; once
            // the event is over, it just closes.
            PushPanel(this, false);
            PushTask(
                "ResetZorphDuel",
                [duel] {
                    duel->StartOver();
                    return Task();
                },
                false);
        }
    }
    InGameEventPanel::Close();
}

// Checks the controller's readiness, the gold and the nickname, in that order, then activates the
// duel and takes the payment after that. An early return leaves both the duel and the gold as they
// were.
Task ZorphDuelPanel::TryToEnterDuel() {
    const Ref<ZorphDuel> duel = Duel();
    const Ref<ZorphDuelUIController> controller = Controller();
    if (!controller || !controller->ReadyToStart()) {
        ZubZorphServices::TimeService().GetSystemTime();
        co_return;
    }
    // Read once, so that the check, the payment and the choice of clip agree on the price across
    // the waits.
    const int cost = duel->EnterCost();
    if (CurrencySystem::Instance()->GetGoldCount() < cost) {
        menuController->menuUIController->ShowStorePanel(true, InAppStore::StoreOpeningSource::ZorphDuel);
        co_return;
    }
    if (!ChosenNickname::IsChosen()) {
        // The entry is tried again after the name, but only if the player confirmed one; otherwise the two panels would
        // open each other without end.
        const Ref<ZorphDuelPanel> self(this);
        PushPanel(this, false, [self] {
            if (self && ChosenNickname::IsChosen()) {
                self->OnClickActionButton();
            }
            return Task();
        });
        // Pushed after the retry and with the interrupt flag, so the name is asked for before the
        // entry is tried again.
        PushPanel(menuController->menuUIController->UsernamePanel(), true);
        co_return;
    }
    // Cancel is off during the search. SetDuelPanelUI switches it on again whichever way the
    // search ends.
    SetCancelButtonState(false);
    // An entry can begin while the panel is hidden, so it is shown for the search to be seen.
    if (!IsActiveInHierarchy()) {
        controller->ShowPanel();
    }
    actionButtonText->SetPhrase("InGameEvents/ZorphDuel/Searching");
    costText->node->SetActive(false);
    costIcon->SetActive(false);
    const Ref<ZorphDuelPanel> self(this);
    const bool started = co_await duel->TryToActivateZorphDuel();
    // The search can outlast the panel, so no member may be used before this test.
    if (!self) {
        co_return;
    }
    if (!started) {
        // Brings back the texts and the action button's phrase that the search replaced.
        SetDuelPanelUI();
        SetCancelButtonState(true);
        co_return;
    }
    // Gold is taken only after the duel has started, so a search that fails costs nothing.
    CurrencySystem::Instance()->TryToSpendGold(cost, CurrencyChangeSource::ZorphDuel);
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
    SetDuelPanelUI();
    co_await PlayDuelAnimation(cost == 0 ? "FreeToJoin" : "PayToJoin",
                               cost == 0 ? FREE_JOIN_CLIP_MS : PAID_JOIN_CLIP_MS);
    // The clip was another wait, so the panel is tested once more.
    if (self) {
        SetCancelButtonState(true);
    }
}

void ZorphDuelPanel::ShowInfoPanel() {
    // The panel pushes itself first, so that it comes back after the info panel, which interrupts
    // it.
    PushPanel(this, false);
    if (const Ref<ZorphDuelUIController> controller = Controller()) {
        PushPanel(controller->ZorphDuelInfoPanel(), true);
    }
}

// Fills in the result when the duel is finished, then sets the trigger on the reward items and the
// panel. A clip length of 1 ms or more also blocks input for that time; with 0 the method ends at
// once.
Task ZorphDuelPanel::PlayDuelAnimation(std::string key, int clipLengthInMilliseconds) {
    const Ref<ZorphDuel> duel = Duel();
    if (duel->duelState == DuelState::Finished) {
        // Only the copy is marked as the current player, which makes ShownName and the style use
        // local data and leaves the duel's record unchanged.
        Racer player = duel->currentPlayer;
        player.SetCurrentPlayer(true);
        currentPlayerAvatarOnDuelAnimation->Initialize(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0),
                                                       AvatarSpriteRenderer::AvatarType::User);
        currentPlayerNameOnDuelAnimation->SetText(ShownName(player));
        playerNameStyle.Apply(*currentPlayerNameOnDuelAnimation, currentPlayerShineOnDuelAnimation, player);
        opponentAvatarOnDuelAnimation->Initialize(duel->opponent.avatar != 0 ? std::optional(duel->opponent.avatar)
                                                                             : std::nullopt,
                                                  AvatarSpriteRenderer::AvatarType::User);
        opponentNameOnDuelAnimation->SetText(Extensions::Shorten(duel->opponent.nickname, NAME_LENGTH));
        opponentNameStyle.Apply(*opponentNameOnDuelAnimation, opponentShineOnDuelAnimation, duel->opponent);
        // Taken before a lost duel is reset under the result.
        if (currentPlayerScoreOnDuelAnimation && opponentScoreOnDuelAnimation) {
            currentPlayerScoreOnDuelAnimation->SetText(std::to_string(duel->currentPlayer.score));
            opponentScoreOnDuelAnimation->SetText(std::to_string(duel->opponent.score));
        }
    }
    PlayRewardItemsAnimation(key);
    duelPanelAnimator->SetTrigger(key);
    if (clipLengthInMilliseconds >= 1) {
        CommonSignals::SetInputState(false);
        // Not tied to the panel's lifetime, so input is given back even if the panel is destroyed
        // during the clip. Nothing after the wait touches a member.
        co_await Delay(clipLengthInMilliseconds);
        CommonSignals::SetInputState(true);
    }
}

void ZorphDuelPanel::PlayRewardItemsAnimation(std::string_view state) {
    // Comes before the animator test, so that the items fade even without that optional animator.
    // Keys other than "Lose" pass false, which takes back the grey of an earlier loss.
    FadeRewardCurrencyObjects(state == "Lose");
    if (!duelPanelRewardItemsAnimator) {
        return;
    }
    if (state == "ReadyToStart") {
        duelPanelRewardItemsAnimator->SetTrigger("ReadyToStart");
    } else if (state == "FreeToJoin" || state == "PayToJoin") {
        duelPanelRewardItemsAnimator->SetTrigger("Join");
    } else {
        // "Active", "Win" and "Lose" share this trigger.
        duelPanelRewardItemsAnimator->SetTrigger("Active");
    }
}

void ZorphDuelPanel::FadeRewardCurrencyObjects(bool isActive) {
    for (const Ref<CurrencyObject>& item : rewardCurrencyObjects) {
        // An item may have been destroyed since it was made, while its entry stays in the list.
        if (item) {
            item->FadeColors(isActive, GREY_SECONDS);
        }
    }
}

void ZorphDuelPanel::SetRewardItems() {
    const std::vector<Ref<CurrencyObject>> made = FillRewardSlots(*Duel()->Reward(), rewardItemTransforms, 1, 160);
    // Added to the list and not put in its place: a repeated call returns only new objects, and
    // those already in the slots must stay listed to be faded.
    rewardCurrencyObjects.insert(rewardCurrencyObjects.end(), made.begin(), made.end());
}

void ZorphDuelInfoPanel::Describe(Fields& fields) {
    Menu::UI::InfoPanel::Describe(fields);
    fields.Required("rewardAmountText", rewardAmountText);
    fields.Required("rewardItemTransforms", rewardItemTransforms);
    fields("playerNameText", playerNameText);
    fields("playerNamePlate", playerNamePlate);
    fields("playerAvatar", playerAvatar);
}

void ZorphDuelInfoPanel::Start() {
    Menu::UI::InfoPanel::Start();
    // The reward slots are filled once, at the start, while the gold text is written in
    // SetUITexts.
    if (const auto duel = InGameEventSystem::Instance()->GetInGameEvent<ZorphDuel>()) {
        FillRewardSlots(*duel->Reward(), rewardItemTransforms, 1, 160);
    }
}

void ZorphDuelInfoPanel::SetUITexts() {
    if (const auto duel = InGameEventSystem::Instance()->GetInGameEvent<ZorphDuel>()) {
        rewardAmountText->SetText(RewardGoldText(*duel->Reward()));
    }
    SetPlayerPlate();
}

Task ZorphDuelInfoPanel::Open(Action callback) {
    // Redrawn at each opening, since the name, the avatar or the pass may have changed since the
    // texts were set.
    SetPlayerPlate();
    return Menu::UI::InfoPanel::Open(std::move(callback));
}

void ZorphDuelInfoPanel::SetPlayerPlate() {
    // The player's name plate, as the duel's rows draw it.
    if (playerNameText) {
        // An otherwise blank racer marked as the player is enough here: ShownName reads the local
        // nickname and IsStyled asks the running pass, so the plate does not depend on a duel.
        Racer player;
        player.isCurrentPlayer = true;
        playerNameText->SetText(ShownName(player));
        playerNameStyle.Apply(*playerNameText, nullptr, player);
        // Apply has just put back the text's own style, so an unstyled name gets the row colour of
        // the player only after it. A styled name already has its colour from Apply.
        if (!IsStyled(player)) {
            playerNameText->SetColor(Menu::UI::LayoutItemCatalog::GetMainTextColor(true, false));
        }
    }
    if (playerNamePlate) {
        playerNamePlate->SetSprite(Menu::UI::LayoutItemCatalog::GetBackgroundImage(true));
    }
    if (playerAvatar) {
        playerAvatar->Initialize(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0));
    }
}

} // namespace InGameEvents::ZorphDuelEvent
