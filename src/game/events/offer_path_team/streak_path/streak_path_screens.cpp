/*
 * Shows the climb as an endless column made of a few rows, with a marker that moves between the
 * last shown score and the current one. Open leads to AlignToCurrentStage, which fills the rows,
 * plays the move and then sets alignedToCurrentStage, after which Update lets the finger scroll.
 * Moves made through MoveColumn also recycle rows that leave the view. itemUIs is kept ordered
 * from the highest stage to the lowest, and much of the arithmetic relies on it. Claims are
 * written into the path's own stages, and Close puts the layout back and may end the run.
 */
#include "game/events/offer_path_team/streak_path/streak_path_screens.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/assets/prefab.h"
#include "engine/core/frame_loop.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/presentation/gift_area.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/economy/presentation/packed_gifts_ui_controller.h"
#include "game/events/offer_path_team/streak_path/streak_path.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/services/notifications/notification_panel.h"
#include "game/services/notifications/notification_system.h"
#include "game/social/avatars/avatar_image.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/panels/info_panel.h"

#include <cmath>

REGISTER_TYPE(InGameEvents::StreakPathUIController);
REGISTER_TYPE(InGameEvents::StreakPathEvent::StreakPathFullScreenPanel);
REGISTER_TYPE(InGameEvents::StreakPathEvent::ItemUI);

