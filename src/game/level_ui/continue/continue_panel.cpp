/*
 * Runs the panel that offers extra moves after a failed level, or warns a player who wants to
 * leave during one. TryToFillContentQueue lines up the pages first; Initialize shows the first,
 * and each Exit shows the next until none is left, when the level is failed and the panel closes.
 * Extra moves are paid for with a coupon, with gold, or by way of the store. The store and the
 * purchase panel run as commands, after which the game continues with the offer bought there or
 * this panel opens again.
 */
#include "game/level_ui/continue/continue_panel.h"

#include "engine/text/text.h"
#include "engine/ui/layout_groups.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/game_economy.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/gold/gold_indicator.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/unplayed_continue.h"
#include "game/event_face/events.h"
#include "game/event_face/in_game_event_catalog.h"
#include "game/event_face/level_steps.h"
#include "game/event_face/season_pass.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/extensions/tweens.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/continue/continue_fields.h"
#include "game/level_ui/continue/custom_fields.h"
#include "game/level_ui/continue/rewarded_ad_extra_move_panel.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/voucher_tutorial.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/offers/end_game_offers.h"
#include "game/shop/offers/panel_specific_offer.h"
#include "game/shop/special_offers/special_offer_panels.h"
#include "game/shop/special_offers/special_offer_system.h"
#include "game/shop/special_offers/special_offer_ui_controller.h"
#include "game/shop/store/store_controller.h"
#include "game/tutorials/coupons/coupon_tutorials.h"

REGISTER_TYPE(ContinuePanel);

using namespace InGameEvents;
using Commands::BaseCommand;
using Commands::PanelCommand;
using InAppStore::StoreOpeningSource;

namespace {

constexpr int EXTRA_MOVES = 5;
constexpr int INPUT_DELAY_AFTER_PURCHASE = 1;
constexpr float ABOVE_SCREEN = 2000;
constexpr float SLIDE_SECONDS = 0.55f;
/// The events that may add a warning, in the order of their catalog entries' `continueField`.
std::vector<InGameEventType> EventsWithFields() {
    std::vector<const InGameEventCatalog::Entry*> entries;
    std::set<InGameEventType> types;
    for (const InGameEventCatalog::Entry& entry : InGameEventCatalog::AllEntries()) {
        // The type is inserted before `continueField` is looked at, so the first entry of a type
        // speaks for all of them. If that one has 0, a later entry of the same type with 3 is
        // still left out.
        if (types.insert(entry.Type()).second && entry.continueField > 0) {
            entries.push_back(&entry);
        }
    }
    // Stable, so that equal numbers keep the order of the catalog: fields 2, 1, 2 come out as 1,
    // then the two 2s as they stood.
    std::ranges::stable_sort(entries, {}, &InGameEventCatalog::Entry::continueField);
    std::vector<InGameEventType> events;
    for (const InGameEventCatalog::Entry* entry : entries) {
        events.push_back(entry->Type());
    }
    return events;
}

Ref<GameUIController> Hud() {
    return GameManager::Instance()->gameUIController;
}

std::shared_ptr<EndGameOffer> CurrentOffer() {
    // The index is read from the game on each call, so a caller that needs one offer throughout
    // has to hold on to the result.
    return EndGameOffers::Instance()->GetOffer(GameManager::Instance()->CurrentEndGameOfferIndex());
}

void Interrupt(CommandManager::Command command) {
    CommandManager::PushCommandInMainFlow(std::move(command), true, true);
}

Task ContinueWithWaitingOffer() {
    // Does nothing when no bought offer is waiting.
    if (const auto [moves, offer] = EndGameOffers::Instance()->waitingOffer; offer) {
        GameManager::Instance()->ContinueGameWithExtraMoves(moves, offer, INPUT_DELAY_AFTER_PURCHASE);
    }
    // Nothing here is awaited, and this statement is what makes the function a coroutine that can
    // serve as a command.
    co_return;
}

bool IsAnythingCollected() {
    // A quick test, made before the row is built. It takes the events' cached items without asking
    // whether each is ready, so the page can still turn out empty; SetActiveCollectedObjectsField
    // deals with that.
    const auto isListed = [](const Ref<WinStreakBase>& streak) { return CollectedObjects::IsReady(streak.Get()); };
    return std::ranges::any_of(WinStreakSystem::Instance()->ActiveWinStreaks(), isListed) ||
           !Events::CachedItemsOfTheLevel(true).empty();
}

void SetWidth(const Ref<Node>& rect, float width) {
    rect->SetSize({width, rect->Size().y});
}

} // namespace

