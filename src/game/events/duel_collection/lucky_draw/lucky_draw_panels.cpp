/*
 * Runs the menu side of a card draw that is entered with gold: it opens the entry popup, leads to
 * the table, and pays out the prizes at the end. The controller picks the panel for the event's
 * state and queues it as a command in the main flow. The entry panel spends the gold and queues
 * the full-screen table, while the confirmation and fail panels switch parts of that table on and
 * off as they open and close. The rewards panel lays out the event's cached gift, then claims it,
 * resets the run and saves. The event object is the state they share, so the order of claiming,
 * resetting and saving matters.
 */
#include "game/events/duel_collection/lucky_draw/lucky_draw_panels.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_full_screen_panel.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_step_indicator.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/shop/store/store_types.h"
#include "game/social/avatars/avatar_object.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(InGameEvents::LuckDrawEvent::LuckyDrawUIController);
REGISTER_TYPE(InGameEvents::LuckDrawEvent::LuckyDrawPanel);
REGISTER_TYPE(InGameEvents::LuckDrawEvent::LuckyDrawConfirmationPanel);
REGISTER_TYPE(InGameEvents::LuckDrawEvent::LuckyDrawFailPanel);
REGISTER_TYPE(InGameEvents::LuckDrawEvent::LuckyDrawRewardsPanel);

namespace InGameEvents::LuckDrawEvent {

namespace {

constexpr int PRIZE_TEMPLATE = 3;
// Claim keeps input off until this flight has ended, so a longer flight also locks the player out
// for longer.
constexpr float FLIGHT_SECONDS = 1;

} // namespace

void LuckyDrawUIController::Describe(Fields& fields) {
    InGameEventUIController::Describe(fields);
    fields.Required("confirmationPanelPrefab", confirmationPanelPrefab);
    fields.Required("rewardsPanelPrefab", rewardsPanelPrefab);
    fields.Required("failPanelPrefab", failPanelPrefab);
}

// Creates the panel on the first request and returns the same one afterwards. `made` refers to the
// caller's own field, so assigning it here is what fills the cache. The first request needs
// `menuController` and its menu UI controller to be set, since the new panel is parented under
// them.
Ref<Panel> LuckyDrawUIController::Make(const Prefab& prefab, Ref<Panel>& made) {
    if (!made) {
        made = CreatePanel(prefab, menuController->menuUIController->eventPanelsTransform);
        made->node->SetLocalScale(Vec2(1));
    }
    return made;
}

Ref<Panel> LuckyDrawUIController::LuckyDrawPanel() {
    return EventPanel();
}

Ref<LuckyDrawFullScreenPanel> LuckyDrawUIController::LuckyDrawFullScreenPanel() {
    // The type needs its namespace here because, inside this class, the plain name finds the
    // method itself.
    return EventFullScreenPanel().As<LuckDrawEvent::LuckyDrawFullScreenPanel>();
}

Ref<Panel> LuckyDrawUIController::LuckyDrawConfirmationPanel() {
    return Make(confirmationPanelPrefab, luckyDrawConfirmationPanel);
}

Ref<Panel> LuckyDrawUIController::LuckyDrawRewardsPanel() {
    return Make(rewardsPanelPrefab, luckyDrawRewardsPanel);
}

Ref<Panel> LuckyDrawUIController::LuckyDrawFailPanel() {
    return Make(failPanelPrefab, luckyDrawFailPanel);
}

// Reads the rewards field directly, because asking through LuckyDrawRewardsPanel() would create
// the panel just to find out whether it is visible.
bool LuckyDrawUIController::IsDrawShown() const {
    // The rewards hold the run until their button hands it over.
    const bool areRewardsShown = luckyDrawRewardsPanel && luckyDrawRewardsPanel->node->IsActiveInHierarchy();
    return IsPanelVisible() || IsFullScreenPanelVisible() || areRewardsShown;
}

void LuckyDrawUIController::InitializeEventButton() {
    SetNotificationObjectState(inGameEvent->isReadyToActivation);
    eventButton->CheckLockObjectState();
}

// Chooses between three outcomes. An event that is not waiting to be introduced gets the entry
// panel. One that is waiting gets the introduction panel while the player's level is too low, and
// is otherwise activated first and then shown with the entry panel.
void LuckyDrawUIController::ShowPanel() {
    const Ref<LuckyDraw> draw = luckyDraw();
    Ref<Panel> chosen = LuckyDrawPanel();
    if (draw->IsReadyToIntroduce()) {
        if (draw->IsRequiredLevelReached()) {
            const InGameEventActivationInfo info =
                InGameEventSystem::Instance()->IsInGameEventReadyToActivation(draw->EventType());
            // Without a ready activation the player sees a warning and no panel is queued, so the
            // event stays as it was.
            if (!info.isReady) {
                WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
                return;
            }
            // Activation comes before the panel is queued, because the entry panel reads the
            // event's index and entry cost as it opens.
            InGameEventSystem::ActivateEvent(draw, info, true);
        } else {
            chosen = IntroductionPanel();
        }
    }
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(chosen), true, true);
}

