/*
 * Runs the prize wheel's panel from choosing which wheel to show to granting what it lands on.
 * Initialize asks the controller what the player may do now, copies that wheel's slices and lays
 * them out; the action button then acts on `state`. Spin draws the winning slice before the wheel
 * moves, so the animation merely leads to a known result, and FocusOnGift writes the gifts into
 * the spin's record before the prize is shown. Collect grants what that record holds, while the ad
 * wheel's golden slice slides over to the golden wheel instead. `state`, `currentSpinType`,
 * `slices` and `selectedSliceIndex` tie these steps together, so they must be set before the step
 * that reads them.
 */
#include "game/daily/spin/daily_spin_panel.h"

#include "engine/animation/tween.h"
#include "engine/assets/assets.h"
#include "engine/assets/phrases.h"
#include "engine/assets/prefab.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/services/crash_reports.h"
#include "engine/services/service.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/daily/spin/daily_spin_controller.h"
#include "game/daily/spin/rewarded_ad_streak.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/extensions/paths.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/daily_offers/daily_spin_item_ui.h"
#include "game/shop/daily_offers/time_based_offer_section.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/store/store_controller.h"
#include "game/shop/tiles/item_ui.h"
#include "game/startup/time_controller.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/text/curved_text_animator.h"

REGISTER_TYPE(DailySpinPanel);
REGISTER_TYPE(DailySpin::Jackpot);

using namespace DailySpin;

namespace {

/// The template of the wheel's pictures of prizes, in the currency-object controller's list.
constexpr int SLICE_TEMPLATE = 8;
constexpr float SLICE_RECT_SIZE = 250;
constexpr float WHEEL_RADIUS = 275;
// The first slice stands left of the top; the rest follow clockwise.
constexpr float FIRST_SLICE_DEGREES = 157.5f;
// Four and a half turns, 1620 degrees. The wheel need not come back to where it began, because the
// landing angle is measured after the wind-up.
constexpr float WIND_UP_DEGREES = 540 * 3;
// Added to or taken from the landing angle so that the wheel does not stop dead centre. Ten
// degrees either way stay on the chosen slice only while a slice spans more than 20 degrees, which
// holds for up to 17 slices.
constexpr float LANDING_SPREAD_DEGREES = 10;
constexpr int JACKPOT_MIN_DAYS = 20;
constexpr int JACKPOT_MAX_DAYS = 30;

// A won prize grows by three quarters and stands above the hub; a jackpot's chest below it, so that its gifts can fan
// out over it.
constexpr float PRIZE_SECONDS = 1;
constexpr float PRIZE_GROWTH = 0.75f;
constexpr Vec2 PRIZE_PLACE{0, 140};
constexpr Vec2 JACKPOT_PLACE{0, -210};
constexpr float GIFT_SHADOW_ALPHA = 0.75f;
constexpr float GIFT_LIGHT_ALPHA = 0.5f;
constexpr float GIFT_LIGHT_STEP_SECONDS = 0.05f;
constexpr float LAYOUT_SLIDE_SECONDS = 0.5f;
constexpr float LAYOUT_SLIDE_OVERSHOOT = 0.5f;
constexpr float CLOSE_BUTTON_SECONDS = 0.25f;

// A jackpot's gifts fan out over the wheel, in world units.
constexpr float JACKPOT_ARC_RADIUS = 3;
constexpr float JACKPOT_ARC_SPACING = 2;
constexpr float JACKPOT_ARC_DEGREES = 175;
constexpr int JACKPOT_GIFTS_PER_ARC = 3;
constexpr float JACKPOT_DROP_OF_ONE_ARC = 3;
constexpr float JACKPOT_DROP_OF_TWO_ARCS = 4;
constexpr float JACKPOT_GIFT_SCALE = 0.5f;
constexpr float JACKPOT_SPREAD_GIFT_SCALE = 0.9f;

// Needs a live controller. Displayable tests the instance before it calls this.
DailySpinController& Controller() {
    return *DailySpinController::Instance();
}

DailySpinDatas& History() {
    return DailySpinController::SpinDatas();
}

// Brings an angle into one positive turn. The remainder of fmod keeps the sign of its input, hence
// the added turn: 725 gives 5, and -30 gives 330.
float Normalized(float degrees) {
    const float turned = std::fmod(degrees, 360.0f);
    return turned < 0 ? turned + 360 : turned;
}

/// The local rotation that points a node's up along `direction`.
float FacingOutward(Vec2 direction) {
    // The angle is measured from the x axis but a node's up is the y axis, hence the 90 degrees
    // taken off: straight up (0, 1) gives 0, and right (1, 0) gives -90.
    return std::atan2(direction.y, direction.x) * 180 / std::numbers::pi_v<float> - 90;
}

// A slice without gifts is the golden one and gives false here, so this is not the opposite of
// having one gift.
bool IsJackpot(const SlicePack& slice) {
    return slice.gifts.size() > 1;
}

} // namespace

// The rows of center lights and the pointer are the two fields not marked as required. The code
// copes without them: an empty row animates nothing, and Update tests the pointer before turning
// it.
void DailySpinPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("rewardedAdStreak", rewardedAdStreak);
    fields.Required("goldenSpinItemUI", goldenSpinItemUI);
    fields.Required("wheelHeader", wheelHeader);
    fields.Required("wheelBody", wheelBody);
    fields.Required("innerWheel", innerWheel);
    fields.Required("lights", lights);
    fields("centerLights", centerLights);
    fields.Required("giftShadow", giftShadow);
    fields.Required("giftLight", giftLight);
    fields.Required("dailySpinBuilders", dailySpinBuilders);
    fields.Required("rewardedAdIcon", rewardedAdIcon);
    fields.Required("wheelBodyImage", wheelBodyImage);
    fields.Required("wheelCenterImage", wheelCenterImage);
    fields.Required("wheelHeaderImage", wheelHeaderImage);
    fields.Required("dailySpinHeaderTextAnimator", dailySpinHeaderTextAnimator);
    fields.Required("goldenSpinHeaderTextAnimator", goldenSpinHeaderTextAnimator);
    fields.Required("jackpot", jackpot);
    fields.Required("goldenWheel", goldenWheel);
    fields.Required("mainLayout", mainLayout);
    fields.Required("mainLayoutCenterPosition", mainLayoutCenterPosition);
    fields.Required("mainLayoutOutPosition", mainLayoutOutPosition);
    fields("pointer", pointer);
    fields.Required("actionButtonText", actionButtonText);
}