void ContinuePanel::Template::Describe(Fields& fields) {
    fields.Required("status", status);
    fields.Required("panelWidth", panelWidth);
    fields.Required("contentPanelWidth", contentPanelWidth);
    fields.Required("headerObject", headerObject);
    fields.Required("actionButton", actionButton);
    fields.Required("cancelButton", cancelButton);
}

void ContinuePanel::Describe(Fields& fields) {
    StylizedPanel::Describe(fields);
    fields.Required("panelRect", panelRect);
    fields.Required("contentPanelRect", contentPanelRect);
    fields.Required("collectedObjectsField", collectedObjectsField);
    fields.Required("endGameOffersField", endGameOffersField);
    fields.Required("lifeField", lifeField);
    fields.Required("actionButtonLayout", actionButtonLayout);
    fields.Required("actionButtonGoldIcon", actionButtonGoldIcon);
    fields.Required("extraMoveCostText", extraMoveCostText);
    fields.Required("shortOfGoldCostStyle", shortOfGoldCostStyle);
    fields.Required("actionButtonExtraMoveCouponIcon", actionButtonExtraMoveCouponIcon);
    fields.Required("actionButtonExtraMoveCouponCountText", actionButtonExtraMoveCouponCountText);
    fields.Required("templates", templates);
    fields.Required("rewardedAdButton", rewardedAdButton);
    fields("continuePanelOffers", continuePanelOffers);
    fields("extraMoveOfferPanel", extraMoveOfferPanel);
    fields("zudOrivOfferPanel", zudOrivOfferPanel);
    fields("zudOrivOfferPanelActionButton", zudOrivOfferPanelActionButton);
    fields.Operation("GetExtraMovesWithRewardedAd", [this] { GetExtraMovesWithRewardedAd(); });
}

int ContinuePanel::TryToFillContentQueue() {
    const Ref<GameManager>& game = GameManager::Instance();
    // Has to run before the panel opens, as Initialize only takes pages from the queue. The order
    // below is the order the player sees: the offer or the life, the golden streak, the events by
    // catalog number, and the collected things last.
    contentQueue.clear();
    const auto firstField =
        game->IsGameFinished() ? &ContinuePanel::SetActiveEndGameOffersField : &ContinuePanel::SetActiveLifeField;
    TryToAddContentQueue(std::bind_front(firstField, this));
    if (const Ref<WinStreakBase> golden = WinStreakSystem::Instance()->GoldenStreak(); golden && golden->IsActive()) {
        TryToAddCustomField(golden);
    }
    for (const InGameEventType type : EventsWithFields()) {
        TryToAddCustomField(Events::Find(type));
    }
    if (game->gameMode == GameMode::Classic && IsAnythingCollected()) {
        TryToAddContentQueue(std::bind_front(&ContinuePanel::SetActiveCollectedObjectsField, this));
    }
    return static_cast<int>(contentQueue.size());
}

void ContinuePanel::TryToAddContentQueue(Content content) {
    // Pages beyond the limit are dropped without notice, so those added earlier have priority.
    if (contentQueue.size() < CONTENT_QUEUE_MAX_LIMIT) {
        contentQueue.push_back(std::move(content));
    }
}

void ContinuePanel::TryToAddCustomField(const Ref<Object>& feature) {
    const auto owner = feature.As<IDisplayInCustomField>();
    // Both a feature without a field of its own and one that is not ready now add no page.
    if (!owner || !owner->IsReadyToShowCustomFieldInContinuePanel()) {
        return;
    }
    // The field is fetched once, when it is queued, and the page keeps it. The later call with
    // false therefore hides the same field that was shown.
    TryToAddContentQueue([field = owner->GetCustomField(contentPanelRect)](bool isActive) {
        field->node->SetActive(isActive);
        if (isActive) {
            field->Initialize();
        }
    });
}

void ContinuePanel::CheckContentQueue() {
    // With nothing left, the current page stays up.
    if (contentQueue.empty()) {
        return;
    }
    if (lastContent) {
        lastContent(false);
    }
    // A copy, as a field with nothing to show moves on to the next from within.
    const Content content = contentQueue.front();
    contentQueue.pop_front();
    // Set before the page is shown, because showing it can lead through Exit back into this
    // method. The inner call then hides this page and records its successor; set afterwards, the
    // outer call would overwrite that with the page already hidden.
    lastContent = content;
    content(true);
}

