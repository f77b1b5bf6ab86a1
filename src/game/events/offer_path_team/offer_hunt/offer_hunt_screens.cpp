/*
 * Runs the hunt's two panels and the menu controller that makes them. When the score has risen,
 * the hunt panel fills its bar from the last score shown to the present one, opens the earned
 * chests passed on the way and leaves the last one to the action button. Claiming the final chest
 * leads to the offer panel, or disables the event if that panel cannot be shown. The score, the
 * stage and the count of opened chests live in the hunt, not in the panels, and that count doubles
 * as the index of the next chest to open.
 */
#include "game/events/offer_path_team/offer_hunt/offer_hunt_screens.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/flight/rising_items.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/packed_gifts_ui_controller.h"
#include "game/events/offer_path_team/offer_hunt/offer_hunt.h"
#include "game/foundation/extensions/paths.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/shop/tiles/badge.h"
#include "game/shop/tiles/item_ui.h"
#include "game/ui/controls/custom_slider.h"

REGISTER_TYPE(InGameEvents::OfferHuntUIController);
REGISTER_TYPE(InGameEvents::OfferHuntEvent::OfferHuntPanel);
REGISTER_TYPE(InGameEvents::OfferHuntEvent::OfferHuntOfferPanel);

namespace InGameEvents {

namespace {

namespace Track = IStageBasedAdditions;

constexpr float BAR_SECONDS = 0.5f;
constexpr int BEFORE_FILL_MILLISECONDS = 250;
constexpr float CHEST_SHRINK_SECONDS = 0.3f;
constexpr int PUNCH_DELAY_MILLISECONDS = 100;
constexpr int ITEMS_DELAY_MILLISECONDS = 50;
constexpr float PUNCH_SCALE = 1.25f;
constexpr float ITEM_INTERVAL_SECONDS = 0.1f;
constexpr float ITEM_RISE = 0.5f;
constexpr float ITEM_FADE_SECONDS = 0.75f;
constexpr int OFFER_ITEM_TEMPLATE = 3;
constexpr int CLAIMED_ITEM_TEMPLATE = 6;
constexpr int BADGE_MULTIPLIER_SIZE = 75;

// Both the event system and the hunt must exist by now, as neither pointer is checked.
OfferHunt& TheHunt() {
    return *InGameEventSystem::Instance()->GetInGameEvent<OfferHunt>();
}

// Puts a number in place of the phrase's star, so a value of 15 shows as "15" wherever the
// translation has put the star.
std::string ReplaceStar(std::string_view key, int value) {
    return Strings::Replace(Phrases::Get(key), "*", std::to_string(value));
}

// Splits an offer's gifts in two: gold goes to its own area with an amount, and the rest go to the
// grid.
bool IsGold(const std::shared_ptr<Gifts::ConsumableItem>& item) {
    return item->giftType == Gifts::ConsumableItemType::Gold;
}

} // namespace

namespace OfferHuntEvent {

void OfferHuntPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("descriptionText", descriptionText);
    fields.Required("actionButtonText", actionButtonText);
    fields.Required("progressBar", progressBar);
    fields.Required("chests", chests);
    fields.Required("mainChest", mainChest);
    fields.Required("backgroundAnimator", backgroundAnimator);
    fields.Required("characterAnimator", characterAnimator);
    fields.Required("character", character);
    fields.Required("characterIdlePos", characterIdlePos);
    fields.Required("characterSearchPos", characterSearchPos);
}

OfferHunt& OfferHuntPanel::Hunt() const {
    // The panel is filled before its first showing wakes it.
    return TheHunt();
}

// The stage index counts the finished stages until the last one, where it can rise no further, so
// a full score has to be checked as well. With five stages, index 4 means four chests while bones
// are missing and five once the score reaches the maximum.
int OfferHuntPanel::EarnedChestCount() const {
    const OfferHunt& hunt = Hunt();
    const bool isAllDone =
        hunt.CurrentStageIndex() == hunt.StageCount() - 1 && Track::CurrentScore(hunt) == Track::MaxScore(hunt);
    return isAllDone ? hunt.StageCount() : hunt.CurrentStageIndex();
}

// The track's last showed stage index serves as a count here: 2 means that chests 0 and 1 are open
// and that chest 2 is next.
int OfferHuntPanel::ClaimedChestCount() const {
    return Track::LastShowedStageIndex(Hunt());
}

void OfferHuntPanel::SetClaimedChestCount(int count) {
    Track::SetLastShowedStageIndex(Hunt(), count);
}

bool OfferHuntPanel::IsReadyToShowOffer() const {
    return ClaimedChestCount() == Hunt().StageCount();
}

// The panel has to stay available while an earned chest is still unopened.
bool OfferHuntPanel::CanDisableOnClose() const {
    return InGameEventPanel::CanDisableOnClose() && Hunt().ClaimableGiftCount() == 0;
}

// Old listeners go first, so that filling the panel again starts from a clean set. The menu is
// kept because the action button needs it to start a level.
void OfferHuntPanel::Initialize(Ref<MenuController> menu) {
    RemoveAllListeners();
    menuController = menu;
    if (actionButton) {
        actionButton->SetOnClick(this, [this] { OnClickActionButton(); });
    }
    if (cancelButton) {
        cancelButton->SetOnClick(this, [this] { Close(); });
    }
    InitializeChests();
}

void OfferHuntPanel::InitializeChests() {
    OfferHunt& hunt = Hunt();
    for (int i = 0; i < static_cast<int>(chests.size()); ++i) {
        const Ref<Gifts::UI::GiftChestUI>& tile = chests[i];
        // Opened chests lose their tile. A track without stages hides all of them, since there is
        // no stage whose gift could be read below.
        if (i < ClaimedChestCount() || hunt.StageCount() == 0) {
            tile->node->SetActive(false);
            continue;
        }
        tile->node->SetActive(true);
        // ClaimPreviousChest shrinks a tile to nothing, so a tile that is shown again needs its
        // full size back.
        tile->node->SetLocalScale(1);
        const auto gift = Track::GetStageInfo(hunt, i).gift;
        // The handler runs at a later tap, so it holds the index and tile by value and asks for
        // the hunt and its score afresh.
        const auto showDetails = [this, i, tile] {
            OfferHunt& hunt = Hunt();
            const bool isToCome = hunt.eventState != InGameEventState::Completed && i >= EarnedChestCount();
            // Bones still to go are counted from the start of the track: if the stages up to this
            // one need 30 in total and the player has 12, the text says 18. Earned chests, and all
            // chests of a completed hunt, get no such text.
            const std::string description =
                isToCome ? ReplaceStar("InGameEvents/OfferHunt/RewardDescription",
                                       Track::GetCumulativeRequiredScore(hunt, i) - Track::CurrentScore(hunt))
                         : "";
            GameManager::Instance()->gameUIController->ShowGiftDetailsPanel(tile, GameUIController::Position::Below,
                                                                            nullptr, description);
        };
        tile->Initialize(gift->collectionInfo.value_or(Gifts::CollectionInfo()), Gifts::LockType::Bone,
                         Gifts::GiftBundleObjectState::Close, gift, showDetails);
    }
}

Task OfferHuntPanel::Open(Action callback) {
    OfferHunt& hunt = Hunt();
    // A completed hunt with chests left to open turns the cancel button off, which leaves the
    // action button to claim them.
    SetCancelButtonState(!(hunt.eventState == InGameEventState::Completed && hunt.ClaimableGiftCount() > 0));
    // The flag is read before it is cleared, because SetUI needs the old value to choose the dog's
    // first pose.
    const bool wasReadyToActivation = hunt.isReadyToActivation;
    hunt.SetIsReadyToActivation(false);
    // The tiles are brought up to date before the panel appears, while the bar, texts and
    // animation wait until it is open.
    InitializeChests();
    co_await InGameEventPanel::Open(std::move(callback));
    SetUI(wasReadyToActivation);
}

void OfferHuntPanel::Close(Action callback, bool ignoreCommand) {
    // The event button in the menu catches up with what happened in the panel. Outside the menu
    // there may be no controller, hence the check.
    if (const auto controller = Hunt().OfferHuntUIController()) {
        controller->SetEventButtonProgressionOnPanelClose();
    }
    InGameEventPanel::Close(std::move(callback), ignoreCommand);
}

// The bar's task is not awaited here, so the texts and the dog do not wait for the fill to end.
// The task sets the texts again once the bar is full.
void OfferHuntPanel::SetUI(bool isReadyToActivation) {
    InitializeProgressBar();
    SetUITexts();
    SetAnimation(isReadyToActivation);
}

Task OfferHuntPanel::InitializeProgressBar() {
    OfferHunt& hunt = Hunt();
    // At least 1, so that a track with no required score does not divide by zero.
    const float maximum = static_cast<float>(std::max(1, Track::MaxScore(hunt)));
    const int bones = Track::CurrentScore(hunt);
    // Must be read before SetLastShownScore below replaces it, or the bar would have no distance
    // to fill.
    const float start = static_cast<float>(Track::LastShownScore(hunt)) / maximum;
    const float end = static_cast<float>(bones) / maximum;
    // Stored before the animation starts, so a fill that is cut short is not played again at the
    // next opening.
    Track::SetLastShownScore(hunt, bones);
    // With no new bones the bar is simply set, and no chest is opened here; any that are waiting
    // are claimed through the action button.
    if (start >= end) {
        progressBar->SetValue(end);
        co_return;
    }
    // No tap reaches the panel until the bar has filled and the chests passed on the way are open.
    const ScopedInputOff inputOff;
    progressBar->SetValue(start);
    // All earned chests but the last open by themselves. With one chest claimed and four earned,
    // the loop runs for indexes 1 and 2, and chest 3 is left for the player to claim.
    if (ClaimedChestCount() < EarnedChestCount() - 1) {
        co_await Delay(BEFORE_FILL_MILLISECONDS, Lifetime());
        for (int i = ClaimedChestCount(); i <= EarnedChestCount() - 2; ++i) {
            // The chest's place on the bar: a cumulative score of 30 on a track of 60 gives 0.5.
            const float mark = static_cast<float>(Track::GetCumulativeRequiredScore(hunt, i)) / maximum;
            // A chest left over from an earlier visit can lie behind the starting point. It is
            // still opened, but the bar does not run backwards to it.
            if (start < mark) {
                co_await Tween::SliderValue(progressBar, mark, BAR_SECONDS).SetEase(Ease::Linear).Await(Lifetime());
            }
            co_await ClaimPreviousChest(i);
        }
    }
    co_await Tween::SliderValue(progressBar, end, BAR_SECONDS).SetEase(Ease::Linear).Await(Lifetime());
    SetUITexts();
}

// The order of the cases matches OnClickActionButton, so the label tells what the tap will do. A
// chest to claim comes first, even when the hunt is completed.
void OfferHuntPanel::SetUITexts() {
    OfferHunt& hunt = Hunt();
    if (hunt.IsReadyToClaimReward()) {
        descriptionText->SetText(Phrases::Get("InGameEvents/OfferHunt/FoundChest"));
        actionButtonText->SetText(Phrases::Get("InGameEvents/Claim"));
    } else if (hunt.eventState != InGameEventState::Completed) {
        // Counted within the current stage only: a stage that needs 20 bones and has 5 shows 15.
        const int missing = Track::GetRequiredScore(hunt, hunt.CurrentStageIndex()) -
                            Track::GetEventScoreForTargetStage(hunt, hunt.CurrentStageIndex());
        descriptionText->SetText(ReplaceStar("InGameEvents/OfferHunt/CollectMoreBones", missing));
        actionButtonText->SetText(Phrases::Get("Play"));
    } else {
        descriptionText->SetText(Phrases::Get("InGameEvents/OfferHunt/EventEnded"));
        actionButtonText->SetText(Phrases::Get("Hud/Continue"));
    }
}

void OfferHuntPanel::SetAnimation(bool isReadyToActivation) {
    OfferHunt& hunt = Hunt();
    const bool canClaim = hunt.IsReadyToClaimReward();
    mainChest->node->SetActive(canClaim);
    if (canClaim) {
        // The last earned chest sits at the earned count minus one, so four earned chests give
        // index 3. The lower bound keeps the index from going negative.
        const auto gift = Track::GetStageInfo(hunt, std::max(0, EarnedChestCount() - 1)).gift;
        // The empty handler means that a tap on the big chest opens no gift details, unlike the
        // tiles on the track.
        mainChest->Initialize(
            gift->collectionInfo.value_or(Gifts::CollectionInfo()), Gifts::LockType::Bone,
            Gifts::GiftBundleObjectState::Close, gift, [] {}, false);
    }
    // In these two cases the dog is only placed, and no animation is triggered: at the idle spot
    // beside a chest to claim, or at the search spot when the hunt has just been activated.
    if (isReadyToActivation || canClaim) {
        character->SetPosition((canClaim ? characterIdlePos : characterSearchPos)->Position());
        return;
    }
    character->SetPosition(characterSearchPos->Position());
    if (hunt.eventState == InGameEventState::Completed) {
        characterAnimator->SetTrigger("Fail");
    } else {
        backgroundAnimator->SetTrigger("Move");
        characterAnimator->SetTrigger("Search");
    }
}

// Claiming is tested before completion, so chests that were earned in time can still be opened
// after the hunt has ended.
void OfferHuntPanel::OnClickActionButton() {
    if (Hunt().IsReadyToClaimReward()) {
        ClaimChest();
    } else if (Hunt().eventState == InGameEventState::Completed) {
        Close();
    } else {
        menuController->menuUIController->InvokePlayButton();
    }
}

void OfferHuntPanel::ClaimChest() {
    // While stages remain to be earned, the panel asks to be shown again after the chest. With the
    // whole track earned it does not, as Claim goes on to the offer after the final chest.
    if (EarnedChestCount() < Hunt().StageCount()) {
        MenuCommands::ShowNext(this);
    }
    CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create([this] { return Claim(); }, "OfferHuntChest"),
                                          true, true);
}