void DailySpin::Jackpot::Describe(Fields& fields) {
    fields.Required("pivotTransform", pivotTransform);
    fields.Required("giftImagesTransform", giftImagesTransform);
    fields.Required("currencyObjectsTransform", currencyObjectsTransform);
    fields.Required("contents", contents);
    fields.Required("canvasGroup", canvasGroup);
    fields.Required("shineImage", shineImage);
}

// Remembers where the chest rests inside its own node. FocusOnGift moves the contents out onto the
// wheel body and enlarges them, and ResetContents needs these values to undo that.
void DailySpin::Jackpot::Awake() {
    initialPosition = contents->AnchoredPosition();
    initialLocalScale = contents->LocalScale();
}

// Keeps the order and drops the gifts this player cannot have. A jackpot that falls due by date
// skips the availability test of the draw, so this is where its gifts are filtered, both for the
// record and for the pictures.
Gifts::ConsumableItems DailySpin::Jackpot::GetAvailableGifts(const Gifts::ConsumableItems& gifts) {
    Gifts::ConsumableItems available;
    std::ranges::copy_if(gifts, std::back_inserter(available),
                         [](const auto& gift) { return gift->IsGiftTypeAvailable(); });
    return available;
}

// Plays the opening of the chest, about 1.7 seconds in all, and runs the callback at its end. The
// gifts are taken by value because the coroutine outlives the caller's expression and still reads
// them after several waits.
Task DailySpin::Jackpot::Animate(Gifts::ConsumableItems gifts, Ref<DailySpinPanel> panel, Action callback) {
    const std::string id = DailySpinPanel::TWEEN_ID;
    shineImage->SetAlpha(0);
    canvasGroup->SetAlpha(1);
    // Squashed down, stretched up, and burst open: the gifts come out as it snaps back.
    co_await Tween::Scale(pivotTransform, Vec2(0.8f, 1.2f), 0.25f).SetId(id).Await(Lifetime());
    Tween::Scale(giftImagesTransform, 0, 0.35f).SetEase(Ease::Linear).SetId(id);
    // Two passes of half a second, up and back down, so the shine ends at alpha 0 without a
    // further tween.
    Tween::Fade(shineImage, 1, 0.5f).SetLoops(2, LoopType::Yoyo).SetId(id);
    co_await Tween::Scale(pivotTransform, Vec2(1.2f, 0.8f), 0.35f).SetId(id).Await(Lifetime());
    Tween::Scale(pivotTransform, Vec2(0.7f, 1.3f), 0.25f).SetId(id);
    co_await DelaySeconds(0.125, Lifetime());
    // The panel can go away during the waits, and PrepareGifts needs it for the wheel's origin.
    // The callback is not run in that case.
    if (!panel) {
        co_return;
    }
    PrepareGifts(gifts, *panel);
    co_await DelaySeconds(0.125, Lifetime());
    // The two waits of 0.125 seconds add up to the 0.25 seconds of the stretch above, so this
    // tween takes over the pivot's scale as that one ends.
    Tween::Scale(pivotTransform, 1, 0.35f).SetEase(Ease::OutBack).SetId(id);
    co_await DelaySeconds(0.5, Lifetime());
    // Fades the chest but leaves its contents on the wheel body; ResetContents makes it fit for
    // the next jackpot.
    co_await Tween::Fade(canvasGroup, 0, 0.35f).SetId(id).Await(Lifetime());
    if (callback) {
        callback();
    }
}

// Tweens are killed first, or one still running would overwrite the values restored below. The
// parent comes before the position, since the stored anchored position was taken under that
// parent.
void DailySpin::Jackpot::ResetContents() {
    Tween::KillTarget(pivotTransform);
    Tween::KillTarget(giftImagesTransform);
    Tween::KillTarget(shineImage);
    Tween::KillTarget(canvasGroup);
    Tween::KillTarget(contents);
    contents->SetParent(node, false);
    contents->SetAnchoredPosition(initialPosition);
    contents->SetLocalScale(initialLocalScale);
    contents->SetLocalRotation(0);
    pivotTransform->SetLocalScale(1);
    canvasGroup->SetAlpha(1);
    giftImagesTransform->SetLocalScale(1);
    shineImage->SetAlpha(0);
}

// Spawns a picture for each gift at half size and fans them out. An arc takes three gifts, so five
// gifts fill one arc and start a second, and their targets are lowered by 4 units instead of 3.
void DailySpin::Jackpot::PrepareGifts(const Gifts::ConsumableItems& gifts, const DailySpinPanel& panel) {
    EventLogger::AddDuplicateCurrencyObjectErrorKey("DWJ");
    const int count = static_cast<int>(gifts.size());
    // A second arc lifts the outer one, so the whole fan sits lower.
    const float drop = count >= 4 ? JACKPOT_DROP_OF_TWO_ARCS : JACKPOT_DROP_OF_ONE_ARC;
    for (int index = 0; index < count; ++index) {
        const Vec2 target =
            Extensions::GetPositionOnMultipleArcs(panel.OriginOfWheel(), JACKPOT_ARC_RADIUS, JACKPOT_ARC_SPACING,
                                                  JACKPOT_ARC_DEGREES, JACKPOT_GIFTS_PER_ARC, count, index, false) -
            Vec2(0, drop);
        const Ref<CurrencyObject> object = CurrencyObjectController::Instance()->GetCurrencyObject(
            CurrencyTemplates::PRESENTATION, gifts[index],
            {.parent = currencyObjectsTransform, .localScale = JACKPOT_GIFT_SCALE, .isCollected = true});
        object->node->SetLocalRotation(0);
        // Each gift starts 25 milliseconds after the one before it, so the fifth waits 0.1
        // seconds. Movement, growth and the amount's text share the delay to stay together.
        const float delay = static_cast<float>(index) * 0.025f;
        Tween::Move(object->node, target, 0.3f).SetEase(Ease::OutBack).SetDelay(delay);
        Tween::Scale(object->node, JACKPOT_SPREAD_GIFT_SCALE, 0.5f).SetEase(Ease::OutBack).SetDelay(delay);
        object->AnimateAmountText(delay);
    }
}

