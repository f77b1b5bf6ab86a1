#pragma once

#include "engine/animation/ease.h"
#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/events/races/weekly_contest/weekly_contest.h"
#include "game/menu/menu_tab_type.h"

class CanvasGroup;
class GiftArea;
class Image;
class LayoutElement;
class ScrollView;
class Text;
class UserAvatarImage;

namespace InGameEvents {

/// One racer of the contest in its list: place, avatar, name and score. Its content can be lifted out of the row, so
/// that the player's row stays in sight at the list's edges. Names are other players' words, drawn as they are.
class WeeklyContestItemUI : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void Initialize(std::shared_ptr<WeeklyContestEvent::Racer> shown, int rank);
    virtual void SetScore(double score, bool isHighlighted);
    virtual void SetUserNameTextStyleSetStyle();
    void SetUsername();
    void SetUserAvatar();
    void SetRank(int rank, bool isHighlighted);
    void SetBackgroundImage(bool isHighlighted);
    void ResetContentPanelPosition();

    const std::shared_ptr<WeeklyContestEvent::Racer>& Racer() const { return racer; }
    bool IsCurrent() const { return racer && racer->isCurrentPlayer; }
    Ref<Node> ContentPanel() const { return contentPanel; }

protected:
    /// The shine and the name's look, in that colour.
    void SetNameStyle(bool hasPassLook, Color color);

    std::shared_ptr<WeeklyContestEvent::Racer> racer;
    Ref<UserAvatarImage> userAvatarImage;
    Ref<Text> usernameText;
    Ref<Node> uiShiny;
    /// Names the number.
    Ref<Text> scoreLabelText;
    Ref<Text> scoreText;
    Ref<Text> rankText;
    Ref<Image> backgroundImage;
    Ref<Node> contentPanel;
};

/// A racer on the podium, with the reward of its place. The podium shows places by position, so it writes none.
class WeeklyContestTopItemUI : public WeeklyContestItemUI {
public:
    void Describe(Fields& fields) override;

    void Initialize(std::shared_ptr<WeeklyContestEvent::Racer> shown, int rank) override;
    void SetScore(double score, bool isHighlighted) override;
    void SetUserNameTextStyleSetStyle() override;
    void SetChestBackgroundState(bool isActive);
    void SetAvatarBackgroundState(bool isActive);
    void SetActiveHighlightedFrame(bool isActive);
    /// Without a gift the place shows an empty gift area.
    void SetGifts(std::shared_ptr<Gifts::Gift> gift);
    Ref<::GiftArea> GiftArea() const { return giftArea; }

private:
    /// The name's colour without the pass look.
    Color defaultTextColor = Color::White();
    Ref<Node> highlightedFrame;
    Ref<Node> chestBackgroundParticle;
    Ref<Node> avatarImageBackgroundParticle;
    Ref<::GiftArea> giftArea;
};

/// The weekly contest in the leaderboard tab: the podium with the places' rewards, the list of the others with the
/// player's row pinned to the list's edges while it is scrolled away, the timer, and a bar that rises at the end with
/// Claim or Continue. A new contest comes in as the old rows slide out and the new ones slide in.
class WeeklyContestPanel : public InGameEventPanel, public Interfaces::ILeaderboardTabPanel {
public:
    void Describe(Fields& fields) override;

    Task Initialize() override;
    void Initialize(Ref<MenuController> menu) override { menuController = menu; }
    void InitializeAsComingSoon() override;
    void SetContentsState(bool state) override;
    void SetTopRanksAreaInnerObjectsState(bool state);
    Task InitializeRacerItemUIs();
    void RefreshRacerItemUIs();
    void RefreshRacerItemUI(const RacerSystem::BotRace::Entry& racer);
    Task SetRacerItemUIs(bool waitForAlignment);
    void AlignCurrentRacerItemUI();
    void OnScroll(Vec2 position);
    void SnapToCurrentRacerItemUI();
    void ResetCurrentRacersContentPanel();
    void OnMenuTabChanged(MenuTabType tab);
    Task SetActiveBottomBar(bool isActive);
    void OnActionButtonClicked(float transitionAnimationDelay);
    Task PlayStartingRaceAnimation();
    void RemoveAllListeners() override;
    int TopRankingItemsCount() const { return static_cast<int>(topRankingItemUIs.size()); }
    bool UiCanBeRefreshed = true;
    const std::vector<Ref<WeeklyContestItemUI>>& RacerItemUIs() const { return racerItemUIs; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    WeeklyContest& Contest() const { return *inGameEvent.As<WeeklyContest>(); }
    Task ActOnButton(float transitionAnimationDelay);
    Task Slide(Ref<Node> target, Ref<Node> area, bool out);
    Task SlideAll(bool out);
    /// Lets go of the rows as the pool takes them back when the scene changes.
    void ReleaseRacerItemUIs();

    Ref<MenuController> menuController;
    Ref<CustomButton> infoButton;
    Ref<Node> inGameEventTimeIndicator;
    Ref<Node> topRanksArea;
    Ref<Node> topRanksParent;
    Ref<Node> contentPanel;
    Ref<CanvasGroup> racersCanvasGroup;
    Ref<ScrollView> scrollRect;
    std::vector<Ref<WeeklyContestTopItemUI>> topRankingItemUIs;
    Ref<Node> topRacerItemUI;
    Ref<Node> bottomRacerItemUI;
    Ref<Node> bottomBar;
    Ref<Text> actionButtonText;
    Ref<Node> transitionParticle;
    float speed = 40;
    float overshoot = 1.2f;
    float delayBetweenItems = 0.04f;
    float delayBeforeParticle = 0.2f;
    Ease moveInEase = Ease::OutBack;
    Ease moveOutEase = Ease::InBack;

    std::vector<Ref<WeeklyContestItemUI>> racerItemUIs;
    Ref<WeeklyContestItemUI> currentRacerItemUI;
};

} // namespace InGameEvents
