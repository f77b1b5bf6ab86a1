#include "game/daily/spin/daily_spin_panel.h"

#include "engine/animation/tween.h"
#include "engine/assets/assets.h"
#include "engine/assets/phrases.h"
#include "engine/assets/prefab.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/daily/spin/daily_spin_controller.h"
#include "game/daily/spin/rewarded_ad_streak.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift.h"
#include "game/economy/presentation/gift_area.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/extensions/paths.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/tiles/item_ui.h"
#include "game/startup/time_controller.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(DailySpinPanel);
REGISTER_TYPE(DailySpin::Jackpot);

using namespace DailySpin;

namespace {

constexpr float WHEEL_RADIUS = 275;
constexpr float WIND_UP_DEGREES = 540 * 3;
constexpr float LANDING_SPREAD_DEGREES = 10;
constexpr int JACKPOT_MIN_DAYS = 20;
constexpr int JACKPOT_MAX_DAYS = 30;
constexpr float PRIZE_SECONDS = 1;

// A jackpot's gifts fan out over the wheel, in world units.
constexpr float JACKPOT_ARC_RADIUS = 3;
constexpr float JACKPOT_ARC_SPACING = 2;
constexpr float JACKPOT_ARC_DEGREES = 175;
constexpr int JACKPOT_GIFTS_PER_ARC = 3;
constexpr float JACKPOT_DROP_OF_ONE_ARC = 3;
constexpr float JACKPOT_DROP_OF_TWO_ARCS = 4;

DailySpinController& Controller() {
    return *DailySpinController::Instance();
}

DailySpinDatas& History() {
    return DailySpinController::SpinDatas();
}

float Normalized(float degrees) {
    const float turned = std::fmod(degrees, 360.0f);
    return turned < 0 ? turned + 360 : turned;
}

/// The jackpot's gifts that the player can use by now.
Gifts::ConsumableItems GetAvailableGifts(const Gifts::ConsumableItems& gifts) {
    Gifts::ConsumableItems available;
    std::ranges::copy_if(gifts, std::back_inserter(available),
                         [](const auto& gift) { return gift->IsGiftTypeAvailable(); });
    return available;
}

bool IsJackpot(const SlicePack& slice) {
    return slice.gifts.size() > 1;
}

std::shared_ptr<Gifts::Gift> GiftOf(const Gifts::ConsumableItems& items) {
    return Gifts::Gift::Of(Copies(items), {.source = Gifts::CollectionSource::Unpacked});
}

} // namespace

void DailySpinPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("innerWheel", innerWheel);
    fields.Required("wheelBodyImage", wheelBodyImage);
    fields.Required("wheelCenterImage", wheelCenterImage);
    fields.Required("pointer", pointer);
    fields.Required("sliceTemplate", sliceTemplate);
    fields.Required("prizeSpot", prizeSpot);
    fields.Required("freeHeader", freeHeader);
    fields.Required("goldenHeader", goldenHeader);
    fields.Required("rewardedAdIcon", rewardedAdIcon);
    fields.Required("actionButtonText", actionButtonText);
    fields.Required("goldenSpinItemUI", goldenSpinItemUI);
    fields.Required("rewardedAdStreak", rewardedAdStreak);
    fields.Required("dailySpinBuilders", dailySpinBuilders);
    fields.Required("lights", lights);
    fields("centerLights", centerLights);
}

void DailySpin::Jackpot::Describe(Fields& fields) {
    fields.Required("pivotTransform", pivotTransform);
    fields.Required("shineImage", shineImage);
    fields.Required("chestImage", chestImage);
}

