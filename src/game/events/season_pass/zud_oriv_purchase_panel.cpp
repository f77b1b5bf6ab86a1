/*
 * Runs three offers of the pass and what follows a purchase. The purchase panel and the detailed
 * offer listen to the purchase signal, let IsPassBought sort out the results, and queue the next
 * screens as commands; the small offer only hides itself. The purchase panel keeps its caller's
 * callback until the congratulation canvas asks for it through RunPurchaseCallback, while a cancel
 * takes the cancel callback instead. Subscriptions to purchases are dropped as soon as a panel is
 * bought from, cancelled or disabled.
 */
#include "game/events/season_pass/zud_oriv_purchase_panel.h"

#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/ui/zud_oriv_full_screen_panel.h"
#include "game/events/season_pass/ui/zud_oriv_lite_panel.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/events/season_pass/zud_oriv_purchase_canvas.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/calendar.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/shop/tiles/badge.h"
#include "game/shop/tiles/item_ui.h"
#include "game/startup/time_controller.h"
#include "game/ui/text/partial_golden_shine_effect_text.h"

REGISTER_TYPE(ZudOrivPurchasePanel);
REGISTER_TYPE(ZudOrivOfferPanel);
REGISTER_TYPE(ZudOrivDetailedOfferPanel);

using namespace InGameEvents;

namespace {

constexpr float OVERLAY_SECONDS = 0.15f;
constexpr int GOLD_STEP = 100;
constexpr int TIME_STEP = 1800;
/// Over the store, the panel lies this far in front of the game's own screens.
constexpr int STORE_SORTING_OFFSET = 5;
constexpr std::string_view GOLDEN_SEPARATOR = "*";

// Looked up anew on each call and possibly null, so callers that can run without a pass test the
// result.
Ref<ZudOriv> Pass() {
    return InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>();
}

Ref<GameUIController> Hud() {
    return GameManager::Instance()->gameUIController;
}

/// Whether the result is a purchase of the pass that went through. A failed one opens the store's notice; a shop
/// without the pass's product matches no purchase at all.
bool IsPassBought(const std::string& id, bool isSucceeded) {
    const Ref<ZudOriv> pass = Pass();
    const auto product = pass ? pass->InAppProduct() : nullptr;
    // The id is compared before success is looked at, so a failed purchase of another product does
    // not open the notice from here.
    if (!product || id != product->GetID()) {
        return false;
    }
    if (!isSucceeded) {
        PurchaseCanvasController::Instance()->OpenPurchaseFailPanel();
    }
    return isSucceeded;
}

CommandManager::Command Congratulations() {
    // The canvas is asked for inside the lambda, so it is made when the command's function is
    // called and not when the command is queued.
    return Commands::BaseCommand::Create([] { return Hud()->ZudOrivPurchaseCanvas()->CongratsTask(); },
                                         "ZudOrivCongratulations");
}

/// The pass is worth this many times its price.
constexpr std::string_view VALUE_MULTIPLIER = "13";
constexpr int VALUE_MULTIPLIER_TEXT_SIZE = 35;

void ShowValueBadge(const Ref<Badge>& badge) {
    const Ref<ZudOriv> pass = Pass();
    const auto product = pass ? pass->InAppProduct() : nullptr;
    if (!badge) {
        return;
    }
    // With no product there is no price to set the value against, so the badge is hidden.
    if (!product) {
        badge->node->SetActive(false);
        return;
    }
    badge->SetState(true, *product, BadgeType::None, "");
    // Only the multiplier's line gets the text size; the second line keeps the badge's own.
    badge->SetBadgeText(
        Extensions::SetRichTextSize(Strings::Replace(Phrases::Get("SpecialOffer/xMultiplier"), "*", VALUE_MULTIPLIER),
                                    VALUE_MULTIPLIER_TEXT_SIZE) +
        "\n" + Phrases::Get("SpecialOffer/Value"));
}

int RoundUpTo(int value, int step) {
    // Integer division drops the remainder, so adding step - 1 first rounds up: with a step of
    // 1800, 1801 becomes 3600, while 1800 and 0 stay as they are.
    return (value + step - 1) / step * step;
}

} // namespace

void ZudOrivPurchasePanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("canvas", canvas);
    fields.Required("zudOrivItemUI", zudOrivItemUI);
    fields.Required("extraMoveBadge", extraMoveBadge);
    fields.Required("avatarsField", avatarsField);
    fields.Required("badge", badge);
    fields.Required("headerText", headerText);
    fields.Required("descriptionText", descriptionText);
    fields.Required("goldAmountText", goldAmountText);
    fields.Required("lifeTimerText", lifeTimerText);
    fields.Required("positiveItemCountText", positiveItemCountText);
    fields.Required("positiveItemTimerText", positiveItemTimerText);
    fields("StylizedComponents", stylizedComponents);
    fields.Operation("Cancel", [this] { OnCancel(); });
}

