/*
 * Drives the piggy bank's menu screens and decides which of them comes up. They read coins, limits
 * and state from the one PiggyBank event and keep no copy of these figures, so a screen is only as
 * fresh as its last refresh. The controller's ShowPanel may first activate the event, then shows
 * the bank, behind the info panel when the run is new. Opening the bank clears its ready mark,
 * saves, fills the widgets and, once open, updates the seen amount and has the button judged
 * again.
 */
#include "game/events/offer_path_team/piggy_bank/piggy_bank_screens.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/events/offer_path_team/piggy_bank/piggy_bank.h"
#include "game/events/offer_path_team/piggy_bank/piggy_bank_item_ui.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/tiles/badge.h"
#include "game/ui/controls/custom_slider.h"
#include "game/ui/controls/input_handler.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(InGameEvents::PiggyBankEventButton);
REGISTER_TYPE(InGameEvents::PiggyBankUIController);
REGISTER_TYPE(InGameEvents::PiggyBankInfoPanel);
REGISTER_TYPE(InGameEvents::PiggyBankPanel);

namespace InGameEvents {

namespace {

using PiggyBankState = PiggyBank::PiggyBankState;

constexpr float ICON_SWAP_SECONDS = 0.15f;
constexpr float COIN_POP_SECONDS = 0.5f;
constexpr float COIN_POP_DELAY = 0.2f;
constexpr float WARNING_POP_SECONDS = 0.25f;
constexpr float POP_OVERSHOOT = 1.25f;

// Fills one star per call, so a phrase with two numbers goes through twice. Text without a star
// comes back unchanged.
std::string ReplaceFirst(std::string text, int value) {
    if (const std::size_t at = text.find('*'); at != std::string::npos) {
        text.replace(at, 1, std::to_string(value));
    }
    return text;
}

/// Queues the bank's panel to come back after its info panel, which opens now.
void ShowInfoThenBank(PiggyBankPanel& bank) {
    MenuCommands::ShowNext(Ref<Panel>(&bank));
    MenuCommands::ShowNow(bank.PiggyBankInfoPanel());
}

} // namespace

void PiggyBankEventButton::Describe(Fields& fields) {
    InGameEventButton::Describe(fields);
    fields.Required("safeIcon", safeIcon);
    fields.Required("discountBadge", discountBadge);
    fields.Operation("ResetButton", [this] { ResetButton(); });
}

Ref<PiggyBank> PiggyBankEventButton::PiggyBank() const {
    return Event().As<InGameEvents::PiggyBank>();
}

void PiggyBankEventButton::Start() {
    SetIcon(false);
    CheckBadgeState();
}

void PiggyBankEventButton::SetIcon(bool withAnimation) {
    if (withAnimation) {
        SwapIcon();
        return;
    }
    // Without a controller the icon keeps the sprite it has.
    if (const auto controller = PiggyBank()->PiggyBankUIController()) {
        safeIcon->SetSprite(controller->ButtonSafeIcon());
    }
}

Task PiggyBankEventButton::SwapIcon() {
    Tween::KillTarget(safeIcon->node);
    co_await Tween::Scale(safeIcon->node, 0, ICON_SWAP_SECONDS).Await(Lifetime());
    // False sets the sprite directly; true would start another swap from inside this one.
    SetIcon(false);
    co_await Tween::Scale(safeIcon->node, 1, ICON_SWAP_SECONDS).Await(Lifetime());
}

void PiggyBankEventButton::CheckBadgeState() {
    // A passive event shows no badge whatever its coins. That test comes first, so the progress
    // isn't even asked for in that state.
    const bool isFull =
        PiggyBank()->eventState != InGameEventState::Passive && PiggyBank()->ProgressState() == PiggyBankState::Full;
    discountBadge->SetActive(!IsNotificationIconActive() && isFull);
}

void PiggyBankUIController::Describe(Fields& fields) {
    InGameEventUIController::Describe(fields);
    fields.Required("buttonSafeBelowThresholdIcon", buttonSafeBelowThresholdIcon);
    fields.Required("buttonSafeAboveThresholdIcon", buttonSafeAboveThresholdIcon);
    fields.Required("buttonSafeFullIcon", buttonSafeFullIcon);
}

void PiggyBankUIController::OnEnable() {
    AttachTo<PiggyBank>();
}

// Dereferences the attached event, so nothing that needs the bank may run before OnEnable has
// attached it.
PiggyBank& PiggyBankUIController::Bank() const {
    return *inGameEvent.As<PiggyBank>();
}

Ref<PiggyBankPanel> PiggyBankUIController::PiggyBankPanel() {
    // The scale is set only when the panel is first fetched; later calls return the cached
    // reference untouched.
    if (!piggyBankPanel) {
        piggyBankPanel = EventPanel().As<InGameEvents::PiggyBankPanel>();
        piggyBankPanel->node->SetLocalScale(1);
    }
    return piggyBankPanel;
}

Sprite PiggyBankUIController::ButtonSafeIcon() const {
    switch (Bank().ProgressState()) {
    case PiggyBankState::BelowThreshold:
        return buttonSafeBelowThresholdIcon;
    case PiggyBankState::AboveThreshold:
        return buttonSafeAboveThresholdIcon;
    case PiggyBankState::Full:
        return buttonSafeFullIcon;
    }
    // Reached only by a value outside the three states above.
    return buttonSafeBelowThresholdIcon;
}

// Looks at the cached member and not at PiggyBankPanel(), since merely asking would otherwise make
// the panel.
bool PiggyBankUIController::IsPanelActiveInHierarchy() const {
    return piggyBankPanel && piggyBankPanel->node->IsActiveInHierarchy();
}

// A bank still to be introduced has three ways out: the introduction below the required level, a
// connection warning when activation isn't possible, or activation followed by the info panel and
// the bank. A bank past that stage opens directly, except during its tutorial, when the info panel
// goes first.
void PiggyBankUIController::ShowPanel() {
    InGameEventUIController::ShowPanel();
    PiggyBank& bank = Bank();
    if (bank.IsReadyToIntroduce()) {
        if (!bank.IsRequiredLevelReached()) {
            MenuCommands::ShowNow(IntroductionPanel());
            return;
        }
        const InGameEventActivationInfo info =
            InGameEventSystem::Instance()->IsInGameEventReadyToActivation(InGameEventType::PiggyBank);
        if (!info.isReady) {
            WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
            return;
        }
        // Activation precedes the screens because they read their texts and amounts from the bank
        // as they open.
        InGameEventSystem::ActivateEvent(inGameEvent, info, true);
        ShowInfoThenBank(*PiggyBankPanel());
        return;
    }
    if (bank.IsTutorialActiveNow()) {
        ShowInfoThenBank(*PiggyBankPanel());
    } else {
        MenuCommands::ShowNow(PiggyBankPanel());
    }
}

void PiggyBankUIController::InitializeEventButton() {
    PiggyBank& bank = Bank();
    // New means waiting for activation, or grown buyable since the panel was last seen. With a
    // threshold of 500, a bank seen at 400 counts as new once it can be bought.
    // PiggyBankPanel::Open updates the seen amount and then calls this method, so the mark is
    // judged afresh.
    const bool isNew =
        bank.isReadyToActivation || (bank.eventState != InGameEventState::Passive &&
                                     bank.LastSeenCoinAmount() < bank.ThresholdCoinAmount() && bank.IsReadyToBuy());
    SetNotificationObjectState(isNew, 0);
    if (const auto button = EventButton()) {
        // Has to follow the notification state, because the badge gives way to the notification
        // icon and reads whether that is active.
        button->CheckBadgeState();
    }
    eventButton->CheckLockObjectState();
}

void PiggyBankInfoPanel::Describe(Fields& fields) {
    InfoPanel::Describe(fields);
    fields.Required("multiplierText", multiplierText);
    fields.Required("descriptionText1", descriptionText1);
    fields.Required("descriptionText2", descriptionText2);
}

// Filled at each enabling, not once, so that a changed multiplier or limit shows the next time the
// panel comes up.
void PiggyBankInfoPanel::OnEnable() {
    SetUITexts();
}

void PiggyBankInfoPanel::SetUITexts() {
    auto& bank = *InGameEventSystem::Instance()->GetInGameEvent<PiggyBank>();
    const int multiplier = bank.CoinMultiplier();
    multiplierText->SetText("x" + std::to_string(multiplier));
    descriptionText1->SetText(ReplaceFirst(Phrases::Get("InGameEvents/PiggyBank/Multiply"), multiplier));
    // The order of the two passes matters: the threshold uses up the first star, which leaves the
    // next one for the maximum. Swapped, the two limits would trade places in the sentence.
    const std::string limits =
        ReplaceFirst(Phrases::Get("InGameEvents/PiggyBank/CollectCoins"), bank.ThresholdCoinAmount());
    descriptionText2->SetText(ReplaceFirst(limits, bank.MaximumCoinAmount()));
}

void PiggyBankPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("progressBar", progressBar);
    fields.Required("piggyBankInfoPanelTemplate", piggyBankInfoPanelTemplate);
    fields.Required("coinInfo", coinInfo);
    fields.Required("belowThresholdWarning", belowThresholdWarning);
    fields.Required("belowThresholdWarningText", belowThresholdWarningText);
    fields.Required("bonusBadge", bonusBadge);
    fields("coinsAroundSafe", coinsAroundSafe);
    fields.Required("thresholdCoinAmountText", thresholdCoinAmountText);
    fields.Required("maximumCoinAmountText", maximumCoinAmountText);
    fields.Required("descriptionText", descriptionText);
    fields.Required("coinAmountText", coinAmountText);
    fields("actionButtonText", actionButtonText);
    fields.Required("piggyBankItemUI", piggyBankItemUI);
    fields.Operation("ShowInfoPanel", [this] { ShowInfoPanel(); });
}

