#pragma once

#include "engine/render/sprite.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/shop/products/in_app_product.h"
#include "game/ui/panels/info_panel.h"

class Badge;
class CustomSlider;
class Image;
class Text;

namespace InAppProducts {
class PiggyBankItemUI;
}

namespace InGameEvents {

class PiggyBank;
class PiggyBankPanel;

/// The safe on the bank's menu button, and the badge of a full bank.
class PiggyBankEventButton : public InGameEventButton {
public:
    void Describe(Fields& fields) override;

    Ref<InGameEvents::PiggyBank> PiggyBank() const;
    /// With the animation the safe shrinks away and grows back with its new picture.
    void SetIcon(bool withAnimation);
    /// The badge shows on a full bank, unless the notification dot does.
    void CheckBadgeState();
    void ResetButton() { SetIcon(true); }

protected:
    void Start() override;

private:
    Task SwapIcon();

    Ref<Image> safeIcon;
    Ref<Node> discountBadge;
};

class PiggyBankUIController : public InGameEventUIController {
public:
    void Describe(Fields& fields) override;

    /// The controller's panel, made on first use.
    Ref<InGameEvents::PiggyBankPanel> PiggyBankPanel();
    Ref<PiggyBankEventButton> EventButton() const { return eventButton.As<PiggyBankEventButton>(); }
    Sprite ButtonSafeIcon() const;
    bool IsPanelActiveInHierarchy() const;

    void ShowPanel() override;
    void InitializeEventButton() override;

protected:
    void OnEnable() override;

private:
    InGameEvents::PiggyBank& Bank() const;

    Sprite buttonSafeBelowThresholdIcon;
    Sprite buttonSafeAboveThresholdIcon;
    Sprite buttonSafeFullIcon;
    Ref<InGameEvents::PiggyBankPanel> piggyBankPanel;
};

/// Tells how the bank fills and what it sells.
class PiggyBankInfoPanel : public Menu::UI::InfoPanel {
public:
    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void SetUITexts() override;

private:
    Ref<Text> multiplierText;
    Ref<Text> descriptionText1;
    Ref<Text> descriptionText2;
};

/// The bank: its coins, how far it is from being for sale and from being full, and its product.
class PiggyBankPanel : public InGameEventPanel {
public:
    /// Where the threshold sits on the bar.
    static constexpr float THRESHOLD_COIN_AMOUNT_RATIO = 0.6f;

    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    void ShowWarning();
    void ShowInfoPanel();
    /// Made on first use.
    Ref<InGameEvents::PiggyBankInfoPanel> PiggyBankInfoPanel();
    /// What the fill is multiplied by, so that the threshold sits at its place on the bar.
    float GetRatioScaler() const;

protected:
    void Awake() override;

private:
    InGameEvents::PiggyBank& Bank() const;
    void SetUIObjects();
    void SetCoinAmountLimits();
    void UpdateProgress();
    void SetCoinsStateAroundSafe();

    Ref<MenuController> menuController;
    Ref<InGameEvents::PiggyBankInfoPanel> piggyBankInfoPanel;
    Ref<CustomSlider> progressBar;
    Prefab piggyBankInfoPanelTemplate;
    Ref<Node> coinInfo;
    Ref<Node> belowThresholdWarning;
    Ref<Text> belowThresholdWarningText;
    Ref<Badge> bonusBadge;
    std::vector<Ref<Node>> coinsAroundSafe;
    Ref<Text> thresholdCoinAmountText;
    Ref<Text> maximumCoinAmountText;
    Ref<Text> descriptionText;
    Ref<Text> coinAmountText;
    Ref<Text> actionButtonText;
    Ref<InAppProducts::PiggyBankItemUI> piggyBankItemUI;
    std::shared_ptr<::InAppProduct> cachedInAppProduct;
};

} // namespace InGameEvents