// Prepares the panel for one showing and can be called again: the callbacks are replaced and the
// purchase subscription is renewed. It needs an existing pass, which Displayable tests. The sub
// flow flag is kept because Close and OnPurchaseComplete have to act on the same choice later.
void ZudOrivPurchasePanel::Initialize(bool subFlow, Action onPurchase, Action onCancel, ZudOrivPurchaseSource source) {
    executeSubFlow = subFlow;
    if (executeSubFlow) {
        Hud()->SetActiveInputDisabler(true, OVERLAY_SECONDS);
        // The interface holds this handler, so it tests the reference in case the panel has been
        // destroyed by the time of the tap.
        Hud()->SetInputDisablerEvent([self = Ref(this)] {
            if (self) {
                self->OnCancel();
            }
        });
    }
    zudOrivPurchaseSource = source;
    purchaseCallback = std::move(onPurchase);
    cancelCallback = std::move(onCancel);
    // However often the panel is prepared, one purchase is congratulated once.
    StopListening();
    // Without an initialized store nothing is subscribed, and purchaseSubscription stays None.
    const Ref<InAppPurchaseController> store = InAppPurchaseController::Instance();
    if (store && store->isInitialized) {
        purchaseSubscription =
            CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &ZudOrivPurchasePanel::OnPurchaseComplete);
    }
    const Ref<ZudOriv> pass = Pass();
    ShowValueBadge(badge);
    // The result only goes into the log; a tile that is not ready does not keep the panel from
    // showing.
    const bool isTileReady = zudOrivItemUI->TryToInitialize(pass->InAppProduct());
    if (zudOrivPurchaseSource == ZudOrivPurchaseSource::Store) {
        BringToFront();
    }
    InitializeGiftAreas();
    InitializeStylizedComponents();
    EventLogger::LogInAppPanelInitialization(pass->ReportedName(), isTileReady);
}

// Gives the panel's canvas its own sorting, which Close switches off again. If the gameplay canvas
// has order 10, the panel gets 15.
void ZudOrivPurchasePanel::BringToFront() {
    const Ref<GameUIController> hud = Hud();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayer(hud->GetSortingLayerName());
    canvas->SetSortingOrder(hud->GetSortingOrderOfGamePlayCanvas() + STORE_SORTING_OFFSET);
    // Comes last because it reads the panel's sorting order, which the lines above set.
    hud->BringInputDisablerToFrontier(hud->ZudOrivPurchasePanel()->GetSortingOrder());
}

void ZudOrivPurchasePanel::InitializeStylizedComponents() {
    if (const Ref<ZudOriv> pass = Pass()) {
        pass->InitializeStylizedComponents(stylizedComponents);
    }
}

void ZudOrivPurchasePanel::InitializeGiftAreas() {
    avatarsField->Initialize();
    Gifts::GiftItems items;
    const Ref<ZudOriv> pass = Pass();
    // Every stage counts here, whatever the player has reached; the detailed offer narrows the
    // range once the score can no longer grow.
    for (int stage = 0; stage < pass->StageCount(); ++stage) {
        for (const auto& item : pass->StageAt(stage).gifts.premium->CurrencyObjectItems()) {
            if (item) {
                items.push_back(item);
            }
        }
    }
    const Extensions::GiftDetails details = Extensions::GetGiftDetails(items);
    // Gold is rounded down to full hundreds and times up to full half hours: 1250 gold shows as
    // 1200, and 5000 seconds become 5400, an hour and a half.
    goldAmountText->SetText(Extensions::GetCountBasedStr(details.gold / GOLD_STEP * GOLD_STEP, "x"));
    lifeTimerText->SetText(Extensions::GetTimeBasedStr(RoundUpTo(details.lifeSeconds, TIME_STEP), false, true));
    positiveItemCountText->SetText(Extensions::GetCountBasedStr(details.itemCount, "x"));
    positiveItemTimerText->SetText(Extensions::GetTimeBasedStr(RoundUpTo(details.itemSeconds, TIME_STEP), false, true));
}

bool ZudOrivPurchasePanel::Displayable() {
    const Ref<ZudOriv> pass = Pass();
    // Any state but Passive will do, which is wider than the Active state that CheckEventState
    // insists on when the state changes.
    return pass && pass->eventState != InGameEventState::Passive;
}