// Runs as a command in the main flow, so it has to reach CompleteCurrentCommand at its end, or the
// flow would stay on this command.
Task OfferHuntPanel::Claim() {
    OfferHunt& hunt = Hunt();
    // Taken before the gift is shown, because the callback below raises the count and the index
    // would then point to the next chest.
    const int index = ClaimedChestCount();
    // A track with more stages than the panel has tiles uses the last tile for the rest.
    const Ref<Gifts::UI::GiftChestUI> tile = chests.at(std::min<int>(index, static_cast<int>(chests.size()) - 1));
    const auto gift = Track::GetStageInfo(hunt, index).gift;
    PackedGiftOptions options{.onClick =
                                  [this] {
                                      OfferHunt& hunt = Hunt();
                                      SetClaimedChestCount(ClaimedChestCount() + 1);
                                      const int reached = Track::GetStageIndex(hunt, Track::CurrentScore(hunt));
                                      // Only an active hunt is completed here, and only when the
                                      // chest of the stage that the score has reached is opened
                                      // too. With five stages and a full score, that is a reached
                                      // index of 4 and a count of 5.
                                      if (hunt.eventState == InGameEventState::Active &&
                                          ClaimedChestCount() == reached + 1) {
                                          hunt.CompleteEvent();
                                      }
                                      // Saved last, so that the new count and a possible
                                      // completion are stored together.
                                      InGameEventSystem::Instance()->SaveEventDatasToCloud();
                                  },
                              .activateReferenceImage = true,
                              .activateGameUIEventSystem = true,
                              .autoCollect = false,
                              .moveDuration = 1,
                              .ignoreMultipliers = true,
                              .collect = true,
                              .muteIndicator = true};
    co_await GiftSystem::Instance()->packedGiftsUIController->CollectGiftChest(
        gift, tile, CurrencyChangeSource::OfferHunt, std::move(options));
    tile->node->SetActive(false);
    // Reads the count that the callback has raised. The offer needs the menu's controller and
    // initialized in-app products; without either, the hunt is disabled at once.
    if (IsReadyToShowOffer()) {
        const auto controller = hunt.OfferHuntUIController();
        if (controller && hunt.DidInAppsInitialized()) {
            MenuCommands::ShowNext(controller->OfferPanel());
        } else {
            hunt.DisableEvent(true);
        }
    }
    CommandManager::CompleteCurrentCommand();
}