// Restarts the blinking in the rhythm of the given state, which need not be the panel's own: SetUI
// asks for the calm rhythm whatever `state` is.
void DailySpinPanel::LightAnimation(State forState) {
    const bool isSpinning = forState == State::Spinning;
    const bool isShowingPrize = forState == State::ReadyToCollectGift;
    const float step = isSpinning || isShowingPrize ? 0.1f : 0.25f;
    // With a prize on show the delay is zero and the lights blink in unison. Otherwise even
    // positions lag by one step, so that neighbours alternate.
    const float evenDelay = isShowingPrize ? 0 : step;
    for (const std::vector<Ref<Image>>* row : {&lights, &centerLights}) {
        for (std::size_t position = 0; position < row->size(); ++position) {
            const Ref<Image>& light = (*row)[position];
            // The previous blink loops without end and would fight the new one over the same
            // alpha.
            Tween::KillTarget(light);
            light->SetAlpha(0);
            Tween::Fade(light, 1, step)
                .SetLoops(Tween::ENDLESS, LoopType::Yoyo)
                .SetDelay(position % 2 == 0 ? evenDelay : 0)
                .SetId(TWEEN_ID);
        }
    }
}

// Reaches the tweens that carry the panel's id, the chest's own among them. The movements of a
// jackpot's fanned-out gifts are started without that id and run on.
void DailySpinPanel::KillAllTweensOnPanel() {
    Tween::KillId(TWEEN_ID);
}

// False without a controller, so it can be asked before the daily spin has been set up.
bool DailySpinPanel::Displayable() {
    return DailySpinController::Instance() && Controller().IsDailySpinPanelReadyToInteract();
}

// The wheel is chosen and laid out before the base class opens the panel, so that no earlier wheel
// shows during the opening.
Task DailySpinPanel::Open(Action callback) {
    Root()->SetActive(true);
    Root()->SetLocalScale(1);
    Initialize();
    goldenSpinItemUI->TryToInitialize();
    co_await Panel::Open(std::move(callback));
}

// Finds the wheel for a kind of spin. Needs `builders` filled, which Initialize does;
// `currentBuilder` keeps the address of the result, so the vector must not be changed afterwards.
const DailySpinBuilder& DailySpinPanel::Builder(SpinType type) const {
    for (const DailySpinBuilder& builder : builders) {
        if (builder.type == type) {
            return builder;
        }
    }
    // A kind without data of its own falls back to the first wheel.
    return builders.front();
}

void DailySpinPanel::Initialize(Ref<MenuController> menuController) {
    // The wheels' data is read once and kept for later openings, which also keeps `currentBuilder`
    // pointing at a living element.
    if (builders.empty()) {
        for (const std::string& path : dailySpinBuilders) {
            builders.push_back(Json::FromValue<DailySpinBuilder>(Assets::Document(path)));
        }
    }
    RemoveAllListeners();
    cancelButton->SetOnClick(this, [this] { Collect(); });
    actionButton->SetOnClick(this, [this] { OnClickActionButton(); });
    // Initialize runs at each opening, and the handler may have dropped its subscription
    // meanwhile. Unsubscribing first leaves exactly one subscription either way.
    Ads::BaseAdManager::Instance()->onRewardedAdStateChanged.Unsubscribe(this);
    Ads::BaseAdManager::Instance()->onRewardedAdStateChanged.Subscribe(this, &DailySpinPanel::OnRewardedAdStateChanged);
    const DailySpinController& spins = Controller();
    // The first match wins, so the order is the priority: a golden spin ready to turn, the free
    // spin, an ad spin ready to turn, then the offers to watch an ad and to buy. When none
    // applies, the wheel and the state stay as they were.
    if (spins.IsReadyToSpinGoldenSpin()) {
        Initialize(SpinType::InAppPurchase, State::ReadyToSpin, true);
    } else if (spins.IsReadyToSpinFree()) {
        Initialize(SpinType::Free, State::ReadyToSpin, true);
    } else if (spins.IsReadyToSpinWithRewardedAd()) {
        Initialize(SpinType::RewardedAd, State::ReadyToSpin, true);
    } else if (spins.IsReadyToWatchRewardedAd()) {
        Initialize(SpinType::RewardedAd, State::ReadyToWatchRewardedAd, true);
    } else if (spins.IsReadyToPurchaseGoldenSpin()) {
        Initialize(SpinType::InAppPurchase, State::ReadyToPurchaseGoldenSpin, true);
    }
}

// Sets up one wheel in a given state. State, type, builder and slices have to be in place before
// SetUI at the end, which reads them all.
void DailySpinPanel::Initialize(SpinType spinType, State newState, bool showCloseButton) {
    QZDebugger::Log("DAILY SPIN", "Initialize", EnumName(spinType));
    SetState(newState);
    currentSpinType = spinType;
    currentBuilder = &Builder(spinType);
    if (spinType == SpinType::RewardedAd) {
        Ads::BaseAdManager::Instance()->LoadRewarded();
    }
    // The n-th spin of its kind takes the n-th pack.
    const auto collected = [](const auto& records) {
        // Only spins whose gifts were collected count, so an unfinished spin gets the same pack
        // again. With three records of which two are collected, the index is 2, the third pack.
        return static_cast<int>(std::ranges::count_if(records, &DailySpinData::isGiftsCollected));
    };
    DailySpinDatas& history = History();
    const int spinIndex = spinType == SpinType::Free         ? collected(history.freeSpinDatas)
                          : spinType == SpinType::RewardedAd ? collected(history.rewardedAdSpinDatas)
                                                             : collected(history.goldenSpinDatas);
    spinPack = currentBuilder->GetSpinPack(Controller().GetPlayerType(), spinIndex);
    // The panel works on its own deep copy, so raising amounts or replacing rates here leaves the
    // wheel's data alone.
    slices = spinPack.slices;
    // The ad wheel carries the multipliers of the day's streak.
    if (const RewardedAdSpinData* last = history.GetLastRewardedSpinData();
        spinType == SpinType::RewardedAd && last && !last->currentSlices.empty()) {
        slices = last->currentSlices;
    }
    // Dropped for every wheel and taken up again only where the golden spin is on sale, so other
    // wheels do not react to purchases and the handler is not added twice.
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    if (spinType == SpinType::InAppPurchase && newState == State::ReadyToPurchaseGoldenSpin) {
        CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &DailySpinPanel::OnPurchaseGoldenSpin);
    }
    // From milliseconds to seconds for each degree: a value of 2 gives 0.002, or 0.72 seconds for
    // a full turn.
    time = static_cast<float>(currentBuilder->perAngleDuration) / 1000.0f;
    SetUI(showCloseButton);
}