Task ZudOrivPurchasePanel::Open(Action callback) {
    const Ref<ZudOriv> pass = Pass();
    const std::string header = pass->HeaderText();
    headerText->SetText(header);
    descriptionText->SetText(Phrases::Get("InGameEvents/ZudOriv/SpecialRewardsDescription"), header, GOLDEN_SEPARATOR);
    const auto game = GameManager::Instance();
    // This is the same test as in OfferExtraMovesToFailedLevel, so the badge and the extra moves
    // go by one condition; change them together.
    extraMoveBadge->SetActive(game->IsGameStatusMatch(GameStatus::Fail) &&
                              !game->IsGameStatusMatch(GameStatus::Leaving));
    co_await Panel::Open(std::move(callback));
}

// Takes back what Initialize set up. In the sub flow the dimmed screen goes and its tap handler is
// emptied, so that a later tap cannot reach OnCancel. The purchase callback is left in place,
// since the congratulations still need it after the panel has closed.
void ZudOrivPurchasePanel::Close(Action callback, bool ignoreCommand) {
    if (executeSubFlow) {
        Hud()->SetActiveInputDisabler(false, OVERLAY_SECONDS);
        Hud()->SetInputDisablerEvent({});
    }
    canvas->SetOverrideSorting(false);
    Panel::Close(std::move(callback), ignoreCommand);
}

int ZudOrivPurchasePanel::GetSortingOrder() const {
    // This is the canvas on the panel's own node, and the local name hides the member; a node
    // without one counts as order 0.
    const Ref<Canvas> canvas = node->Get<Canvas>();
    return canvas ? canvas->SortingOrder() : 0;
}

void ZudOrivPurchasePanel::OnEnable() {
    if (const Ref<ZudOriv> pass = Pass()) {
        pass->InGameEventStateChanged.Subscribe(this, &ZudOrivPurchasePanel::CheckEventState);
    }
}

void ZudOrivPurchasePanel::OnDisable() {
    // Purchases are no longer heard once the panel is disabled. Enabling it again restores only
    // the state subscription, so Initialize has to run before the next sale.
    StopListening();
    if (const Ref<ZudOriv> pass = Pass()) {
        pass->InGameEventStateChanged.Unsubscribe(this);
    }
}

void ZudOrivPurchasePanel::CheckEventState(InGameEventState state) {
    if (state != InGameEventState::Active) {
        OnCancel();
    }
}

void ZudOrivPurchasePanel::StopListening() {
    if (purchaseSubscription != Subscription::None) {
        // The exchange leaves None behind, so the calls from Initialize, OnDisable, OnCancel and
        // OnPurchaseComplete can follow each other without unsubscribing twice.
        CommonSignals::OnProcessPurchaseComplete.Unsubscribe(std::exchange(purchaseSubscription, Subscription::None));
    }
}

void ZudOrivPurchasePanel::OnCancel() {
    StopListening();
    // A cancel callback takes the place of Close, so a caller that passes one has to close the
    // panel itself. The member is emptied before the call, so if the callback leads back here, the
    // second pass goes to Close.
    if (Action cancel = std::exchange(cancelCallback, {})) {
        cancel();
    } else {
        Close();
    }
}

void ZudOrivPurchasePanel::RunPurchaseCallback() {
    // Emptied before the call, so a callback that prepares the panel anew does not lose the
    // callback it has just set.
    if (Action callback = std::exchange(purchaseCallback, {})) {
        callback();
    }
}

void ZudOrivPurchasePanel::OnPurchaseComplete(const std::string& id, bool isSucceeded) {
    if (!IsPassBought(id, isSucceeded)) {
        return;
    }
    const Ref<ZudOriv> pass = Pass();
    StopListening();
    // Dropped without being run, because the purchase went through; a later OnCancel then merely
    // closes the panel.
    cancelCallback = {};
    const Ref<GameUIController> hud = Hud();
    hud->BringMainCanvasToDefaultSortingOrder();
    hud->BringInputDisablerToDefaultPosition();
    // The congratulations go into the same flow that the panel was opened in.
    if (executeSubFlow) {
        hud->SetInputDisablerEvent({});
        CommandManager::PushCommandInSubFlow(Congratulations(), true, true);
    } else {
        CommandManager::PushCommandInMainFlow(Congratulations(), true, true);
    }
    // The command is queued before the panel closes, and purchaseCallback outlives the closing
    // until the canvas runs it.
    Close();
    EventLogger::LogZudOrivPurchaseComplete(zudOrivPurchaseSource, pass->StageIndex());
}

