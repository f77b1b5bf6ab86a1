/*
 * Offers a player without lives several ways to go on: gold, a rewarded ad, received lives or an
 * offer. Initialize sets everything up in a fixed order, clearing old listeners, choosing the
 * buttons, binding them and then filling in texts and offers. Each grant made here first removes
 * the listeners, so that the panel does not answer its own gain as if the lives had come from
 * elsewhere. In the menu the panel then closes or gives way to another one, while in a level the
 * game retries.
 */
#include "game/economy/lives/extra_life_panel.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/economy/game_economy.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/lives/life_indicator.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/lives/user_life_consume_button.h"
#include "game/economy/neighbours.h"
#include "game/economy/store_visits.h"
#include "game/event_face/season_pass.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/services/ads/rewarded_ad_gift_panel.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/offers/panel_specific_offer.h"
#include "game/shop/offers/slidable_offers.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/ui/messages/warning_message_text.h"

using Commands::PanelCommand;
using Economy::IsInMenu;
using Gifts::ConsumableItem;
using Gifts::ConsumableItemType;

REGISTER_TYPE(ExtraLifePanel);

namespace {

constexpr int LIVES_PER_AD = 3;
constexpr auto AD_TYPE = Ads::RewardedAdType::ExtraLife;

// Used both for the grant and for the gift panel, so the lives shown match the lives given.
std::shared_ptr<ConsumableItem> AdReward() {
    return ConsumableItem::Counted(ConsumableItemType::Life, LIVES_PER_AD);
}

bool IsAdAvailable() {
    const auto ads = Ads::BaseAdManager::Instance();
    return ads && ads->isInitialized && ads->CheckPreviouslyWatchedAdDates(AD_TYPE) && ads->CanShowRewardedAd();
}

// Only displays the gift. GrantAdReward has already added the lives by then.
void ShowAdGift() {
    CommandManager::PushCommandInMainFlow(RewardedAdGiftPanel::CommandFor(Gifts::Gift::Of({AdReward()})), true, true);
}

} // namespace

void ExtraLifePanel::Describe(Fields& fields) {
    StylizedPanel::Describe(fields);
    fields.Required("rewardedAdButton", rewardedAdButton);
    fields.Required("userLifeConsumeButton", userLifeConsumeButton);
    fields.Required("extraLifePanelIndicator", extraLifePanelIndicator);
    fields.Required("extraLifePanelCostText", extraLifePanelCostText);
    fields.Required("freeLivesText", freeLivesText);
    fields("extraLifePanelOffers", extraLifePanelOffers);
    fields("extraLifeOffer", extraLifeOffer);
    fields("zudOrivOfferPanel", zudOrivOfferPanel);
    fields("zudOrivOfferPanelActionButton", zudOrivOfferPanelActionButton);
}

bool ExtraLifePanel::Displayable() {
    return !LifeSystem::Instance()->ReadyToPlay();
}

Task ExtraLifePanel::Open(Action callback) {
    StylizedPanel::Open(std::move(callback));
    // Initialize returns early while the panel is inactive, so it has to run after the base class
    // has opened it.
    Initialize(GameManager::Instance()->menuController);
    if (!IsInMenu()) {
        Economy::ShowGoldAbovePanel([panel = Ref(this)] { panel->ShowStore(); });
    }
    return {};
}

void ExtraLifePanel::Close(Action callback, bool ignoreCommand) {
    // Mirrors the condition in Open, where gold is put above the panel only outside the menu.
    if (!IsInMenu()) {
        Economy::HideGoldAbovePanel();
    }
    StylizedPanel::Close(std::move(callback), ignoreCommand);
}

void ExtraLifePanel::Initialize(Ref<MenuController> menuController) {
    StylizedPanel::Initialize(menuController);
    if (!IsActiveInHierarchy()) {
        return;
    }
    // Initialize runs at every opening, and the old listeners must go before BindControls adds new
    // ones.
    RemoveAllListeners();
    ChooseButtons();
    BindControls();
    freeLivesText->SetPhrase(IsInMenu() ? "FreeLives/Title" : "FreeLives/UserFreeLives");
    extraLifePanelCostText->SetText(std::to_string(Constants::EXTRA_LIVE_COST));
    if (extraLifePanelOffers) {
        ShowOfferCards();
    }
}

