/*
 * Shows a ranked list of any length with a small set of pooled rows. The scroll rect moves a
 * content panel, Update copies its steps to the container of rows, and ScrollMoved adds rows at
 * the ends and returns those out of sight. The player's own item also has a snapped row, which
 * stands at the edge of the list while the real one is out of view. Initialize fills the list and
 * Reset empties it; between them SnapByIndex can walk to an item, and tapping a team's row opens a
 * pop-up beside it.
 */
#include "game/social/leaderboards/leaderboard_area.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/frame_loop.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/social/leaderboards/leaderboard_item_ui.h"
#include "game/social/leaderboards/leaderboard_panel.h"
#include "game/social/teams/team_details_panel.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/input_handler.h"

#include <cmath>

REGISTER_TYPE(Social::Leaderboards::LeaderboardArea);
REGISTER_TYPE(Social::Leaderboards::LeaderboardAreaContentSizeFitter);
REGISTER_TYPE(Social::Leaderboards::LeaderboardItemOptionsPanel);

namespace Social::Leaderboards {

using namespace ZubZorphAPI::Models;

namespace {

constexpr float POP_SECONDS = 0.25f;
constexpr float FADE_SECONDS = 0.25f;
/// How far the pop-up stands below a row in the upper half of the list, and above one in the lower half.
constexpr float BELOW_ROW = 1.6f;
constexpr float ABOVE_ROW = 1.85f;
// Margins, spacing and row sizes are in canvas units, but world rects are not: a margin of 50 is
// 0.5 in the world.
constexpr float CANVAS_UNITS_PER_WORLD_UNIT = 100;
constexpr float LERP_SPEED = 5;
constexpr float SNAP_BUTTONS_SHARE = 1.5f;
// Gaps below this are left alone, so a list at rest is not pulled, and its scrolling not stopped,
// every frame.
constexpr float TOLERANCE = 1e-4f;

LeaderboardController& Controller() {
    return *LeaderboardController::Instance();
}

ObjectType RowTypeOf(const std::shared_ptr<LeaderboardItem>& item) {
    return std::dynamic_pointer_cast<LeaderboardTeamItem>(item) ? ObjectType::LeaderboardTeamItemUI
                                                                : ObjectType::LeaderboardPlayerItemUI;
}

} // namespace

void LeaderboardAreaContentSizeFitter::Describe(Fields& fields) {
    fields.Required("leaderboardArea", leaderboardArea);
    fields("marginTop", marginTop);
    fields("marginBottom", marginBottom);
    fields("spacing", spacing);
}

void LeaderboardAreaContentSizeFitter::ReturnToPool(const Ref<ItemUI>& row) {
    if (row) {
        // The current item's row may have been switched off in favour of the snapped one; the pool
        // must get it back switched on for its next user.
        row->SetState(true);
        ObjectPoolController::Instance()->ResetObject(row->node);
    }
}

Ref<ItemUI> LeaderboardAreaContentSizeFitter::AddObject(const std::shared_ptr<LeaderboardItem>& item,
                                                        Direction direction) {
    const Ref<ItemUI> row = ObjectPoolController::Instance()->GetObject<ItemUI>(RowTypeOf(item));
    row->node->SetParent(node, false);
    row->node->SetLocalScale(Vec2(1));
    row->node->SetActive(true);
    // The position is measured from the present first or last row, so it has to be found before
    // this row joins allItems.
    row->node->SetAnchoredPosition({0, GetTargetPositionY(row->node, direction)});
    row->Initialize(item, item->Rank());
    if (direction == Direction::Top) {
        allItems.insert(allItems.begin(), row);
    } else {
        allItems.push_back(row);
    }
    SetHeight();
    return row;
}

void LeaderboardAreaContentSizeFitter::UpdateObject(const std::shared_ptr<LeaderboardItem>& item, int index) {
    if (index >= 0 && index < Count()) {
        // The row keeps its place and only shows another item, which lets SnapByIndex jump over a
        // long stretch.
        allItems[index]->Initialize(item, item->Rank());
    }
}

float LeaderboardAreaContentSizeFitter::GetTargetPositionY(const Ref<Node>& row, Direction direction) const {
    const float rowHeight = row->Size().y;
    if (allItems.empty()) {
        // The first row goes to the top whatever the direction. In an area 1000 high, a row of 100
        // with a top margin of 20 gets 500 - 50 - 20 = 430.
        return leaderboardArea->node->Size().y / 2 - rowHeight / 2 - marginTop;
    }
    if (direction == Direction::Top) {
        return allItems.front()->TopPosition() + spacing + rowHeight / 2;
    }
    return allItems.back()->BottomPosition() - spacing - rowHeight / 2;
}

void LeaderboardAreaContentSizeFitter::SetHeight() {
    // There is one gap fewer than there are rows. The size check also keeps the unsigned
    // subtraction from wrapping round on an empty list.
    float total = marginTop + marginBottom + (allItems.size() >= 2 ? spacing * (allItems.size() - 1) : 0);
    for (const Ref<ItemUI>& row : allItems) {
        total += row->node->Size().y;
    }
    // Keeps the largest total since Reset. Ten rows of 100 with spacing 10 and no margins make
    // 1090, and it stays 1090 when two of them go back to the pool. Update compares its own height
    // with this to tell whether the whole list fits.
    height = std::max(height, total);
}

float LeaderboardAreaContentSizeFitter::GetItemHeight() const {
    return allItems.empty() ? 0 : allItems.front()->node->Size().y;
}

void LeaderboardAreaContentSizeFitter::ResetUnseenContainers(float topPosition, float bottomPosition) {
    std::erase_if(allItems, [&](const Ref<ItemUI>& row) {
        const Rect rect = row->node->WorldRect();
        // Only rows wholly outside go. With bounds 5 and -5, a row from 4.5 to 5.5 stays, and one
        // from 5.1 to 6.1 is returned.
        if (rect.min.y > topPosition || rect.max.y < bottomPosition) {
            ReturnToPool(row);
            return true;
        }
        return false;
    });
    SetHeight();
}

void LeaderboardAreaContentSizeFitter::Reset() {
    for (const Ref<ItemUI>& row : allItems) {
        ReturnToPool(row);
    }
    allItems.clear();
    // The container goes back to its origin, because the next first row is placed relative to it.
    node->SetLocalPosition(Vec2(0));
    height = 0;
}

Vec2 LeaderboardAreaContentSizeFitter::GetTopPosition() const {
    if (allItems.empty()) {
        // An empty list has no edge to measure and gives the origin, so the methods that add rows
        // check the count as well.
        return {};
    }
    const Rect rect = allItems.front()->node->WorldRect();
    return {(rect.min.x + rect.max.x) / 2, rect.max.y + marginTop / CANVAS_UNITS_PER_WORLD_UNIT};
}

Vec2 LeaderboardAreaContentSizeFitter::GetBottomPosition() const {
    if (allItems.empty()) {
        return {};
    }
    const Rect rect = allItems.back()->node->WorldRect();
    return {(rect.min.x + rect.max.x) / 2, rect.min.y - marginBottom / CANVAS_UNITS_PER_WORLD_UNIT};
}

void LeaderboardArea::Describe(Fields& fields) {
    fields.Required("leaderboardPanel", leaderboardPanel);
    fields.Required("contentSizeFitter", contentSizeFitter);
    fields.Required("scrollRectContentPanel", scrollRectContentPanel);
    fields.Required("viewportRectTransform", viewportRectTransform);
    fields.Required("scrollRect", scrollRect);
    fields("scrollRectMaxSpeed", scrollRectMaxSpeed);
    fields("scrollRectSnapThreshold", scrollRectSnapThreshold);
    fields("viewportMargin", viewportMargin);
    fields.Required("snapButtonsParent", snapButtonsParent);
    fields.Required("snapToTopButton", snapToTopButton);
    fields.Required("snapToBottomButton", snapToBottomButton);
    fields.Required("snappedItemParent", snappedItemParent);
    fields("itemOptionsPanel", itemOptionsPanel);
}

void LeaderboardArea::Start() {
    SetSnapButtons();
}

void LeaderboardArea::OnEnable() {
    scrollRect->onValueChanged.Subscribe(this, [this](Vec2) { ScrollMoved(); });
}

void LeaderboardArea::OnDisable() {
    scrollRect->onValueChanged.Unsubscribe(this);
}

float LeaderboardArea::ListTop() const {
    return ::Extensions::GetTopPosition(node).y;
}

float LeaderboardArea::ListBottom() const {
    return ::Extensions::GetBottomPosition(node).y;
}

void LeaderboardArea::Initialize() {
    isInitialized = true;
    scrollRect->SetEnabled(true);
    contentSizeFitter->Reset();
    currentItemUI = nullptr;
    // Each call adds one row, the first from GetNextItem(nullptr). The loop ends when the rows
    // reach the bottom of the viewport or the controller has no further item.
    while (TryToAddNewObjectToBottom()) {
    }
    SetSnappedItemUI();
}

void LeaderboardArea::Reset() {
    if (!isInitialized) {
        return;
    }
    // Cleared first, so that a scroll event raised by the changes below does not fill the list
    // again through ScrollMoved.
    isInitialized = false;
    scrollRect->SetEnabled(false);
    scrollRect->StopMovement();
    scrollRect->SetNormalizedPosition(Vec2(0));
    // The cached and the real panel position are zeroed together; otherwise the next Update would
    // take the difference for a scroll step.
    cachedContentPanelPosition = Vec2(0);
    scrollRectContentPanel->SetAnchoredPosition(Vec2(0));
    contentSizeFitter->Reset();
    currentItemUI = nullptr;
    SetSnapButtonsState(false, false);
    ResetSnappedItemUI();
    if (itemOptionsPanel) {
        itemOptionsPanel->SetState(false);
    }
}

bool LeaderboardArea::TryToAddNewObjectToBottom() {
    // There is room while the viewport's bottom is lower than the list's: with the viewport at -5
    // and the list at -4 a row is added, with the list at -6 none is. An empty list skips this
    // test.
    if (!(::Extensions::GetBottomPosition(viewportRectTransform).y < contentSizeFitter->GetBottomPosition().y) &&
        contentSizeFitter->Count() > 0) {
        return false;
    }
    const Ref<ItemUI> last = contentSizeFitter->LastItem();
    const auto next = Controller().GetNextItem(last ? last->Item() : nullptr);
    if (!next) {
        return false;
    }
    const Ref<ItemUI> row = contentSizeFitter->AddObject(next, Direction::Bottom);
    if (std::dynamic_pointer_cast<LeaderboardTeamItem>(next)) {
        row->RegisterButtonClick([this, row] { ShowItemOptionsPanel(row); }, false);
    }
    if (row->IsCurrent()) {
        currentItemUI = row;
        // Off for now; CheckSnappedItemPosition decides whether this row or the snapped one is
        // seen.
        row->SetState(false);
    }
    return true;
}

bool LeaderboardArea::TryToAddNewObjectToTop() {
    // The mirror of the test at the bottom: a row is added while the viewport's top is higher than
    // the list's.
    if (!(::Extensions::GetTopPosition(viewportRectTransform).y > contentSizeFitter->GetTopPosition().y) &&
        contentSizeFitter->Count() > 0) {
        return false;
    }
    const Ref<ItemUI> first = contentSizeFitter->FirstItem();
    const auto previous = Controller().GetPreviousItem(first ? first->Item() : nullptr);
    if (!previous) {
        return false;
    }
    const Ref<ItemUI> row = contentSizeFitter->AddObject(previous, Direction::Top);
    if (std::dynamic_pointer_cast<LeaderboardTeamItem>(previous)) {
        row->RegisterButtonClick([this, row] { ShowItemOptionsPanel(row); }, false);
    }
    if (row->IsCurrent()) {
        currentItemUI = row;
        row->SetState(false);
    }
    return true;
}

void LeaderboardArea::ResetUnseenContainers() {
    const float margin = viewportMargin;
    contentSizeFitter->ResetUnseenContainers(::Extensions::GetTopPosition(viewportRectTransform).y + margin,
                                             ::Extensions::GetBottomPosition(viewportRectTransform).y - margin);
    // A row that went back to the pool is recognised by its inactive node. Keeping it would let
    // the snapped row follow a row that may be showing another item by then.
    if (currentItemUI && !currentItemUI->node->IsActiveSelf()) {
        currentItemUI = nullptr;
    }
}

void LeaderboardArea::ScrollMoved() {
    if (isInitialized) {
        // Filling comes before dropping, because new rows continue from the first and last ones
        // present. A list emptied first would lose its place and begin again from a null item.
        while (TryToAddNewObjectToBottom()) {
        }
        while (TryToAddNewObjectToTop()) {
        }
        ResetUnseenContainers();
        CheckSnappedItemPosition();
    }
    const Vec2 velocity = scrollRect->Velocity();
    if (glm::length(velocity) > scrollRectMaxSpeed) {
        // Caps the speed and keeps the direction: with a limit of 10, a velocity of (0, -25)
        // becomes (0, -10).
        scrollRect->SetVelocity(glm::normalize(velocity) * scrollRectMaxSpeed);
    }
}

void LeaderboardArea::MoveContainer(Vec2 anchoredStep) {
    contentSizeFitter->node->SetAnchoredPosition(contentSizeFitter->node->AnchoredPosition() + anchoredStep);
}

void LeaderboardArea::Update() {
    if (!isInitialized || !leaderboardPanel->IsTabActive) {
        return;
    }
    // The rows do not hang on the panel's absolute position; they get only its step since the last
    // frame, which the branches below may weaken or ignore.
    frameMove = scrollRectContentPanel->AnchoredPosition() - cachedContentPanelPosition;
    Vec2 move = frameMove;
    const float listTop = ListTop();
    const float listBottom = ListBottom();
    const float containerTop = contentSizeFitter->GetTopPosition().y;
    const float containerBottom = contentSizeFitter->GetBottomPosition().y;
    if (isScrollEnabled && Input::TouchHeld()) {
        // Pulled past an end: the further it goes, the harder it gets, from the first world unit past it on.
        if (listBottom < containerBottom) {
            // Three world units past the end divide the step by 3, while 0.4 leaves it whole.
            move.y /= std::max(1.0f, containerBottom - listBottom);
        } else if (listTop > containerTop) {
            move.y /= std::max(1.0f, listTop - containerTop);
        }
        MoveContainer(move);
        idleDuration = 0;
    } else if (listTop > containerTop || node->Size().y >= contentSizeFitter->Height()) {
        // A list that fits also comes here and is held at the top, so the gap can be negative and
        // pull the rows down.
        const float gap = listTop - containerTop;
        if (std::abs(gap) > TOLERANCE) {
            LerpContentSizeFitter(contentSizeFitter->node->Position() + Vec2(0, gap));
        }
    } else if (listBottom < containerBottom) {
        const float gap = containerBottom - listBottom;
        if (std::abs(gap) > TOLERANCE) {
            LerpContentSizeFitter(contentSizeFitter->node->Position() - Vec2(0, gap));
        }
    } else {
        // Within the ends and without a touch, the scroll rect's own momentum carries the rows.
        MoveContainer(move);
    }
    CheckSnapButtonsState();
    cachedContentPanelPosition = scrollRectContentPanel->AnchoredPosition();
}

void LeaderboardArea::LerpContentSizeFitter(Vec2 target) {
    // Covers a share of the remaining way: a frame of 1/60 s gives about 0.083. From 0.2 s on the
    // clamp holds it at 1, so a long frame lands on the target and not beyond it.
    const float t = std::clamp(Time::Delta() * LERP_SPEED, 0.0f, 1.0f);
    const Vec2 position = contentSizeFitter->node->Position();
    contentSizeFitter->node->SetPosition(position + (target - position) * t);
    // Leftover momentum would work against the pull.
    scrollRect->StopMovement();
    ScrollMoved();
    const Vec2 left = contentSizeFitter->node->Position() - target;
    // Compares the squared distance, so a threshold of 0.01 means 0.1 world units. The last bit is
    // jumped, since a share of the rest alone would only creep closer.
    if (glm::dot(left, left) < scrollRectSnapThreshold) {
        contentSizeFitter->node->SetPosition(target);
    }
}

void LeaderboardArea::SetSnappedItemUI() {
    const auto current = Controller().CurrentItem;
    if (!current) {
        return;
    }
    // One pooled row serves until ResetSnappedItemUI; later calls only fill it anew.
    if (!snappedItemUI) {
        snappedItemUI = ObjectPoolController::Instance()->GetObject<ItemUI>(RowTypeOf(current));
        snappedItemUI->node->SetParent(snappedItemParent, false);
        snappedItemUI->node->SetLocalScale(Vec2(1));
        snappedItemUI->node->SetActive(true);
    }
    snappedItemUI->Initialize(current, current->Rank());
    // Without a rank there is no place in the list to go to, so the row gets no handler.
    if (current->Rank() > 0) {
        snappedItemUI->RegisterButtonClick(
            [this] {
                // The area is a parameter and not a capture: a coroutine's frame holds its
                // parameters, while captures belong to the lambda object, which is gone after this
                // statement.
                [](Ref<LeaderboardArea> area) -> Task {
                    const int rank = Controller().CurrentItem ? Controller().CurrentItem->Rank() : 1;
                    // The rank is read at the tap and starts at 1, the index at 0. Rank 3 gives
                    // index 2, and rank 120 in a list of 100 gives the last index, 99.
                    co_await area->SnapByIndex(std::min(rank, Controller().ItemCount()) - 1);
                    if (area) {
                        area->CheckSnappedItemPosition();
                    }
                }(this);
            },
            true);
    }
    snappedItemUI->node->SetLocalPosition(Vec2(0));
    CheckSnappedItemPosition();
}

void LeaderboardArea::ResetSnappedItemUI() {
    if (snappedItemUI) {
        snappedItemUI->SetState(true);
        ObjectPoolController::Instance()->ResetObject(snappedItemUI->node);
    }
    snappedItemUI = nullptr;
}

float LeaderboardArea::TopSnapPosition() {
    // Measured on first use and then kept; it needs the snapped row, which
    // CheckSnappedItemPosition has checked. With the list's top at 5 and 0.5 from the row's pivot
    // to its bottom, the result is 4.5.
    if (!topSnapPosition) {
        const float pivotToBottom = snappedItemUI->node->Position().y - snappedItemUI->node->WorldRect().min.y;
        topSnapPosition = ListTop() - pivotToBottom;
    }
    return *topSnapPosition;
}

float LeaderboardArea::BottomSnapPosition() {
    if (!bottomSnapPosition) {
        const float pivotToBottom = snappedItemUI->node->Position().y - snappedItemUI->node->WorldRect().min.y;
        bottomSnapPosition = ListBottom() + pivotToBottom;
    }
    return *bottomSnapPosition;
}

void LeaderboardArea::CheckSnappedItemPosition() {
    if (!snappedItemUI) {
        return;
    }
    float target = 0;
    if (currentItemUI) {
        const float height = currentItemUI->node->Position().y;
        // Between the two snap positions the real row is in view, so it takes over and the snapped
        // one hides. Beyond them they change places.
        if (height >= BottomSnapPosition() && height <= TopSnapPosition()) {
            currentItemUI->SetState(true);
            snappedItemUI->node->SetActive(false);
            return;
        }
        currentItemUI->SetState(false);
        snappedItemUI->node->SetActive(true);
        target = height > node->Position().y ? TopSnapPosition() : BottomSnapPosition();
    } else {
        snappedItemUI->node->SetActive(true);
        const Ref<ItemUI> middle = contentSizeFitter->MiddleItem();
        // The player's own item has no row now, so ranks tell the side: rank 3 against a middle
        // row of rank 40 goes to the top, rank 200 to the bottom.
        const bool isAbove = middle && snappedItemUI->Item()->Rank() < middle->Item()->Rank();
        target = isAbove ? TopSnapPosition() : BottomSnapPosition();
    }
    const Vec2 position = snappedItemUI->node->Position();
    if (position.y != target) {
        snappedItemUI->node->SetPosition({position.x, target});
    }
}

void LeaderboardArea::SetSnapButtons() {
    snapToTopButton->SetOnClick(this, [this] { SnapTo(Direction::Top); });
    snapToBottomButton->SetOnClick(this, [this] { SnapTo(Direction::Bottom); });
}

Task LeaderboardArea::SetSnapButtonsState(bool isActive, bool withAnimation) {
    // Interactable doubles as the remembered state. CheckSnapButtonsState may thus ask for the
    // same state every frame without restarting the fade.
    if (snapButtonsParent->Interactable() == isActive) {
        co_return;
    }
    Tween::KillTarget(snapButtonsParent);
    snapButtonsParent->SetInteractable(isActive);
    snapButtonsParent->SetBlocksRaycasts(isActive);
    if (withAnimation) {
        co_await Tween::Fade(snapButtonsParent, isActive ? 1 : 0, FADE_SECONDS).Await(Lifetime());
    } else {
        snapButtonsParent->SetAlpha(isActive ? 1 : 0);
    }
}

void LeaderboardArea::CheckSnapButtonsState() {
    // Short lists do without the buttons: with 10 live rows there must be at least 16 items.
    if (!leaderboardPanel->IsTabActive || Controller().ItemCount() <= contentSizeFitter->Count() * SNAP_BUTTONS_SHARE) {
        return;
    }
    idleDuration += Time::Delta();
    // The order matters: idleness hides the buttons first, then an end of the list does, even
    // while it moves, and only after that can movement show them.
    if (snapButtonsParent->Interactable() && idleDuration > SNAP_BUTTONS_IDLE_SECONDS) {
        SetSnapButtonsState(false, true);
        idleDuration = 0;
    } else if (HasReachedTop() || HasReachedBottom()) {
        SetSnapButtonsState(false, true);
    } else if (std::abs(frameMove.y) > SNAP_BUTTONS_MOVE) {
        SetSnapButtonsState(true, true);
    }
}

bool LeaderboardArea::HasReachedTop() const {
    // True once the first item has a row, which may still lie just outside the viewport.
    const Ref<ItemUI> first = contentSizeFitter->FirstItem();
    return first && first->Item() == Controller().GetItem(0);
}

bool LeaderboardArea::HasReachedBottom() const {
    const Ref<ItemUI> last = contentSizeFitter->LastItem();
    return last && last->Item() == Controller().GetItem(Controller().ItemCount() - 1);
}

Task LeaderboardArea::SnapTo(Direction direction) {
    const int target = direction == Direction::Top ? 0 : Controller().ItemCount() - 1;
    snapToTopButton->SetInteractable(false);
    co_await SnapByIndex(target);
    // The button may have been destroyed during the walk.
    if (snapToTopButton) {
        snapToTopButton->SetInteractable(true);
    }
}

void LeaderboardArea::ShiftContainer(float from, float to) {
    const Vec2 position = contentSizeFitter->node->Position();
    // Moves all rows so that the world height `from` lands on `to`: from 2 to 5 lifts them by 3.
    contentSizeFitter->node->SetPosition({position.x, position.y + to - from});
}

Task LeaderboardArea::SnapByIndex(int targetIndex) {
    // Tells after each wait whether the area still exists; the members may be used only while it
    // does.
    const Ref<LeaderboardArea> self = this;
    const Ref<ItemUI> middle = contentSizeFitter->MiddleItem();
    const auto target = Controller().GetItem(targetIndex);
    if (!middle || !target) {
        co_return;
    }
    const int currentIndex = middle->Item()->Rank() - 1;
    const int live = contentSizeFitter->Count();
    const bool movesDown = targetIndex > currentIndex;
    // A far target: one edge row jumps close to it, so that the rows that arrive next are its neighbours.
    if (std::abs(targetIndex - currentIndex) > live) {
        if (movesDown) {
            // With 10 live rows, the middle at index 20 and the target at 80, the last row becomes
            // item 69. The rows added below it are then 70, 71 and so on, and those between are
            // skipped.
            if (const auto near = Controller().GetItem(targetIndex - live - 1)) {
                contentSizeFitter->UpdateObject(near, live - 1);
            }
        } else if (const auto near = Controller().GetItem(targetIndex + live + 1)) {
            // Upwards the first row jumps: for target 5 with 10 live rows it becomes item 16, and
            // 15 is added above it next.
            contentSizeFitter->UpdateObject(near, 0);
        }
    }
    // Comes after the early return, so that each switching off here is matched by the switching on
    // at the end.
    CommonSignals::SetInputState(false);
    // Keeps Update from taking a finger still on the screen for a drag.
    isScrollEnabled = false;
    const float pitch =
        (contentSizeFitter->GetItemHeight() + contentSizeFitter->Spacing()) / CANVAS_UNITS_PER_WORLD_UNIT;
    while (self && contentSizeFitter->MiddleItem() && contentSizeFitter->MiddleItem()->Item()->ID() != target->ID()) {
        // An item near an end may never become the middle row. The walk then stops with the end of
        // the rows on the edge of the list.
        if (movesDown && HasReachedBottom()) {
            ShiftContainer(contentSizeFitter->LastItem()->node->WorldRect().min.y, ListBottom());
            break;
        }
        if (!movesDown && HasReachedTop()) {
            ShiftContainer(contentSizeFitter->FirstItem()->node->WorldRect().max.y, ListTop());
            break;
        }
        // Going down the list lifts the container, hence the positive step. A row of 140 with
        // spacing 10 makes 150 canvas units a frame.
        MoveContainer(Vec2(0, (movesDown ? pitch : -pitch) * CANVAS_UNITS_PER_WORLD_UNIT));
        ScrollMoved();
        co_await NextFrame();
    }
    if (self) {
        if (const Ref<ItemUI> reached = contentSizeFitter->MiddleItem();
            reached && reached->Item()->ID() == target->ID()) {
            // Whole steps stop only near the centre; this closes the rest.
            ShiftContainer(reached->node->Position().y, node->Position().y);
        }
        ScrollMoved();
        isScrollEnabled = true;
    }
    // Outside the check, so that input returns even if the area was destroyed during the walk.
    CommonSignals::SetInputState(true);
}

void LeaderboardArea::ShowItemOptionsPanel(const Ref<ItemUI>& row) {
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

void LeaderboardItemOptionsPanel::SetState(bool isActive, Ref<ItemUI> row) {
    if (!isActive) {
        node->SetActive(false);
        if (itemUI) {
            itemUI->Button()->SetInteractable(true);
        }
        return;
    }
    node->SetActive(true);
    itemUI = row;
    // A second tap on the row must not open the pop-up again while it is up; closing it enables
    // the button.
    itemUI->Button()->SetInteractable(false);
    EnableInputDownCheck();
    Align(itemUI->node);
    SetButtons();
}

void LeaderboardItemOptionsPanel::Align(const Ref<Node>& rowTransform) {
    const bool isUpper = rowTransform->Position().y > scrollAreaTransform->Position().y;
    const Ref<Image> arrow = pinTransform->Get<Image>();
    arrow->SetSprite(isUpper ? panelArrowTop : panelArrowBottom);
    // With the scroll area's centre at 0, a row at 2 puts the pop-up at 0.4, below it, and a row
    // at -2 puts it at -0.15, above it.
    const float y = rowTransform->Position().y + (isUpper ? -BELOW_ROW : ABOVE_ROW);
    node->SetPosition({node->Position().x, y});
    const Vec2 arrowAt = pinTransform->LocalPosition();
    // Taking the absolute value first makes the side depend on this row alone and not on where the
    // arrow stood last time.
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
    // The command may run later, so it holds the team's id and the panel, not the row or this
    // pop-up.
    const int teamId = team->teamId;
    CommandManager::PushCommandInMainFlow(
        Commands::PanelCommand::Create(
            panel,
            [panel, teamId]() -> Task {
                // If the panel is gone by then, an empty task takes the place of its
                // initialization.
                return panel ? panel.As<Menu::UI::Team::DetailsPanel::TeamDetailsPanel>()->Initialize(teamId) : Task();
            }),
        true, true);
}

void LeaderboardItemOptionsPanel::EnableInputDownCheck() {
    InputHandler::Instance()->EnableInputDown(
        [this](Vec2 screenPoint) {
            // Each touch disarms the watch, and only one inside the pop-up arms it again; one
            // outside closes the pop-up.
            InputHandler::Instance()->DisableInputDown();
            const Rect area = node->WorldRect();
            const Vec2 point = Camera::ScreenToWorld(screenPoint);
            // Puts the point on a scale from 0 to 1 across the pop-up: with a left edge at 1 and a
            // width of 2, x = 2 gives 0.5, inside, and x = 3.5 gives 1.25, outside. The edge
            // itself counts as outside.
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
