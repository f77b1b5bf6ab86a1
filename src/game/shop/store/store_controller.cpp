/*
 * Opens and closes the store page and keeps its sections, tiles and event reports in step. Show
 * activates the page, initializes the sections and reports an opening only if the store was
 * closed; Hide marks it closed at once and fades the page out before putting it away. ShowAsTask
 * serves callers that wait for the store to close, by watching the shared isStoreOpen flag. The
 * page is used as an overlay and as a menu tab, which differ in bottom padding. A successful
 * purchase can also close the store, when an offer is waiting on a failed level.
 */
#include "game/shop/store/store_controller.h"

#include "engine/animation/tween.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_groups.h"
#include "game/economy/gold/gold_indicator.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/power_ups/power_up_controller.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/daily_offers/time_based_offer_item_ui.h"
#include "game/shop/offers/end_game_offers.h"
#include "game/shop/purchases/in_app_purchase_data.h"
#include "game/shop/store/store_section_controller.h"
#include "game/shop/store/store_sections.h"
#include "game/shop/tiles/item_ui.h"
#include "game/startup/time_controller.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/layout/scroll_rect_occlusion.h"

REGISTER_TYPE(StoreController);

using InAppStore::SectionType;

namespace {

constexpr float OVERLAY_BOTTOM_PADDING = 50;
/// Leaves room for the menu's bottom bar.
constexpr float TAB_BOTTOM_PADDING = 250;
constexpr float FADE_OUT_SECONDS = 0.2f;

// The fallback wherever a caller names no section. The purchase history is loaded on each call, so
// the answer can change within a session.
SectionType DefaultSection() {
    const bool hasSpent = InAppPurchaseData::Load().GetTotalPurchaseCoefficientAmount() > 0;
    return hasSpent ? SectionType::HardCurrency : SectionType::NoAds;
}

/// The power-up that the level suggests, if any.
std::optional<InventoryItemType> PingedPowerUp() {
    const auto& powerUps = PowerUpController::Instance();
    const Ref<PowerUp> pinged = powerUps ? powerUps->GetPingedPowerUp() : nullptr;
    return pinged ? std::optional(pinged->GetPowerUpType()) : std::nullopt;
}

int CountOf(InventoryItemType type) {
    return InventorySystem::Instance()->GetInventoryItemCount(type);
}

} // namespace

void StoreController::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields("timeBasedOffersCatalog", timeBasedOffersCatalog);
    fields.Required("canvas", canvas);
    fields.Required("storePanel", storePanel);
    fields.Required("canvasGroup", canvasGroup);
    fields.Required("sectionsLayoutGroup", sectionsLayoutGroup);
    fields.Required("scrollAreaTransform", scrollAreaTransform);
    fields.Required("titleBackgroundTransform", titleBackgroundTransform);
    fields.Required("closeButton", closeButton);
    fields.Required("goldIndicator", goldIndicator);
    fields.Required("storeSectionController", storeSectionController);
    fields.Required("scrollRectOcclusion", scrollRectOcclusion);
    fields.Required("bestProduct", bestProduct);
    fields.Required("mostPopularProduct", mostPopularProduct);
    fields.Operation("CloseStore", [this] { Hide(); });
}

void StoreController::Awake() {
    Singleton::Awake();
    // A second copy registers nothing, so purchases and pauses aren't handled twice.
    if (!IsInstance()) {
        return;
    }
    itemUIs = storePanel->GetAllInChildren<InAppProducts::ItemUI>(true);
    // Here and not in each section, as the page is given a focus before it first wakes.
    for (const Ref<StoreSection>& section : storeSectionController->Sections()) {
        OnSectionFocused.Subscribe(section.Get(), &StoreSection::OnSectionFocused);
    }
    Initialize(true);
    RegisterListeners();
}

void StoreController::RegisterListeners() {
    // Removing before adding leaves one registration of each kind, however often this is called.
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &StoreController::OnInAppPurchaseCompleted);
    TimeController::Instance()->RemoveOnApplicationPauseAction(this);
    TimeController::Instance()->RegisterOnApplicationPauseAction(this, &StoreController::OnApplicationPauseAction);
}

void StoreController::Start() {
    if (Extensions::IsLongDevice()) {
        const Vec2 notch(0, Extensions::GetSafeAreaTopOffset());
        // The list gives up at its top what the title gains in height: with an offset of 90, the
        // title becomes 90 taller and the list's top edge drops by 90.
        titleBackgroundTransform->SetSizeDelta(titleBackgroundTransform->SizeDelta() + notch);
        scrollAreaTransform->SetOffsets(scrollAreaTransform->OffsetMin(), scrollAreaTransform->OffsetMax() - notch);
    }
}