void ExtraLifePanel::RemoveAllListeners() {
    StylizedPanel::RemoveAllListeners();
    rewardedAdButton->RemoveAllListeners();
    extraLifePanelIndicator->OnLifeCountIncreasedEvent.Clear();
}

// Two of the three buttons show in every case. With received lives and enough gold, or with no ad
// available, they are the received lives and the gold. Otherwise the ad shows, next to the
// received lives if there are any and next to the gold if not.
void ExtraLifePanel::ChooseButtons() {
    const bool canPay = CurrencySystem::Instance()->GetGoldCount() >= Constants::EXTRA_LIVE_COST;
    const bool hasReceivedLives = LifeSystem::Instance()->ConsumableUserLifeCount() > 0;
    const bool showsAd = IsAdAvailable() && !(hasReceivedLives && canPay);
    rewardedAdButton->node->SetActive(showsAd);
    SetRewardedAdButtonState(showsAd, AD_TYPE, true);
    userLifeConsumeButton->node->SetActive(hasReceivedLives || !showsAd);
    actionButton->node->SetActive(!hasReceivedLives || !showsAd);
    // An ad may still be on offer here; the event looks at gold and received lives alone.
    if (!canPay && !hasReceivedLives) {
        EventLogger::LogGameCannotBeContinued();
    }
}

void ExtraLifePanel::BindControls() {
    actionButton->SetOnClick(this, [this] { TryToBuyExtraLivesWithGold(); });
    rewardedAdButton->SetOnClick(this, [this] { TryToBuyExtraLivesWithRewardedVideo(); });
    cancelButton->SetOnClick(this, [this] { Close(); });
    userLifeConsumeButton->Initialize(IsInMenu(), [this] { TryToConsumeUserLife(); });
    // Hears of lives that arrive by another way while the panel is open, such as a bought offer.
    extraLifePanelIndicator->OnLifeCountIncreasedEvent.Subscribe(this,
                                                                 &ExtraLifePanel::CheckPurchaseOnLifeCountIncreased);
}

// Both cards are optional in the prefab. The life offer takes place 0 and the other card place 1,
// and the slider is initialized last, after the cards have been handed to it.
void ExtraLifePanel::ShowOfferCards() {
    if (extraLifeOffer) {
        const bool isOffered = extraLifeOffer->IsReadyToShow();
        extraLifeOffer->node->SetActive(isOffered);
        if (isOffered) {
            extraLifeOffer->Initialize(extraLifePanelOffers, true);
            extraLifePanelOffers->ShowPanel(extraLifeOffer, 0);
        }
    }
    if (zudOrivOfferPanel) {
        const bool isOffered = SeasonPass::IsOfferedForSale() && SeasonPass::SeasonIndex() > 0;
        zudOrivOfferPanel->SetActive(isOffered);
        if (isOffered) {
            zudOrivOfferPanelActionButton->SetOnClick(this, [this] { ShowZudOrivPurchasePanel(); });
            extraLifePanelOffers->ShowPanel(zudOrivOfferPanel, 1);
        }
    }
    extraLifePanelOffers->Initialize();
}

void ExtraLifePanel::ShowZudOrivPurchasePanel() {
    // Asked at the tap, since the pass may have changed after the card was set up.
    if (SeasonPass::IsPassive()) {
        return;
    }
    const auto source =
        IsInMenu() ? ZudOrivPurchaseSource::ExtraLifePanelMenu : ZudOrivPurchaseSource::ExtraLifePanelGamePlay;
    CommandManager::PushCommandInMainFlow(
        SeasonPass::PurchasePanelCommand(source, {}, [self = Ref(this)] { self->Reopen(); }), true, true);
}

void ExtraLifePanel::ShowStore() {
    using enum InAppStore::StoreOpeningSource;
    Economy::VisitStoreFromPanel(this, {ExtraLifePanelMenu, ExtraLifePanelGamePlay});
}

void ExtraLifePanel::Reopen() {
    CommandManager::PushCommandInMainFlow(PanelCommand::Create(this), true, true);
}

