/*
 * Shows the daily spin as a tile in the store and animates its wheel icon. SetUI works out from
 * the spin controller whether the tile offers a free or a golden spin and whether it shows the
 * lock, the countdown or the button, then dresses the icon to match. It runs when the tile is
 * enabled, when the store opens, on each tick and from CheckState, which also moves an expired
 * offer on. The icon loops its lights and pin by itself between OnEnable and OnDisable.
 */
#include "game/shop/daily_offers/daily_spin_item_ui.h"
#include "game/shop/daily_offers/time_based_offer_section.h"

#include "engine/animation/tween.h"
#include "engine/assets/assets.h"
#include "engine/assets/phrases.h"
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/platform/device.h"
#include "engine/services/crash_reports.h"
#include "engine/services/service.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/daily/spin/daily_spin_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/store/store_controller.h"
#include "game/startup/time_controller.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/notifications/notification_object.h"
#include "game/ui/panels/panel.h"

REGISTER_TYPE(DailySpinIcon);
REGISTER_TYPE(DailySpinItemUI);

using DailySpin::SpinType;

namespace {

constexpr char WHEEL_TWEENS[] = "WheelButton";
// Odd, so that the last blink, number 6 counted from 0, leaves the lights on through the pause
// that follows.
constexpr int BLINKS = 7;
constexpr double BLINK_SECONDS = 0.2;
constexpr double AFTER_BLINKS_SECONDS = 0.3;
constexpr int CHASE_STEPS = 5;
constexpr double CHASE_STEP_SECONDS = 0.4;
constexpr int PIN_SWINGS = 8;

} // namespace

void DailySpinIcon::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("freeSpinBuilder", freeSpinBuilder);
    fields.Required("goldenSpinBuilder", goldenSpinBuilder);
    fields.Required("pinImage", pinImage);
    fields.Required("bodyImage", bodyImage);
    fields.Required("centerImage", centerImage);
    fields.Required("center", center);
    fields("wheelLights", wheelLights);
    fields("innerLights", innerLights);
}

void DailySpinIcon::SetUI(SpinType type) {
    // Both documents are read on first use and kept, free first and golden second, the order that
    // the index below relies on.
    if (builders.empty()) {
        for (const std::string& path : {freeSpinBuilder, goldenSpinBuilder}) {
            builders.push_back(Json::FromValue<DailySpin::DailySpinBuilder>(Assets::Document(path)));
        }
    }
    const DailySpin::DailySpinBuilder& builder = builders[type == SpinType::InAppPurchase ? 1 : 0];
    pinImage->SetSprite(builder.iconPinSprite);
    bodyImage->SetSprite(builder.iconBodySprite);
    centerImage->SetSprite(builder.iconCenterSprite);
}

void DailySpinIcon::OnEnable() {
    animation = Animate();
}

void DailySpinIcon::OnDisable() {
    // The routine stops first, so it can't start new tweens after the old ones are killed.
    animation.Stop();
    // Its own only: the tile's wheel and the ad wheel's golden slice may both be on screen.
    Tween::KillTarget(pinImage->node);
    Tween::KillTarget(center);
    // A killed tween leaves its node at the angle it had reached. The center turns relative to its
    // angle, so an offset would carry over into later turns.
    center->SetLocalRotation(0);
    pinImage->node->SetLocalRotation(0);
}

void DailySpinIcon::SetLights(bool isOn) {
    for (const std::vector<Ref<Node>>* row : {&wheelLights, &innerLights}) {
        for (const Ref<Node>& light : *row) {
            light->SetActive(isOn);
        }
    }
}

Task DailySpinIcon::Chase() {
    // The longer row sets the count, and the size check below skips lights that the shorter one
    // lacks.
    const std::size_t count = std::max(wheelLights.size(), innerLights.size());
    for (int step = 0; step < CHASE_STEPS; ++step) {
        for (std::size_t index = 0; index < count; ++index) {
            // Step 0 lights numbers 0, 2 and 4, step 1 lights 1, 3 and 5, and so on in turn.
            const bool isOn = (index % 2 == 0) == (step % 2 == 0);
            for (const std::vector<Ref<Node>>* row : {&wheelLights, &innerLights}) {
                if (index < row->size()) {
                    (*row)[index]->SetActive(isOn);
                }
            }
        }
        // No wait follows the last step, so five steps take four waits, 1.6 seconds in all.
        if (step < CHASE_STEPS - 1) {
            co_await DelaySeconds(CHASE_STEP_SECONDS, WhileActive());
        }
    }
}