// Opens a chest that the bar passes, without a tap. InitializeProgressBar calls it in stage order,
// which matters because the claimed count is set from the index and not raised by one.
Task OfferHuntPanel::ClaimPreviousChest(int stageIndex) {
    OfferHunt& hunt = Hunt();
    const Ref<Gifts::UI::GiftChestUI> tile = chests.at(std::min<int>(stageIndex, static_cast<int>(chests.size()) - 1));
    const auto gift = Track::GetStageInfo(hunt, stageIndex).gift;
    const Gifts::GiftItems items = gift->CurrencyObjectItems();
    // The items, the count and the save all come before the first wait. If the panel goes away
    // during the animation, the chest has already been granted and counted, and will not be
    // granted again.
    GameEconomy::Instance()->CollectItems(items, CurrencyChangeSource::OfferHunt, true, false);
    SetClaimedChestCount(stageIndex + 1);
    InGameEventSystem::Instance()->SaveEventDatasToCloud();

    co_await Tween::Scale(tile->node, 0, CHEST_SHRINK_SECONDS).SetEase(Ease::InBack).Await(Lifetime());
    co_await Delay(PUNCH_DELAY_MILLISECONDS, Lifetime());
    // The particle comes from a pool, so its parent, position and scale are set on each use.
    const Ref<Node> punch = ObjectPoolController::Instance()->GetObject(ObjectType::UIPunchParticle);
    punch->SetParent(tile->node->Parent(), false);
    punch->SetPosition(tile->node->Position());
    punch->SetLocalScale(PUNCH_SCALE);
    co_await Delay(ITEMS_DELAY_MILLISECONDS, Lifetime());
    // A single item is shown at full size and several at three quarters. An arc holds three items
    // at most, so a fourth needs another arc.
    Gifts::ShowRisingItems(items, CLAIMED_ITEM_TEMPLATE,
                           {.centre = tile->node->Position() - Vec2(0, 0.4f),
                            .radius = 1.1f,
                            .offsetBetweenArcs = 0.75f,
                            .arcOfCircle = 200,
                            .maxObjectCountOnArc = 3,
                            .interval = ITEM_INTERVAL_SECONDS,
                            .scale = items.size() == 1 ? 1 : 0.75f,
                            .rise = ITEM_RISE,
                            .fadeSeconds = ITEM_FADE_SECONDS});
}

void OfferHuntOfferPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("goldArea", goldArea);
    fields.Required("goldAmountText", goldAmountText);
    fields.Required("consumableItemsArea", consumableItemsArea);
    fields.Required("consumableItemGrid", consumableItemGrid);
    fields.Required("offerHuntItemUI", offerHuntItemUI);
    fields.Required("badge", badge);
}

OfferHunt& OfferHuntOfferPanel::Hunt() const {
    return TheHunt();
}

// The tile must be filled before SetBadge, which reads the product back from it. Without a
// suitable offer the tile is left alone, and the gold area and badge are hidden.
void OfferHuntOfferPanel::Initialize(Ref<MenuController>) {
    if (cancelButton) {
        cancelButton->SetOnClick(this, [this] { Close(); });
    }
    SetGoldArea();
    if (const auto offer = Hunt().OfferInfo()) {
        offerHuntItemUI->TryToInitialize(offer->inAppProduct);
    }
    SetBadge();
}

void OfferHuntOfferPanel::SetGoldArea() {
    const auto offer = Hunt().OfferInfo();
    // Without an offer there is no list to search, so the iterator is only a placeholder; the
    // check of the offer in the next line keeps it from being compared.
    const auto gold = offer ? std::ranges::find_if(offer->gifts, IsGold) : Gifts::ConsumableItems::const_iterator();
    const bool hasGold = offer && gold != offer->gifts.end();
    goldArea->SetActive(hasGold);
    if (hasGold) {
        goldAmountText->SetText((*gold)->AmountString());
    }
}