void ContinuePanel::SetActiveEndGameOffersField(bool isActive) {
    endGameOffersField->node->SetActive(isActive);
    if (isActive) {
        endGameOffersField->Initialize(GameManager::Instance()->CurrentEndGameOfferIndex());
        endGameOffersField->DisplayField();
    }
}

void ContinuePanel::SetActiveLifeField(bool isActive) {
    lifeField->node->SetActive(isActive);
    if (isActive) {
        lifeField->Initialize();
        lifeField->DisplayField();
    }
}

void ContinuePanel::SetActiveCollectedObjectsField(bool isActive) {
    collectedObjectsField->node->SetActive(isActive);
    if (isActive) {
        // An empty row acts as if the player had pressed on: Exit shows the next page, or fails
        // the level and closes the panel when there is none.
        collectedObjectsField->Initialize() ? collectedObjectsField->DisplayField() : Exit();
    }
}

Task ContinuePanel::Open(Action callback) {
    CommonSignals::SetInputState(false);
    // Everything is filled in before either way of opening, so the panel never appears with the
    // content of its last use.
    Initialize(GameManager::Instance()->menuController);
    // After the end of a level the panel slides in by Move, which gives input back itself. During
    // a level it opens in the manner of the base class, without the slide, shadow or tap handler.
    if (GameManager::Instance()->IsGameFinished()) {
        co_await Move(std::move(callback));
        co_return;
    }
    // The last slide may have been cut short.
    Extensions::SetLocalPositionY(Root(), 0);
    StylizedPanel::Open(std::move(callback));
    if (continuePanelOffers) {
        continuePanelOffers->Initialize();
    }
    CommonSignals::SetInputState(true);
}

Task ContinuePanel::Move(Action callback) {
    Tween::KillTarget(Root());
    // Close cancels this token, which is how the code after the slide learns that the panel has
    // been closed in the meantime.
    const CancellationToken closed = slideIn.Renew();
    Root()->SetLocalScale(1);
    Root()->SetActive(true);
    if (continuePanelOffers) {
        // The cards were already laid out by Initialize. They are kept at scale 0 during the slide
        // and pop up once the panel has landed.
        continuePanelOffers->node->SetLocalScale(0);
        continuePanelOffers->CheckPanels(false);
    }
    co_await Tween::LocalMoveY(Root(), 0, SLIDE_SECONDS)
        .From(ABOVE_SCREEN)
        .SetEase(Ease::InOutBack)
        .Unscaled()
        .Await(Lifetime());
    // Input comes back before the check, or a panel closed during its slide would leave the game
    // locked. The check then stops the rest, so that a closed panel does not put up the shadow and
    // the tap handler.
    CommonSignals::SetInputState(true);
    closed.ThrowIfCancelled();

    if (continuePanelOffers && continuePanelOffers->IsAnyOfferExist()) {
        Extensions::DOHitScale(continuePanelOffers);
        continuePanelOffers->Initialize();
    }
    Hud()->SetActiveGamePlayShadow(true);
    Hud()->SetInputDisablerEvent([] { Hud()->OnTapToSeeBoard(); });
    // Runs after the slide and not at the start of it.
    if (callback) {
        callback();
    }
    TryToStartVoucherTutorial<CouponTutorial::ExtraMovesCouponTutorial>(InventoryItemType::ExtraMoves);
}

void ContinuePanel::Initialize(Ref<MenuController>) {
    // Comes first, as it chooses the `actionButton` and `cancelButton` that get their listeners
    // below.
    SetTemplate();
    StylizedPanel::Initialize();
    RemoveAllListeners();
    actionButton->SetOnClick(this, [this] { OnClickActionButton(); });
    cancelButton->SetOnClick(this, [this] { OnClickCancelButton(); });
    // Lets the rewarded ad panel log one impression for each time this panel is initialized.
    isRewardedAdExtraMovePanelFirstOpening = true;

    const bool isGameFinished = GameManager::Instance()->IsGameFinished();
    TryToActivateWatchRewardedAdButton(isGameFinished);
    // Only a finished level has moves for sale, so the price and the gold are left alone when the
    // player is merely leaving.
    if (isGameFinished) {
        SetActionButton();
        Hud()->SetActiveGoldIndicator(true);
        Hud()->goldIndicator->SetOnClickCustomAction([this] { QueueStore(StoreOpeningSource::GoldIndicatorGamePlay); });
    }
    // Clears the pages of an earlier opening, custom fields under this node included. It has to
    // happen before CheckContentQueue, which turns the first page on.
    for (const Ref<ContinuePanelField>& field : contentPanelRect->GetAllInChildren<ContinuePanelField>(true)) {
        field->node->SetActive(false);
    }
    CheckContentQueue();
    DisplayOfferCards(isGameFinished);
}

