#pragma once

#include "game/events/duel_collection/lucky_draw/lucky_draw.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"

class Text;

namespace InGameEvents::LuckDrawEvent {

class GrandPrizeArea;
class LuckyDrawFullScreenPanel;

/// Makes the lucky draw's panels in the menu, and holds the card table's state.
class LuckyDrawUIController : public InGameEventUIController {
public:
    NAMED_MEMBER_ENUM(LuckyDrawState, Passive, Empty, ReadyToCollect, Playing, Failed);

    void Describe(Fields& fields) override;

    Ref<LuckyDraw> luckyDraw() const { return inGameEvent.As<LuckyDraw>(); }
    /// Each is made on first use, hidden, among the menu's event panels.
    Ref<Panel> LuckyDrawPanel();
    Ref<LuckyDrawFullScreenPanel> LuckyDrawFullScreenPanel();
    Ref<Panel> LuckyDrawConfirmationPanel();
    Ref<Panel> LuckyDrawRewardsPanel();
    Ref<Panel> LuckyDrawFailPanel();
    /// Whether time running out must wait for the player to finish: the entry, the table or the rewards that the run
    /// collected show.
    bool IsDrawShown() const;

    void InitializeEventButton() override;
    void ShowPanel() override;

    LuckyDrawState luckyDrawState = LuckyDrawState::Passive;

protected:
    void OnEnable() override { AttachTo<LuckyDraw>(); }

private:
    Ref<Panel> Make(const Prefab& prefab, Ref<Panel>& made);

    Prefab confirmationPanelPrefab;
    Prefab rewardsPanelPrefab;
    Prefab failPanelPrefab;
    Ref<Panel> luckyDrawConfirmationPanel;
    Ref<Panel> luckyDrawRewardsPanel;
    Ref<Panel> luckyDrawFailPanel;
};

/// The base of the draw's pop-ups, which find the draw as they wake.
class LuckyDrawPopUp : public InGameEventPanel {
protected:
    void Awake() override { FindEvent<LuckyDraw>(); }
    Ref<LuckyDraw> Draw() const { return inGameEvent.As<LuckyDraw>(); }
    /// The card table, or null outside the menu.
    Ref<LuckyDrawFullScreenPanel> Table() const;
};

/// Offers an entry to the card table, for its gold.
class LuckyDrawPanel : public LuckyDrawPopUp {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menu = nullptr) override;
    Task Open(Action callback = {}) override;
    bool CanDisableOnClose() const override { return false; }
    void TryToEnterWithGold();
    void SetEntryCostText(int cost);
    void ClosePanel();

private:
    Ref<MenuController> menuController;
    Ref<Text> entryCostText;
    Ref<Node> entryCostHolder;
};

/// Asks before the cached gifts are collected without the grand prize.
class LuckyDrawConfirmationPanel : public LuckyDrawPopUp {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menu = nullptr) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    bool CanDisableOnClose() const override { return false; }

private:
    Ref<GrandPrizeArea> grandPrizeArea;
    Ref<CustomButton> quitButton;
};

/// Tells of the thief; the choices are the table's own.
class LuckyDrawFailPanel : public LuckyDrawPopUp {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menu = nullptr) override { FindEvent<LuckyDraw>(); }
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    bool CanDisableOnClose() const override { return false; }

private:
    Ref<Text> description;
};

/// Shows what a run collected, and hands it over.
class LuckyDrawRewardsPanel : public LuckyDrawPopUp {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menu = nullptr) override;
    Task Open(Action callback = {}) override;
    void CollectRewards();
    Task Claim(std::shared_ptr<Gifts::Gift> gift);

private:
    void SetCollectedObjectsPanelPrizes();

    Ref<Node> layoutTransform;
    std::vector<Ref<Node>> laidOut;
};

} // namespace InGameEvents::LuckDrawEvent