namespace InGameEvents {

namespace {

namespace Track = IStageBasedAdditions;

constexpr int BEFORE_MOVE_MILLISECONDS = 350;
constexpr float POP_IN_SECONDS = 0.25f;
constexpr float RISE = 1.75f;
constexpr float RISE_SECONDS = 0.5f;
/// How hard an end of the path resists a finger that pulls it past its border.
constexpr float RESISTANCE_POWER = 2.75f;
/// The share of the overshoot that the spring takes back in a second, at most all of it in a frame.
constexpr float SPRING_RATE = 3;
/// The way back to the marker goes this much faster than the marker travels.
constexpr float SNAP_SPEED_SHARE = 0.25f;
// The spring takes back a share of the gap in each frame and so may never reach exactly zero. A
// smaller gap than this counts as closed.
constexpr float NO_GAP = 1e-3f;

StreakPath& ThePath() {
    // The event system and its streak path must exist by now, as neither is checked.
    return *InGameEventSystem::Instance()->GetInGameEvent<StreakPath>();
}

float RatioAt(const StreakPath& path, int stage, int score) {
    return Track::GetStageCompleteRatio(path, stage, score);
}

} // namespace

namespace StreakPathEvent {

void ItemUI::Describe(Fields& fields) {
    fields.Required("platformTop", platformTop);
    fields.Required("totalRequiredScoreText", totalRequiredScoreText);
    fields.Required("filledImage", filledImage);
    fields.Required("foregroundPieceLayout", foregroundPieceLayout);
    fields.Required("foregroundPieces", foregroundPieces);
    fields.Required("backgroundPieceLayout", backgroundPieceLayout);
    fields.Required("backgroundPieces", backgroundPieces);
    fields.Required("startPoint", startPoint);
    fields.Required("activeBarFiller", activeBarFiller);
    fields.Required("passiveBarFiller", passiveBarFiller);
    fields.Required("rewardsParent", rewardsParent);
    fields.Required("giftArea", giftArea);
    fields.Required("avatar", avatar);
    fields.Required("claimButton", claimButton);
    fields.Required("claimedIcon", claimedIcon);
}

// Runs again whenever a row is recycled for another stage, so every part that depends on the stage
// is set here, including those to be hidden.
void ItemUI::Initialize(const StreakPathStageInfo& stageInfo, int index, int totalRequiredScore, int stageCount,
                        float completeRatio, bool isBarActive, bool barWaitingForAnimation) {
    // Points into the path's own stages rather than at a copy, so that a claim recorded there is
    // seen by the row. The stages must outlive this use of the row.
    StageInfo = &stageInfo;
    StepIndex = index;
    totalRequiredScoreText->SetText(std::to_string(totalRequiredScore));
    // Comes before the sprites are set below, so that pieces added here get the right one too.
    SetPieces(stageInfo.requiredScore);
    // A bar that waits for its animation starts empty, and DoValue fills it later.
    filledImage->SetFillAmount(barWaitingForAnimation ? 0 : completeRatio);
    startPoint->SetActive(index == 0);
    SetBarFillerImage(isBarActive);
    const bool hasAvatar = stageInfo.gift && !stageInfo.gift->avatars.empty();
    avatar->node->SetActive(hasAvatar);
    if (hasAvatar) {
        avatar->Initialize(stageInfo.gift->avatars.front()->id);
    }
    // A recycled row still holds the gift of its former stage; if the new stage has none, the area
    // stays empty.
    giftArea->Reset();
    if (stageInfo.gift) {
        giftArea->Initialize(stageInfo.gift);
    }
    // While the bar waits, the stage does not look claimable even if it is complete. DoValue
    // brings the claim button in once the bar is full.
    SetClaimState(completeRatio >= 1 && !barWaitingForAnimation, stageInfo.isCollected);
    // The top platform belongs to the last stage, index 4 of 5.
    platformTop->SetActive(stageCount == index + 1);
}

void ItemUI::SetPieces(int requiredScore) {
    // The lists are taken by pointer, so that new pieces are added to the members themselves and
    // not to copies.
    for (auto [pieces, layout] :
         {std::pair{&backgroundPieces, backgroundPieceLayout}, std::pair{&foregroundPieces, foregroundPieceLayout}}) {
        // The pieces work as a pool that grows and never shrinks, and at least one must be laid
        // out to clone from. From 3 pieces, a stage of 5 points adds 2; the same row reused for a
        // stage of 2 points hides 3.
        while (static_cast<int>(pieces->size()) < requiredScore) {
            pieces->push_back(Instantiate<Image>(pieces->front()->node, layout));
        }
        for (int i = 0; i < static_cast<int>(pieces->size()); ++i) {
            (*pieces)[i]->node->SetActive(i < requiredScore);
        }
    }
}

void ItemUI::SetBarFillerImage(bool isActive) {
    for (const Ref<Image>& piece : foregroundPieces) {
        piece->SetSprite(isActive ? activeBarFiller : passiveBarFiller);
    }
}

float ItemUI::FillAmount() const {
    return filledImage->FillAmount();
}

void ItemUI::SetClaimState(bool collectable, bool collected) {
    // An incomplete stage shows its rewards, a complete one its rewards and the button, and a
    // collected one just the icon. The collected flag has no effect while the stage is not
    // collectable.
    claimButton->node->SetActive(collectable && !collected);
    claimedIcon->SetActive(collectable && collected);
    rewardsParent->SetActive(!collectable || !collected);
}

Task ItemUI::DoValue(float value, float duration) {
    co_await Tween::Fill(filledImage, value, duration).SetEase(Ease::Linear).Await(Lifetime());
    // Checked after the fill has ended. A bar that stops short of 1, or whose gift is already
    // taken, brings no button.
    if (value >= 1 && StageInfo && !StageInfo->isCollected) {
        co_await ShowClaimButton();
    }
}

Task ItemUI::ShowClaimButton() {
    // Shrunk before it is switched on, or the button could be seen at full size before it pops in.
    claimButton->node->SetLocalScale(0);
    claimButton->node->SetActive(true);
    co_await Tween::Scale(claimButton->node, 1, POP_IN_SECONDS).SetEase(Ease::OutBack).Await(Lifetime());
}

void ItemUI::InitializeClaimButton(Action action) {
    claimButton->SetOnClick(this, std::move(action));
}

Task ItemUI::CollectGiftAsUnpacked(Action callback) {
    // Hidden before the items take off, so that a second tap cannot claim the same gift while they
    // fly.
    claimButton->node->SetActive(false);
    co_await giftArea->CollectAndMoveUpCurrencyObjects(CurrencyChangeSource::StreakPath, std::move(callback), RISE,
                                                       RISE_SECONDS);
    // Ends in the same state that SetClaimState gives a collected stage, but with the icon popping
    // in.
    rewardsParent->SetActive(false);
    claimedIcon->SetLocalScale(0);
    claimedIcon->SetActive(true);
    co_await Tween::Scale(claimedIcon, 1, POP_IN_SECONDS).SetEase(Ease::OutBack).Await(Lifetime());
}

void StreakPathFullScreenPanel::Describe(Fields& fields) {
    InGameEventFullScreenPanel::Describe(fields);
    fields.Required("actionButton", actionButton);
    fields.Required("infoButton", infoButton);
    fields.Required("descriptionText", descriptionText);
    fields.Required("actionButtonText", actionButtonText);
    fields.Required("userAvatar", userAvatar);
    fields.Required("playerAnimator", playerAnimator);
    fields.Required("playerRT", playerRT);
    fields.Required("itemUIs", itemUIs);
    fields.Required("itemsContent", itemsContent);
    fields.Required("stick", stick);
    fields.Required("snapButtonUp", snapButtonUp);
    fields.Required("snapButtonBottom", snapButtonBottom);
    fields.Required("scrollArea", scrollArea);
    fields.Required("scrollRect", scrollRect);
    fields.Required("scrollingContent", scrollingContent);
    fields.Required("bottomScrollBorder", bottomScrollBorder);
    fields.Required("upperScrollBorder", upperScrollBorder);
}

void StreakPathFullScreenPanel::Awake() {
    // Finds the event first, since the subscription below goes through inGameEvent.
    FindEvent<StreakPath>();
    inGameEvent->InGameEventStateChanged.Subscribe(this, &StreakPathFullScreenPanel::OnStateChanged);
    // Kept before FitStick stretches the pole. Each later fit multiplies this height and not the
    // already stretched one: 400 with 5 stages gives 2400 however often it is called.
    stickLaidOutHeight = stick->Size().y;
    stickRestPosition = stick->AnchoredPosition();
    FitStick();
}

void StreakPathFullScreenPanel::FitStick() {
    // Laid out for one stage: it takes a stage's more than the path, so that it reaches past the top.
    stick->SetSize({stick->Size().x, stickLaidOutHeight * static_cast<float>(Path().StageCount() + 1)});
}

StreakPath& StreakPathFullScreenPanel::Path() const {
    // The panel is filled before its first showing wakes it.
    return ThePath();
}

bool StreakPathFullScreenPanel::CanDisableOnClose() const {
    // Unclaimed gifts keep the run alive after the page is closed, even where the base would let
    // it end.
    return InGameEventFullScreenPanel::CanDisableOnClose() && Path().ClaimableGiftCount() == 0;
}

bool StreakPathFullScreenPanel::IsAllGiftClaimed() const {
    return Track::AreAllStagesCompleted(Path()) && Path().ClaimableGiftCount() == 0;
}

void StreakPathFullScreenPanel::Initialize(Ref<MenuController> menu) {
    // Old handlers go first, so that filling the page again does not leave two on one button.
    RemoveAllListeners();
    menuController = menu;
    actionButton->SetOnClick(this, [this] { OnClickActionButton(); });
    // The cancel button is optional, unlike the other buttons here.
    if (cancelButton) {
        cancelButton->SetOnClick(this, [this] { Close(); });
    }
    infoButton->SetOnClick(this, [this] {
        // The page is queued to come next before the info panel is shown now, so that the player
        // gets back to it.
        MenuCommands::ShowNext(this);
        if (const auto controller = Path().StreakPathUIController()) {
            MenuCommands::ShowNow(controller->InfoPanel());
        }
    });
    for (const Ref<ItemUI>& row : itemUIs) {
        // The handler is tied to the row and not to a stage. Claim reads the row's StageInfo at
        // the tap, so recycling needs no new handler.
        row->InitializeClaimButton([this, row] { Claim(row); });
    }
    for (const Ref<CustomButton>& snap : {snapButtonUp, snapButtonBottom}) {
        snap->SetOnClick(this, [this] { AlignToPlayer(); });
    }
}

float StreakPathFullScreenPanel::RowHeight() const {
    // One row's height stands for all of them; the recycling and the marker both count on equal
    // rows.
    return itemUIs.front()->node->Size().y;
}

Ref<ItemUI> StreakPathFullScreenPanel::RowOf(int stage) const {
    // Hidden rows may keep the index of an earlier stage, so they are passed over. The result is
    // null when the stage is not among the rows.
    const auto found = std::ranges::find_if(
        itemUIs, [stage](const Ref<ItemUI>& row) { return row->node->IsActiveSelf() && row->StepIndex == stage; });
    return found == itemUIs.end() ? nullptr : *found;
}

void StreakPathFullScreenPanel::FillRows(int shownStage, int shownScore) {
    const StreakPath& path = Path();
    const int rows = static_cast<int>(itemUIs.size());
    const int count = path.StageCount();
    // A short path starts at its first stage, and the rows it cannot fill are hidden.
    int first = std::max(0, shownStage - rows / 2);
    // Near the top the window is pushed down so that all rows are used. With 5 rows, stage 6 of 20
    // gives rows 4 to 8; stage 9 of 10 would start at 7 and is moved to 5; a path of 3 starts at 0
    // and hides two rows.
    if (count - first < rows) {
        first = std::max(0, count - rows);
    }
    for (int k = 0; k < rows; ++k) {
        // The list runs from top to bottom while k counts stages upwards, so the first stage goes
        // to the last row.
        const Ref<ItemUI>& row = itemUIs[rows - 1 - k];
        const int stage = first + k;
        row->node->SetActive(stage < count);
        if (stage < count) {
            // Rows above the stage last shown start empty, because the marker has yet to climb to
            // them.
            InitializeRow(row, stage, shownStage, shownScore, stage > shownStage);
        }
    }
}

void StreakPathFullScreenPanel::InitializeRow(const Ref<ItemUI>& row, int stage, int shownStage, int shownScore,
                                              bool waitsForAnimation) {
    const StreakPath& path = Path();
    const int score = Track::CurrentScore(path);
    // Stages below the shown one are filled by the real score, the shown one by the score the
    // player last saw, and those above are empty. This is the picture from which the opening
    // animation starts.
    const float ratio = stage < shownStage    ? RatioAt(path, stage, score)
                        : stage == shownStage ? RatioAt(path, stage, shownScore)
                                              : 0;
    row->Initialize(path.StageAt(stage), stage, Track::GetCumulativeRequiredScore(path, stage), path.StageCount(),
                    ratio, path.eventState == InGameEventState::Active, waitsForAnimation);
}

float StreakPathFullScreenPanel::BottomOvershoot() const {
    const Ref<ItemUI>& lowest = itemUIs.back();
    // Any negative number means no overshoot. The first stage is not the lowest visible row here,
    // so the column cannot have passed its lower end.
    if (!lowest->node->IsActiveSelf() || lowest->StepIndex != 0) {
        return -1;
    }
    // Positive when the first stage's lower edge has risen above the border's, in world units. It
    // is negative while the column still reaches below the border.
    return lowest->node->WorldRect().min.y - bottomScrollBorder->WorldRect().min.y;
}

float StreakPathFullScreenPanel::TopOvershoot() const {
    const Ref<ItemUI>& top = itemUIs.front();
    // The mirror of the lower end: without the last stage in the top row there is no upper end to
    // pass.
    if (!top->node->IsActiveSelf() || top->StepIndex != Path().StageCount() - 1) {
        return -1;
    }
    return upperScrollBorder->WorldRect().max.y - top->node->WorldRect().max.y;
}

void StreakPathFullScreenPanel::MoveColumn(Vec2 delta, bool isFirstAlignment) {
    if (delta == Vec2(0)) {
        return;
    }
    // Moved before recycling, which compares the rows' new positions with the edges of the scroll
    // area.
    itemsContent->SetAnchoredPosition(itemsContent->AnchoredPosition() + delta);
    OnScrollAnchorPosChanged(delta, isFirstAlignment);
    // A column that goes down uncovers higher stages at the top, and one that goes up uncovers
    // lower ones at the bottom.
    delta.y < 0 ? RecycleTowardsHigherStages() : RecycleTowardsLowerStages();
}

void StreakPathFullScreenPanel::RecycleTowardsHigherStages() {
    // Keeps a nested call from rotating the rows while the loop below is still working on them.
    if (scrolling) {
        return;
    }
    scrolling = true;
    StreakPath& path = Path();
    const int rows = static_cast<int>(itemUIs.size());
    const float areaTop = scrollArea->WorldRect().max.y;
    // A top row at or below the area's upper edge leaves room for another above it. At most one
    // full turn of the rows is made per call, so the loop ends even after a large jump.
    for (int moved = 0; moved < rows && itemUIs.front()->node->Position().y <= areaTop; ++moved) {
        // A copy of the reference, because the list entry it comes from is removed below.
        const Ref<ItemUI> lowest = itemUIs.back();
        // The lowest row skips over all the others: with 5 rows on stages 2 to 6, the row of stage
        // 2 becomes stage 7.
        const int stage = lowest->StepIndex + rows;
        if (stage > path.StageCount() - 1) {
            break;
        }
        // Lifted by the height of the whole set, so it lands just above the top row while the
        // others stay where they are.
        lowest->node->SetLocalPosition(lowest->node->LocalPosition() + Vec2(0, RowHeight() * rows));
        itemUIs.pop_back();
        // Put at the front to keep the list in its order from top to bottom, which RowOf's callers
        // and the overshoot checks need.
        itemUIs.insert(itemUIs.begin(), lowest);
        const int shownStage = Track::LastShowedStageIndex(path);
        // Until the opening move is over, stages above the shown one come in empty and are filled
        // by it. Later they take their state at once.
        InitializeRow(lowest, stage, shownStage, Track::LastShownScore(path),
                      !alignedToCurrentStage && stage > shownStage);
        // The player's stage has dropped below the lowest row, so the arrow pointing down replaces
        // the one pointing up.
        if (!snapButtonBottom->node->IsActiveSelf() && path.CurrentStageIndex() < itemUIs.back()->StepIndex) {
            snapButtonUp->node->SetActive(false);
            snapButtonBottom->node->SetActive(true);
        }
    }
    scrolling = false;
}

void StreakPathFullScreenPanel::RecycleTowardsLowerStages() {
    if (scrolling) {
        return;
    }
    scrolling = true;
    const StreakPath& path = Path();
    const int rows = static_cast<int>(itemUIs.size());
    const float areaBottom = scrollArea->WorldRect().min.y;
    // The same turn in the other direction: a bottom row at or above the area's lower edge leaves
    // room for one below it.
    for (int moved = 0; moved < rows && itemUIs.back()->node->Position().y >= areaBottom; ++moved) {
        const Ref<ItemUI> top = itemUIs.front();
        // With 5 rows, the row of stage 7 becomes stage 2. Below stage 0 there is nothing to show
        // and the loop stops.
        const int stage = top->StepIndex - rows;
        if (stage < 0) {
            break;
        }
        top->node->SetLocalPosition(top->node->LocalPosition() - Vec2(0, RowHeight() * rows));
        itemUIs.erase(itemUIs.begin());
        itemUIs.push_back(top);
        const int score = Track::CurrentScore(path);
        // The stage count is passed as the shown stage, which lies above every index. Each row
        // therefore takes its fill from the real score and none waits for an animation.
        InitializeRow(top, stage, path.StageCount(), score, false);
        if (!snapButtonUp->node->IsActiveSelf() && itemUIs.front()->StepIndex < path.CurrentStageIndex()) {
            snapButtonBottom->node->SetActive(false);
            snapButtonUp->node->SetActive(true);
        }
    }
    scrolling = false;
}

void StreakPathFullScreenPanel::HideSnapButtons() {
    snapButtonUp->node->SetActive(false);
    snapButtonBottom->node->SetActive(false);
}

void StreakPathFullScreenPanel::Update() {
    // Until the opening move has ended the column belongs to its tweens, and scrolling it here as
    // well would pull it off its target.
    if (!alignedToCurrentStage || !isActive) {
        return;
    }
    const Vec2 position = scrollingContent->LocalPosition();
    // The scroll view moves an otherwise separate content node, and its vertical step in this
    // frame is what the column is to follow.
    Vec2 move{0, position.y - cachedScrollingContentPos.y};
    // Stored in each frame, even when the spring below ignores the step. Otherwise the skipped
    // steps would arrive as one jump later.
    cachedScrollingContentPos = position;
    if (scrollRect->IsDragging()) {
        // Past either end the column follows the finger less and less.
        for (const float gap : {BottomOvershoot(), TopOvershoot()}) {
            if (gap > 0) {
                // With a gap of 2 the divisor is 2 to the power of 2.75, about 6.7, so a step of
                // 10 becomes about 1.5. For gaps under 1 the divisor is held at 1, or the step
                // would grow.
                move.y /= std::max(1.0f, std::pow(gap, RESISTANCE_POWER));
            }
        }
        MoveColumn(move, false);
    } else if (const float bottom = BottomOvershoot(), top = TopOvershoot(); bottom > NO_GAP || top > NO_GAP) {
        // Let go past an end, the column springs back to its border.
        const float direction = bottom > NO_GAP ? -1.0f : 1.0f;
        const float gap = bottom > NO_GAP ? bottom : top;
        // At 0.02 seconds a frame the share is 0.06, so a gap of 10 closes by 0.6. The limit of 1
        // keeps a long frame from throwing the column past its border.
        const Vec2 step{0, direction * gap * std::min(1.0f, SPRING_RATE * Time::UnscaledDelta())};
        // The gap is measured in the world, so the step is applied to the world position and the
        // layers are told through the matching call.
        itemsContent->SetPosition(itemsContent->Position() + step);
        OnScrollWorldPosChanged(step, false);
    } else {
        // Without a finger and without a gap, the column follows what is left of the scroll view's
        // own motion.
        MoveColumn(move, false);
    }
    // The arrows that point back to the marker go once its stage is among the rows again.
    const int current = Path().CurrentStageIndex();
    if ((snapButtonUp->node->IsActiveSelf() || snapButtonBottom->node->IsActiveSelf()) &&
        itemUIs.back()->StepIndex <= current && current <= itemUIs.front()->StepIndex) {
        HideSnapButtons();
    }
}

Task StreakPathFullScreenPanel::AlignToPlayer() {
    const ScopedInputOff inputOff;
    // Stops the leftover scrolling, which Update would otherwise add to the tween.
    scrollRect->StopMovement();
    const Ref<ItemUI>& middle = itemUIs[itemUIs.size() / 2];
    // The time grows with the distance between the middle row and the player's stage: 8 stages
    // away takes 8 times 0.25, or 2, stage durations.
    const float seconds = defaultAnimationDurationPerStage * SNAP_SPEED_SHARE *
                          static_cast<float>(std::abs(Path().CurrentStageIndex() - middle->StepIndex));
    const Vec2 start = itemsContent->AnchoredPosition();
    const Ref<StreakPathFullScreenPanel> self = this;
    Vec2 last = start;
    // Goes to the column position stored when the page was aligned. It stays valid after any
    // scrolling, because recycling moves rows within the column and not the column itself.
    co_await Tween::Value(this, start, itemsPosAlignedToPlayer, seconds,
                          [self, &last](Vec2 position) {
                              if (self) {
                                  // The tween gives positions, but MoveColumn needs steps, so that
                                  // rows are recycled and the layers follow all the way.
                                  const Vec2 delta = position - last;
                                  last = position;
                                  self->MoveColumn(delta, false);
                              }
                          })
        .SetEase(Ease::Linear)
        .Await(Lifetime());
    if (self) {
        // Starts the scroll tracking afresh, so that the next Update sees no step from before the
        // snap.
        cachedScrollingContentPos = scrollingContent->LocalPosition();
    }
}

Vec2 StreakPathFullScreenPanel::MarkerAt(int stage, float ratio) const {
    const Ref<ItemUI> row = RowOf(stage);
    const float height = RowHeight();
    const Vec2 base = row ? row->node->LocalPosition() : itemUIs.front()->node->LocalPosition();
    // The row's position is taken as its middle: at 600 with a height of 200, a ratio of 0.25 puts
    // the marker at 600 - 100 + 50 = 550. Without a row for the stage it stands on the upper edge
    // of the top row.
    const float y = row ? base.y - 0.5f * height + height * ratio : base.y + 0.5f * height;
    return {playerRT->LocalPosition().x, y};
}

Task StreakPathFullScreenPanel::Open(Action callback) {
    StreakPath& path = Path();
    // A finished event with gifts left has its cancel button turned off, which leaves the action
    // button to claim them.
    SetCancelButtonState(!(path.eventState == InGameEventState::Completed && path.ClaimableGiftCount() > 0));
    if (Track::CurrentScore(path) < path.PrevScore()) {
        // The marker falls from where it stood before the level.
        Track::SetLastShowedStageIndex(path, path.PrevStage());
        // AlignToCurrentStage plays the move from the shown score to the real one. Setting the
        // shown values back to the baseline turns the loss into a visible fall, for example from 7
        // to 5.
        Track::SetLastShownScore(path, path.PrevScore());
    }
    giftClaimed = false;
    // Holds Update back until the new alignment has finished.
    alignedToCurrentStage = false;
    co_await InGameEventFullScreenPanel::Open(std::move(callback));
    HideSnapButtons();
    // Not awaited, so the texts and the avatar need not wait for the marker to arrive.
    AlignToCurrentStage();
    SetTexts();
    userAvatar->Initialize(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0));
}

Task StreakPathFullScreenPanel::AlignToCurrentStage() {
    StreakPath& path = Path();
    // Without stages there is nothing to align, and as the flag stays false Update remains idle
    // too.
    if (path.StageCount() == 0) {
        co_return;
    }
    // Lives as long as the coroutine does, so input stays off through all the waits below.
    const ScopedInputOff inputOff;
    // The stored index may be one past the current stage and so past the path's end, hence the
    // limit.
    const int shownStage = std::min(Track::LastShowedStageIndex(path), path.StageCount() - 1);
    const int shownScore = Track::LastShownScore(path);
    const int score = Track::CurrentScore(path);
    const int current = path.CurrentStageIndex();
    // A later run may bring another number of stages.
    FitStick();
    // The rows come before the marker, because MarkerAt reads its place from the row of its stage.
    FillRows(shownStage, shownScore);
    // The marker stands where it was last shown from the first frame on.
    playerRT->SetLocalPosition(MarkerAt(shownStage, RatioAt(path, shownStage, shownScore)));
    co_await NextFrame(Lifetime());

    // The stage last shown comes down to where the first stage rests, and the rows above it meet the upper border.
    const float height = RowHeight();
    const int rows = static_cast<int>(itemUIs.size());
    // Measured once and kept. It is what remains of the space between the borders after whole
    // rows: 900 between them plus a border of 100, with rows of 300, leaves 100.
    if (!upperBorderYOffset) {
        upperBorderYOffset = std::fmod(upperScrollBorder->LocalPosition().y - bottomScrollBorder->LocalPosition().y +
                                           upperScrollBorder->Size().y,
                                       height);
    }
    const auto shownRow = std::ranges::find(itemUIs, RowOf(shownStage));
    const int k = static_cast<int>(shownRow - itemUIs.begin());
    // The first stage already rests on the bottom, so it is not shifted to fit the upper border.
    const float offset = shownStage > 0 ? *upperBorderYOffset : 0;
    // Counts the rows below the shown one. In the middle of 5 rows k is 2, so the column goes down
    // by 2 rows less the offset: 600 - 100 = 500 for rows of 300. In the lowest row k is 4, which
    // gives no rows.
    const float down = height * static_cast<float>(rows - std::min(k + 1, rows)) - offset;
    itemsContent->SetAnchoredPosition(itemsContent->AnchoredPosition() - Vec2(0, down));
    // The rows stand for the stages from the first one filled on, so the pole comes down by as many, and its foot
    // stays at the first stage's.
    const int firstFilled = std::clamp(shownStage - rows / 2, 0, std::max(0, path.StageCount() - rows));
    // firstFilled has to match the first stage chosen in FillRows, and the two must be changed
    // together. For stage 6 of 20 with 5 rows both give 4, and the pole comes down by 4 rows.
    stick->SetAnchoredPosition(stickRestPosition - Vec2(0, height * static_cast<float>(firstFilled)));
    // The layers behind learn of the whole way up from the first stage.
    OnScrollAnchorPosChanged(Vec2(0, -(height * static_cast<float>(shownStage) - offset)), true);
    // Coming down may have left room at the top. The flag is still false, so stages above the
    // shown one are added empty.
    RecycleTowardsHigherStages();

    if (score != shownScore) {
        co_await Delay(BEFORE_MOVE_MILLISECONDS, Lifetime());
        playerAnimator->SetTrigger("Move");
        // The number of stages climbed; 0 when the score changed within one stage, as it does in a
        // fall.
        const int d = current - shownStage;
        const float shownRatio = RatioAt(path, shownStage, shownScore);
        // The way is measured in stages. From stage 2 at 0.5 to stage 4 at 0.25 it is 0.5 for the
        // rest of stage 2, 1 for stage 3 and 0.25 for stage 4, or 1.75 in all.
        float travel = std::abs(RatioAt(path, shownStage, score) - shownRatio);
        if (d != 0) {
            travel += static_cast<float>(std::abs(d) - 1) + RatioAt(path, current, score);
        }
        // A way shorter than one stage is stretched to a full stage's duration: for 0.5 the time
        // per stage doubles, so the product is one duration again. The check for zero avoids a
        // division by it.
        const float perStage =
            travel < 1 && travel > 0 ? defaultAnimationDurationPerStage / travel : defaultAnimationDurationPerStage;
        // The same way in height, but with its sign: 2 + 0.25 - 0.5 gives 1.75 rows up, and a fall
        // gives a negative value.
        const float climb =
            height * static_cast<float>(d) + height * RatioAt(path, current, score) - height * shownRatio;
        // Not awaited: the marker, the column and the bars below all move in the same period.
        Tween::LocalMove(playerRT, playerRT->LocalPosition() + Vec2(0, climb), travel * perStage).SetEase(Ease::Linear);
        // The column comes down by the stages climbed, so that the marker stays where it stood on the page. Leaving
        // the first stage, the rows take the same fit under the upper border as they have for any later one.
        const float columnY = itemsContent->AnchoredPosition().y;
        // With rows of 300 and an offset of 100, going from stage 0 to 1 moves the column by 200;
        // from stage 1 to 2 it is the full 300.
        const float columnDown = height * static_cast<float>(d) - (shownStage == 0 && d > 0 ? *upperBorderYOffset : 0);
        const Ref<StreakPathFullScreenPanel> self = this;
        Tween::Value(this, columnY, columnY - columnDown, travel * perStage, [self](float y) {
            if (self) {
                // The step is taken from where the column stands now, so the column ends exactly
                // on the tween's value. Going through MoveColumn brings in the rows for the stages
                // being climbed.
                self->MoveColumn({0, y - self->itemsContent->AnchoredPosition().y}, true);
            }
        }).SetEase(Ease::Linear);
        // The bars fill one after another from the lowest stage up, each for its own share of the
        // way. In a fall the loop runs once and empties part of the shown stage.
        for (int i = 0; i <= std::max(0, d); ++i) {
            // Looked up anew for each stage, because the moving column may have recycled rows
            // since the last turn. A stage without a row is passed over.
            const Ref<ItemUI> row = RowOf(shownStage + i);
            if (!row) {
                continue;
            }
            const float target = RatioAt(path, shownStage + i, score);
            co_await row->DoValue(target, std::abs(target - row->FillAmount()) * perStage);
        }
        playerAnimator->SetTrigger("Idle");
    }
    // From here on the rows show the real score and Update may scroll. The shown values and the
    // baseline catch up below, so that the same change is not played again at the next opening.
    alignedToCurrentStage = true;
    Track::SetLastShowedStageIndex(path, current);
    Track::SetLastShownScore(path, score);
    path.ResetPrevScoreAndStage();
    co_await NextFrame(Lifetime());
    scrollRect->StopMovement();
    // The resting place to which the snap buttons return, taken after the scroll view has been
    // stopped.
    itemsPosAlignedToPlayer = itemsContent->AnchoredPosition();
    cachedScrollingContentPos = scrollingContent->LocalPosition();
}

void StreakPathFullScreenPanel::OnStateChanged(InGameEventState state) {
    infoButton->node->SetActive(state == InGameEventState::Active);
    for (const Ref<ItemUI>& row : itemUIs) {
        // Just the sprites change with the state; the fill of each bar stays as it was.
        row->SetBarFillerImage(state == InGameEventState::Active);
    }
    SetTexts();
}

void StreakPathFullScreenPanel::SetTexts() {
    const StreakPath& path = Path();
    const bool claimable = path.ClaimableGiftCount() > 0;
    infoButton->node->SetActive(path.eventState == InGameEventState::Active);
    // Comes before the state checks, so a climbed path keeps its message whether the event is
    // still active or finished.
    if (path.HasReachedTop()) {
        descriptionText->SetText(Phrases::Get("InGameEvents/StreakPath/Completed"));
    } else if (path.eventState == InGameEventState::Completed) {
        descriptionText->SetText(
            Phrases::Get(claimable ? "InGameEvents/StreakPath/Finished" : "InGameEvents/StreakPath/Failed"));
    } else if (path.eventState == InGameEventState::Active) {
        descriptionText->SetText(Phrases::Get("InGameEvents/StreakPath/Description"));
    }
    if (path.eventState == InGameEventState::Completed) {
        actionButtonText->SetText(Phrases::Get(claimable ? "InGameEvents/Claim" : "Hud/Continue"));
    } else if (path.eventState == InGameEventState::Active) {
        // Offers play as long as there is something to climb or claim, and continue once nothing
        // is left.
        actionButtonText->SetText(Phrases::Get(IsAllGiftClaimed() ? "Hud/Continue" : "Play"));
    }
}

Task StreakPathFullScreenPanel::Claim(Ref<ItemUI> row) {
    // A row not yet filled has no stage, and a stage already collected is not granted twice.
    if (!row->StageInfo || row->StageInfo->isCollected) {
        co_return;
    }
    // Asked before the claim is recorded, so a count of 1 means that this is the last gift.
    if (Track::AreAllStagesCompleted(Path()) && Path().ClaimableGiftCount() == 1) {
        OfferNotifications();
    }
    // Refers to the stage within the path and not to the row, so the claim below still marks the
    // right stage if the row is recycled meanwhile.
    const StreakPathStageInfo& stage = *row->StageInfo;
    const auto gift = stage.gift;
    if (gift && gift->Source() == Gifts::CollectionSource::Chest) {
        // The chest opens over the page; the avatars come with it.
        MenuCommands::ShowNext(this);
        CommandManager::PushCommandInMainFlow(
            Commands::BaseCommand::Create(
                [this, gift, row, &stage]() -> Task {
                    // The tap that opens the chest grants it, and the claim is stored in that frame: a game closed
                    // while the gifts fly neither loses them nor finds the chest shut again.
                    PackedGiftOptions options{.onClick =
                                                  [this, gift, &stage] {
                                                      GameEconomy::Instance()->CollectItems(
                                                          gift->avatars, CurrencyChangeSource::StreakPath, true);
                                                      RecordClaim(stage);
                                                  },
                                              .activateReferenceImage = true,
                                              .activateGameUIEventSystem = true,
                                              .autoCollect = false,
                                              .moveDuration = 1,
                                              .ignoreMultipliers = true,
                                              .collect = true,
                                              .muteIndicator = true};
                    co_await GiftSystem::Instance()->packedGiftsUIController->CollectGiftChest(
                        gift, row->node, CurrencyChangeSource::StreakPath, std::move(options));
                    CommandManager::CompleteCurrentCommand();
                },
                "StreakPathChest"),
            true, true);
        co_return;
    }
    co_await row->CollectGiftAsUnpacked([this, &stage] { RecordClaim(stage); });
    // The claim may have been the last one, which changes the action button from play to continue.
    SetTexts();
}

void StreakPathFullScreenPanel::RecordClaim(const StreakPathStageInfo& stage) {
    StreakPath& path = Path();
    if (stage.gift && !stage.gift->avatars.empty()) {
        // Remembers the avatar beyond this run, so that ForNewRun leaves it out of the next one.
        path.RecordClaimedAvatar(stage.gift->avatars.front()->id);
    }
    // The row sees its stage as const, but the stage itself belongs to the path and is changed in
    // place, where the record will find it.
    const_cast<StreakPathStageInfo&>(stage).isCollected = true;
    giftClaimed = true;
    // Saved last, so that the avatar and the collected mark are stored together.
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
}

void StreakPathFullScreenPanel::OnClickActionButton() {
    StreakPath& path = Path();
    if (path.eventState == InGameEventState::Completed) {
        // A finished event has no more levels to play, so the button closes the page or first
        // claims all that is left.
        if (path.ClaimableGiftCount() == 0) {
            Close();
            return;
        }
        ClaimTheRest();
        return;
    }
    if (IsAllGiftClaimed()) {
        Close();
    } else {
        menuController->menuUIController->InvokePlayButton();
    }
}

void StreakPathFullScreenPanel::OfferNotifications() {
    using namespace Notifications;
    const auto notifications = NotificationSystem::Instance();
    // The panel is offered if its feature is on, permission has not been asked for in this session
    // and the system allows this trigger. Otherwise the claim goes on without it.
    if (!notifications || !notifications->IsStreakPathFinishedPanelActive() ||
        notifications->isNotificationPermissionAskedInThisSession ||
        !notifications->CanShowPanel(NotificationPanelTriggerType::StreakPathFinished)) {
        return;
    }
    const auto panel = menuController->menuUIController->NotificationPanel().As<NotificationPanel>();
    CommandManager::PushCommandInMainFlow(
        Commands::PanelCommand::Create(panel,
                                       [panel] {
                                           panel->Initialize(NotificationPanelTriggerType::StreakPathFinished);
                                           return Task();
                                       }),
        false, true);
}

void StreakPathFullScreenPanel::ClaimTheRest() {
    StreakPath& path = Path();
    OfferNotifications();
    const auto rest = path.GetUnclaimedGift();
    // Granted and stored before the screen of rewards shows them, so that a game closed on that screen neither loses
    // them nor grants them again; the counters wait for the items to land.
    const Gifts::GiftItems items = rest->AllItems();
    for (const auto& item : items) {
        // Items that are not game items have no counter to hold back and are skipped.
        if (const auto counted = std::dynamic_pointer_cast<Gifts::IGameItem>(item)) {
            CurrencyObjectController::Instance()->MuteConsumableItemType(counted);
        }
    }
    GameEconomy::Instance()->CollectItems(items, CurrencyChangeSource::StreakPath, true);
    for (const auto& avatar : rest->avatars) {
        path.RecordClaimedAvatar(avatar->id);
    }
    // Stages never reached are marked as well. ClaimableGiftCount then returns 0, which lets Close
    // end the run if the base agrees.
    for (int i = 0; i < path.StageCount(); ++i) {
        const_cast<StreakPathStageInfo&>(path.StageAt(i)).isCollected = true;
    }
    // Next after the page, which closing ends along with the run.
    const std::string title = Phrases::Get("InGameEvents/StreakPath/Rewards/Title");
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create(
            [rest, title]() -> Task {
                // The items were granted above, so this screen must not collect them again. The
                // command holds its own gift and title, as it can outlast the page's run.
                co_await GiftSystem::Instance()->nonPackedGiftsUIController->CollectGifts(
                    rest, CurrencyChangeSource::StreakPath, {.title = title, .collect = false});
            },
            "StreakPathRewards"),
        false, true);
    Close();
}