void ContinuePanel::SetTemplate() {
    // The first template is the fallback when no status matches, so the list must not be empty:
    // `at` throws if it is. The loop does not stop at a match, so of several the last one wins.
    const Template* current = &templates.at(0);
    for (const Template& face : templates) {
        if (GameManager::Instance()->IsGameStatusMatch(face.status)) {
            current = &face;
        }
    }
    // All templates live in the same panel, so the headers and button slots of the others are
    // turned off.
    for (const Template& face : templates) {
        face.headerObject->SetActive(&face == current);
        face.actionButton->node->Parent()->SetActive(&face == current);
    }
    actionButton = current->actionButton;
    cancelButton = current->cancelButton;
    SetWidth(panelRect, current->panelWidth);
    SetWidth(contentPanelRect, current->contentPanelWidth);
}

void ContinuePanel::RemoveAllListeners() {
    StylizedPanel::RemoveAllListeners();
    if (zudOrivOfferPanelActionButton) {
        zudOrivOfferPanelActionButton->RemoveAllListeners();
    }
}

bool ContinuePanel::IsExtraMovesCouponAvailable() const {
    // The offer has to accept a coupon and the player has to have a usable one. TryToGetExtraMoves
    // asks the same question, so the button shows the way in which it will be paid.
    return CurrentOffer()->extraMoveVoucherActive &&
           InventorySystem::Instance()->IsUsable(InventoryItemType::ExtraMoves);
}

void ContinuePanel::SetActionButton() {
    // The coupon takes the place of the price: its icon is shown, and the gold icon and the cost
    // are hidden.
    const bool hasCoupon = IsExtraMovesCouponAvailable();
    actionButtonLayout->SetAlignment(hasCoupon ? ChildAlignment::Right : ChildAlignment::Center);
    actionButtonGoldIcon->SetActive(!hasCoupon);
    extraMoveCostText->node->SetActive(!hasCoupon);
    const int cost = CurrentOffer()->cost;
    extraMoveCostText->SetText(std::to_string(cost));
    // The normal style is saved once, before this method first changes it. Read again later, it
    // could be the style for too little gold.
    if (!costStyle) {
        costStyle = extraMoveCostText->Style();
    }
    // Having exactly the cost is enough: with a cost of 900, 899 gold gets the warning style and
    // 900 does not.
    const bool isShortOfGold = CurrencySystem::Instance()->GetGoldCount() < cost;
    extraMoveCostText->SetStyle(isShortOfGold ? shortOfGoldCostStyle : *costStyle);
    actionButtonExtraMoveCouponIcon->SetActive(hasCoupon);

    const int coupons = InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::ExtraMoves);
    actionButtonExtraMoveCouponCountText->SetText(std::to_string(coupons));
    // The badge with the number appears from two coupons up; for one, the icon says enough.
    actionButtonExtraMoveCouponCountText->node->Parent()->SetActive(coupons > 1);
}

void ContinuePanel::TryToActivateWatchRewardedAdButton(bool isGameFinished) {
    const Ref<GameManager>& game = GameManager::Instance();
    const auto& ads = Ads::BaseAdManager::Instance();
    // The order matters, as `ads` may be null and is tested before its use. The ad is offered only
    // at the first offer index and only while `isExtraMovesWithRewardedUsed` is false.
    const bool isActive = isGameFinished && ads && ads->CanShowRewardedAd() &&
                          !ads->RemoteArgs().extraMoveRewardedDataList.empty() &&
                          ads->CheckPreviouslyWatchedAdDates(Ads::RewardedAdType::ExtraMove) &&
                          game->CurrentEndGameOfferIndex() == 0 && !game->isExtraMovesWithRewardedUsed;
    rewardedAdButton->node->Parent()->SetActive(isActive);
    if (isGameFinished) {
        SetRewardedAdButtonState(isActive, Ads::RewardedAdType::ExtraMove, false);
    }
}