Task DailySpin::Jackpot::Animate(Gifts::ConsumableItems gifts, Ref<DailySpinPanel> panel) {
    const Ref<Jackpot> self = this;
    shineImage->SetAlpha(0);
    chestImage->SetAlpha(1);
    // Squashed down, stretched up, and burst open.
    co_await Tween::Scale(pivotTransform, Vec2(0.8f, 1.2f), 0.25f).Await(Lifetime());
    Tween::Fade(shineImage, 1, 0.5f).SetLoops(2, LoopType::Yoyo);
    co_await Tween::Scale(pivotTransform, Vec2(1.2f, 0.8f), 0.35f).Await(Lifetime());
    Tween::Scale(pivotTransform, Vec2(0.7f, 1.3f), 0.25f);
    co_await DelaySeconds(0.125);
    if (!self || !panel) {
        co_return;
    }
    PrepareGifts(gifts, *panel);
    co_await DelaySeconds(0.125);
    if (!self) {
        co_return;
    }
    Tween::Scale(pivotTransform, 1, 0.35f).SetEase(Ease::OutBack);
    co_await DelaySeconds(0.5);
    if (!self) {
        co_return;
    }
    co_await Tween::Fade(chestImage, 0, 0.35f).Await(Lifetime());
}

void DailySpin::Jackpot::ResetContents() {
    Tween::KillTarget(pivotTransform);
    Tween::KillTarget(chestImage);
    Tween::KillTarget(shineImage);
    pivotTransform->SetLocalScale(1);
    chestImage->SetAlpha(1);
    shineImage->SetAlpha(0);
}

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
            {.parent = panel.JackpotGiftsTransform(), .localScale = 0.5f, .isCollected = true});
        const float delay = static_cast<float>(index) * 0.025f;
        Tween::Move(object->node, target, 0.3f).SetEase(Ease::OutBack).SetDelay(delay);
        Tween::Scale(object->node, 0.9f, 0.5f).SetEase(Ease::OutBack).SetDelay(delay);
        object->AnimateAmountText(delay);
    }
}

void DailySpinPanel::LightAnimation(State forState) {
    const bool isSpinning = forState == State::Spinning;
    const bool isShowingPrize = forState == State::ReadyToCollectGift;
    const float step = isSpinning || isShowingPrize ? 0.1f : 0.25f;
    const float evenDelay = isShowingPrize ? 0 : step;
    for (const std::vector<Ref<Image>>* row : {&lights, &centerLights}) {
        for (std::size_t position = 0; position < row->size(); ++position) {
            const Ref<Image>& light = (*row)[position];
            Tween::KillTarget(light->node);
            light->SetAlpha(0);
            Tween::Fade(light, 1, step)
                .SetLoops(Tween::ENDLESS, LoopType::Yoyo)
                .SetDelay(position % 2 == 0 ? evenDelay : 0);
        }
    }
}

bool DailySpinPanel::Displayable() {
    return DailySpinController::Instance() && Controller().IsDailySpinPanelReadyToInteract();
}

Task DailySpinPanel::Open(Action callback) {
    Root()->SetActive(true);
    Root()->SetLocalScale(1);
    Initialize();
    goldenSpinItemUI->TryToInitialize();
    co_await Panel::Open(std::move(callback));
}

const DailySpinBuilder& DailySpinPanel::Builder(SpinType type) const {
    for (const DailySpinBuilder& builder : builders) {
        if (builder.type == type) {
            return builder;
        }
    }
    return builders.front();
}

void DailySpinPanel::Initialize(Ref<MenuController> menuController) {
    if (builders.empty()) {
        for (const std::string& path : dailySpinBuilders) {
            builders.push_back(Json::FromValue<DailySpinBuilder>(Assets::Document(path)));
        }
    }
    RemoveAllListeners();
    cancelButton->SetOnClick(this, [this] { Collect(); });
    actionButton->SetOnClick(this, [this] { OnClickActionButton(); });
    Ads::BaseAdManager::Instance()->onRewardedAdStateChanged.Unsubscribe(this);
    Ads::BaseAdManager::Instance()->onRewardedAdStateChanged.Subscribe(this, &DailySpinPanel::OnRewardedAdStateChanged);
    const DailySpinController& spins = Controller();
    if (spins.IsReadyToSpinGoldenSpin()) {
        Initialize(SpinType::InAppPurchase, State::ReadyToSpin);
    } else if (spins.IsReadyToSpinFree()) {
        Initialize(SpinType::Free, State::ReadyToSpin);
    } else if (spins.IsReadyToSpinWithRewardedAd()) {
        Initialize(SpinType::RewardedAd, State::ReadyToSpin);
    } else if (spins.IsReadyToWatchRewardedAd()) {
        Initialize(SpinType::RewardedAd, State::ReadyToWatchRewardedAd);
    } else if (spins.IsReadyToPurchaseGoldenSpin()) {
        Initialize(SpinType::InAppPurchase, State::ReadyToPurchaseGoldenSpin);
    }
}

