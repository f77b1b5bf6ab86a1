#include "game/events/season_pass/ui/zud_oriv_full_screen_panel.h"

#include "engine/ui/scroll_view.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/events/framework/ui/gift_container_separator.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/events/season_pass/ui/masters_league_screens.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/events/season_pass/zud_oriv_purchase_panel.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/commands/commands.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(ZudOrivScreens::GiftSlot);
REGISTER_TYPE(ZudOrivScreens::GiftContainer);
REGISTER_TYPE(ZudOrivFullScreenPanel);

using namespace InGameEvents;
using Gifts::EnvironmentItemBuilder;

namespace {

Ref<ZudOriv> SeasonPass() {
    const auto events = InGameEventSystem::Instance();
    return events ? events->GetInGameEvent<ZudOriv>() : nullptr;
}

} // namespace

void ZudOrivScreens::GiftSlot::Describe(Fields& fields) {
    fields.Required("icon", icon);
    fields("amount", amount);
    fields.Required("claimButton", claimButton);
    fields.Required("tick", tick);
    fields("lock", lock);
    fields.Required("builderIcon", builderIcon);
}

void ZudOrivScreens::GiftSlot::Show(const ZudOrivGift& gift, bool isClaimed, bool isReached, bool isLocked) {
    const Gifts::GiftItems items = gift.AllItems();
    node->SetActive(!items.empty());
    if (items.empty()) {
        return;
    }
    const bool isBuilder = bool(std::dynamic_pointer_cast<EnvironmentItemBuilder>(items.front()));
    icon->SetSprite(isBuilder ? builderIcon : items.front()->GetIconSprite());
    if (amount) {
        const auto counted = std::dynamic_pointer_cast<Gifts::IGameItem>(items.front());
        amount->SetText(counted && !isBuilder ? counted->AmountString() : "");
    }
    tick->SetActive(isClaimed);
    if (lock) {
        lock->SetActive(isLocked && !isClaimed);
    }
    claimButton->node->SetActive(isReached && !isClaimed && !isLocked);
}

void ZudOrivScreens::GiftContainer::Describe(Fields& fields) {
    fields.Required("stageText", stageText);
    fields.Required("freeSlot", freeSlot);
    fields.Required("premiumSlot", premiumSlot);
    fields("background", background);
}

void ZudOrivScreens::GiftContainer::Initialize(int index) {
    stageIndex = index;
    freeSlot->claimButton->SetOnClick(this, [this] { Claim(true); });
    premiumSlot->claimButton->SetOnClick(this, [this] { Claim(false); });
    CheckGiftContainer();
}

void ZudOrivScreens::GiftContainer::CheckGiftContainer() {
    const Ref<ZudOriv> pass = SeasonPass();
    if (!pass || stageIndex < 0 || stageIndex >= pass->StageCount()) {
        return;
    }
    const ZudOrivStageInfo& stage = pass->StageAt(stageIndex);
    const GiftCollectData& flags = *pass->GetGiftCollectData(stageIndex);
    const bool isReached = stageIndex < pass->StageIndex() ||
                           (stageIndex == pass->StageIndex() && pass->CollectedKeyCount() >= pass->MaxScore());
    stageText->SetText(std::to_string(stageIndex + (pass->IsFirstZudOriv() ? 1 : 0)));
    freeSlot->Show(*stage.gifts.free, flags.isFreeGiftCollected, isReached, pass->IsLocked());
    premiumSlot->Show(*stage.gifts.premium, flags.isPremiumGiftCollected, isReached, !pass->Purchased());
    if (background) {
        background->SetAlpha(isReached ? 1 : 0.6f);
    }
}

void ZudOrivScreens::GiftContainer::Claim(bool freeGift) {
    const Ref<ZudOriv> pass = SeasonPass();
    if (!pass || stageIndex < 0 || stageIndex >= pass->StageCount()) {
        return;
    }
    const GiftCollectData& flags = *pass->GetGiftCollectData(stageIndex);
    // A second tap on the same gift, before the row has caught up, claims nothing.
    if (freeGift ? flags.isFreeGiftCollected : flags.isPremiumGiftCollected) {
        return;
    }
    if (const Ref<ZudOrivFullScreenPanel> panel = node->GetInParent<ZudOrivFullScreenPanel>()) {
        panel->giftClaimed = true;
    }
    pass->CollectGiftsAsync(pass->StageAt(stageIndex), node, freeGift);
    CheckGiftContainer();
}

void ZudOrivFullScreenPanel::Describe(Fields& fields) {
    InGameEventFullScreenPanel::Describe(fields);
    fields.Required("headerText", headerText);
    fields.Required("keyCountText", keyCountText);
    fields.Required("rows", rows);
    fields.Required("rowPrefab", rowPrefab);
    fields.Required("stageList", stageList);
    fields.Required("leagueSection", leagueSection);
    fields.Required("leagueRowPrefab", leagueRowPrefab);
    fields.Required("buyButton", buyButton);
    fields.Required("separator", separator);
    fields.Operation("OnCloseButtonClick", [this] { OnCloseButtonClick(); });
    fields.Operation("OnBuyButtonClick", [this] { OnBuyButtonClick(); });
    fields.Operation("ShowInfoPanel", [this] { ShowInfoPanel(); });
}

void ZudOrivFullScreenPanel::Awake() {
    FindEvent<InGameEvents::ZudOriv>();
}

Ref<ZudOriv> ZudOrivFullScreenPanel::ZudOriv() const {
    return inGameEvent.As<InGameEvents::ZudOriv>();
}