void OfferHuntOfferPanel::SetBadge() {
    const auto offer = Hunt().OfferInfo();
    // Stays null when there is no offer or the offer has no product, and the badge is then hidden.
    const auto product = offer && offer->inAppProduct ? offerHuntItemUI->Product() : nullptr;
    if (!product) {
        badge->node->SetActive(false);
        return;
    }
    badge->SetState(true, *product, BadgeType::None, "");
    // The multiplier is a fixed 3, not worked out from the offer. It gets its own text size, with
    // the word for value on the line below.
    badge->SetBadgeText(
        Extensions::SetRichTextSize(Strings::Replace(Phrases::Get("SpecialOffer/xMultiplier"), "*", "3"),
                                    BADGE_MULTIPLIER_SIZE) +
        "\n" + Phrases::Get("SpecialOffer/Value"));
}

Task OfferHuntOfferPanel::Open(Action callback) {
    co_await InGameEventPanel::Open(std::move(callback));
    SetNonGoldArea();
    // Reaching the offer ends a hunt that is still active. Claim may have completed it already, so
    // the state is checked first.
    if (Hunt().eventState == InGameEventState::Active) {
        Hunt().CompleteEvent();
    }
}

void OfferHuntOfferPanel::SetNonGoldArea() {
    const auto offer = Hunt().OfferInfo();
    Gifts::ConsumableItems others;
    if (offer) {
        // Copied into a list of its own, since the sort below must not reorder the offer's gifts.
        std::ranges::copy_if(offer->gifts, std::back_inserter(others), std::not_fn(IsGold));
    }
    consumableItemsArea->SetActive(!others.empty());
    // The items are made once in the life of the panel. Without this check, each new opening would
    // add the same items to the grid again.
    if (isShowingItems || others.empty()) {
        return;
    }
    isShowingItems = true;
    Extensions::SortByPriority(others);
    for (const auto& item : others) {
        const auto shown = CurrencyObjectController::Instance()->GetCurrencyObject(
            OFFER_ITEM_TEMPLATE, item, {.parent = consumableItemGrid, .rectSize = 250, .autoDisable = false});
        shown->node->SetLocalScale(1);
    }
}