void StreakPathFullScreenPanel::Close(Action callback, bool ignoreCommand) {
    StreakPath& path = Path();
    playerRT->SetLocalPosition({playerRT->LocalPosition().x, 0});
    // Stops Update from scrolling the column while it is put back.
    alignedToCurrentStage = false;
    // The column and its rows go back to where the page lays them out.
    Tween::KillTarget(this);
    itemsContent->SetAnchoredPosition(Vec2(0));
    stick->SetAnchoredPosition(stickRestPosition);
    const float height = RowHeight();
    const float rows = static_cast<float>(itemUIs.size());
    for (size_t i = 0; i < itemUIs.size(); ++i) {
        const Ref<Node>& row = itemUIs[i]->node;
        // Recycling may have rotated the rows, so places are given by their present order and not
        // by node. With 5 rows of 300 they go from 1500 at the top to 300 at the bottom.
        row->SetLocalPosition({row->LocalPosition().x, height * rows - height * static_cast<float>(i)});
    }
    if (const auto controller = path.StreakPathUIController()) {
        controller->SetEventButtonProgressionOnPanelClose();
    }
    // Decided before the base closes the page, so that the answer rests on the state in which the
    // player left it.
    const bool disables = CanDisableOnClose();
    InGameEventFullScreenPanel::Close(std::move(callback), ignoreCommand);
    if (disables) {
        // Disabling is told to save to the cloud itself, so the save in the other branch is for a
        // run that goes on after a claim.
        path.DisableEvent(true);
    } else if (giftClaimed) {
        InGameEventSystem::Instance()->SaveEventDatasToCloud();
    }
}

} // namespace StreakPathEvent