void ZudOrivOfferPanel::Describe(Fields& fields) {
    fields.Required("headerText", headerText);
    fields("avatarsField", avatarsField);
    fields("onDisableEvent", onDisableEvent);
}

void ZudOrivOfferPanel::OnEnable() {
    const Ref<ZudOriv> pass = Pass();
    // With no pass there is nothing to show or to listen for, so the widget keeps whatever texts
    // it has.
    if (!pass) {
        return;
    }
    headerText->SetText(pass->HeaderText());
    if (avatarsField) {
        avatarsField->Initialize();
    }
    CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &ZudOrivOfferPanel::OnPurchaseComplete);
    pass->InGameEventStateChanged.Subscribe(this, [this](InGameEventState state) {
        if (state != InGameEventState::Active) {
            SetActive(false);
        }
    });
}

void ZudOrivOfferPanel::OnDisable() {
    // No subscription token is kept in this class; both signals are released by their receiver.
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    if (const Ref<ZudOriv> pass = Pass()) {
        pass->InGameEventStateChanged.Unsubscribe(this);
    }
}

void ZudOrivOfferPanel::OnPurchaseComplete(const std::string& id, bool isSucceeded) {
    const auto product = Pass()->InAppProduct();
    // A failed purchase is passed over silently here, without the notice that IsPassBought opens.
    if (isSucceeded && product && id == product->GetID()) {
        SetActive(false);
    }
}

void ZudOrivOfferPanel::SetActive(bool isActive) {
    node->SetActive(isActive);
    if (!isActive) {
        // Raised after the node has been switched off, so a screen that lays itself out again in
        // response finds the widget already inactive.
        onDisableEvent();
    }
}

void ZudOrivDetailedOfferPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("headerText", headerText);
    fields.Required("descriptionText", descriptionText);
    fields.Required("zudOrivItemUI", zudOrivItemUI);
    fields("timeLimitedRewards", timeLimitedRewards);
    fields.Required("avatarsField", avatarsField);
    fields.Required("giftContainer", giftContainer);
    fields.Required("badge", badge);
    fields.Operation("Cancel", [this] {
        StopListening();
        Close();
    });
}

void ZudOrivDetailedOfferPanel::Awake() {
    FindEvent<ZudOriv>();
}

bool ZudOrivDetailedOfferPanel::Displayable() {
    const Ref<ZudOriv> pass = Pass();
    return pass && pass->eventState != InGameEventState::Passive;
}

// Open calls this each time, so it has to bear repetition: the cells are rebuilt and the old
// subscription is dropped before a new one is made.
void ZudOrivDetailedOfferPanel::Initialize(Ref<MenuController>) {
    InitializeGiftContainers();
    StopListening();
    const Ref<InAppPurchaseController> store = InAppPurchaseController::Instance();
    if (store && store->isInitialized) {
        purchaseSubscription =
            CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &ZudOrivDetailedOfferPanel::OnPurchaseComplete);
    }
    avatarsField->Initialize();
    ShowValueBadge(badge);
    zudOrivItemUI->TryToInitialize(Pass()->InAppProduct());
}

void ZudOrivDetailedOfferPanel::InitializeGiftContainers() {
    const Ref<ZudOriv> pass = Pass();
    // While the score can still grow, all stages are on offer; after that only those up to the
    // current one. With 30 stages and index 12, the loop ends at 29 in the first case and at 12 in
    // the second. The std::min below keeps an index past the last stage in range.
    const int last = pass->CanScoreBeIncreased() ? pass->StageCount() - 1 : pass->StageIndex();
    Gifts::GiftItems items;
    for (int stage = 0; stage <= std::min(last, pass->StageCount() - 1); ++stage) {
        for (const auto& item : pass->StageAt(stage).gifts.premium->CurrencyObjectItems()) {
            items.push_back(item);
        }
    }
    // Merging comes before sorting and before the cells are made, so equal gifts from several
    // stages share one cell.
    items = Extensions::MergeSameGifts(items);
    Extensions::SortByPriority(items);
    for (const Ref<Node>& cell : giftCells) {
        // The first cell is the template itself, which must survive for the next filling; only its
        // copies are destroyed.
        if (cell != giftContainer) {
            Destroy(cell);
        }
    }
    giftCells.clear();
    for (const auto& item : items) {
        const auto shown = std::dynamic_pointer_cast<Gifts::IGameItem>(item);
        // Gifts that are not an IGameItem have no icon or amount to show, so they get no cell.
        if (!shown) {
            continue;
        }
        // The first gift uses the template and later ones copy it. A copy starts with the first
        // gift's icon and text, so both are set for each cell, even when the text is empty.
        const Ref<Node> cell = giftCells.empty() ? giftContainer : Instantiate(giftContainer, giftContainer->Parent());
        cell->SetActive(true);
        cell->Child(0)->Get<Image>()->SetSprite(shown->GetIconSprite());
        const bool isCounted = std::dynamic_pointer_cast<Gifts::ConsumableItem>(item) ||
                               std::dynamic_pointer_cast<Gifts::InGameEventToken>(item);
        // A single counted gift shows its icon alone: an amount of 1 gives no text, 2 gives the
        // amount string. Other kinds show their amount string whatever it is.
        cell->Child(1)->Get<Text>()->SetText(isCounted && shown->Amount() < 2 ? "" : shown->AmountString());
        giftCells.push_back(cell);
    }
    // With no gifts to show, the template is hidden too, or it would stand there with old
    // contents.
    giftContainer->SetActive(!giftCells.empty());
}