void OfferHuntOfferPanel::OnPurchaseSucceeded(const Gifts::ConsumableItems& gifts) {
    const auto successPanel = PurchaseCanvasController::Instance()->PurchaseSuccessPanel();
    // The command fills the panel when it runs, which may be after this call has returned, so the
    // panel and the gift are captured by value.
    const auto fill = [successPanel, gift = Gifts::Gift::Of(gifts)] {
        successPanel->Initialize(gift);
        return Task();
    };
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(successPanel, fill), true, true);
}

void OfferHuntOfferPanel::OnPurchaseFailed() {
    PurchaseCanvasController::Instance()->OpenPurchaseFailPanel();
}

} // namespace OfferHuntEvent

void OfferHuntUIController::Describe(Fields& fields) {
    InGameEventUIController::Describe(fields);
    fields.Required("offerPanelTemplate", offerPanelTemplate);
}

void OfferHuntUIController::OnEnable() {
    AttachTo<OfferHunt>();
}

// Goes through the event attached in OnEnable, so it must not be called before that.
OfferHunt& OfferHuntUIController::Hunt() const {
    return *inGameEvent.As<OfferHunt>();
}

// Made at the first call and kept, so later calls return the same panel with its state.
Ref<OfferHuntEvent::OfferHuntPanel> OfferHuntUIController::OfferHuntPanel() {
    if (!huntPanel) {
        huntPanel = EventPanel().As<OfferHuntEvent::OfferHuntPanel>();
        huntPanel->node->SetLocalScale(1);
    }
    return huntPanel;
}

Ref<OfferHuntEvent::OfferHuntOfferPanel> OfferHuntUIController::OfferPanel() {
    if (!offerPanel) {
        // The offer panel is placed under the menu's node for event panels, so the menu and its UI
        // must exist at the first call.
        const Ref<Node> parent = menuController->menuUIController->eventPanelsTransform;
        offerPanel = CreatePanel(offerPanelTemplate, parent).As<OfferHuntEvent::OfferHuntOfferPanel>();
        offerPanel->node->SetLocalScale(1);
    }
    return offerPanel;
}

void OfferHuntUIController::ShowPanel() {
    InGameEventUIController::ShowPanel();
    // IntroduceOr may put another panel in place of the hunt's or give none, in which case nothing
    // is shown.
    if (const Ref<Panel> chosen = IntroduceOr(OfferHuntPanel())) {
        MenuCommands::ShowNow(chosen);
    }
}

int OfferHuntUIController::ClaimableGiftCount() const {
    return Hunt().ClaimableGiftCount();
}

Task OfferHuntUIController::SetEventButtonProgression(bool withAnimation) {
    // Bones that are cached but not yet shown on the button count only for an animated fill: with
    // 6 cached, the bar gets 6 pending, and without animation 0.
    const int pending = withAnimation ? InGameEventSystem::Instance()->GetCachedInGameEventItemCount(inGameEvent) : 0;
    return FillButtonBar(pending, withAnimation);
}

} // namespace InGameEvents
