#pragma once

#include "game/economy/currency_change_source.h"
#include "game/level_ui/styles/stylized_panel.h"
#include "game/services/ads/rewarded_ad_button_holder.h"

class LifeIndicator;
class PanelSpecificOffer;
class SlidableOffers;

namespace GameUI::ExtraLife {
class UserLifeConsumeButton;
}

/// Shown to a player who has no life to start a level with. It offers two of three ways back: gold, an ad, and the
/// received lives. In a level each restarts the level at once. Prefab economy/extra_life_panel.
class ExtraLifePanel : public StylizedPanel, public IRewardedAdButtonHolder {
public:
    void Describe(Fields& fields) override;

    /// `Open` calls it.
    void Initialize(Ref<MenuController> menuController = nullptr) override;
    bool Displayable() override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    void RemoveAllListeners() override;

private:
    void ChooseButtons();
    void BindControls();
    void ShowOfferCards();
    void ShowZudOrivPurchasePanel();
    void ShowStore();
    void Reopen();

    void TryToBuyExtraLivesWithGold();
    void TryToBuyExtraLivesWithRewardedVideo();
    Task WatchAdInMenu();
    void GrantAdReward(CurrencyChangeSource source);
    void TryToConsumeUserLife();
    void CheckPurchaseOnLifeCountIncreased();

    Ref<GameUI::ExtraLife::UserLifeConsumeButton> userLifeConsumeButton;
    Ref<LifeIndicator> extraLifePanelIndicator;
    Ref<Text> extraLifePanelCostText;
    Ref<Text> freeLivesText;
    /// The slider of paid offers and its cards; a panel may do without them.
    Ref<SlidableOffers> extraLifePanelOffers;
    Ref<PanelSpecificOffer> extraLifeOffer;
    Ref<Node> zudOrivOfferPanel;
    Ref<CustomButton> zudOrivOfferPanelActionButton;
};
