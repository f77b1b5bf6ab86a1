#include "game/social/leaderboards/leaderboard_area.h"

#include "engine/animation/tween.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/extensions/texts.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/social/avatars/avatar_image.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(Social::Leaderboards::LeaderboardRow);
REGISTER_TYPE(Social::Leaderboards::LeaderboardArea);

namespace Social::Leaderboards {

using namespace ZubZorphAPI::Models;

namespace {

constexpr float SNAP_SECONDS = 0.25f;
constexpr int SHORT_NAME = 16;

} // namespace

void LeaderboardRow::Describe(Fields& fields) {
    fields.Required("rankText", rankText);
    fields.Required("nameText", nameText);
    fields("detailText", detailText);
    fields.Required("scoreText", scoreText);
    fields.Required("backgroundImage", backgroundImage);
    fields.Required("avatar", avatar);
    fields.Required("ownBackground", ownBackground);
    fields.Required("otherBackground", otherBackground);
}

void LeaderboardRow::Set(const std::shared_ptr<LeaderboardItem>& shown, bool isOwn) {
    item = shown;
    backgroundImage->SetSprite(isOwn ? ownBackground : otherBackground);
    rankText->SetText(std::to_string(item->Rank()));
    nameText->SetRichText(false);
    if (detailText) {
        detailText->SetRichText(false);
    }
    if (const auto player = std::dynamic_pointer_cast<LeaderboardUserItem>(item)) {
        nameText->SetText(Extensions::Shorten(player->nickName, SHORT_NAME));
        if (detailText) {
            detailText->SetText(player->teamName);
        }
        scoreText->SetText(std::to_string(static_cast<int>(player->userScore)));
        avatar->Initialize(player->avatarId);
    } else if (const auto team = std::dynamic_pointer_cast<LeaderboardTeamItem>(item)) {
        nameText->SetText(Extensions::Shorten(team->teamName, SHORT_NAME));
        if (detailText) {
            detailText->SetText("");
        }
        scoreText->SetText(std::to_string(team->score));
        avatar->Initialize(team->teamAvatar);
    }
}

void LeaderboardArea::Describe(Fields& fields) {
    fields.Required("scrollView", scrollView);
    fields.Required("rowsParent", rowsParent);
    fields.Required("topPinnedRow", topPinnedRow);
    fields.Required("bottomPinnedRow", bottomPinnedRow);
}

void LeaderboardArea::Awake() {
    scrollView->onValueChanged.Subscribe(this, [this](Vec2) { AlignPinnedRow(); });
    for (const Ref<LeaderboardRow>& pin : {topPinnedRow, bottomPinnedRow}) {
        if (const Ref<CustomButton> button = pin->node->Get<CustomButton>()) {
            button->SetOnClick(this, [this] { ScrollToOwnRow(); });
        }
    }
}

void LeaderboardArea::Reset() {
    for (const Ref<LeaderboardRow>& row : rows) {
        if (row) {
            ObjectPoolController::Instance()->ResetObject(row->node);
        }
    }
    rows.clear();
    ownRow = nullptr;
    isBuilt = false;
    topPinnedRow->node->SetActive(false);
    bottomPinnedRow->node->SetActive(false);
}

void LeaderboardArea::Initialize(LeaderboardType type) {
    Reset();
    const LeaderboardController& controller = *LeaderboardController::Instance();
    const ObjectType rowType =
        type == LeaderboardType::Teams ? ObjectType::LeaderboardTeamItemUI : ObjectType::LeaderboardPlayerItemUI;
    const std::string ownID = controller.CurrentItem ? controller.CurrentItem->ID() : "";
    for (int index = 0; index < controller.ItemCount(); ++index) {
        const std::shared_ptr<LeaderboardItem> item = controller.GetItem(index);
        const bool isOwn = !ownID.empty() && item->ID() == ownID;
        if (index >= MAX_SHOWN_ROWS && !isOwn) {
            continue;
        }
        const Ref<LeaderboardRow> row = ObjectPoolController::Instance()->GetObject<LeaderboardRow>(rowType);
        row->node->SetParent(rowsParent, false);
        row->node->SetLocalScale(Vec2(1));
        row->node->SetActive(true);
        row->Set(item, isOwn);
        rows.push_back(row);
        if (isOwn) {
            ownRow = row;
        }
    }
    if (ownRow) {
        topPinnedRow->Set(ownRow->Item(), true);
        bottomPinnedRow->Set(ownRow->Item(), true);
    }
    scrollView->SetVerticalNormalizedPosition(1);
    isBuilt = true;
    AlignPinnedRow();
}

void LeaderboardArea::AlignPinnedRow() {
    if (!ownRow) {
        return;
    }
    const Rect viewport = scrollView->node->WorldRect();
    const float rowY = ownRow->node->Position().y;
    topPinnedRow->node->SetActive(rowY > viewport.max.y);
    bottomPinnedRow->node->SetActive(rowY < viewport.min.y);
}

void LeaderboardArea::ScrollToOwnRow() {
    if (!ownRow) {
        return;
    }
    Tween::KillTarget(scrollView->Content());
    const Vec2 target = ::Extensions::CalculateFocusedScrollPosition(scrollView, ownRow->node);
    Tween::Value(this, scrollView->NormalizedPosition(), target, SNAP_SECONDS,
                 [this](Vec2 position) { scrollView->SetNormalizedPosition(position); })
        .SetTarget(scrollView->Content());
}

} // namespace Social::Leaderboards