void StreakPathUIController::Describe(Fields& fields) {
    InGameEventUIController::Describe(fields);
    fields.Required("streakPathInfoPanelPrefab", streakPathInfoPanelPrefab);
}

Ref<Menu::UI::InfoPanel> StreakPathUIController::InfoPanel() {
    // Created at the first request and reused later. It stays inactive until a command shows it.
    if (!infoPanel) {
        const Ref<Node> parent = menuController->menuUIController->eventPanelsTransform;
        infoPanel = Instantiate<Menu::UI::InfoPanel>(streakPathInfoPanelPrefab, parent);
        infoPanel->node->SetActive(false);
        infoPanel->node->SetLocalScale(1);
        infoPanel->Initialize(menuController);
    }
    return infoPanel;
}

void StreakPathUIController::OnEnable() {
    AttachTo<StreakPath>();
}

StreakPath& StreakPathUIController::Path() const {
    // Valid after OnEnable has attached the event, as the result is dereferenced without a check.
    return *inGameEvent.As<StreakPath>();
}

Ref<StreakPathEvent::StreakPathFullScreenPanel> StreakPathUIController::StreakPathFullScreenPanel() {
    // Found once and kept, so that later calls return the same page.
    if (!pathPanel) {
        pathPanel = EventFullScreenPanel().As<StreakPathEvent::StreakPathFullScreenPanel>();
    }
    return pathPanel;
}

void StreakPathUIController::ShowPanel() {
    InGameEventUIController::ShowPanel();
    // IntroduceOr decides which panel comes up, the page or another in its place; on null nothing
    // is shown.
    if (const Ref<Panel> chosen = IntroduceOr(StreakPathFullScreenPanel())) {
        MenuCommands::ShowNow(chosen);
    }
}

int StreakPathUIController::ClaimableGiftCount() const {
    return Path().ClaimableGiftCount();
}

} // namespace InGameEvents