void DailySpinPanel::Initialize(SpinType spinType, State newState) {
    SetState(newState);
    currentSpinType = spinType;
    const DailySpinBuilder& builder = Builder(spinType);
    if (spinType == SpinType::RewardedAd) {
        Ads::BaseAdManager::Instance()->LoadRewarded();
    }
    // The n-th spin of its kind takes the n-th pack.
    const auto collected = [](const auto& records) {
        return static_cast<int>(std::ranges::count_if(records, &DailySpinData::isGiftsCollected));
    };
    DailySpinDatas& history = History();
    const int spinIndex = spinType == SpinType::Free         ? collected(history.freeSpinDatas)
                          : spinType == SpinType::RewardedAd ? collected(history.rewardedAdSpinDatas)
                                                             : collected(history.goldenSpinDatas);
    slices = builder.GetSpinPack(Controller().GetPlayerType(), spinIndex).slices;
    if (const RewardedAdSpinData* last = history.GetLastRewardedSpinData();
        spinType == SpinType::RewardedAd && last && !last->currentSlices.empty()) {
        slices = last->currentSlices;
    }
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    if (spinType == SpinType::InAppPurchase && newState == State::ReadyToPurchaseGoldenSpin) {
        CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &DailySpinPanel::OnPurchaseGoldenSpin);
    }
    secondsPerDegree = builder.perAngleDuration / 1000.0f;
    wheelBodyImage->SetSprite(builder.wheelBodySprite);
    wheelCenterImage->SetSprite(builder.wheelCenterSprite);
    freeHeader->SetActive(spinType == SpinType::Free);
    goldenHeader->SetActive(spinType == SpinType::InAppPurchase);
    SetGifts();
    rewardedAdStreak->Initialize(this);
    cancelButton->SetInteractable(true);
    SetInteractableActionButton(spinType != SpinType::RewardedAd ||
                                Ads::BaseAdManager::Instance()->CanShowRewardedAd() ||
                                Controller().IsReadyToSpinWithRewardedAd());
    if (newState == State::ReadyToWatchRewardedAd) {
        EventLogger::LogRewardedAdOffered(Ads::RewardedAdType::DailySpin);
    }
    LightAnimation(State::ReadyToSpin);
}

void DailySpinPanel::SetState(State newState) {
    state = newState;
    QZDebugger::Log("DAILY SPIN", "Set State", EnumName(state));
}

void DailySpinPanel::SetGifts() {
    for (const Ref<Node>& slice : sliceNodes) {
        Destroy(slice);
    }
    sliceNodes.clear();
    if (prizeNode) {
        Destroy(prizeNode);
        prizeNode = nullptr;
    }
    prizeSpot->SetActive(false);
    innerWheel->SetLocalRotation(0);
    const int count = static_cast<int>(slices.size());
    for (int index = 0; index < count; ++index) {
        // Slice 0 stands on top, and the others follow clockwise, each facing outward.
        const float degrees = 90 - index * 360.0f / count;
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        const Ref<Node> slice = Instantiate(AnyNode(sliceTemplate), innerWheel);
        slice->SetActive(true);
        slice->SetAnchoredPosition(Vec2(std::cos(radians), std::sin(radians)) * WHEEL_RADIUS);
        slice->SetLocalRotation(degrees - 90);
        const ProgressiveConsumableItems& gifts = slices[index].gifts;
        // A slice that the ad streak multiplied, and that was stored so, shows its raised amount.
        if (gifts.size() == 1) {
            gifts.front()->MultiplyAmount(slices[index].Multipliers());
        }
        slice->Find("Jackpot")->SetActive(gifts.size() > 1);
        slice->Find("Golden")->SetActive(gifts.empty());
        sliceNodes.push_back(slice);
        ShowSliceGift(index);
    }
}

Ref<Node> DailySpinPanel::GiftTransformOfSlice(int index) const {
    return sliceNodes.at(index)->Find("Gift");
}