void StoreController::CheckResolutionForBottom(float bottomMargin) {
    // The margin is added to the current offset, so a second call would raise the list again; the
    // flag lets only the first one through. On other devices the && stops before the exchange, and
    // the flag stays unset.
    if (Extensions::IsLongDevice() && !std::exchange(isBottomMarginChecked, true)) {
        scrollAreaTransform->SetOffsets(scrollAreaTransform->OffsetMin() + Vec2(0, bottomMargin),
                                        scrollAreaTransform->OffsetMax());
    }
}

void StoreController::SetCamera(Ref<Camera> camera) {
    canvas->SetCamera(std::move(camera));
}

int StoreController::GetSortingOrderOfStoreCanvas() const {
    return canvas->SortingOrder();
}

void StoreController::Show(std::optional<Source> source, std::optional<Section> focusedSection,
                           std::vector<Section> activeSections) {
    const bool wasOpen = std::exchange(isStoreOpen, true);
    // With no source given, the previous one stays and is reported again.
    cachedStoreOpeningSource = source.value_or(cachedStoreOpeningSource);
    storePanel->SetActive(true);
    storePanel->SetLocalPosition(Vec2(0));
    closeButton->node->SetActive(true);
    goldIndicator->node->SetActive(true);
    SetPageInteractive(true);
    SetBottomPadding(OVERLAY_BOTTOM_PADDING);

    const Section focus = focusedSection.value_or(DefaultSection());
    InitializeSections(focus, std::move(activeSections));
    if (!wasOpen) {
        // Comes after the sections are initialized, as OnStoreOpened asks their controller which
        // one has the focus. One is added to the level index, so index 46 is reported as 47. A
        // Show on an open store moves the focus but reports nothing.
        OnStoreOpened(cachedStoreOpeningSource, UserDataController::Instance()->levelIndex + 1, focus);
    }
}

Task StoreController::ShowAsTask(std::optional<Source> source) {
    Show(source, std::nullopt, {Section::SpecialOffer, Section::Bundle, Section::HardCurrency});
    if (source == Source::ExtraBoosterPanelMenu || source == Source::GoldIndicatorGamePlay) {
        if (const auto pinged = PingedPowerUp()) {
            // The count before the player buys anything, for Hide to compare with.
            cachedPingedPowerUpCount = CountOf(*pinged);
        }
    }
    // Ends as soon as Hide clears the flag, while the page may still be fading out.
    co_await WaitUntil([this] { return !isStoreOpen; }, Lifetime());
}

void StoreController::Hide() {
    // Reports the suggested power-up only if the player had none when the count was taken: going
    // from 0 to 3 is reported, from 1 to 4 is not.
    if (const auto pinged = PingedPowerUp(); pinged && cachedPingedPowerUpCount == 0 && CountOf(*pinged) > 0) {
        EventLogger::LogPingedPowerPurchase(EnumName(*pinged), false);
    }
    SetPageInteractive(false);
    // Must follow SetPageInteractive, which kills the tweens on this group and sets its alpha to
    // 1; in the opposite order the fade would be lost. The panel stays active until the fade
    // completes.
    Tween::Fade(canvasGroup, 0, FADE_OUT_SECONDS).Unscaled().OnComplete([this] { PutPageAway(); });
    // Cleared now and not when the fade ends, so a Show during the fade counts as a new opening
    // and a waiting ShowAsTask can go on.
    isStoreOpen = false;
    OnStoreClosed();
}

// Puts the page away without a fade. The first call stops a fade that is still running and leaves
// the group opaque and responsive for its next use.
void StoreController::Reset() {
    SetPageInteractive(true);
    PutPageAway();
}

void StoreController::SetPageInteractive(bool isInteractive) {
    // A fade left over from Hide would go on lowering the alpha set below, and would then put away
    // a page that has been shown again.
    Tween::KillTarget(canvasGroup);
    canvasGroup->SetAlpha(1);
    canvasGroup->SetBlocksRaycasts(isInteractive);
    canvasGroup->SetInteractable(isInteractive);
}