// Gives null when the event or its controller is missing, so callers check the result at each use.
Ref<LuckyDrawFullScreenPanel> LuckyDrawPopUp::Table() const {
    const auto draw = Draw();
    const auto controller = draw ? draw->LuckyDrawUIController() : nullptr;
    return controller ? controller->LuckyDrawFullScreenPanel() : nullptr;
}

void LuckyDrawPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("entryCostText", entryCostText);
    fields.Required("entryCostHolder", entryCostHolder);
}

void LuckyDrawPanel::Initialize(Ref<MenuController> menu) {
    menuController = std::move(menu);
    FindEvent<LuckyDraw>();
    cancelButton->SetOnClick(this, [this] { Close(); });
    actionButton->SetOnClick(this, [this] { TryToEnterWithGold(); });
}

Task LuckyDrawPanel::Open(Action callback) {
    // For index 0 the ready flag is left as it is, and InitializeEventButton goes on using it for
    // the notification mark.
    if (inGameEvent->eventIndex != 0) {
        inGameEvent->SetIsReadyToActivation(false);
    }
    SetEntryCostText(Draw()->EnterCost());
    co_await InGameEventPanel::Open(std::move(callback));
    // The controller is fetched after the wait, as it may have changed or gone while the panel was
    // opening.
    if (const auto controller = Draw()->LuckyDrawUIController()) {
        controller->SetNotificationObjectState(false, 0);
    }
}

// A free entry hides both the holder and the number: cost 0 still writes "0", but on an inactive
// node, while cost 50 shows "50".
void LuckyDrawPanel::SetEntryCostText(int cost) {
    entryCostHolder->SetActive(cost > 0);
    entryCostText->node->SetActive(cost > 0);
    entryCostText->SetText(std::to_string(cost));
}

// Reads the cost once, so the sum spent and the sum recorded are the same even if the event's
// price changes in between.
void LuckyDrawPanel::TryToEnterWithGold() {
    const Ref<LuckyDraw> draw = Draw();
    const int cost = draw->EnterCost();
    if (CurrencySystem::Instance()->TryToSpendGold(cost, CurrencyChangeSource::LuckyDrawEnter)) {
        // Recorded straight after the payment and ahead of the controller check, so the paid entry
        // is kept even when no table can be shown.
        draw->KeepUnplayedEntry(cost);
        if (const auto controller = draw->LuckyDrawUIController()) {
            CommandManager::PushCommandInMainFlow(
                Commands::PanelCommand::Create(controller->LuckyDrawFullScreenPanel()), true, true);
        }
        return;
    }
    // Reached when the gold could not be spent: the popup gives way to the store.
    Close();
    const Ref<GameManager> game = GameManager::Instance();
    if (const Ref<MenuController> menu = game ? game->menuController : nullptr) {
        menu->menuUIController->ShowStorePanel(false, InAppStore::StoreOpeningSource::LuckyDrawPanel);
    }
}

void LuckyDrawPanel::ClosePanel() {
    Close();
    // A completed event is disabled here, after its panel has been told to close; in other states
    // it stays enabled.
    if (inGameEvent->eventState == InGameEventState::Completed) {
        inGameEvent->DisableEvent(true);
    }
}

void LuckyDrawConfirmationPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("grandPrizeArea", grandPrizeArea);
    fields.Required("quitButton", quitButton);
}

// The action button and the optional cancel button both just close the popup, which leaves the run
// going. Quitting asks the table to collect the gifts with `force` set; this handler does not
// close the popup itself.
void LuckyDrawConfirmationPanel::Initialize(Ref<MenuController>) {
    FindEvent<LuckyDraw>();
    actionButton->SetOnClick(this, [this] { Close(); });
    if (cancelButton) {
        cancelButton->SetOnClick(this, [this] { Close(); });
    }
    quitButton->SetOnClick(this, [this] {
        if (const Ref<LuckyDrawFullScreenPanel> table = Table()) {
            table->TryToCollectGifts(true);
        }
    });
}

Task LuckyDrawConfirmationPanel::Open(Action callback) {
    if (const Ref<LuckyDrawFullScreenPanel> table = Table()) {
        // Paired with the reset in Close, so a new way of dismissing this popup has to go through
        // Close or the mask stays on.
        table->SetMaskState(true);
    }
    grandPrizeArea->CheckFields();
    grandPrizeArea->AnimateImages();
    co_await InGameEventPanel::Open(std::move(callback));
}

void LuckyDrawConfirmationPanel::Close(Action callback, bool ignoreCommand) {
    if (const Ref<LuckyDrawFullScreenPanel> table = Table()) {
        table->SetMaskState(false);
    }
    InGameEventPanel::Close(std::move(callback), ignoreCommand);
}

void LuckyDrawFailPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("description", description);
}

