#include "game/social/leaderboards/leaderboard_area.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/render/camera.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/transport/local_data.h"
#include "game/social/avatars/avatar_image.h"
#include "game/social/teams/team_details_panel.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/input_handler.h"

REGISTER_TYPE(Social::Leaderboards::LeaderboardRow);
REGISTER_TYPE(Social::Leaderboards::LeaderboardArea);
REGISTER_TYPE(Social::Leaderboards::LeaderboardItemOptionsPanel);

namespace Social::Leaderboards {

using namespace ZubZorphAPI::Models;

namespace {

constexpr float SNAP_SECONDS = 0.25f;
constexpr float POP_SECONDS = 0.25f;
/// How far the pop-up stands below a row in the upper half of the list, and above one in the lower half.
constexpr float BELOW_ROW = 1.6f;
constexpr float ABOVE_ROW = 1.85f;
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
        // The own row shows the name and the avatar chosen here, before the server has heard of them.
        const std::string name = isOwn ? LocalData::NickName() : player->nickName;
        nameText->SetText(Extensions::Shorten(name, SHORT_NAME));
        if (detailText) {
            detailText->SetText(player->teamName);
        }
        scoreText->SetText(std::to_string(static_cast<int>(player->userScore)));
        avatar->Initialize(isOwn ? std::optional(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0))
                                 : player->avatarId);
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
    fields("itemOptionsPanel", itemOptionsPanel);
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
    if (itemOptionsPanel) {
        itemOptionsPanel->SetState(false);
    }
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
        if (const Ref<CustomButton> button = row->node->Get<CustomButton>()) {
            button->RemoveAllListeners();
            button->SetOnClick(this, [this, row] { ShowItemOptionsPanel(row); });
        }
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
    Tween::Value(this, scrollView->NormalizedPosition(), target, SNAP_SECONDS, [this](Vec2 position) {
        scrollView->SetNormalizedPosition(position);
    }).SetTarget(scrollView->Content());
}

void LeaderboardArea::ShowItemOptionsPanel(const Ref<LeaderboardRow>& row) {
    if (itemOptionsPanel && row && std::dynamic_pointer_cast<LeaderboardTeamItem>(row->Item())) {
        itemOptionsPanel->SetState(true, row);
    }
}

void LeaderboardItemOptionsPanel::Describe(Fields& fields) {
    fields.Required("pinTransform", pinTransform);
    fields.Required("scrollAreaTransform", scrollAreaTransform);
    fields.Required("viewButton", viewButton);
    fields.Required("viewButtonText", viewButtonText);
    fields.Required("panelArrowTop", panelArrowTop);
    fields.Required("panelArrowBottom", panelArrowBottom);
}

void LeaderboardItemOptionsPanel::SetState(bool isActive, Ref<LeaderboardRow> row) {
    if (!isActive) {
        node->SetActive(false);
        if (itemUI) {
            if (const Ref<CustomButton> button = itemUI->node->Get<CustomButton>()) {
                button->SetInteractable(true);
            }
        }
        return;
    }
    node->SetActive(true);
    itemUI = row;
    if (const Ref<CustomButton> button = itemUI->node->Get<CustomButton>()) {
        button->SetInteractable(false);
    }
    EnableInputDownCheck();
    Align(itemUI->node);
    SetButtons();
}

void LeaderboardItemOptionsPanel::Align(const Ref<Node>& rowTransform) {
    const bool isUpper = rowTransform->Position().y > scrollAreaTransform->Position().y;
    const Ref<Image> arrow = pinTransform->Get<Image>();
    arrow->SetSprite(isUpper ? panelArrowTop : panelArrowBottom);
    const float y = rowTransform->Position().y + (isUpper ? -BELOW_ROW : ABOVE_ROW);
    node->SetPosition({node->Position().x, y});
    const Vec2 arrowAt = pinTransform->LocalPosition();
    pinTransform->SetLocalPosition({arrowAt.x, isUpper ? std::abs(arrowAt.y) : -std::abs(arrowAt.y)});
    Tween::KillTarget(node);
    node->SetLocalScale(Vec2(0));
    Tween::Scale(node, 1, POP_SECONDS).SetEase(Ease::OutBack);
}

void LeaderboardItemOptionsPanel::SetButtons() {
    viewButton->RemoveAllListeners();
    if (std::dynamic_pointer_cast<LeaderboardTeamItem>(itemUI->Item())) {
        viewButtonText->SetText(Phrases::Get("Team/ShowTeam"));
        viewButton->SetOnClick(this, [this] { DisplayTeamDetailsPanel(); });
    }
}

void LeaderboardItemOptionsPanel::DisplayTeamDetailsPanel() {
    const auto team = itemUI ? std::dynamic_pointer_cast<LeaderboardTeamItem>(itemUI->Item()) : nullptr;
    SetState(false);
    const Ref<MenuController> menu = GameManager::Instance()->menuController;
    if (!team || !menu) {
        return;
    }
    const Ref<Panel> panel = menu->menuUIController->TeamDetailsPanel();
    const int teamId = team->teamId;
    CommandManager::PushCommandInMainFlow(
        Commands::PanelCommand::Create(
            panel,
            [panel, teamId]() -> Task {
                return panel ? panel.As<Menu::UI::Team::DetailsPanel::TeamDetailsPanel>()->Initialize(teamId) : Task();
            }),
        true, true);
}

void LeaderboardItemOptionsPanel::EnableInputDownCheck() {
    InputHandler::Instance()->EnableInputDown(
        [this](Vec2 screenPoint) {
            InputHandler::Instance()->DisableInputDown();
            const Rect area = node->WorldRect();
            const Vec2 point = Camera::ScreenToWorld(screenPoint);
            const Vec2 normalised = (point - area.min) / area.Size();
            const bool isInside = normalised.x > 0 && normalised.x < 1 && normalised.y > 0 && normalised.y < 1;
            if (isInside) {
                EnableInputDownCheck();
            } else {
                SetState(false);
            }
        },
        false, true, this);
}

} // namespace Social::Leaderboards
