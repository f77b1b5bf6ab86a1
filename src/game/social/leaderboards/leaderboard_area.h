#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/social/leaderboards/leaderboard_controller.h"

class AvatarImage;
class CustomButton;
class Image;
class ScrollView;
class Text;

namespace Social::Leaderboards {

/// One row of a ranking: the rank, the avatar, the name and the score, the own row in yellow. Names are other
/// players' words, so they are drawn as they are, never as markup.
class LeaderboardRow : public Component {
public:
    void Describe(Fields& fields) override;

    void Set(const std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem>& item, bool isOwn);
    const std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem>& Item() const { return item; }

private:
    std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem> item;
    Ref<Text> rankText;
    Ref<Text> nameText;
    Ref<Text> detailText;
    Ref<Text> scoreText;
    Ref<Image> backgroundImage;
    Ref<AvatarImage> avatar;
    Sprite ownBackground;
    Sprite otherBackground;
};

/// The small pop-up beside a team's row, which leads to the team's details. A touch anywhere else closes it.
class LeaderboardItemOptionsPanel : public Component {
public:
    void Describe(Fields& fields) override;

    void SetState(bool isActive, Ref<LeaderboardRow> row = {});
    void Align(const Ref<Node>& rowTransform);
    void SetButtons();
    void EnableInputDownCheck();
    void DisplayTeamDetailsPanel();

private:
    Ref<LeaderboardRow> itemUI;
    Ref<Node> pinTransform;
    Ref<Node> scrollAreaTransform;
    Ref<CustomButton> viewButton;
    Ref<Text> viewButtonText;
    Sprite panelArrowTop;
    Sprite panelArrowBottom;
};

/// The scrolling list of a ranking. The own row stays in sight: while it is scrolled away a copy of it waits at the
/// list's edge, and a tap on that copy scrolls the list to it.
class LeaderboardArea : public Component {
public:
    /// Rows past this are left out; the own row is always shown.
    static constexpr int MAX_SHOWN_ROWS = 100;

    void Describe(Fields& fields) override;

    void Initialize(LeaderboardType type);
    void Reset();
    bool IsBuilt() const { return isBuilt; }
    void AlignPinnedRow();
    void ScrollToOwnRow();
    void ShowItemOptionsPanel(const Ref<LeaderboardRow>& row);

protected:
    void Awake() override;

private:
    Ref<ScrollView> scrollView;
    Ref<Node> rowsParent;
    Ref<LeaderboardRow> topPinnedRow;
    Ref<LeaderboardRow> bottomPinnedRow;
    Ref<LeaderboardItemOptionsPanel> itemOptionsPanel;
    std::vector<Ref<LeaderboardRow>> rows;
    Ref<LeaderboardRow> ownRow;
    bool isBuilt = false;
};

} // namespace Social::Leaderboards