Task LuckyDrawFailPanel::Open(Action callback) {
    const Ref<LuckyDrawFullScreenPanel> table = Table();
    if (table) {
        table->SetGoldIndicatorState(true);
        table->SetCollectableGiftsCanvasState(true);
    }
    // A continue cost of 0 selects the "ThiefFirst" phrase, and any other cost selects "Thief".
    const bool isFree = inGameEvent.As<LuckyDraw>()->ContinueCost() == 0;
    description->SetPhrase(isFree ? "InGameEvents/LuckyDraw/ThiefFirst" : "InGameEvents/LuckyDraw/Thief");
    co_await InGameEventPanel::Open(std::move(callback));
    // The cached objects fade in once the popup has opened. The table is looked up again because
    // it may have gone during the wait.
    if (const Ref<LuckyDrawFullScreenPanel> shown = Table()) {
        shown->FadeCachedObjects(true);
    }
}

// Undoes the three table changes made by Open, before the base closing starts.
void LuckyDrawFailPanel::Close(Action callback, bool ignoreCommand) {
    if (const Ref<LuckyDrawFullScreenPanel> table = Table()) {
        table->SetGoldIndicatorState(false);
        table->SetCollectableGiftsCanvasState(false);
        table->FadeCachedObjects(false);
    }
    InGameEventPanel::Close(std::move(callback), ignoreCommand);
}

void LuckyDrawRewardsPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("layoutTransform", layoutTransform);
}

void LuckyDrawRewardsPanel::Initialize(Ref<MenuController>) {
    FindEvent<LuckyDraw>();
    actionButton->SetOnClick(this, [this] { CollectRewards(); });
}

// The base opening is not awaited, so the prizes are laid out without waiting for it to finish.
Task LuckyDrawRewardsPanel::Open(Action callback) {
    InGameEventPanel::Open(std::move(callback));
    SetCollectedObjectsPanelPrizes();
    co_return;
}

void LuckyDrawRewardsPanel::SetCollectedObjectsPanelPrizes() {
    // The list is emptied as it is walked, so reopening hides the previous prizes and does not lay
    // them out twice. Nodes are switched off rather than destroyed, and those already gone are
    // skipped.
    for (const Ref<Node>& old : std::exchange(laidOut, {})) {
        if (old) {
            old->SetActive(false);
        }
    }
    for (const auto& item : Draw()->cachedGift->AllItems()) {
        Ref<Node> made;
        if (const auto consumable = std::dynamic_pointer_cast<Gifts::ConsumableItem>(item)) {
            made = CurrencyObjectController::Instance()
                       ->GetCurrencyObject(PRIZE_TEMPLATE, consumable, {.rectSize = 250, .isCollected = true})
                       ->node;
        } else if (const auto avatar = std::dynamic_pointer_cast<Gifts::CollectableAvatar>(item)) {
            const auto object = ObjectPoolController::Instance()->GetObject<AvatarObject>(ObjectType::AvatarObject);
            object->Initialize(avatar->id, {}, true);
            made = object->node;
        }
        // An item that is neither consumable nor an avatar leaves `made` null and gets no place in
        // the row.
        if (made) {
            made->SetParent(layoutTransform, false);
            // Scale and position are reset after parenting, because local values are relative to
            // the new parent.
            made->SetLocalScale(Vec2(1));
            made->SetLocalPosition(Vec2(0));
            laidOut.push_back(made);
        }
    }
}

void LuckyDrawRewardsPanel::CollectRewards() {
    CurrencyObjectController::Instance()->MoveOnCurrencyObjectCanvas();
    // Taken now: closing this panel may end a completed period, which empties the event's gift.
    const std::shared_ptr<Gifts::Gift> gift = Draw()->cachedGift;
    const Ref<LuckyDrawRewardsPanel> self(this);
    // The claim waits its turn in the main flow, and the panel may be gone by then; in that case
    // the command finishes with an empty task.
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create([self, gift] { return self ? self->Claim(gift) : Task(); }, "LuckyDrawClaim"),
        true, true);
}

Task LuckyDrawRewardsPanel::Claim(std::shared_ptr<Gifts::Gift> gift) {
    const Ref<LuckyDraw> draw = Draw();
    CommonSignals::SetInputState(false);
    // The avatar, the run's reset and the items are granted and saved in one frame.
    draw->cachedGift = gift;
    // The gift is put back just above because closing the panel may have cleared it from the
    // event. The avatar is claimed before the progression is reset, while the run's state still
    // stands.
    draw->TryToClaimAvatarReward(true);
    draw->ResetProgression();
    // The flight's task is held and awaited last, so both saves go ahead without waiting for the
    // animation.
    const Task flight = CurrencyObjectController::Instance()->MoveCurrencyObjectsToTargets(
        CurrencyChangeSource::LuckyDraw, {.duration = FLIGHT_SECONDS, .muteIndicator = true});
    InGameEventSystem::Instance()->SaveEventDatas();
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
    co_await flight;
    // Input returns when the flight is over, matching the switch-off at the start of the claim.
    CommonSignals::SetInputState(true);
}

} // namespace InGameEvents::LuckDrawEvent