// Starts all the tweens at once and returns without waiting. The last swing ends about 2.2 seconds
// later, well before Animate comes round to this again after about 4.9 seconds.
void DailySpinIcon::RockThePin() {
    // Each swing is three quarters of the one before, and the last one settles at rest.
    float swing = 45;
    float seconds = 0.3f;
    float delay = 0.5f;
    for (int rotation = 0; rotation < PIN_SWINGS; ++rotation) {
        // The targets run 45, -33.75, 25.3 and so on with changing sign, and the eighth is 0.
        const float target = rotation == PIN_SWINGS - 1 ? 0 : (rotation % 2 == 0 ? swing : -swing);
        Tween::LocalRotate(pinImage->node, target, seconds).SetDelay(delay).SetEase(Ease::Linear).SetId(WHEEL_TWEENS);
        // Each delay is the end of the swing before: 0.5, 0.8 and 1.07 seconds for the first
        // three.
        delay += seconds;
        swing *= 0.75f;
        seconds *= 0.9f;
    }
    Tween::LocalRotate(center, -720, 2, RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::InOutCubic)
        .SetId(WHEEL_TWEENS);
}

Routine DailySpinIcon::Animate() {
    for (;;) {
        for (int blink = 0; blink < BLINKS; ++blink) {
            SetLights(blink % 2 == 0);
            co_await DelaySeconds(BLINK_SECONDS);
        }
        co_await DelaySeconds(AFTER_BLINKS_SECONDS);
        co_await Chase();
        RockThePin();
        co_await Chase();
    }
}

void DailySpinItemUI::Describe(Fields& fields) {
    TimeBasedOfferItemUI::Describe(fields);
    fields.Required("button", button);
    fields.Required("lockedCover", lockedCover);
    fields.Required("dailySpinIcon", dailySpinIcon);
}

void DailySpinItemUI::OnEnable() {
    // Removed first, so that being enabled twice in a row doesn't leave two subscriptions.
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &DailySpinItemUI::OnProcessPurchaseComplete);
    button->SetOnClick(this, [this] { OnClickButton(); });
    if (const Ref<TimeController>& time = TimeController::Instance(); time && !ticking) {
        // Each tick redraws the countdown, but pushes the notification only when the badge shown
        // differs from the one wanted.
        ticking = time->RegisterListener(
            this, [this](float) { SetUI(notificationObject && notificationObject->IsActive() != IsBadgeWanted()); });
    }
    SetUI();
}

void DailySpinItemUI::OnDisable() {
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    TimeBasedOfferItemUI::OnDisable();
}

void DailySpinItemUI::OnProcessPurchaseComplete(const std::string& productID, bool succeeded) {
    // The product isn't looked at: any successful purchase counts if the controller regards the
    // player as a payer and the tile isn't golden yet.
    if (succeeded && currentType != SpinType::InAppPurchase && DailySpinController::Instance() &&
        DailySpinController::Instance()->IsPayer()) {
        CheckState();
    }
}

void DailySpinItemUI::OnStoreOpened() {
    SetUI();
    SetRewardedAdButtonState();
}

// Logs a missing rewarded ad and changes no button. The flag is set only once both controllers
// exist, so a call that comes too early doesn't use up the check.
void DailySpinItemUI::SetRewardedAdButtonState() {
    const Ref<DailySpinController>& spins = DailySpinController::Instance();
    if (isSetRewardedAdButtonState || !spins || !StoreController::Instance()) {
        return;
    }
    isSetRewardedAdButtonState = true;
    if (NextFreeSpin() && !spins->IsDailySpinPanelReadyToInteract() && !spins->IsReadyToSpinWithRewardedAd() &&
        spins->IsStreakAvailable() && !spins->IsPayer()) {
        EventLogger::LogRewardedAdNotFound(Ads::RewardedAdType::DailySpin);
    }
}

