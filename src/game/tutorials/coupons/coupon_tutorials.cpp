/*
 * Dims the screen, lifts one canvas over the dim and speaks about a voucher until the next touch.
 * At start a tutorial registers itself with the inventory system under its item; Activate then
 * runs Explain, which ends by arming a touch listener that calls Finish. Finish undoes what
 * Explain set up, marks the item as seen and completes the queued command. The subclasses decide
 * when the tutorial is due, which canvas it lifts and what it says. Target is worked out anew at
 * each call, so the choice between menu and level must stay the same from LiftTarget to
 * LowerTarget.
 */
#include "game/tutorials/coupons/coupon_tutorials.h"

#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/continue/continue_panel.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/tutorials/tutorial_look.h"
#include "game/ui/controls/input_handler.h"
#include "game/ui/widgets/guide_hand_controller.h"

using TutorialLook::Hud;

REGISTER_TYPE(CouponTutorial::ExtraMovesCouponTutorial);
REGISTER_TYPE(CouponTutorial::StreakVoucherTutorial);

namespace CouponTutorial {

namespace {

constexpr int PAUSE_MILLISECONDS = 250;
constexpr float MASK_ALPHA = 0.85f;
constexpr float MASK_FADE_SECONDS = 0.25f;
constexpr char MOVES_OF_A_VOUCHER[] = "5";
constexpr float MENU_SPEECH_MARGIN = 50;
constexpr float RETRY_SPEECH_MARGIN = 140;
/// In the menu the hand comes from the right, clear of the speech box below and of the bar's count.
constexpr float HAND_DEGREES = 45;

bool IsInMenu() {
    return GameManager::Instance()->IsGameStatusMatch(GameStatus::Menu);
}

} // namespace

void VoucherTutorial::Describe(Fields& fields) {
    fields.Required("mask", mask);
}

Task VoucherTutorial::Register() {
    // Start may run before the inventory system exists, so the registration waits for it instead
    // of assuming an order of loading.
    co_await WaitUntil([] { return bool(InventorySystem::Instance()); }, Lifetime());
    InventorySystem::Instance()->SetTutorial(item, this);
}

bool VoucherTutorial::IsUnseen() const {
    return !InventorySystem::Instance()->GetInventoryItemData(item).lastSeenMode;
}

Task VoucherTutorial::Explain() {
    CommonSignals::SetInputState(false);
    co_await Delay(PAUSE_MILLISECONDS, Lifetime());
    // The target is lifted before the mask appears, so that it isn't dimmed along with the rest
    // while the mask fades in.
    LiftTarget();
    mask->node->SetActive(true);
    co_await Tween::Fade(mask, MASK_ALPHA, MASK_FADE_SECONDS).From(0.0f).Await(Lifetime());

    const Speech speech = GetSpeech();
    co_await Hud()->DialogBox()->Display(speech.text, Target(), speech.position, speech.margin);
    co_await Delay(PAUSE_MILLISECONDS, Lifetime());
    CommonSignals::SetInputState(true);
    // The listener is armed after the speech has been displayed and input is back on, so a touch
    // during the build-up can't end the tutorial early.
    InputHandler::Instance()->EnableInputDown([this](Vec2) { Finish(); }, true, false, this);
    // The rest of the screen stays dimmed until that touch: the hand and the hint say that one is awaited.
    if (IsInMenu()) {
        TutorialLook::PointAt(Target()->node, HAND_DEGREES);
    } else {
        // In a level the target lies along the foot of the screen, with no room beside it for the hand.
        TutorialLook::PointAt(Target()->node->WorldRect().Center());
    }
    Hud()->DialogBox()->ShowTapHint();
}

void VoucherTutorial::Finish() {
    InventorySystem::Instance()->SetInventoryItemLastSeenMode(item, true);
    Hud()->DialogBox()->Hide();
    GuideHandController::Instance()->Stop();
    mask->node->SetActive(false);
    // This asks Target again, and so depends on the game still being in the same status as when
    // Explain lifted it.
    LowerTarget();
    CompleteCommandAtOnce();
}

void VoucherTutorial::LiftTarget() {
    Target()->SetOverrideSorting(true);
}

void VoucherTutorial::LowerTarget() {
    Target()->SetOverrideSorting(false);
}

void ExtraMovesCouponTutorial::Describe(Fields& fields) {
    VoucherTutorial::Describe(fields);
    fields.Required("continueButtonCanvas", continueButtonCanvas);
}

bool ExtraMovesCouponTutorial::IsReady() const {
    // The panel is asked only while the item is unseen, so once Finish has set the flag this is
    // false without reaching the HUD.
    return IsUnseen() && Hud()->continuePanel->IsExtraMovesCouponAvailable();
}

VoucherTutorial::Speech ExtraMovesCouponTutorial::GetSpeech() const {
    // The number takes the place of the asterisk: "Get * moves" would read "Get 5 moves". Position
    // and margin keep their defaults, below the target with a margin of 0.
    return {Strings::Replace(Phrases::Get("Tutorials/ExtraMovesVoucher"), "*", MOVES_OF_A_VOUCHER)};
}

void StreakVoucherTutorial::Describe(Fields& fields) {
    VoucherTutorial::Describe(fields);
    fields.Required("levelDetailsPanelIndicatorCanvas", levelDetailsPanelIndicatorCanvas);
    fields.Required("retryPanelIndicatorCanvas", retryPanelIndicatorCanvas);
}

bool StreakVoucherTutorial::IsReady() const {
    const Ref<InventorySystem>& inventory = InventorySystem::Instance();
    if (!inventory->IsUsable(item)) {
        return false;
    }
    if (IsInMenu()) {
        return IsUnseen();
    }
    // In a level the seen flag plays no part; the usage count decides. With counts of 0, 1 and 2,
    // only 1 passes, and Finish raises it past 1, so the explanation isn't due again. A missing
    // streak, or one of 0, also gives false.
    const auto streak = WinStreakSystem::Instance()->ClassicStreak();
    return streak && streak->StreakCount() > 0 && inventory->GetInventoryItemData(item).usageCount == 1;
}

Ref<Canvas> StreakVoucherTutorial::Target() const {
    return IsInMenu() ? levelDetailsPanelIndicatorCanvas : retryPanelIndicatorCanvas;
}

void StreakVoucherTutorial::LiftTarget() {
    const Ref<Canvas> canvas = Target();
    canvas->SetOverrideSorting(true);
    // The order is read before it is overwritten, because LowerTarget needs the old value to put
    // the canvas back.
    cachedSortingOrder = canvas->SortingOrder();
    canvas->SetSortingOrder(targetSortingOrder);
}

void StreakVoucherTutorial::LowerTarget() {
    const Ref<Canvas> canvas = Target();
    // Only an indicator that stood at the lifted order before goes back into its panel's order; any other keeps drawing
    // on its own, at its old order.
    if (cachedSortingOrder == targetSortingOrder) {
        canvas->SetOverrideSorting(false);
    }
    canvas->SetSortingOrder(cachedSortingOrder);
}

VoucherTutorial::Speech StreakVoucherTutorial::GetSpeech() const {
    if (IsInMenu()) {
        return {Phrases::Get("Tutorials/StreakFreezeVoucher/Step1"), DialogBox::Position::Below, MENU_SPEECH_MARGIN};
    }
    return {Phrases::Get("Tutorials/StreakFreezeVoucher/Step2"), DialogBox::Position::Above, RETRY_SPEECH_MARGIN};
}

void StreakVoucherTutorial::Finish() {
    VoucherTutorial::Finish();
    // In the menu the count is left alone, so that explaining the voucher there doesn't use up the
    // explanation in the level. The base sets the seen flag in both places, so the one in the
    // level also retires the one in the menu.
    if (!IsInMenu()) {
        // A count of 1 is what makes it due.
        InventorySystem::Instance()->IncreaseUsageCount(item);
    }
}

} // namespace CouponTutorial