void PiggyBankPanel::Awake() {
    FindEvent<PiggyBank>();
}

PiggyBank& PiggyBankPanel::Bank() const {
    // The panel is filled before its first showing wakes it.
    return *InGameEventSystem::Instance()->GetInGameEvent<PiggyBank>();
}

void PiggyBankPanel::Initialize(Ref<MenuController> menu) {
    menuController = menu;
    if (cancelButton) {
        cancelButton->SetOnClick(this, [this] { Close(); });
    }
    // The tile knows nothing of this panel; a tap on it below the threshold comes back through
    // this callback.
    piggyBankItemUI->onToggleOff = [this] { ShowWarning(); };
}

// Needs Initialize to have run with a menu, since the menu's UI controller supplies the parent.
// The new panel is switched off at once, so that it stays hidden until a menu command shows it.
Ref<PiggyBankInfoPanel> PiggyBankPanel::PiggyBankInfoPanel() {
    if (!piggyBankInfoPanel) {
        const Ref<Node> parent = menuController->menuUIController->eventPanelsTransform;
        piggyBankInfoPanel = Instantiate<InGameEvents::PiggyBankInfoPanel>(piggyBankInfoPanelTemplate, parent);
        piggyBankInfoPanel->node->SetActive(false);
    }
    return piggyBankInfoPanel;
}