void DailySpinPanel::SetUI(bool showCloseButton) {
    wheelBodyImage->SetSprite(currentBuilder->wheelBodySprite);
    wheelCenterImage->SetSprite(currentBuilder->wheelCenterSprite);
    // A wheel without a header sprite keeps the old picture in place, which does no harm since
    // SetHeaderState hides the header of the ad wheel.
    if (currentBuilder->wheelHeaderSprite) {
        wheelHeaderImage->SetSprite(currentBuilder->wheelHeaderSprite);
    }
    SetHeaderState();
    rewardedAdStreak->Initialize(this);
    EventLogger::AddDuplicateCurrencyObjectErrorKey("DW");
    // Has to come before the close button and the lights are animated below, because their tweens
    // carry the same id and would be killed at birth. It also stops fades that would undo the two
    // alphas set next.
    KillAllTweensOnPanel();
    giftShadow->SetAlpha(0);
    giftLight->SetAlpha(0);
    SetGifts();
    actionButton->node->SetActive(true);
    // On false the button is left as it is rather than hidden; TransitionToGoldenWheel brings it
    // back itself after the slide.
    if (showCloseButton) {
        SetInteractableCloseButton(true);
    }
    if (currentSpinType == SpinType::RewardedAd) {
        const Ref<Ads::BaseAdManager>& ads = Ads::BaseAdManager::Instance();
        const bool canShow = ads && ads->CanShowRewardedAd();
        // A spin already earned with an ad needs no further video, so the button works even while
        // none is ready. The icon's color follows the video alone.
        SetInteractableActionButton(canShow || Controller().IsReadyToSpinWithRewardedAd());
        rewardedAdIcon->SetMaterial(canShow ? Material::Normal : Material::Grey);
    } else {
        SetInteractableActionButton(true);
    }
    if (state == State::ReadyToWatchRewardedAd) {
        EventLogger::LogRewardedAdOffered(Ads::RewardedAdType::DailySpin);
    }
    LightAnimation(State::ReadyToSpin);
}

// Shows the title that belongs to the wheel. The ad wheel has none, so the whole header goes and
// no title is animated.
void DailySpinPanel::SetHeaderState() {
    const bool isFree = currentSpinType == SpinType::Free;
    const bool isGolden = currentSpinType == SpinType::InAppPurchase;
    wheelHeader->SetActive(isFree || isGolden);
    dailySpinHeaderTextAnimator->node->SetActive(isFree);
    goldenSpinHeaderTextAnimator->node->SetActive(isGolden);
    if (isFree || isGolden) {
        const Ref<Utilities::Text::CurvedTextAnimator>& title =
            isFree ? dailySpinHeaderTextAnimator : goldenSpinHeaderTextAnimator;
        title->Initialize();
        title->AnimateTexts();
    }
}

// Stores and logs only. The button's caption does not follow by itself, so callers refresh it
// afterwards through SetInteractableActionButton or SetActionButtonState.
void DailySpinPanel::SetState(State newState) {
    state = newState;
    QZDebugger::Log("DAILY SPIN", "Set State", EnumName(state));
}

void DailySpinPanel::ResetCurrencyObjects() {
    const Ref<CurrencyObjectController>& controller = CurrencyObjectController::Instance();
    for (const auto& [index, object] : currencyObjects) {
        // A picture that has gone back to the pool may be someone else's by now; ours are still on the wheel.
        if (object && object->node->Parent() == innerWheel) {
            // Taken off the controller's lists before the picture returns to the pool, so that a
            // later claim does not send a reused object flying.
            controller->RemoveFromCurrencyObjectsLists(object);
            object->autoDisable = false;
            ObjectPoolController::Instance()->ResetObject(object->node);
        }
    }
    // Forgets the pictures that were skipped too. A won prize, for one, hangs on the wheel body by
    // now and belongs to the claim's flight.
    currencyObjects.clear();
}

// Rebuilds the wheel from `slices`. The gift count decides what a slice shows: one gift its
// picture, several the chest, none the small golden wheel.
void DailySpinPanel::SetGifts() {
    // The slices are placed on an unturned wheel, so an angle left from the last spin cannot carry
    // over into their facing.
    innerWheel->SetLocalRotation(0);
    ResetCurrencyObjects();
    // A jackpot won last time may still lie over the wheel, faded, when the panel was left another way than a claim.
    if (jackpot->Contents()->Parent() != jackpot->node) {
        jackpot->ResetContents();
    }
    jackpot->node->SetActive(false);
    goldenWheel->node->SetActive(false);
    const int count = static_cast<int>(slices.size());
    const std::vector<Vec2> positions =
        Extensions::GetPositionsOnArc(Vec2(0), WHEEL_RADIUS, FIRST_SLICE_DEGREES, 360, count, false);
    for (int index = 0; index < count; ++index) {
        const Vec2 position = positions[index];
        const float facing = FacingOutward(position) + innerWheel->LocalRotation();
        const ProgressiveConsumableItems& gifts = slices[index].gifts;
        if (gifts.size() > 1) {
            jackpot->node->SetActive(true);
            jackpot->node->SetParent(innerWheel, false);
            jackpot->node->SetLocalPosition(position);
            jackpot->node->SetLocalRotation(facing);
        } else if (gifts.size() == 1) {
            // A slice that the ad streak multiplied, and that was stored so, shows its raised amount.
            const std::shared_ptr<ProgressiveConsumableItem>& gift = gifts.front();
            // The amount is taken from the table rather than multiplied, so a stored slice whose
            // amount was already raised comes out the same.
            gift->MultiplyAmount(slices[index].Multipliers());
            const Ref<CurrencyObject> object = CurrencyObjectController::Instance()->GetCurrencyObject(
                SLICE_TEMPLATE, std::make_shared<Gifts::ConsumableItem>(gift->giftType, gift->amountType, gift->amount),
                {.parent = innerWheel, .localPosition = position, .rectSize = SLICE_RECT_SIZE});
            object->node->SetLocalRotation(facing);
            // Keyed by slice index and not by order of creation, because jackpot and golden slices
            // have no entry.
            currencyObjects[index] = object;
        } else {
            goldenWheel->node->SetActive(true);
            goldenWheel->node->SetParent(innerWheel, false);
            goldenWheel->node->SetLocalPosition(position);
            goldenWheel->node->SetLocalRotation(facing);
            // Undoes the growth that FocusOnGift gave this same node when it was won. The
            // jackpot's node needs no such reset, as its contents grow in its place.
            goldenWheel->node->SetLocalScale(1);
            goldenWheel->SetUI(SpinType::InAppPurchase);
        }
    }
}

// Null for a jackpot or golden slice, which has no picture of this kind.
Ref<CurrencyObject> DailySpinPanel::CurrencyObjectOfSlice(int index) const {
    const auto found = currencyObjects.find(index);
    return found == currencyObjects.end() ? nullptr : found->second;
}

