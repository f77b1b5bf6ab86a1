/*
 * Shows and hides the blocks of the store's list and keeps their buttons in step. The shared
 * switch turns a block's items on or off, and has the store lay out its list again when that
 * changes something. Two kinds add a condition of their own: the notice about ads needs ads to be
 * active for this player, and the special offers need an active panel. A completed purchase or a
 * new panel tests that condition again.
 */
#include "game/shop/store/store_sections.h"

#include "engine/animation/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/services/ads/base_ad_manager.h"
#include "game/shop/daily_offers/time_based_offer_item_ui.h"
#include "game/shop/store/store_controller.h"
#include "game/shop/store/store_section_button.h"

REGISTER_TYPE(NoAdsSection);
REGISTER_TYPE(SpecialOfferSection);
REGISTER_TYPE(BundleSection);
REGISTER_TYPE(HardCurrencySection);

namespace {

constexpr Vec2 DISCLAIMER_POSITION{0, 44};
constexpr float DISCLAIMER_RISE = 150;
constexpr float DISCLAIMER_RISE_SECONDS = 0.25f;

} // namespace

void StoreSection::Describe(Fields& fields) {
    fields.Required("sectionType", sectionType);
    fields("sectionButton", sectionButton);
    fields.Required("itemsParent", itemsParent);
    fields.Required("canvasGroup", canvasGroup);
}

void StoreSection::OnSectionFocused(Ref<StoreSection> section) {
    if (sectionButton) {
        sectionButton->SetButtonInteractable(section != this);
    }
}

void StoreSection::SetActiveSection(bool isActive) {
    if (sectionButton) {
        sectionButton->SetButtonActive(isActive);
    }
    // The layout is rebuilt just on a change. The node's own state is compared, so this also works
    // while the page is hidden.
    if (itemsParent->IsActiveSelf() != isActive) {
        itemsParent->SetActive(isActive);
        StoreController::Instance()->RefreshLayout();
    }
}

void StoreSection::FadeSectionOut(bool isOut) {
    // The group itself carries the faded look, so it is on while the section is out of view.
    canvasGroup->SetEnabled(isOut);
}

bool NoAdsSection::IsAdsActive() {
    const auto& ads = Ads::BaseAdManager::Instance();
    if (!ads || !ads->isInitialized || !ads->IsAdsActive()) {
        return false;
    }
    const int level = UserDataController::Instance()->lastSubmittedLevel;
    // The lower of the two levels decides: with 10 and 5, level 5 is enough.
    return level >= ads->RemoteArgs().interstitialAdFirstLevel || level >= ads->RemoteArgs().rewardedAdFirstLevel;
}

void NoAdsSection::Describe(Fields& fields) {
    StoreSection::Describe(fields);
    fields.Required("disappearingNoAdsDisclaimer", disappearingNoAdsDisclaimer);
    fields("disappearingNoAdsDisclaimerDuration", disappearingNoAdsDisclaimerDuration);
}

void NoAdsSection::SetActiveSection(bool isActive) {
    isWanted = isActive;
    StoreSection::SetActiveSection(isActive);
}

void NoAdsSection::UpdateAndSetDisappearingDisclaimer(std::optional<InAppStore::SectionType> focusedSection) {
    const bool showsAds = IsAdsActive();
    // Calls the base method, as the override would overwrite `isWanted` with the result of the ads
    // test.
    StoreSection::SetActiveSection(isWanted && showsAds);
    // Finishes a strip that is still running, which hides it, so the early return below leaves
    // none on the screen.
    CompleteDisappearingAnimation();
    if (!showsAds || !focusedSection || focusedSection == InAppStore::SectionType::NoAds) {
        return;
    }
    const Ref<Node> disclaimer = disappearingNoAdsDisclaimer;
    disclaimer->SetActive(true);
    disclaimer->SetAnchoredPosition(DISCLAIMER_POSITION);
    // With the default duration the strip stays at 44 for 3 seconds, then rises by 150 to 194 and
    // is hidden.
    Tween::AnchorPosY(disclaimer, DISCLAIMER_RISE, DISCLAIMER_RISE_SECONDS)
        .SetRelative()
        .SetDelay(disappearingNoAdsDisclaimerDuration)
        .OnComplete([disclaimer] { disclaimer->SetActive(false); });
}

void NoAdsSection::CompleteDisappearingAnimation() {
    Tween::KillTarget(disappearingNoAdsDisclaimer, true);
}

void NoAdsSection::OnEnable() {
    CommonSignals::OnProcessPurchaseComplete.Subscribe(this, [this](const std::string&, bool isSucceeded) {
        if (isSucceeded) {
            UpdateAndSetDisappearingDisclaimer(std::nullopt);
        }
    });
}

void NoAdsSection::OnDisable() {
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
}

void SpecialOfferSection::Describe(Fields& fields) {
    StoreSection::Describe(fields);
    fields.Required("specialOffersParent", specialOffersParent);
}

void SpecialOfferSection::DisplayOffer(const AnyNode& offerPanel) {
    offerPanel->SetParent(specialOffersParent, false);
    RefreshOffers();
    // `RefreshOffers` rebuilds the layout just when the section appears or goes, so a panel added
    // to a visible section needs this call to get its place.
    StoreController::Instance()->RefreshLayout();
}

int SpecialOfferSection::GetActiveOfferCount() const {
    // Goes by each panel's own state, so a panel still counts while the nodes above it are hidden.
    return static_cast<int>(std::ranges::count_if(specialOffersParent->ChildList(), &Node::IsActiveSelf));
}

void HardCurrencySection::Describe(Fields& fields) {
    StoreSection::Describe(fields);
    fields("freeCoinPack", freeCoinPack);
}

// Looks through the whole store's offer tiles, not just `freeCoinPack`.
bool HardCurrencySection::CanBeDisplayedNotification() const {
    return std::ranges::any_of(StoreController::Instance()->TimeBasedOfferItemUIs(), [](const auto& tile) {
        return tile->Kind() == TimeBasedOfferKind::FreeCoin && tile->IsReadyToCollect();
    });
}

void HardCurrencySection::SetFreeCoinPackUI() {
    if (freeCoinPack) {
        freeCoinPack->RefreshUI();
    }
}
