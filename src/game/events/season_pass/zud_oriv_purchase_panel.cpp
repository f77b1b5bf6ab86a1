#include "game/events/season_pass/zud_oriv_purchase_panel.h"

#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/events/season_pass/zud_oriv_purchase_canvas.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/shop/tiles/item_ui.h"

REGISTER_TYPE(ZudOrivPurchasePanel);
REGISTER_TYPE(ZudOrivOfferPanel);

using namespace InGameEvents;

namespace {

constexpr float OVERLAY_SECONDS = 0.15f;
constexpr int GOLD_STEP = 100;
constexpr int TIME_STEP = 1800;

Ref<ZudOriv> Pass() {
    return InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>();
}

Ref<GameUIController> Hud() {
    return GameManager::Instance()->gameUIController;
}

int RoundUpTo(int value, int step) {
    return (value + step - 1) / step * step;
}

} // namespace

void ZudOrivPurchasePanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("zudOrivItemUI", zudOrivItemUI);
    fields.Required("extraMoveBadge", extraMoveBadge);
    fields.Required("headerText", headerText);
    fields.Required("descriptionText", descriptionText);
    fields.Required("goldAmountText", goldAmountText);
    fields.Required("lifeTimerText", lifeTimerText);
    fields.Required("positiveItemCountText", positiveItemCountText);
    fields.Required("positiveItemTimerText", positiveItemTimerText);
    fields.Operation("Cancel", [this] { OnCancel(); });
}

void ZudOrivPurchasePanel::Initialize(bool subFlow, Action onPurchase, Action onCancel, ZudOrivPurchaseSource source) {
    executeSubFlow = subFlow;
    if (executeSubFlow) {
        Hud()->SetActiveInputDisabler(true, OVERLAY_SECONDS);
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
    const Ref<InAppPurchaseController> store = InAppPurchaseController::Instance();
    if (store && store->isInitialized) {
        purchaseSubscription =
            CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &ZudOrivPurchasePanel::OnPurchaseComplete);
    }
    const Ref<ZudOriv> pass = Pass();
    const bool isTileReady = zudOrivItemUI->TryToInitialize(pass->InAppProduct());
    InitializeGiftAreas();
    EventLogger::LogInAppPanelInitialization(pass->ReportedName(), isTileReady);
}

void ZudOrivPurchasePanel::InitializeGiftAreas() {
    int gold = 0;
    int lifeSeconds = 0;
    int itemCount = 0;
    int timedSeconds = 0;
    const Ref<ZudOriv> pass = Pass();
    for (int stage = 0; stage < pass->StageCount(); ++stage) {
        for (const auto& item : pass->StageAt(stage).gifts.premium->consumableItems) {
            if (!item) {
                continue;
            }
            if (item->Is(Gifts::ConsumableItemType::Gold, Gifts::ConsumableItemAmountType::CountBased)) {
                gold += item->amount;
            } else if (item->Is(Gifts::ConsumableItemType::Life, Gifts::ConsumableItemAmountType::TimeBased)) {
                lifeSeconds += item->amount;
            } else if (item->IsTimeBased()) {
                timedSeconds += item->amount;
            } else {
                itemCount += item->amount;
            }
        }
    }
    goldAmountText->SetText(Extensions::GetCountBasedStr(gold / GOLD_STEP * GOLD_STEP, "x"));
    lifeTimerText->SetText(Extensions::GetTimeBasedStr(RoundUpTo(lifeSeconds, TIME_STEP), false, true));
    positiveItemCountText->SetText(Extensions::GetCountBasedStr(itemCount, "x"));
    positiveItemTimerText->SetText(Extensions::GetTimeBasedStr(RoundUpTo(timedSeconds, TIME_STEP), false, true));
}

bool ZudOrivPurchasePanel::Displayable() {
    const Ref<ZudOriv> pass = Pass();
    return pass && pass->eventState != InGameEventState::Passive;
}