void ZudOrivFullScreenPanel::ShowSection() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const bool league = pass->IsMastersLeagueEnvironmentActive();
    // The free track offers the premium one until it is bought.
    buyButton->SetActive(!pass->IsFirstZudOriv() && !pass->Purchased() && pass->IsProductPurchasable());
    stageList->SetActive(!league);
    leagueSection->SetActive(league);
    if (league) {
        return;
    }
    // What the list shows is what the player has seen: the league's entry opens once the last stage was seen done.
    const bool lastStageDone = pass->StageIndex() == pass->StageCount() - 1 &&
                               IStageBasedAdditions::IsStageCompleted(*pass, pass->StageIndex());
    pass->UpdateKeyCountAtLastShow();
    pass->SetLastShowedStageIndex(lastStageDone ? pass->StageCount() : pass->StageIndex());
    SetSeparatorPosition(pass->LastShowedStageIndex());
    if (leagueContainer) {
        leagueContainer->Initialize();
    }
    FocusOnStage();
}

void ZudOrivFullScreenPanel::FocusOnStage() {
    const std::optional<int> stage = std::exchange(stageIndexToFocus, std::nullopt);
    const Ref<ScrollView> list = rows->Parent() ? rows->Parent()->Get<ScrollView>() : nullptr;
    if (!stage || !list || containers.size() < 2) {
        return;
    }
    // The first row lies at the top of the list.
    const float last = static_cast<float>(containers.size() - 1);
    list->StopMovement();
    list->SetVerticalNormalizedPosition(std::clamp(1 - static_cast<float>(*stage) / last, 0.0f, 1.0f));
}

void ZudOrivFullScreenPanel::SetState(bool active) {
    const bool hadClaims = std::exchange(giftClaimed, false) && !active;
    InGameEventFullScreenPanel::SetState(active);
    if (active) {
        ZudOriv()->IncreaseImpressionCount();
        ShowSection();
    } else if (hadClaims) {
        InGameEventSystem::Instance()->SaveEventDatasToCloud();
    }
}

void ZudOrivFullScreenPanel::ResetPanel() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    headerText->SetText(pass->HeaderText());
    keyCountText->SetText(std::to_string(std::max(0, pass->CollectedKeyCount())));
    while (std::ssize(containers) < pass->StageCount()) {
        const Ref<ZudOrivScreens::GiftContainer> row = Instantiate<ZudOrivScreens::GiftContainer>(rowPrefab, rows);
        containers.push_back(row);
    }
    for (int index = 0; index < std::ssize(containers); ++index) {
        containers[index]->node->SetActive(index < pass->StageCount());
        containers[index]->Initialize(index);
    }
    const bool hasLeague = pass->IsCurrentTemplateContainsMastersLeague();
    if (hasLeague && !leagueContainer) {
        leagueContainer = Instantiate<ZudOrivScreens::MastersLeagueContainer>(leagueRowPrefab, rows);
    }
    if (leagueContainer) {
        leagueContainer->node->SetActive(hasLeague);
        leagueContainer->node->SetAsLastSibling();
        if (hasLeague) {
            leagueContainer->Initialize();
        }
    }
}

void ZudOrivFullScreenPanel::SetSeparatorPosition(int stageIndex) {
    const bool isShown = stageIndex > 0 && stageIndex < std::ssize(containers);
    separator->node->SetActive(isShown);
    if (!isShown) {
        return;
    }
    // It rides on its row, so that it scrolls with the list.
    const Ref<Node> row = containers[stageIndex]->node;
    separator->node->SetParent(row, false);
    separator->SetPosition(row);
    separator->SetState(true, false);
}

void ZudOrivFullScreenPanel::OnBuyButtonClick() {
    const Ref<Panel> purchase = GameManager::Instance()->gameUIController->ZudOrivPurchasePanel();
    const auto fill = [purchase] {
        purchase.As<ZudOrivPurchasePanel>()->Initialize(
            true, {}, [purchase] { purchase->Close(); }, ZudOrivPurchaseSource::ZudOrivPanel);
        return Task();
    };
    CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(purchase, fill), true, true);
}

void ZudOrivFullScreenPanel::ShowInfoPanel() {
    const Ref<ZudOrivUIController> controller = ZudOriv()->GetUIController().As<ZudOrivUIController>();
    if (!controller) {
        return;
    }
    const Ref<Panel> info = ZudOriv()->IsMastersLeagueEnvironmentActive() ? controller->MastersLeagueInfoPanel()
                                                                          : controller->ZudOrivInfoPanel();
    // The info panel closes this screen, and the screen comes back after it.
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(Ref<Panel>(this)), false, true);
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(info), true, true);
}

void ZudOrivFullScreenPanel::CheckGiftContainers() {
    for (const Ref<ZudOrivScreens::GiftContainer>& row : containers) {
        if (row) {
            row->CheckGiftContainer();
        }
    }
}

void ZudOrivFullScreenPanel::OnCloseButtonClick() {
    // What was claimed meanwhile is built once the screen has gone.
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create([] { return EnvironmentSystem::Instance()->BuildCachedEnvironmentItems(); },
                                      "ZudOrivBuildOnClose"),
        false, true);
    Close();
}

Task ZudOrivFullScreenPanel::CollectGiftsAsync(Ref<Node> row, const ZudOrivGift& gift) {
    const std::shared_ptr<Gifts::Gift> shown = ZudOrivGift::WithoutBuilders(gift.AllItems());
    keyCountText->SetText(std::to_string(std::max(0, ZudOriv()->CollectedKeyCount())));
    if (!shown->AllItems().empty()) {
        co_await GiftSystem::Instance()->nonPackedGiftsUIController->CollectMutedGifts(
            shown, CurrencyChangeSource::ZudOrivFree, false, false, false);
    }
}
