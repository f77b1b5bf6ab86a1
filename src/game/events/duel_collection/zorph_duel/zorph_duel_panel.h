#pragma once

#include "game/events/duel_collection/zorph_duel/zorph_duel.h"
#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/ui/panels/info_panel.h"

class Animator;
class CurrencyObject;
class Image;
class Slider;
class Text;
class AvatarSpriteRenderer;
class UserAvatarImage;

namespace InGameEvents {

namespace ZorphDuelEvent {

/// The look of a name: golden, with a shine, for a season-pass holder. Remembers the text's own colour on first use.
struct PassNameStyle {
    void Apply(Text& text, const Ref<Node>& shineEffect, const Racer& racer);

    std::optional<TextStyle> defaultStyle;
};

/// Avatar and name of one side of a duel.
class ZorphDuelRacerUI : public Component {
public:
    void Describe(Fields& fields) override;

    void SetRacer(const Racer& racer);
    void SetPlayerName(const Racer& racer);
    void SetPlayerAvatar(const Racer& racer);
    void PlayAnimation(std::string_view key);

private:
    Ref<UserAvatarImage> userAvatarImage;
    Ref<Text> playerNameText;
    Ref<Node> playerNameBar;
    Ref<Node> playerNameShineEffect;
    Ref<Animator> animator;
    PassNameStyle nameStyle;
};

/// Both sides with a tug of war of two bars, which share the width by the scores.
class ZorphDuelScoreBar : public Component {
public:
    static constexpr float NARROWEST = 0.32f;
    static constexpr float WIDEST = 0.68f;

    /// What each bar shows of the two scores.
    static std::pair<float, float> Targets(int playerScore, int opponentScore);

    void Describe(Fields& fields) override;

    void SetScoreBar(int playerScore, int opponentScore);
    void DisplayRacerUIs(bool display);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<ZorphDuel> Duel();
    void OnDuelUpdated(ZorphDuel::DuelUpdatedInfoType type);
    void OnScoresChanged(int playerScore, int opponentScore);
    void SetRacerProperties(const Racer& player, const Racer& opponent);

    Ref<ZorphDuelRacerUI> playerUI;
    Ref<ZorphDuelRacerUI> opponentUI;
    Ref<Slider> playerSlider;
    Ref<Slider> opponentSlider;
    Ref<Text> playerScoreText;
    Ref<Text> opponentScoreText;
    Ref<ZorphDuel> zorphDuel;
    DuelState previousDuelState = DuelState::ReadyToStart;
};

/// The duel's screen in the menu: the offer, the search, the join, the duel under way, and its result.
class ZorphDuelPanel : public InGameEventPanel {
public:
    static constexpr int RESULT_CLIP_MS = 917;
    static constexpr int FREE_JOIN_CLIP_MS = 900;
    static constexpr int PAID_JOIN_CLIP_MS = 2817;

    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    bool Displayable() override;
    Task Open(Action callback = {}) override;
    bool CanDisableOnClose() const override;

    void OnClickActionButton();
    void OnClickCancelButton();
    Task TryToEnterDuel();
    void ShowInfoPanel();
    void SetDuelPanelUI();
    void SetEntranceCostOnUI(std::optional<int> cost);
    void SetRewardAmountText();
    void SetActionButtonText(const std::string& actionText);
    void SetDescriptionText();
    /// Input is off for clips of 1 ms or more.
    Task PlayDuelAnimation(std::string key, int clipLengthInMilliseconds);
    void PlayRewardItemsAnimation(std::string_view state);
    void FadeRewardCurrencyObjects(bool isActive);

    DuelState panelState = DuelState::ReadyToStart;

protected:
    void Awake() override;

private:
    Ref<ZorphDuel> Duel() const { return inGameEvent.As<ZorphDuel>(); }
    Ref<ZorphDuelUIController> Controller() const;
    void SetRewardItems();

    Ref<MenuController> menuController;
    Ref<Text> headerText;
    Ref<Text> descriptionText;
    Ref<CustomButton> infoButton;
    Ref<Text> actionButtonText;
    Ref<Text> rewardAmountText;
    std::vector<Ref<Node>> rewardItemTransforms;
    std::vector<Ref<CurrencyObject>> rewardCurrencyObjects;
    Ref<Text> costText;
    Ref<Node> costIcon;
    Ref<Animator> duelPanelAnimator;
    Ref<Text> currentPlayerNameOnDuelAnimation;
    Ref<AvatarSpriteRenderer> currentPlayerAvatarOnDuelAnimation;
    Ref<Node> currentPlayerShineOnDuelAnimation;
    Ref<Text> opponentNameOnDuelAnimation;
    Ref<AvatarSpriteRenderer> opponentAvatarOnDuelAnimation;
    Ref<Node> opponentShineOnDuelAnimation;
    /// The final scores beside the two racers of the result.
    Ref<Text> currentPlayerScoreOnDuelAnimation;
    Ref<Text> opponentScoreOnDuelAnimation;
    Ref<Animator> duelPanelRewardItemsAnimator;
    PassNameStyle playerNameStyle;
    PassNameStyle opponentNameStyle;
};

/// What a duel is, and what a win brings. A tap closes it.
class ZorphDuelInfoPanel : public Menu::UI::InfoPanel {
public:
    void Describe(Fields& fields) override;

    /// The player's name and picture are those of this moment: a name given since the last showing is the one shown.
    Task Open(Action callback = {}) override;

protected:
    void Start() override;
    void SetUITexts() override;

private:
    void SetPlayerPlate();

    Ref<Text> rewardAmountText;
    std::vector<Ref<Node>> rewardItemTransforms;
    Ref<Text> playerNameText;
    Ref<Image> playerNamePlate;
    /// The player's own picture, beside the name.
    Ref<UserAvatarImage> playerAvatar;
    PassNameStyle playerNameStyle;
};

/// The gold of a reward, or "100" without any.
std::string RewardGoldText(const Gifts::Gift& reward);
/// The non-gold items of a reward, into the slots that are still empty; those beyond the last slot are left out.
std::vector<Ref<CurrencyObject>> FillRewardSlots(const Gifts::Gift& reward, const std::vector<Ref<Node>>& slots,
                                                 float scale, float size);

} // namespace ZorphDuelEvent

} // namespace InGameEvents