void ExtraLifePanel::TryToBuyExtraLivesWithGold() {
    const auto source =
        IsInMenu() ? CurrencyChangeSource::ExtraLifeInMenuPanel : CurrencyChangeSource::ExtraLifeInGamePanel;
    // With too little gold the store opens instead, and the listeners stay bound because nothing
    // was granted.
    if (!CurrencySystem::Instance()->TryToSpendGold(Constants::EXTRA_LIVE_COST, source)) {
        ShowStore();
        return;
    }
    // Must come before the lives are added. Otherwise the indicator's event could reach
    // CheckPurchaseOnLifeCountIncreased, which closes the panel.
    RemoveAllListeners();
    // The price buys a whole set, as many lives as the maximum, and not a single one.
    const int fullSet = LifeSystem::Instance()->GetLifeData().MaxLifeCount();
    GameEconomy::Instance()->CollectItem(ConsumableItem::Counted(ConsumableItemType::Life, fullSet), source);
    EventLogger::LogPurchaseWithCoin("ExtraLifes");
    if (IsInMenu()) {
        Close();
    } else {
        GameManager::Instance()->Retry();
    }
}

void ExtraLifePanel::TryToBuyExtraLivesWithRewardedVideo() {
    const auto ads = Ads::BaseAdManager::Instance();
    if (!IsInMenu()) {
        ads->ShowRewardedVideo(AD_TYPE, [self = Ref(this)] {
            self->GrantAdReward(CurrencyChangeSource::ExtraLifeInGamePanelRewardedAd);
            GameManager::Instance()->Retry();
        });
    } else if (ads->CanShowRewardedAd()) {
        // In the menu the ad runs as a command of the main flow, whose task lasts until the ad has
        // ended. In a level the reward callback grants and retries directly.
        const auto watch = [self = Ref(this)] { return self->WatchAdInMenu(); };
        CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create(watch, "ExtraLifeAd"), true, true);
    } else {
        WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
    }
}

Task ExtraLifePanel::WatchAdInMenu() {
    // Turns the two callbacks of the ad into one result to wait for: true when the reward was
    // earned, false when not.
    const TaskCompletion<bool> watched;
    Ads::BaseAdManager::Instance()->ShowRewardedVideo(
        AD_TYPE, [watched] { watched.Complete(true); }, [watched] { watched.Complete(false); });
    if (co_await watched.GetTask()) {
        GrantAdReward(CurrencyChangeSource::ExtraLifeInMenuPanelRewardedAd);
        ShowAdGift();
    } else if (Displayable()) {
        Reopen();
    }
}

void ExtraLifePanel::GrantAdReward(CurrencyChangeSource source) {
    RemoveAllListeners();
    const auto reward = AdReward();
    GameEconomy::Instance()->CollectItem(reward, source);
    EventLogger::LogRewardedAdCompleted(
        AD_TYPE, std::vector<RewardedAdRewardInfo>{{reward->giftType, reward->amountType, reward->amount}});
    // Dated only here, after the reward, so an ad that was broken off does not count as watched.
    Ads::BaseAdManager::Instance()->AddRewardedAdDate(AD_TYPE);
}

// In the menu this opens the inbox and consumes nothing itself. In a level it uses the received
// lives and retries.
void ExtraLifePanel::TryToConsumeUserLife() {
    const auto& lives = LifeSystem::Instance();
    if (IsInMenu()) {
        const Ref<Panel> inbox = GameManager::Instance()->menuController->menuUIController->UserLifePanel();
        CommandManager::PushCommandInMainFlow(PanelCommand::Create(inbox), true, true);
    } else if (lives->ConsumableUserLifeCount() > 0 && !lives->ReadyToPlay()) {
        RemoveAllListeners();
        lives->ConsumeUserLifeInfos(CurrencyChangeSource::ExtraLifeInGamePanelUserLifeInventory);
        GameManager::Instance()->Retry();
        lives->SyncUserLifeInfos();
    }
}

void ExtraLifePanel::CheckPurchaseOnLifeCountIncreased() {
    // A waiting life gift means that the new lives came from the offer, so the success panel is
    // queued with its contents. Without one, say when a life has simply refilled, the panel just
    // closes.
    if (extraLifeOffer && LifeSystem::Instance()->IsThereAWaitingLifeGift()) {
        const auto successPanel = PurchaseCanvasController::Instance()->PurchaseSuccessPanel();
        // The gift is captured now, because the fill step runs later, when the queued panel's turn
        // comes.
        const auto fill = [successPanel, gift = extraLifeOffer->Gift()] {
            successPanel->Initialize(gift);
            return Task();
        };
        CommandManager::PushCommandInMainFlow(PanelCommand::Create(successPanel, fill), false, true);
    }
    Close();
}