// Empty when no free spin has been recorded, when the wait is over and when a controller is
// missing, so an empty result alone doesn't mean that a spin is ready.
std::optional<DateTime> DailySpinItemUI::NextFreeSpin() const {
    if (!DailySpinController::Instance() || !StoreController::Instance()) {
        return std::nullopt;
    }
    const std::optional<DateTime> last = DailySpinController::SpinDatas().LastFreeSpinDate();
    if (!last) {
        return std::nullopt;
    }
    // The wait ends at the next local midnight. At UTC+2, a spin at 21:30 UTC is 23:30 local, so
    // the next one comes at 22:00 UTC, half an hour later.
    const DateTime next = last->WithKind(DateTimeKind::Utc).ToLocalTime().Date().AddDays(1).ToUniversalTime();
    return next > Clock::UtcNow() ? std::optional(next) : std::nullopt;
}

bool DailySpinItemUI::IsReadyToCollect() const {
    return DailySpinController::Instance() && DailySpinController::Instance()->IsDailySpinPanelReadyToInteract();
}

bool DailySpinItemUI::IsWaitingForFreeSpin() const {
    const Ref<DailySpinController>& spins = DailySpinController::Instance();
    return spins && NextFreeSpin() && !spins->IsDailySpinPanelReadyToInteract();
}

bool DailySpinItemUI::IsBadgeWanted() const {
    return !IsWaitingForFreeSpin() && !IsLocked();
}

void DailySpinItemUI::HandleNotification() {
    if (notificationObject && DailySpinController::Instance() && StoreController::Instance()) {
        SetNotificationObjectState(IsBadgeWanted());
    }
}

void DailySpinItemUI::SetUI() {
    SetUI(true);
}

void DailySpinItemUI::SetUI(bool pushesNotification) {
    const Ref<DailySpinController>& spins = DailySpinController::Instance();
    if (!spins || !StoreController::Instance()) {
        return;
    }
    // A golden spin that is ready comes before a free one; one that must be bought shows only when
    // no free spin is ready.
    const bool isGolden =
        spins->IsReadyToSpinGoldenSpin() || (!spins->IsReadyToSpinFree() && spins->IsReadyToPurchaseGoldenSpin());
    currentType = isGolden ? SpinType::InAppPurchase : SpinType::Free;
    dailySpinIcon->SetUI(currentType);
    const bool isLocked = !DailySpinController::IsUnlocked();
    lockedCover->SetActive(isLocked);
    const bool showsCountdown = !isLocked && IsWaitingForFreeSpin();
    timerText->node->SetActive(showsCountdown);
    // A locked tile shows its cover and the level that opens it, with no way in under it.
    button->node->SetActive(!showsCountdown && !isLocked);
    button->SetInteractable(!isLocked);
    if (showsCountdown) {
        const TimeSpan left = *NextFreeSpin() - Clock::UtcNow();
        // Days are folded into hours, so 1 day and 59 minutes shows as 24:59:00.
        timerText->SetText(
            fmt::format("{:02}:{:02}:{:02}", left.Days() * 24 + left.Hours(), left.Minutes(), left.Seconds()));
    }
    if (pushesNotification) {
        Badges::PushNotification(this);
    }
}

void DailySpinItemUI::OnClickButton() {
    // A tap with an unverified time opens nothing: it warns, asks the time service and leaves the
    // player to tap again.
    if (!DailySpin::VerifiedNow(DailySpinController::SpinDatas())) {
        WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
        if (ZubZorphServices::Instance()) {
            ZubZorphServices::TimeService().GetSystemTime();
        }
        return;
    }
    const Ref<GameManager>& game = GameManager::Instance();
    if (!game || !game->menuController) {
        return;
    }
    const Ref<MenuUIController>& menu = game->menuController->menuUIController;
    if (!menu->DailySpinPanel()->Displayable()) {
        if (!Device::IsNetworkReachable()) {
            WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
        }
        Service<CrashReports>().LogException("CantShowDailySpinPanel");
    }
    menu->ShowDailySpinPanel();
    EventLogger::LogClickedTimeBasedOffer("DailySpinOffer");
}

int DailySpinItemUI::RequiredLevel() const {
    return DailySpinController::REQUIRED_LEVEL_INDEX;
}

void DailySpinItemUI::CheckState() {
    std::optional<DateTime> now;
    // The time is verified only for an expired offer, and the section moves on only if that
    // succeeds. Otherwise the tile is just redrawn.
    if (Info() && Info()->IsExpired() && TryToVerifySystemTime(now)) {
        StoreController::Instance()->GetSection<TimeBasedOfferSection>()->SetNextDailySpinOffer();
        return;
    }
    SetUI();
}