Task PiggyBankPanel::Open(Action callback) {
    PiggyBank& bank = Bank();
    // Opening the panel uses up the ready mark. It is cleared before the save below, so that the
    // saved data already has it cleared.
    bank.SetIsReadyToActivation(false);
    // A run that the player has seen outlasts a restart, and with it a purchase started here.
    InGameEventSystem::Instance()->SaveEventDatas();
    // Fills the widgets before the opening starts, so that the player doesn't watch the last
    // showing's amounts change.
    SetUIObjects();
    co_await InGameEventPanel::Open(std::move(callback));
    // Comes before the button is judged again, which compares this amount with the threshold; the
    // other way round, the button would still go by the earlier visit.
    bank.SetLastSeenCoinAmount();
    if (const auto controller = bank.PiggyBankUIController()) {
        controller->InitializeEventButton();
    }
    EventLogger::LogPiggyBankPopUpImpression(EnumName(InGameEventType::PiggyBank));
}

void PiggyBankPanel::SetUIObjects() {
    PiggyBank& bank = Bank();
    const PiggyBankState state = bank.ProgressState();
    // The tile is set up again only for a different product object. The comparison is by pointer,
    // so an equal product in a new object counts as different, and with no product the tile stays
    // as it was.
    if (const auto product = bank.InAppProduct(); product && (!cachedInAppProduct || cachedInAppProduct != product)) {
        cachedInAppProduct = product;
        piggyBankItemUI->TryToInitialize(product);
    }
    // Decides what a tap on the tile does: off leads to ShowWarning, on to the purchase.
    piggyBankItemUI->SetToggleState(state != PiggyBankState::BelowThreshold);
    // A warning left up from an earlier showing must not greet the player on the next one.
    belowThresholdWarning->SetActive(false);

    switch (state) {
    case PiggyBankState::AboveThreshold:
        descriptionText->SetText(Phrases::Get("InGameEvents/PiggyBank/AmazingJob"));
        break;
    case PiggyBankState::Full:
        descriptionText->SetText(Phrases::Get("InGameEvents/PiggyBank/Full"));
        break;
    case PiggyBankState::BelowThreshold:
        descriptionText->SetText(
            ReplaceFirst(Phrases::Get("InGameEvents/PiggyBank/BeatLevels"), bank.ThresholdCoinAmount()));
        break;
    }

    coinAmountText->SetText(std::to_string(bank.CoinAmount()));
    SetCoinAmountLimits();
    UpdateProgress();

    const bool isFull = state == PiggyBankState::Full;
    bonusBadge->node->SetActive(isFull);
    if (isFull) {
        bonusBadge->SetBadgeText(bank.ActiveTemplate().BadgeText());
    }
    SetCoinsStateAroundSafe();

    // The old tween is stopped before the scale is reset, or a pop still running from a quick
    // reopening would overwrite the zero.
    Tween::KillTarget(coinInfo);
    coinInfo->SetLocalScale(0);
    Tween::Scale(coinInfo, 1, COIN_POP_SECONDS).SetEase(Ease::OutBack, POP_OVERSHOOT).SetDelay(COIN_POP_DELAY);
}

