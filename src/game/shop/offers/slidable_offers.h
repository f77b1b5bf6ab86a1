#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"

class ScrollView;

/// The row of cards that are for sale below a panel, with a pin for each. One card is in view; it follows swipes, and
/// moves on by itself every five seconds. It is hidden while it holds no card.
class SlidableOffers : public Component {
public:
    void Describe(Fields& fields) override;

    /// For the panel to call once it has added its cards.
    virtual void Initialize();
    void ShowPanel(const AnyNode& offerPanel, std::optional<int> siblingIndex = std::nullopt);
    /// Drops the cards that are hidden or gone, and then goes back to the first.
    void CheckPanels(bool forceRefresh);
    bool IsAnyOfferExist() const { return !activePanels.empty(); }
    int ActiveOfferIndex() const { return activeOfferIndex; }
    Vec2 GetBottomPosition() const;

    Ref<Node> panelParentTransform;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int CardCount() const { return static_cast<int>(activePanels.size()); }
    void ChangeActiveOfferIndex(int index, float duration);
    void OnScrollFinished();
    void OnTick(float seconds);
    void CheckPins();
    void CheckState() { node->SetActive(IsAnyOfferExist()); }

    Ref<ScrollView> scrollRect;
    /// Holds at least one pin, which is copied as needed.
    Ref<Node> pinParentTransform;
    float offerPanelSize = 1054;

    std::vector<Ref<Node>> activePanels;
    int activeOfferIndex = 0;
    /// Seconds since the row last moved.
    int localTimer = 0;
    bool isInitialized = false;
};

/// Also drops the card of a special offer that ends.
class ContinuePanelOffers : public SlidableOffers {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

class ExtraLifePanelOffers : public SlidableOffers {};