Task ZudOrivDetailedOfferPanel::Open(Action callback) {
    Initialize();
    const Ref<ZudOriv> pass = Pass();
    const std::string header = pass->HeaderText();
    headerText->SetText(header);
    const bool isActive = pass->eventState == InGameEventState::Active;
    if (isActive) {
        // The first text invites the player to go on collecting; once the keys reach the maximum
        // score, the purchase text takes its place.
        const char* key = pass->CollectedKeyCount() < pass->MaxScore()
                              ? "InGameEvents/ZudOriv/WinAmazingRewards"
                              : "InGameEvents/ZudOriv/Tutorial/PurchaseZudOriv";
        descriptionText->SetText(Phrases::Get(key), header, GOLDEN_SEPARATOR);
    } else {
        descriptionText->SetText(Phrases::Get("InGameEvents/ZudOriv/LastChanceDescription"));
    }
    for (const Ref<Node>& reward : timeLimitedRewards) {
        reward->SetActive(isActive);
    }
    co_await InGameEventPanel::Open(std::move(callback));
    // The showing is recorded only after the base panel's Open has finished, together with the
    // time, the level progress and the stage at that point.
    pass->detailedOfferPanelShown = true;
    pass->ZudOrivData().detailedOfferPanelData.UpdateData(
        Extensions::ToFixedLocalTime(TimeController::Instance()->CurrentTime()),
        UserDataController::Instance()->lastSubmittedLevel + UserDataController::Instance()->ultimateModeLevelIndex,
        pass->StageIndex());
}

void ZudOrivDetailedOfferPanel::OnDisable() {
    StopListening();
}

void ZudOrivDetailedOfferPanel::StopListening() {
    if (purchaseSubscription != Subscription::None) {
        CommonSignals::OnProcessPurchaseComplete.Unsubscribe(std::exchange(purchaseSubscription, Subscription::None));
    }
}

void ZudOrivDetailedOfferPanel::OnPurchaseComplete(const std::string& id, bool isSucceeded) {
    if (!IsPassBought(id, isSucceeded)) {
        return;
    }
    const Ref<ZudOriv> pass = Pass();
    StopListening();
    // Taken once, so the screens that follow and the source in the log agree.
    const bool isActive = pass->eventState == InGameEventState::Active;
    if (isActive) {
        // The congratulations first, then the pass screen.
        const Ref<ZudOrivFullScreenPanel> screen = pass->ZudOrivFullScreenPanel().As<ZudOrivFullScreenPanel>();
        CommandManager::PushCommandInMainFlow(
            Commands::PanelCommand::Create(Ref<Panel>(screen),
                                           [screen] {
                                               // The screen is tested again because this runs
                                               // later, when the command is carried out.
                                               if (screen) {
                                                   screen->SetSectionActive(ZudOrivFullScreenPanel::Section::Default,
                                                                            false);
                                               }
                                               return Task();
                                           }),
            false, true);
        CommandManager::PushCommandInMainFlow(Congratulations(), true, true);
    } else if (pass->IsReadyToCollectZudOrivGifts()) {
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(pass->ZudOrivCompletePanel()), true, true);
    }
    EventLogger::LogZudOrivPurchaseComplete(
        isActive ? ZudOrivPurchaseSource::DetailedOfferPanel : ZudOrivPurchaseSource::EndOfZudOriv, pass->StageIndex());
}

// The level's interface makes the panel when it is first asked for; the pass's own folder knows the type.
Ref<ZudOrivPurchasePanel> GameUIController::ZudOrivPurchasePanel() {
    // The leading :: is needed because inside GameUIController the bare name means this method and
    // not the class.
    return Make(zudOrivPurchasePanel, mainCanvas, MadeAs::Hidden)->Get<::ZudOrivPurchasePanel>();
}