void DailySpinPanel::ShowSliceGift(int index) {
    const Gifts::ConsumableItems gifts = slices.at(index).Items();
    GiftTransformOfSlice(index)->Get<GiftArea>()->Initialize(gifts.size() == 1 ? GiftOf(gifts) : nullptr);
}

void DailySpinPanel::SetActionButtonState() {
    static const std::map<State, std::string> CAPTIONS = {{State::ReadyToSpin, "Spin/UpperCase"},
                                                          {State::ReadyToPurchaseGoldenSpin, "Spin/UpperCase"},
                                                          {State::ReadyToCollectGift, "Claim"},
                                                          {State::ReadyToWatchRewardedAd, "Watch"}};
    const auto caption = CAPTIONS.find(state);
    actionButtonText->SetText(caption == CAPTIONS.end() ? "" : Phrases::Get(caption->second));
    rewardedAdIcon->SetActive(state == State::ReadyToWatchRewardedAd);
    // The action button buys the golden spin, and the product's price shows above it.
    goldenSpinItemUI->node->SetActive(state == State::ReadyToPurchaseGoldenSpin);
}

void DailySpinPanel::SetInteractableActionButton(bool isInteractable) {
    actionButton->SetInteractable(isInteractable);
    SetActionButtonState();
}

void DailySpinPanel::OnClickActionButton() {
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

bool DailySpinPanel::IsSliceAvailable(const SlicePack& slice) {
    return std::ranges::all_of(slice.gifts, [](const auto& gift) { return gift->IsGiftTypeAvailable(); });
}

void DailySpinPanel::SelectSlice() {
    if (IsReadyToGetJackpot()) {
        const auto jackpot =
            std::ranges::find_if(slices, [](const SlicePack& slice) { return slice.gifts.size() > 1; });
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

Task DailySpinPanel::Spin() {
    const std::optional<DateTime> now = VerifiedNow(History());
    if (!now) {
        WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
        actionButton->SetInteractable(true);
        Close();
        co_return;
    }
    SelectSlice();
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
    cancelButton->SetInteractable(false);
    SetState(State::Spinning);
    LightAnimation(State::Spinning);
    SetActionButtonState();
    Tween::KillTarget(innerWheel);
    co_await Tween::LocalRotate(innerWheel, -WIND_UP_DEGREES, secondsPerDegree * 540, RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::InBack, 0.5f)
        .Await(Lifetime());
    const float angle = SelectedGiftAngle() + Random::Range(-LANDING_SPREAD_DEGREES, LANDING_SPREAD_DEGREES) + 360;
    const float seconds = angle * secondsPerDegree;
    const Tween turn =
        Tween::LocalRotate(innerWheel, -angle, seconds, RotateMode::Beyond360).SetRelative().SetEase(Ease::OutSine);
    // The second half drags, as a heavy wheel does.
    Tween::Value(innerWheel, 1, 0.5f, seconds * 0.5f, [turn](float scale) { turn.SetTimeScale(scale); })
        .SetEase(Ease::Linear)
        .SetDelay(seconds * 0.5f);
    co_await turn.Await(Lifetime());
    LightAnimation(State::ReadyToCollectGift);
    co_await FocusOnGift();
}

Vec2 DailySpinPanel::OriginOfWheel() const {
    return innerWheel->Position();
}

float DailySpinPanel::SelectedGiftAngle() const {
    return Normalized(sliceNodes.at(selectedSliceIndex)->Rotation());
}

void DailySpinPanel::Update() {
    // The pointer clicks at each slice that passes under it.
    if (state != State::Spinning || slices.empty()) {
        return;
    }
    const float sliceDegrees = 360.0f / static_cast<float>(slices.size());
    const int passed = static_cast<int>(std::floor((innerWheel->LocalRotation() + sliceDegrees / 2) / sliceDegrees));
    if (passed != lastTickSlice) {
        lastTickSlice = passed;
        SoundAndMusic::Instance()->PlaySoundEffectOneShot(SoundEffectType::Wheel_1);
        if (pointer) {
            Tween::KillTarget(pointer);
            pointer->SetLocalRotation(20);
            Tween::LocalRotate(pointer, 0, 0.12f).SetEase(Ease::OutBack);
        }
    }
}

Task DailySpinPanel::FocusOnGift() {
    const SlicePack& slice = slices.at(selectedSliceIndex);
    const bool isSpecial = slice.gifts.size() != 1;
    const bool isGoldenWheel = currentSpinType == SpinType::RewardedAd && isSpecial;
    const Gifts::ConsumableItems gifts = isSpecial ? GetAvailableGifts(slice.Items()) : slice.Items();
    if (currentSpinType == SpinType::RewardedAd && !History().GetLastRewardedSpinData()) {
        // The day's check drops the ad spin once UTC midnight passes between the ad and the spin; its prize still
        // needs a record.
        RewardedAdSpinData record;
        record.type = SpinType::RewardedAd;
        record.date = TimeController::Instance()->CurrentTime();
        History().AddSpinData(std::move(record));
    }
    if (isGoldenWheel) {
        History().AddGoldenSpinGift(*History().GetLastRewardedSpinData());
    } else if (DailySpinData* record = History().GetLastSpinData(currentSpinType)) {
        History().AddGifts(*record, gifts);
    }
    SoundAndMusic::Instance()->PlaySoundEffectOneShot(SoundEffectType::Wheel_2);
    prizeNode = Instantiate(AnyNode(sliceTemplate), prizeSpot);
    prizeNode->SetActive(true);
    prizeNode->SetAnchoredPosition({0, 0});
    prizeNode->SetLocalScale(0.5f);
    prizeNode->Find("Golden")->SetActive(isGoldenWheel);
    const bool isJackpot = isSpecial && !isGoldenWheel;
    prizeNode->Find("Jackpot")->SetActive(isJackpot);
    // A jackpot's gifts come out of its chest, not in a row.
    prizeNode->Find("Gift")->SetActive(!isSpecial);
    if (!isSpecial) {
        prizeNode->Find("Gift")->Get<GiftArea>()->Initialize(GiftOf(gifts));
    }
    prizeSpot->SetActive(true);
    co_await Tween::Scale(prizeNode, 1.75f, PRIZE_SECONDS).SetEase(Ease::OutBack).Await(Lifetime());
    if (isJackpot && prizeNode) {
        co_await prizeNode->Find("Jackpot")->Get<DailySpin::Jackpot>()->Animate(gifts, this);
    }
    if (isGoldenWheel) {
        co_await TransitionToGoldenWheel();
        co_return;
    }
    SetState(State::ReadyToCollectGift);
    cancelButton->SetInteractable(true);
    SetInteractableActionButton(true);
}

Task DailySpinPanel::TransitionToGoldenWheel() {
    const Ref<Node> wheel = innerWheel->Parent();
    co_await Tween::Scale(wheel, 0, 0.5f).SetEase(Ease::InBack, 0.5f).Await(Lifetime());
    Initialize(SpinType::InAppPurchase, State::ReadyToPurchaseGoldenSpin);
    co_await Tween::Scale(wheel, 1, 0.5f).SetEase(Ease::OutBack, 0.5f).Await(Lifetime());
    cancelButton->SetInteractable(true);
}

void DailySpinPanel::Collect() {
    if (state == State::ReadyToCollectGift) {
        // A jackpot's gifts leave the panel before it closes, to fly once their grant is made.
        CurrencyObjectController::Instance()->MoveOnCurrencyObjectCanvas();
        CommandManager::PushCommandInMainFlow(
            Commands::BaseCommand::Create([this] { return CollectGifts(); }, "DailySpin"), true, true);
    } else {
        Close();
    }
}

Task DailySpinPanel::CollectGifts() {
    const ScopedInputOff inputOff;
    DailySpinData* record = History().GetLastSpinData(currentSpinType);
    if (record && record->NeedToCollectSelectedGifts()) {
        const bool isForced = currentSpinType != SpinType::Free;
        GameEconomy::Instance()->CollectItems(record->gifts, CurrencyChangeSource::DailySpinPanel, true, isForced);
        record->isGiftsCollected = true;
        History().SaveSpinData();
        // The jackpot's gifts, already granted, fly to their counters, which hold their old numbers until they land.
        if (IsJackpot(slices.at(selectedSliceIndex)) && currentSpinType != SpinType::RewardedAd) {
            co_await CurrencyObjectController::Instance()->MoveCurrencyObjectsToTargets(
                CurrencyChangeSource::DailySpinPanel, {.collectItem = false});
            if (prizeNode) {
                prizeNode->Find("Jackpot")->Get<DailySpin::Jackpot>()->ResetContents();
            }
        }
    }
    EventLogger::LogDailySpinGiftCollect();
    co_await DelaySeconds(0.25);
    if (Displayable()) {
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(this), true, true);
    }
}

void DailySpinPanel::PurchaseGoldenSpin() {
    CommonSignals::SetInputState(false);
    cancelButton->SetInteractable(false);
    InAppPurchaseController::Instance()->BuyInAppProduct(goldenSpinItemUI->ItemID(), "DailySpinPanel",
                                                         PurchaseSource::DailySpinPanel);
}

void DailySpinPanel::OnPurchaseGoldenSpin(const std::string& packageID, bool succeeded) {
    if (packageID != goldenSpinItemUI->ItemID()) {
        return;
    }
    if (succeeded) {
        // The right to the golden spin is that of the ad spin which landed on the golden slice.
        for (RewardedAdSpinData& data : History().rewardedAdSpinDatas) {
            if (data.IsExistWaitingGoldenSpinReward()) {
                data.isGiftsCollected = true;
                break;
            }
        }
        History().AddSpinData(
            DailySpinData{.type = currentSpinType, .date = TimeController::Instance()->CurrentTime()});
        SetState(State::ReadyToSpin);
    }
    SetInteractableActionButton(true);
    cancelButton->SetInteractable(true);
    CommonSignals::SetInputState(true);
}

void DailySpinPanel::WatchRewardedAdToSpin() {
    actionButton->SetInteractable(false);
    Ads::BaseAdManager::Instance()->ShowRewardedVideo(Ads::RewardedAdType::DailySpin,
                                                      [this] { OnRewardedAdCompleted(); });
    EventLogger::LogDailySpinRewardedVideo(History().RewardedAdSpinStreak());
}

void DailySpinPanel::OnRewardedAdCompleted() {
    SetState(State::ReadyToSpin);
    // The ad spin takes the rates of the first ad pack, and keeps the slices that the streak has changed.
    const std::vector<SlicePack>& rates = Builder(SpinType::RewardedAd).GetSpinPack(PlayerType::NonPayer, 0).slices;
    for (size_t index = 0; index < slices.size() && index < rates.size(); ++index) {
        slices[index].rate = rates[index].rate;
    }
    RewardedAdSpinData record;
    record.type = currentSpinType;
    record.date = TimeController::Instance()->CurrentTime();
    record.currentSlices = slices;
    History().AddSpinData(std::move(record));
    Ads::BaseAdManager::Instance()->AddRewardedAdDate(Ads::RewardedAdType::DailySpin);
    Ads::BaseAdManager::Instance()->LogRewardedAd(Ads::RewardedAdType::DailySpin,
                                                  EventLogger::RewardedAdActionType::Watched);
    EventLogger::LogRewardedAdCompleted(Ads::RewardedAdType::DailySpin);
    SetInteractableActionButton(true);
    cancelButton->SetInteractable(true);
}

void DailySpinPanel::OnRewardedAdStateChanged() {
    const Ref<Ads::BaseAdManager>& ads = Ads::BaseAdManager::Instance();
    if (state != State::ReadyToWatchRewardedAd) {
        if (ads) {
            ads->onRewardedAdStateChanged.Unsubscribe(this);
        }
        return;
    }
    SetInteractableActionButton(ads && ads->CanShowRewardedAd());
}

void DailySpinPanel::OnDisable() {
    Tween::KillTarget(innerWheel);
    for (const std::vector<Ref<Image>>* row : {&lights, &centerLights}) {
        for (const Ref<Image>& light : *row) {
            if (light) {
                Tween::KillTarget(light->node);
            }
        }
    }
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    if (const Ref<Ads::BaseAdManager>& ads = Ads::BaseAdManager::Instance()) {
        ads->onRewardedAdStateChanged.Unsubscribe(this);
    }
    Panel::OnDisable();
}