void ContinuePanel::DisplayOfferCards(bool isGameFinished) {
    if (!continuePanelOffers) {
        return;
    }
    // The next free place among the cards. It is passed on by reference and moves only when a card
    // is shown: with all kinds present the extra move offer gets 0 and the special offer 1, but
    // without the former the special offer gets 0.
    int availableIndex = 0;
    if (extraMoveOfferPanel) {
        extraMoveOfferPanel->node->SetActive(isGameFinished && extraMoveOfferPanel->IsReadyToShow());
        if (extraMoveOfferPanel->node->IsActiveSelf()) {
            extraMoveOfferPanel->Initialize(continuePanelOffers, true);
            continuePanelOffers->ShowPanel(extraMoveOfferPanel->node, availableIndex++);
        }
    }
    if (isGameFinished) {
        TryToDisplaySpecialOffersField(availableIndex);
    }
    TryToDisplayInGameEventOffersField(isGameFinished, availableIndex);
}

void ContinuePanel::TryToDisplaySpecialOffersField(int& availableIndex) {
    const auto& offers = SpecialOfferSystem::Instance();
    if (!offers) {
        return;
    }
    offers->CheckSpecialOffers();
    const std::shared_ptr<SpecialOffer> offer = offers->TryToGetSpecialOfferToShowOnEndGamePanel();
    if (offer && offer->UIController() && offer->UIController()->EndGamePanel()) {
        // Remembered so that OnDisable can switch the offer's end game state off again.
        currentSpecialOfferOnEndGamePanel = offer;
        offer->UIController()->SetEndGamePanelState(true, false);
        continuePanelOffers->ShowPanel(AnyNode(offer->UIController()->EndGamePanel()), availableIndex++);
    }
}

void ContinuePanel::TryToDisplayInGameEventOffersField(bool isGameFinished, int& availableIndex) {
    for (const LevelSteps::ContinueOffer& offer : LevelSteps::All<LevelSteps::ContinueOffer>()) {
        // The lambda refers to a counter on the stack of DisplayOfferCards, so an offer must call
        // it before returning and must not keep it. It may call it several times, once for each
        // panel.
        offer.offer(isGameFinished, [this, &availableIndex](const AnyNode& panel) {
            continuePanelOffers->ShowPanel(panel, availableIndex++);
        });
    }
    // The pass has the last place, after the cards of the events.
    if (!zudOrivOfferPanel) {
        return;
    }
    zudOrivOfferPanel->SetActive(isGameFinished && SeasonPass::IsOfferedForSale());
    if (zudOrivOfferPanel->IsActiveSelf()) {
        continuePanelOffers->ShowPanel(zudOrivOfferPanel, availableIndex++);
        zudOrivOfferPanelActionButton->SetOnClick(this, [this] { ShowZudOrivPurchasePanel(); });
    }
}

void ContinuePanel::ShowZudOrivPurchasePanel() {
    // The state may have changed since the card was put up, so it is checked again at the click.
    if (SeasonPass::IsPassive()) {
        return;
    }
    // Given two ways on: continuing with the offer that was bought, or opening this panel again.
    // The second holds a Ref, as it runs long after this method has returned.
    Interrupt(SeasonPass::PurchasePanelCommand(ZudOrivPurchaseSource::ContinuePanel, ContinueWithWaitingOffer,
                                               [self = Ref(this)] { self->Reopen(); }));
}

void ContinuePanel::OnClickActionButton() {
    // On a failed level this button buys moves. Under any other status it is the one that leaves,
    // and goes on to the next warning.
    GameManager::Instance()->IsGameStatusMatch(GameStatus::Fail) ? TryToGetExtraMoves() : Exit();
}

void ContinuePanel::OnClickCancelButton() {
    // The reverse of the action button: after the end it gives up, and during a level it calls off
    // leaving by stopping the commands.
    GameManager::Instance()->IsGameFinished() ? Exit() : CommandManager::Stop();
}

void ContinuePanel::Exit() {
    // The level is lost only after the last page. With three pages queued, opening shows the
    // first, two exits show the others, and the third exit ends the level.
    if (!contentQueue.empty()) {
        CheckContentQueue();
        return;
    }
    GameManager::Instance()->CheckFailOperations();
    Close();
}