Task ZudOrivPurchasePanel::Open(Action callback) {
    const Ref<ZudOriv> pass = Pass();
    const std::string header = pass->HeaderText();
    headerText->SetText(header);
    descriptionText->SetText(
        Strings::Replace(Phrases::Get("InGameEvents/ZudOriv/SpecialRewardsDescription"), "*", header));
    const auto game = GameManager::Instance();
    extraMoveBadge->SetActive(game->IsGameStatusMatch(GameStatus::Fail) &&
                              !game->IsGameStatusMatch(GameStatus::Leaving));
    co_await Panel::Open(std::move(callback));
}

void ZudOrivPurchasePanel::Close(Action callback, bool ignoreCommand) {
    if (executeSubFlow) {
        Hud()->SetActiveInputDisabler(false, OVERLAY_SECONDS);
        Hud()->SetInputDisablerEvent({});
    }
    Panel::Close(std::move(callback), ignoreCommand);
}

int ZudOrivPurchasePanel::GetSortingOrder() const {
    const Ref<Canvas> canvas = node->Get<Canvas>();
    return canvas ? canvas->SortingOrder() : 0;
}

void ZudOrivPurchasePanel::OnDisable() {
    StopListening();
}

void ZudOrivPurchasePanel::StopListening() {
    if (purchaseSubscription != Subscription::None) {
        CommonSignals::OnProcessPurchaseComplete.Unsubscribe(std::exchange(purchaseSubscription, Subscription::None));
    }
}

void ZudOrivPurchasePanel::OnCancel() {
    StopListening();
    if (Action cancel = std::exchange(cancelCallback, {})) {
        cancel();
    } else {
        Close();
    }
}

void ZudOrivPurchasePanel::RunPurchaseCallback() {
    if (Action callback = std::exchange(purchaseCallback, {})) {
        callback();
    }
}

void ZudOrivPurchasePanel::OnPurchaseComplete(const std::string& id, bool isSucceeded) {
    const Ref<ZudOriv> pass = Pass();
    const auto product = pass ? pass->InAppProduct() : nullptr;
    // A shop without the pass's product matches no purchase.
    if (!product || id != product->GetID()) {
        return;
    }
    if (!isSucceeded) {
        PurchaseCanvasController::Instance()->OpenPurchaseFailPanel();
        return;
    }
    StopListening();
    cancelCallback = {};
    if (executeSubFlow) {
        Hud()->SetInputDisablerEvent({});
    }
    auto congrats = Commands::BaseCommand::Create([] { return Hud()->ZudOrivPurchaseCanvas()->CongratsTask(); },
                                                  "ZudOrivCongratulations");
    if (executeSubFlow) {
        CommandManager::PushCommandInSubFlow(std::move(congrats), true, true);
    } else {
        CommandManager::PushCommandInMainFlow(std::move(congrats), true, true);
    }
    Close();
    EventLogger::LogZudOrivPurchaseComplete(zudOrivPurchaseSource, pass->StageIndex());
}

void ZudOrivOfferPanel::Describe(Fields& fields) {
    fields.Required("headerText", headerText);
}

void ZudOrivOfferPanel::OnEnable() {
    const Ref<ZudOriv> pass = Pass();
    if (!pass) {
        return;
    }
    headerText->SetText(pass->HeaderText());
    CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &ZudOrivOfferPanel::OnPurchaseComplete);
    pass->InGameEventStateChanged.Subscribe(this, [this](InGameEventState state) {
        if (state != InGameEventState::Active) {
            SetActive(false);
        }
    });
}

void ZudOrivOfferPanel::OnDisable() {
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    if (const Ref<ZudOriv> pass = Pass()) {
        pass->InGameEventStateChanged.Unsubscribe(this);
    }
}

void ZudOrivOfferPanel::OnPurchaseComplete(const std::string& id, bool isSucceeded) {
    const auto product = Pass()->InAppProduct();
    if (isSucceeded && product && id == product->GetID()) {
        SetActive(false);
    }
}

void ZudOrivOfferPanel::SetActive(bool isActive) {
    node->SetActive(isActive);
}