void PiggyBankPanel::SetCoinAmountLimits() {
    thresholdCoinAmountText->SetText(std::to_string(Bank().ThresholdCoinAmount()));
    maximumCoinAmountText->SetText(std::to_string(Bank().MaximumCoinAmount()));
}

void PiggyBankPanel::UpdateProgress() {
    PiggyBank& bank = Bank();
    const bool isFull = bank.ProgressState() == PiggyBankState::Full;
    progressBar->node->SetActive(!isFull);
    if (!isFull) {
        progressBar->SetValue(bank.GetEventCompleteRatio() * GetRatioScaler());
    }
}

// Below the threshold the factor is 0.6 divided by the threshold's share of the maximum. With a
// threshold of 400 and a maximum of 1000 the share is 0.4 and the factor 1.5. From the threshold
// on the factor is 1.
float PiggyBankPanel::GetRatioScaler() const {
    PiggyBank& bank = Bank();
    const float maximum = static_cast<float>(bank.MaximumCoinAmount());
    // Without a maximum there is no share to work out, and the division below would be by zero.
    if (maximum <= 0) {
        return 1;
    }
    const float ratio = static_cast<float>(bank.ThresholdCoinAmount()) / maximum;
    // A relative tolerance, as the share is a rounded float: near 0.6 it is about 0.0000006. The
    // denormal term only keeps it above zero.
    const float tolerance = std::max(1e-6f * std::max(std::abs(ratio), THRESHOLD_COIN_AMOUNT_RATIO),
                                     8 * std::numeric_limits<float>::denorm_min());
    // A share already at 0.6, such as 600 of 1000, needs no stretching, and a share of zero can't
    // be divided by.
    if (std::abs(ratio - THRESHOLD_COIN_AMOUNT_RATIO) < tolerance || ratio <= 0) {
        return 1;
    }
    return bank.CoinAmount() < bank.ThresholdCoinAmount() ? THRESHOLD_COIN_AMOUNT_RATIO / ratio : 1;
}

// The state's numeric value is used as the number of coins shown, so the order of the enum matters
// here: a value of 1 shows the first coin and hides the rest. An empty list is fine.
void PiggyBankPanel::SetCoinsStateAroundSafe() {
    const int shown = static_cast<int>(Bank().ProgressState());
    for (std::size_t i = 0; i < coinsAroundSafe.size(); ++i) {
        coinsAroundSafe[i]->SetActive(static_cast<int>(i) < shown);
    }
}

void PiggyBankPanel::ShowWarning() {
    // The handler makes a touch dismiss the warning, so the warning needs no button of its own.
    InputHandler::Instance()->EnableInputDown([this](Vec2) { belowThresholdWarning->SetActive(false); }, true, false,
                                              this);
    belowThresholdWarningText->SetText(
        ReplaceFirst(Phrases::Get("InGameEvents/PiggyBank/CollectToBuy"), Bank().ThresholdCoinAmount()));
    belowThresholdWarning->SetActive(true);
    // A second tap during the pop starts it over from zero instead of running two tweens on one
    // scale.
    Tween::KillTarget(belowThresholdWarning);
    belowThresholdWarning->SetLocalScale(0);
    Tween::Scale(belowThresholdWarning, 1, WARNING_POP_SECONDS).SetEase(Ease::OutBack, POP_OVERSHOOT);
}

void PiggyBankPanel::ShowInfoPanel() {
    // The run may have ended while the panel was up; there is then nothing left to explain, and
    // the panel closes.
    if (Bank().eventState != InGameEventState::Active) {
        Close();
        return;
    }
    ShowInfoThenBank(*this);
}

} // namespace InGameEvents