// The node that stands for a slice. Without exactly one gift the wheel's kind settles it: on the
// ad wheel it is the golden slice, on the others the jackpot. An index outside the slices throws.
Ref<Node> DailySpinPanel::GiftTransformOfSlice(int index) const {
    if (slices.at(index).gifts.size() == 1) {
        const Ref<CurrencyObject> object = CurrencyObjectOfSlice(index);
        return object ? object->node : nullptr;
    }
    return currentSpinType == SpinType::RewardedAd ? goldenWheel->node : jackpot->node;
}

// Brings a slice's picture up to date with its gift. Needed after a change of amount, because the
// picture holds an item of its own; slices without a single gift are passed over.
void DailySpinPanel::ShowSliceGift(int index) {
    const Ref<CurrencyObject> object = CurrencyObjectOfSlice(index);
    if (!object || slices.at(index).gifts.size() != 1) {
        return;
    }
    const ProgressiveConsumableItem& gift = *slices[index].gifts.front();
    object->SetItem(std::make_shared<Gifts::ConsumableItem>(gift.giftType, gift.amountType, gift.amount));
    object->UpdateAmountText();
}

void DailySpinPanel::SetActionButtonState() {
    static const std::map<State, std::string> CAPTIONS = {{State::ReadyToSpin, "Spin/UpperCase"},
                                                          {State::ReadyToPurchaseGoldenSpin, "Spin/UpperCase"},
                                                          {State::ReadyToCollectGift, "Claim"},
                                                          {State::ReadyToWatchRewardedAd, "Watch"}};
    // Spinning has no caption, so the button is blank while the wheel turns.
    const auto caption = CAPTIONS.find(state);
    actionButtonText->SetText(caption == CAPTIONS.end() ? "" : Phrases::Get(caption->second));
    rewardedAdIcon->node->SetActive(state == State::ReadyToWatchRewardedAd);
    // The action button buys the golden spin, and the product's price shows above it.
    goldenSpinItemUI->node->SetActive(state == State::ReadyToPurchaseGoldenSpin);
}

// Refreshes the caption and icons as well, so it has to follow SetState and not precede it.
void DailySpinPanel::SetInteractableActionButton(bool isInteractable) {
    actionButton->SetInteractable(isInteractable);
    SetActionButtonState();
}

void DailySpinPanel::SetInteractableCloseButton(bool isInteractable) {
    cancelButton->SetInteractable(isInteractable);
    Tween::KillTarget(cancelButton->node);
    // The start value is forced, so the whole pop plays even when the button already has the
    // target size.
    Tween::Scale(cancelButton->node, isInteractable ? 1 : 0, CLOSE_BUTTON_SECONDS)
        .From(isInteractable ? 0 : 1)
        .SetEase(isInteractable ? Ease::OutBack : Ease::InBack)
        .SetId(TWEEN_ID);
}

void DailySpinPanel::OnClickActionButton() {
    // Disabled at once, so that a second tap cannot start the same step twice. The spin, purchase
    // and ad paths enable it again when they are done.
    actionButton->SetInteractable(false);
    switch (state) {
    case State::ReadyToSpin:
        Spin();
        break;
    case State::ReadyToCollectGift:
        Collect();
        break;
    case State::ReadyToPurchaseGoldenSpin:
        PurchaseGoldenSpin();
        break;
    case State::ReadyToWatchRewardedAd:
        WatchRewardedAdToSpin();
        break;
    case State::Spinning:
        break;
    }
}

// A slice without gifts passes, so the golden slice can be drawn. A jackpot passes only if the
// player can have every one of its gifts.
bool DailySpinPanel::IsSliceAvailable(const SlicePack& slice) {
    return std::ranges::all_of(slice.gifts, [](const auto& gift) { return gift->IsGiftTypeAvailable(); });
}
// Picks the winner. A jackpot that is due by date comes first; otherwise slices are drawn in
// proportion to their rates, which need not add up to 1 or 100.
void DailySpinPanel::SelectSlice() {
    if (IsReadyToGetJackpot()) {
        const auto jackpot =
            std::ranges::find_if(slices, [](const SlicePack& slice) { return slice.gifts.size() > 1; });
        // The search cannot fail here, since IsReadyToGetJackpot gives true only for a wheel that
        // has a jackpot.
        selectedSliceIndex = static_cast<int>(jackpot - slices.begin());
        SetNextDateForJackpot(JACKPOT_MIN_DAYS, JACKPOT_MAX_DAYS);
        return;
    }
    float total = 0;
    for (const SlicePack& slice : slices) {
        total += slice.rate;
    }
    // The wheel's data holds a slice that every player can win; the draw repeats until it comes.
    for (;;) {
        // Starts just above zero so that a leading slice of rate 0 is not chosen. With rates 0, 30
        // and 70, a draw of 25 stops at the second slice, where the running sum reaches 30, and a
        // draw of 60 at the third.
        const float drawn = Random::Range(0.001f, total);
        float cumulative = 0;
        int chosen = static_cast<int>(slices.size()) - 1;
        for (int index = 0; index < static_cast<int>(slices.size()); ++index) {
            cumulative += slices[index].rate;
            if (cumulative >= drawn) {
                chosen = index;
                break;
            }
        }
        // An unavailable slice leads to a fresh draw and not to its neighbour, so its share is
        // spread over the others in proportion to their rates.
        if (IsSliceAvailable(slices[chosen])) {
            selectedSliceIndex = chosen;
            break;
        }
        const auto unavailable =
            std::ranges::find_if(slices[chosen].gifts, [](const auto& gift) { return !gift->IsGiftTypeAvailable(); });
        QZDebugger::LogError("DAILY SPIN", "Not available: ", EnumName((*unavailable)->giftType));
    }
    QZDebugger::Log("DAILY SPIN", "Select Slice", selectedSliceIndex);
}

// More than a question: with no date stored yet, or one that cannot be read, it sets a date 20 to
// 30 days ahead and reports no jackpot for now.
bool DailySpinPanel::IsReadyToGetJackpot() {
    const bool hasJackpot = std::ranges::any_of(slices, [](const SlicePack& slice) { return slice.gifts.size() > 1; });
    if (currentSpinType != SpinType::InAppPurchase && hasJackpot && QZPlayerPrefs::HasKey(JACKPOT_DATE_KEY)) {
        if (const std::optional<DateTime> date = QZPlayerPrefs::GetDateTime(JACKPOT_DATE_KEY)) {
            return *date < TimeController::Instance()->CurrentTime();
        }
    }
    SetNextDateForJackpot(JACKPOT_MIN_DAYS, JACKPOT_MAX_DAYS);
    return false;
}

