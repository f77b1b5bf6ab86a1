#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "game/shop/store/store_types.h"

class CanvasGroup;
class StoreSectionButton;
class TimeBasedOfferItemUI;

/// One block of the store's list, which may have a button that jumps to it.
class StoreSection : public Component {
public:
    void Describe(Fields& fields) override;

    /// Each time that the page is prepared with this section in it.
    virtual void Initialize() {}
    virtual bool CanBeDisplayedNotification() const { return false; }
    virtual void OnSectionFocused(Ref<StoreSection> section);

    InAppStore::SectionType Type() const { return sectionType; }
    bool IsAvailable() const { return itemsParent->IsActiveSelf(); }
    /// Its pivot is at its top.
    Ref<Node> SectionParent() const { return itemsParent; }
    virtual void SetActiveSection(bool isActive);
    /// Spares the drawing of a section that is out of view.
    void FadeSectionOut(bool isOut);

private:
    InAppStore::SectionType sectionType = InAppStore::SectionType::Bundle;
    Ref<StoreSectionButton> sectionButton;
    Ref<Node> itemsParent;
    Ref<CanvasGroup> canvasGroup;
};

/// Tells players who see ads that any purchase removes them.
class NoAdsSection : public StoreSection {
public:
    static bool IsAdsActive();

    void Describe(Fields& fields) override;
    void Initialize() override { UpdateAndSetDisappearingDisclaimer(std::nullopt); }
    void SetActiveSection(bool isActive) override;

    /// When the page opens on another section, a strip says the same for a moment.
    void UpdateAndSetDisappearingDisclaimer(std::optional<InAppStore::SectionType> focusedSection);
    void CompleteDisappearingAnimation();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Node> disappearingNoAdsDisclaimer;
    float disappearingNoAdsDisclaimerDuration = 3;
    /// Whether this opening of the page includes the section.
    bool isWanted = true;
};

/// Holds the panels of the running offers, and hides while there are none.
class SpecialOfferSection : public StoreSection {
public:
    void Describe(Fields& fields) override;
    void Initialize() override { RefreshOffers(); }

    void DisplayOffer(const AnyNode& offerPanel);
    void RefreshOffers() { SetActiveSection(GetActiveOfferCount() > 0); }
    int GetActiveOfferCount() const;

private:
    Ref<Node> specialOffersParent;
};

class BundleSection : public StoreSection {};

class HardCurrencySection : public StoreSection {
public:
    void Describe(Fields& fields) override;
    void Initialize() override { SetFreeCoinPackUI(); }
    /// Whether a free pack of coins waits.
    bool CanBeDisplayedNotification() const override;

    void SetFreeCoinPackUI();

private:
    Ref<TimeBasedOfferItemUI> freeCoinPack;
};