void ContinuePanel::TryToGetExtraMoves() {
    // Held for the whole method, so that the cost charged, the cost recorded and the offer passed
    // to the game belong together.
    const std::shared_ptr<EndGameOffer> offer = CurrentOffer();
    // A coupon is used before gold, even when there is gold enough.
    if (IsExtraMovesCouponAvailable()) {
        // Spending is collecting a count of -1.
        const auto coupon = Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::ExtraMoves, -1);
        GameEconomy::Instance()->CollectItem(coupon, CurrencyChangeSource::ContinuePanel);
        GameManager::Instance()->ContinueGameWithExtraMoves(EXTRA_MOVES, offer);
        UnplayedContinue::Record({.coupons = 1});
    } else if (CurrencySystem::Instance()->TryToSpendGold(offer->cost, CurrencyChangeSource::ContinuePanel)) {
        GameManager::Instance()->ContinueGameWithExtraMoves(EXTRA_MOVES, offer);
        UnplayedContinue::Record({.gold = offer->cost});
        QZPlayerPrefs::Increase(PlayerprefKeys::amountOfGoldSpent, offer->cost);
        EventLogger::LogPurchaseWithCoin("ExtraMoves");
    } else {
        QueueStore(StoreOpeningSource::ContinuePanel);
    }
}

void ContinuePanel::QueueStore(StoreOpeningSource source) {
    // The command runs later, so it holds a Ref to the panel instead of `this`.
    Interrupt(BaseCommand::Create([self = Ref(this), source] { return self->ShowStore(source); }, "Store"));
}

Task ContinuePanel::ShowStore(StoreOpeningSource source) {
    co_await StoreController::Instance()->ShowAsTask(source);
    // Decided only after the store has closed. A purchase with moves has left a waiting offer,
    // which continues the game; otherwise the player is back at the choice.
    if (EndGameOffers::Instance()->IsWaitingOfferExist()) {
        Interrupt(BaseCommand::Create(ContinueWithWaitingOffer, "Continue"));
    } else {
        Reopen();
    }
}

void ContinuePanel::Reopen() {
    Interrupt(PanelCommand::Create(this));
}

void ContinuePanel::GetExtraMovesWithRewardedAd() {
    const auto prepare = [self = Ref(this)] {
        Hud()->RewardedAdExtraMovePanel()->Initialize();
        // Reads and clears the flag in one step, so opening the ad panel again from the same panel
        // logs nothing more.
        if (std::exchange(self->isRewardedAdExtraMovePanelFirstOpening, false)) {
            EventLogger::LogRewardedAdImpression(Ads::RewardedAdType::ExtraMove);
        }
        return Task();
    };
    CommandManager::PushCommandInSubFlow(PanelCommand::Create(Hud()->RewardedAdExtraMovePanel(), prepare), true, false);
}

// Cancelling `slideIn` makes a Move that still waits for its slide stop at its check. Otherwise it
// would bring back the shadow and the tap handler that are removed here.
void ContinuePanel::Close(Action callback, bool ignoreCommand) {
    // First, as the panel that opens next may want these for itself.
    slideIn.Cancel();
    Hud()->SetActiveGamePlayShadow(false);
    Hud()->SetInputDisablerEvent({});
    Hud()->SetActiveGoldIndicator(false);
    StylizedPanel::Close(std::move(callback), ignoreCommand);
}

void ContinuePanel::OnDisable() {
    // The member is emptied as it is read, so being disabled twice resets the offer's panel only
    // once.
    if (const Ref<SpecialOffer> offer = std::exchange(currentSpecialOfferOnEndGamePanel, nullptr);
        offer && offer->UIController()) {
        offer->UIController()->SetEndGamePanelState(false, false);
    }
}

Vec2 ContinuePanel::GetBottomPosition() const {
    // The cards count as the lower edge only while their node is on; otherwise the panel itself
    // does.
    const bool hasCards = continuePanelOffers && continuePanelOffers->node->IsActiveSelf();
    return hasCards ? continuePanelOffers->GetBottomPosition() : Extensions::GetBottomPosition(panelRect);
}

Ref<Node> ContinuePanel::OffersParent() const {
    return continuePanelOffers ? continuePanelOffers->panelParentTransform : nullptr;
}