void DailySpinPanel::SetNextDateForJackpot(int minDays, int maxDays) {
    QZPlayerPrefs::SetDateTime(JACKPOT_DATE_KEY,
                               TimeController::Instance()->CurrentTime().AddDays(Random::Range(minDays, maxDays)));
}

// Carries one spin from the click to the prize on show. It stops before drawing or recording
// anything when there is no time to go by.
Task DailySpinPanel::Spin() {
    const std::optional<DateTime> now = VerifiedNow(History());
    if (!now) {
        WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
        actionButton->SetInteractable(true);
        Close();
        co_return;
    }
    QZDebugger::Log("DAILY SPIN", "Spin");
    SelectSlice();
    // Only the free spin is recorded here. A golden spin got its record at the purchase and an ad
    // spin when the video was completed.
    if (currentSpinType == SpinType::Free) {
        const DailySpinData* last = History().GetLastSpinData(SpinType::Free);
        // A spin whose wheel never stopped is spun again, not counted twice.
        if (!last || last->isGiftsCollected) {
            History().AddSpinData(DailySpinData{.type = SpinType::Free, .date = *now});
        }
        // The ad spin that may follow the free one has its video ready.
        if (Controller().IsReadyToWatchRewardedAd()) {
            Ads::BaseAdManager::Instance()->LoadRewarded();
        }
    }
    // No way out by the close button from here until the prize is shown.
    SetInteractableCloseButton(false);
    SetState(State::Spinning);
    LightAnimation(State::Spinning);
    SetActionButtonState();
    try {
        Tween::KillTarget(innerWheel);
        // Covers three times 540 degrees in the time of 540, so the wind-up runs at three times
        // the wheel's pace: 1.08 seconds at 2 milliseconds a degree.
        co_await Tween::LocalRotate(innerWheel, -WIND_UP_DEGREES, time * 540, RotateMode::Beyond360)
            .SetRelative()
            .SetEase(Ease::InBack, 0.5f)
            .SetId(TWEEN_ID)
            .Await(Lifetime());
        // Turning back by the prize's own rotation brings it upright under the pointer, and the
        // extra turn keeps the movement long. A prize at 90 degrees with a spread of -4 gives 446
        // degrees, about 0.89 seconds at 2 milliseconds each, and ends 4 degrees off the top.
        const float angle = SelectedGiftAngle() + Random::Range(-LANDING_SPREAD_DEGREES, LANDING_SPREAD_DEGREES) + 360;
        const float seconds = angle * time;
        Tween::KillTarget(innerWheel);
        const Tween turn = Tween::LocalRotate(innerWheel, -angle, seconds, RotateMode::Beyond360)
                               .SetRelative()
                               .SetEase(Ease::OutSine)
                               .SetId(TWEEN_ID);
        // The second half drags, as a heavy wheel does.
        Tween::Value(innerWheel, 1, 0.5f, seconds * 0.5f, [turn](float scale) { turn.SetTimeScale(scale); })
            .SetEase(Ease::Linear)
            .SetDelay(seconds * 0.5f)
            .SetId(TWEEN_ID);
        // Waits for the tween itself, since the slowing makes it outlast `seconds`. The time scale
        // falls from 1 to 0.5 over half that time and then stays there, which makes the turn a
        // quarter longer.
        co_await turn.Await(Lifetime());
        LightAnimation(State::ReadyToCollectGift);
        co_await FocusOnGift();
    } catch (const std::exception& error) {
        Service<CrashReports>().LogException(error.what());
        // The index is reported beside the error because the steps above look up slices and
        // pictures by it. The error is then passed on.
        Service<CrashReports>().LogException(fmt::format("SelectedSliceIndex:{}", selectedSliceIndex));
        throw;
    }
}

Vec2 DailySpinPanel::OriginOfWheel() const {
    return wheelCenterImage->node->Position();
}

float DailySpinPanel::SelectedGiftAngle() const {
    if (slices.at(selectedSliceIndex).gifts.size() == 1) {
        QZDebugger::Log("DAILY SPIN", "Set SelectedGiftAngle",
                        fmt::format("{}/{}", selectedSliceIndex, currencyObjects.size()),
                        EnumName(Controller().GetPlayerType()));
    }
    // The rotation in the world includes how far the wheel has already turned, so the angle holds
    // only while the wheel stands still.
    return Normalized(GiftTransformOfSlice(selectedSliceIndex)->Rotation());
}

void DailySpinPanel::Update() {
    // The pointer clicks at each slice that passes under it.
    if (state != State::Spinning || slices.empty()) {
        // An empty wheel would divide by zero below.
        return;
    }
    const float sliceDegrees = 360.0f / static_cast<float>(slices.size());
    // Half a slice is added so that the count changes at the border between slices and not at
    // their middle. With eight slices of 45 degrees, a rotation of 20 gives 0 and one of 25 gives
    // 1. Several borders passed within one frame make one click.
    const int passed = static_cast<int>(std::floor((innerWheel->LocalRotation() + sliceDegrees / 2) / sliceDegrees));
    if (passed != lastTickSlice) {
        lastTickSlice = passed;
        SoundAndMusic::Instance()->PlaySoundEffectOneShot(SoundEffectType::Wheel_1);
        if (pointer) {
            Tween::KillTarget(pointer);
            // Knocked aside afresh at each click, which is why the swing before it is killed
            // first.
            pointer->SetLocalRotation(20);
            Tween::LocalRotate(pointer, 0, 0.12f).SetEase(Ease::OutBack).SetId(TWEEN_ID);
        }
    }
}