void StoreController::PutPageAway() {
    scrollRectOcclusion->Reset();
    closeButton->node->SetActive(false);
    // Goes back to the larger padding of the menu tab, as Show has set the overlay's.
    SetBottomPadding(TAB_BOTTOM_PADDING);
    storePanel->SetActive(false);
}

void StoreController::SetBottomPadding(float bottom) {
    Padding padding = sectionsLayoutGroup->GetPadding();
    padding.bottom = bottom;
    sectionsLayoutGroup->SetPadding(padding);
    // Rebuilt at once, so that code running next finds the sections in their new places.
    Layout::RebuildNow(sectionsLayoutGroup);
}

void StoreController::OnStoreOpened(Source visitSource, int level, std::optional<Section> focusedSection) {
    GetSection<NoAdsSection>()->UpdateAndSetDisappearingDisclaimer(focusedSection);
    EventLogger::LogStoreOpened(visitSource, level);
    // Asks the controller for the section that has the focus now, and doesn't rely on the one
    // passed in.
    if (storeSectionController->FocusedSectionType() == Section::TimeBasedOffer) {
        std::ranges::for_each(TimeBasedOfferItemUIs(), [](const auto& tile) { tile->OnStoreOpened(); });
    }
}

void StoreController::OnStoreClosed() {
    EventLogger::LogStoreClosed();
    // The tiles hear of the closing whichever section had the focus, so a tile can get this call
    // without an OnStoreOpened from above.
    std::ranges::for_each(TimeBasedOfferItemUIs(), [](const auto& tile) { tile->OnStoreClosed(); });
}

void StoreController::AddFunctionOnCloseButton(Action action) {
    closeButton->SetOnClick(this, std::move(action));
}

// Runs whatever the close button is set to do, as a tap would.
void StoreController::ClickCloseButton() {
    closeButton->onClick();
}

void StoreController::ClearCloseButton() {
    // A missing button is logged and not thrown, so the caller carries on.
    if (!closeButton) {
        Log::Exception(std::make_exception_ptr(std::runtime_error("MissingButton")), DebugName());
        return;
    }
    closeButton->RemoveAllListeners();
}

void StoreController::InitializeSections(std::optional<Section> focusedSection, std::vector<Section> activeSections) {
    // First, as it turns the list's layout back on, which the sections need to find their places.
    scrollRectOcclusion->Init();
    storeSectionController->Initialize(focusedSection.value_or(DefaultSection()), activeSections);
}

void StoreController::FocusOnSection(std::optional<Section> section, bool withAnimation) {
    storeSectionController->FocusOnSection(section.value_or(DefaultSection()), withAnimation);
}

void StoreController::FocusOnSection(const Ref<StoreSection>& section, bool withAnimation) {
    storeSectionController->FocusOnSection(section, withAnimation);
}

bool StoreController::IsSectionFocused(const Ref<StoreSection>& section) const {
    return storeSectionController->IsSectionFocused(section);
}

// One section with something to announce is enough; with no sections the answer is false.
bool StoreController::CanBeDisplayedNotification() const {
    return std::ranges::any_of(storeSectionController->Sections(),
                               [](const Ref<StoreSection>& section) { return section->CanBeDisplayedNotification(); });
}

void StoreController::OnInAppPurchaseCompleted(const std::string&, bool succeeded) {
    if (!succeeded) {
        return;
    }
    bool hasHiddenTile = false;
    for (const Ref<InAppProducts::ItemUI>& tile : itemUIs) {
        if (!tile->IsPurchasable()) {
            tile->node->SetActive(false);
            hasHiddenTile = true;
        }
    }
    // One refresh after the loop serves all the tiles hidden in it.
    if (hasHiddenTile) {
        RefreshAllStoreItems();
    }
    // Not waited for: this handler returns while the store may still be open.
    CloseForWaitingContinue();
}

Task StoreController::CloseForWaitingContinue() {
    // The offer that leaves the continue may hear of the purchase after the store does.
    co_await NextFrame(Lifetime());
    // Unless the level has failed and an offer is waiting, the store stays open after a purchase.
    if (!GameManager::Instance()->IsGameStatusMatch(GameStatus::Fail) ||
        !EndGameOffers::Instance()->IsWaitingOfferExist()) {
        co_return;
    }
    // Holds the page open until no sub-command is waiting any more.
    co_await WaitUntil([] { return CommandManager::WaitingSubCommandCount() == 0; }, Lifetime());
    // The player may have closed the store during the waits, and a second Hide would report
    // another closing.
    if (isStoreOpen) {
        Hide();
    }
}