// Records the win and then presents it. Gifts go into the record before the prize moves, so a spin
// broken off during the show already counts as one with gifts to collect.
Task DailySpinPanel::FocusOnGift() {
    Tween::Fade(giftShadow, GIFT_SHADOW_ALPHA, 0.75f).SetId(TWEEN_ID);
    Tween::Fade(giftLight, GIFT_LIGHT_ALPHA, 0.75f).SetId(TWEEN_ID);
    // One degree every 0.05 seconds, added up by the incremental loop: a full turn of the light
    // takes 18 seconds.
    Tween::LocalRotate(giftLight->node, -1, GIFT_LIGHT_STEP_SECONDS)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(Tween::ENDLESS, LoopType::Incremental)
        .SetId(TWEEN_ID);

    const SlicePack& slice = slices.at(selectedSliceIndex);
    const bool isSpecial = slice.gifts.size() != 1;
    const bool isGoldenWheel = currentSpinType == SpinType::RewardedAd && isSpecial;
    const bool isJackpot = isSpecial && !isGoldenWheel;
    const Gifts::ConsumableItems gifts = isJackpot ? Jackpot::GetAvailableGifts(slice.Items()) : slice.Items();
    if (currentSpinType == SpinType::RewardedAd && !History().GetLastRewardedSpinData()) {
        // The day's check drops the ad spin once UTC midnight passes between the ad and the spin; its prize still
        // needs a record.
        RewardedAdSpinData record;
        record.type = SpinType::RewardedAd;
        record.date = TimeController::Instance()->CurrentTime();
        History().AddSpinData(std::move(record));
    }
    // The golden slice has no gifts to store. Its record exists by now, thanks to the step above.
    if (isGoldenWheel) {
        History().AddGoldenSpinGift(*History().GetLastRewardedSpinData());
    } else if (DailySpinData* record = History().GetLastSpinData(currentSpinType)) {
        History().AddGifts(*record, gifts);
    }

    Ref<Node> target;
    if (isJackpot) {
        target = jackpot->Contents();
    } else if (isGoldenWheel) {
        target = goldenWheel->node;
    } else {
        const Ref<CurrencyObject> object = CurrencyObjectOfSlice(selectedSliceIndex);
        // The claim's flight takes it to its counter.
        CurrencyObjectController::Instance()->AddCollectedCurrencyObject(object);
        target = object->node;
    }
    // Taken off the inner wheel, so that it no longer turns with it and ResetCurrencyObjects does
    // not count it among the wheel's pictures.
    target->SetParent(wheelBody);
    // Relative, so three quarters of the present scale are added to it: 0.5 becomes 0.875.
    Tween::Scale(target, target->LocalScale() * PRIZE_GROWTH, PRIZE_SECONDS)
        .SetRelative()
        .SetEase(Ease::OutBack)
        .SetId(TWEEN_ID);
    Tween::LocalRotate(target, 0, PRIZE_SECONDS).SetId(TWEEN_ID);
    SoundAndMusic::Instance()->PlaySoundEffectOneShot(SoundEffectType::Wheel_2);
    co_await Tween::LocalMove(target, isJackpot ? JACKPOT_PLACE : PRIZE_PLACE, PRIZE_SECONDS)
        .SetEase(Ease::InOutBack)
        .SetId(TWEEN_ID)
        .Await(Lifetime());

    // An ordinary prize or an opened jackpot becomes ready to claim. The golden slice does not
    // pass through OnCompleteFocus, since its wheel starts out waiting for a purchase.
    if (isJackpot) {
        co_await jackpot->Animate(gifts, this, [this] { OnCompleteFocus(); });
    } else if (isGoldenWheel) {
        co_await TransitionToGoldenWheel();
    } else {
        OnCompleteFocus();
    }
}

// The state goes first, because enabling the action button also picks its caption from it.
void DailySpinPanel::OnCompleteFocus() {
    SetState(State::ReadyToCollectGift);
    SetInteractableCloseButton(true);
    SetInteractableActionButton(true);
}

Task DailySpinPanel::TransitionToGoldenWheel() {
    if (const Ref<StoreController>& store = StoreController::Instance()) {
        if (const Ref<TimeBasedOfferSection> section = store->GetSection<TimeBasedOfferSection>()) {
            section->SetDailySpinItemUI();
        }
    }
    // The layout leaves the screen first, so the wheel is exchanged out of sight.
    co_await Tween::Move(mainLayout, mainLayoutOutPosition->Position(), LAYOUT_SLIDE_SECONDS)
        .From(mainLayoutCenterPosition->Position())
        .SetEase(Ease::InBack, LAYOUT_SLIDE_OVERSHOOT)
        .SetId(TWEEN_ID)
        .Await(Lifetime());
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    ResetCurrencyObjects();
    // The close button is held back until the layout has returned; the last line brings it in.
    Initialize(SpinType::InAppPurchase, State::ReadyToPurchaseGoldenSpin, false);
    co_await Tween::Move(mainLayout, mainLayoutCenterPosition->Position(), LAYOUT_SLIDE_SECONDS)
        .From(mainLayoutOutPosition->Position())
        .SetEase(Ease::OutBack, LAYOUT_SLIDE_OVERSHOOT)
        .SetId(TWEEN_ID)
        .Await(Lifetime());
    SetInteractableCloseButton(true);
}

// Serves both buttons. With a prize waiting, the close button claims it just as the action button
// does, so closing does not forfeit it; in other states the panel simply closes.
void DailySpinPanel::Collect() {
    if (state == State::ReadyToCollectGift) {
        // The prize leaves the panel before it closes, to fly once the panel has gone.
        CurrencyObjectController::Instance()->MoveOnCurrencyObjectCanvas();
        // Read now and carried along, because the command runs later and the wheel may have been
        // refilled by then.
        const bool isJackpot = IsJackpot(slices.at(selectedSliceIndex));
        CommandManager::PushCommandInMainFlow(
            Commands::BaseCommand::Create([this, isJackpot] { return CollectGifts(isJackpot); }, "DailySpin"), true,
            true);
    } else {
        Close();
    }
    // Ends the loops without end, such as the lights and the turning glow.
    KillAllTweensOnPanel();
}

// Grants the record's gifts, waits for their flight, then closes the spin. Input stays off until
// the coroutine ends, whichever way it ends.
Task DailySpinPanel::CollectGifts(bool isJackpot) {
    const ScopedInputOff inputOff;
    const Ref<DailySpinPanel> self = this;
    // Points into the history's list, so it is used only before the wait below.
    // GiftCollectCallback looks the record up again.
    DailySpinData* record = History().GetLastSpinData(currentSpinType);
    if (record && record->NeedToCollectSelectedGifts()) {
        // The record's gifts are granted, and their pictures fly to the counters, which hold their old numbers until
        // they land.
        const bool isForced = currentSpinType != SpinType::Free;
        GameEconomy::Instance()->CollectItems(record->gifts, CurrencyChangeSource::DailySpinPanel, true, isForced);
        // Marked at once, so that a game closed during the flight does not grant them again at the next menu.
        History().SetGiftsCollected(*record);
        History().SaveSpinData();
        // The gifts were granted above, so the flight is told not to collect them a second time.
        co_await CurrencyObjectController::Instance()->MoveCurrencyObjectsToTargets(
            CurrencyChangeSource::DailySpinPanel, {.collectItem = false});
    } else {
        // Nothing to grant, so the collected pictures are let go instead of being flown to
        // counters that would not change.
        CurrencyObjectController::Instance()->ClearCurrencyObjectsLists();
    }
    // A scene change during the flight takes the panel with it.
    if (!self) {
        co_return;
    }
    GiftCollectCallback();
    if (isJackpot) {
        jackpot->ResetContents();
    }
}

// Finishes the spin and offers the next one. The record is usually marked already; marking it here
// also closes a spin that had no gifts to grant.
void DailySpinPanel::GiftCollectCallback() {
    if (DailySpinData* record = History().GetLastSpinData(currentSpinType)) {
        History().SetGiftsCollected(*record);
        History().SaveSpinData();
    }
    EventLogger::LogDailySpinGiftCollect();
    DailySpin::SetNextDailySpinOffer();
    // Asked after the record is closed, so the panel comes back only for what the player can still
    // do.
    if (Displayable()) {
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(this), true, true);
    }
}

// Input is switched off for the length of the purchase, and OnPurchaseGoldenSpin switches it on
// again, whether the purchase succeeded or not.
void DailySpinPanel::PurchaseGoldenSpin() {
    CommonSignals::SetInputState(false);
    cancelButton->SetInteractable(false);
    InAppPurchaseController::Instance()->BuyInAppProduct(goldenSpinItemUI->ItemID(), "DailySpinPanel",
                                                         PurchaseSource::DailySpinPanel);
}

void DailySpinPanel::OnPurchaseGoldenSpin(const std::string& packageID, bool succeeded) {
    // The signal reports purchases of other products too, and those must not touch this panel.
    if (packageID != goldenSpinItemUI->ItemID()) {
        return;
    }
    // A failed purchase leaves the state alone, so the button offers the same product again.
    if (succeeded) {
        // The right to the golden spin is that of the ad spin which landed on the golden slice.
        for (RewardedAdSpinData& data : History().rewardedAdSpinDatas) {
            if (data.IsExistWaitingGoldenSpinReward()) {
                // Uses up one right for one purchase: the search stops at the first ad spin still
                // waiting.
                data.isGiftsCollected = true;
                break;
            }
        }
        // The record is made at the purchase and not at the spin, which gives FocusOnGift a golden
        // record to fill.
        History().AddSpinData(
            DailySpinData{.type = currentSpinType, .date = TimeController::Instance()->CurrentTime()});
        SetState(State::ReadyToSpin);
    }
    SetInteractableActionButton(true);
    cancelButton->SetInteractable(true);
    CommonSignals::SetInputState(true);
}

// Records no spin itself; that is left to OnRewardedAdCompleted once the video calls back.
void DailySpinPanel::WatchRewardedAdToSpin() {
    actionButton->SetInteractable(false);
    Ads::BaseAdManager::Instance()->ShowRewardedVideo(Ads::RewardedAdType::DailySpin,
                                                      [this] { OnRewardedAdCompleted(); });
    EventLogger::LogDailySpinRewardedVideo(History().RewardedAdSpinStreak());
}

void DailySpinPanel::OnRewardedAdCompleted() {
    // Leaves the watching state before the ad manager is told of the spin, so a change it signals
    // from then on makes OnRewardedAdStateChanged unsubscribe instead of disabling the button.
    SetState(State::ReadyToSpin);
    actionButton->SetInteractable(false);
    cancelButton->SetInteractable(false);
    // The ad spin takes the rates of the first ad pack, and keeps the slices that the streak has changed.
    const std::vector<SlicePack>& rates = Builder(SpinType::RewardedAd).GetSpinPack(PlayerType::NonPayer, 0).slices;
    // Rates are matched by position, so the ad packs must list their slices in the same order.
    // Slices beyond the shorter list keep their own rate.
    for (size_t index = 0; index < slices.size() && index < rates.size(); ++index) {
        slices[index].rate = rates[index].rate;
    }
    RewardedAdSpinData record;
    record.type = currentSpinType;
    record.date = TimeController::Instance()->CurrentTime();
    // Stored with the multipliers they have taken; Initialize shows these slices again in place of
    // the pack's.
    record.currentSlices = slices;
    History().AddSpinData(std::move(record));
    // Counts the spin against the day's cap of ad spins, and tells the watch.
    Ads::BaseAdManager::Instance()->AddRewardedAdDate(Ads::RewardedAdType::DailySpin);
    EventLogger::LogRewardedAdCompleted(Ads::RewardedAdType::DailySpin);
    SetInteractableActionButton(true);
    cancelButton->SetInteractable(true);
}

// Lets the button follow the video's readiness while the panel waits for an ad. In another state
// it drops its own subscription, and the next Initialize renews it.
void DailySpinPanel::OnRewardedAdStateChanged() {
    const Ref<Ads::BaseAdManager>& ads = Ads::BaseAdManager::Instance();
    if (state != State::ReadyToWatchRewardedAd) {
        if (ads) {
            ads->onRewardedAdStateChanged.Unsubscribe(this);
        }
        return;
    }
    const bool canShow = ads && ads->CanShowRewardedAd();
    SetInteractableActionButton(canShow);
    rewardedAdIcon->SetMaterial(canShow ? Material::Normal : Material::Grey);
}

void DailySpinPanel::OnEnable() {
    Panel::OnEnable();
    // Enabling the panel again must not leave two listeners, which would enter each exception
    // twice.
    Log::StopListening(this);
    Log::Listen(this, [this](LogLevel type, const std::string& message, const std::string& origin) {
        HandleErrorLog(message, origin, type);
    });
}

// Passes on exceptions alone; ordinary errors and warnings are ignored.
void DailySpinPanel::HandleErrorLog(const std::string& message, const std::string& stackTrace, LogLevel type) {
    if (type == LogLevel::Exception) {
        GameActivityHistory::Add(message, stackTrace);
    }
}

// Undoes what outlives the panel's display: the log listener, the endless tweens and the signal
// handlers bound to this object. The handlers come back with Initialize at the next opening and
// the listener with OnEnable.
void DailySpinPanel::OnDisable() {
    Log::StopListening(this);
    KillAllTweensOnPanel();
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    if (const Ref<Ads::BaseAdManager>& ads = Ads::BaseAdManager::Instance()) {
        ads->onRewardedAdStateChanged.Unsubscribe(this);
    }
    Panel::OnDisable();
}
