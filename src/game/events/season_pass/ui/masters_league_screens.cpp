/*
 * Shows the league of the pass: its ranked list, the locked entry to it, the menu bar's field, and
 * the panels that invite, explain and announce the result. What each part displays follows from
 * the MastersLeagueState read through Pass() and from whether there is still time to start.
 * Showing the section runs two coroutines together: Initialize builds the rows, while
 * DisplayFields waits for isInitialized and then picks the list, the error or the warning. The
 * player's row content moves between its slot in the list and two pinned holders, so it has to be
 * put back before the rows are refilled or released. A finished league goes through the result
 * panel, which sets the state to Passive and saves as the reward is collected.
 */
#include "game/events/season_pass/ui/masters_league_screens.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/numbers.h"
#include "engine/platform/device.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/economy/presentation/packed_gifts_ui_controller.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/ui/racer_item_ui.h"
#include "game/events/season_pass/ui/zud_oriv_full_screen_panel.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/server/services/avatar_service.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/social/avatars/avatar_image.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/widgets/gift_package_ui.h"

// MastersLeagueRewardsField is not among these: its owners hold it by value and describe it as one
// of their own fields.
REGISTER_TYPE(ZudOrivScreens::MastersLeagueSection);
REGISTER_TYPE(ZudOrivScreens::MastersLeagueField);
REGISTER_TYPE(ZudOrivScreens::MastersLeagueContainer);
REGISTER_TYPE(ZudOrivScreens::MastersLeagueBackgroundImage);
REGISTER_TYPE(MastersLeaguePanel);
REGISTER_TYPE(MastersLeagueCompletePanel);
REGISTER_TYPE(MastersLeagueInfoPanel);

using namespace InGameEvents;

namespace {

// Looked up on every call instead of being kept, so code that resumes after an await works with
// the event as it is then. Several callers test the result for null.
Ref<InGameEvents::ZudOriv> Pass() {
    return InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>();
}

// A reachable network is not enough: the time service must have synced as well, or the section
// shows its error field.
bool IsOnline() {
    return Device::IsNetworkReachable() && ZubZorphServices::TimeService().IsSynced();
}

// Shared by the token count-up and the rank's pop in the menu bar.
constexpr float COUNT_SECONDS = 0.5f;
// Shorter than the description's 0.25 s, so UnlockMastersLeagueContainer can await the
// description's fade alone and the lock's has had its time by then.
constexpr float LOCK_FADE_SECONDS = 0.15f;
/// The list's move to the player's place, after a tap on the pinned row.
constexpr float SNAP_SECONDS = 0.25f;
// Used for the section's page and for the rewards field, which therefore fade at the same pace.
constexpr float FIELDS_FADE_SECONDS = 0.25f;
constexpr float DESCRIPTION_FADE_SECONDS = 0.25f;

/// Places 2 to 15 that earn a reward read their number.
constexpr int LAST_NAMED_PLACE = 14;
/// The list's rows are made over several frames: one frame more before each fifth.
constexpr int ROWS_PER_FRAME = 5;
/// How long the list is given to settle once its rows stand.
constexpr double ROWS_SETTLE_MS = 250;

} // namespace

namespace ZudOrivScreens {

// The entries without Required may be left unset. Code using them tests first; for the rewards
// field the test is on its giftChest.
void MastersLeagueSection::Describe(Fields& fields) {
    Section::Describe(fields);
    fields.Required("mastersLeagueDescriptionText", mastersLeagueDescriptionText);
    fields("mastersLeagueRewardsField", mastersLeagueRewardsField);
    fields.Required("contentPanel", contentPanel);
    fields.Required("racersScrollRect", racersScrollRect);
    fields("fieldsCanvasGroup", fieldsCanvasGroup);
    fields.Required("topRacerItemUI", topRacerItemUI);
    fields.Required("bottomRacerItemUI", bottomRacerItemUI);
    fields.Required("racersField", racersField);
    fields.Required("errorField", errorField);
    fields.Required("warningField", warningField);
    fields("loadingIcon", loadingIcon);
}

// Showing and hiding both fade the rewards field; everything after the early return is for showing
// only. Initialize is not awaited, so the scroll reset and the top bar changes do not wait for the
// rows to be built.
void MastersLeagueSection::SetActive(bool isActive) {
    Section::SetActive(isActive);
    if (mastersLeagueRewardsField.giftChest) {
        mastersLeagueRewardsField.SetActive(isActive);
    }
    if (!isActive) {
        return;
    }
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    MastersLeague& league = pass->MastersLeague();
    if (league.State() == MastersLeagueState::ReadyForTutorial) {
        // The first showing explains the league, and the pass screen comes back after it.
        league.SetState(MastersLeagueState::ReadyToStart);
        // The state has already left ReadyForTutorial here, so the next showing passes this branch
        // and reaches Initialize instead of explaining the league again.
        pass->ActivateMastersLeague(false);
        ShowInfoPanel();
        return;
    }
    Initialize();
    racersScrollRect->StopMovement();
    racersScrollRect->SetVerticalNormalizedPosition(1);
    if (const Ref<ZudOrivUIController> controller = pass->ZudOrivUIController()) {
        controller->SetUIObjects(true);
    }
    if (topBarBackgroundImage) {
        topBarBackgroundImage->SetType(Image::Type::Tiled);
    }
}

void MastersLeagueSection::SetDescriptionText() {
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    const MastersLeagueState state = pass->MastersLeague().State();
    // Finished always counts as over and Active never does, however little time is left. In the
    // other states it depends on whether the remaining time still allows a start.
    const bool over = state == MastersLeagueState::Finished ||
                      (state != MastersLeagueState::Active && !pass->IsRemainingTimeLongEnoughToStartMastersLeague());
    mastersLeagueDescriptionText->SetText(Phrases::Get(over ? "MastersLeague/FullScreenPanel/CompetitionFinish"
                                                            : "MastersLeague/FullScreenPanel/CollectBadges"));
}

// DisplayFields is started first and not awaited: it blanks the page and then waits for the flag
// set at the end here. On later showings the flag is already set, so this returns early and
// DisplayFields alone refreshes the rows. Rows are built here only if the league is interactable;
// otherwise DisplayFields adds them once a start succeeds.
Task MastersLeagueSection::Initialize() {
    const Ref<MastersLeagueSection> self = this;
    DisplayFields();
    SetDescriptionText();
    // Drawn again only for another template.
    if (mastersLeagueRewardsField.giftChest) {
        mastersLeagueRewardsField.Initialize(true, true);
    }
    if (isInitialized) {
        co_return;
    }
    if (Pass()->IsMastersLeagueInteractable()) {
        co_await AddRacerItemUIs();
        if (!self) {
            co_return;
        }
    }
    // Set even when no rows were built, since DisplayFields waits on it and would otherwise keep
    // the page blank and the input off.
    isInitialized = true;
}

// Runs on each normal showing: hide the page, wait for the first build, try a start if one is due,
// choose one of the three fields, fade in, and give input back. The section may be destroyed
// during an await, hence the test of `self` after each.
Task MastersLeagueSection::DisplayFields() {
    const Ref<MastersLeagueSection> self = this;
    // The page fades in on what it has to say, and takes no touch before.
    std::optional<ScopedInputOff> inputOff(std::in_place);
    if (fieldsCanvasGroup) {
        // Stops the fade of an earlier showing, which would otherwise keep raising the alpha that
        // is set to 0 next.
        Tween::KillTarget(fieldsCanvasGroup);
        fieldsCanvasGroup->SetAlpha(0);
    }
    if (loadingIcon) {
        loadingIcon->SetActive(true);
    }
    // The test of `self` inside the condition ends the wait when the section is destroyed; without
    // it nothing could ever set the flag.
    co_await WaitUntil([self] { return !self || self->isInitialized; });
    if (!self) {
        co_return;
    }
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    if (pass->MastersLeague().State() == MastersLeagueState::ReadyToStart) {
        // Each showing is a start attempt; a failed one says why below.
        co_await TryToActivateMastersLeague();
        if (!self) {
            co_return;
        }
    }
    // Connection comes first: offline, the error field shows even while a league is running.
    // Online, the list shows if the league is interactable or can still be started, and the
    // warning is left for when it is too late.
    if (!IsOnline()) {
        SetFieldActive(Field::Error);
        ZubZorphServices::TimeService().GetSystemTime();
    } else if (pass->IsMastersLeagueInteractable() || pass->IsRemainingTimeLongEnoughToStartMastersLeague()) {
        SetFieldActive(Field::Racers);
        co_await SetRacerItemUIs(true);
        if (!self) {
            co_return;
        }
    } else {
        SetFieldActive(Field::Warning);
    }
    if (loadingIcon) {
        loadingIcon->SetActive(false);
    }
    if (fieldsCanvasGroup) {
        co_await Tween::Fade(fieldsCanvasGroup, 1, FIELDS_FADE_SECONDS).Await(Lifetime());
        if (!self) {
            co_return;
        }
    }
    // Input comes back only now, after the rows are filled and the fade has ended.
    inputOff.reset();
    AlignCurrentRacerItemUI();
}

// Success is read from IsMastersLeagueInteractable after the attempt. The rows are added here
// because Initialize skipped them while the league had not started.
Task MastersLeagueSection::TryToActivateMastersLeague() {
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    pass->MastersLeague().ActivateMasterLeague();
    if (pass->IsMastersLeagueInteractable()) {
        co_await AddRacerItemUIs();
    }
}

// Sets all three on every call, so exactly one is visible, whichever was shown before.
void MastersLeagueSection::SetFieldActive(Field type) {
    racersField->SetActive(type == Field::Racers);
    errorField->SetActive(type == Field::Error);
    warningField->SetActive(type == Field::Warning);
}

// Each movement of the list may carry the player's slot past a pin, so the row's place is decided
// again on every scroll event. The rows come from the object pool and must be let go before that
// pool is reset.
void MastersLeagueSection::Awake() {
    racersScrollRect->onValueChanged.Subscribe(this, [this](Vec2) { AlignCurrentRacerItemUI(); });
    CommonSignals::OnBeforeObjectPoolReset.Subscribe(this, [this] { ReleaseRacerItemUIs(); });
}

void MastersLeagueSection::OnDestroy() {
    CommonSignals::OnBeforeObjectPoolReset.Unsubscribe(this);
}

// Only has the rows reset their own pool objects. The rows and their slots stay in the lists for
// the next showing.
void MastersLeagueSection::OnClose() {
    for (const Ref<RacerRow>& row : racerItemUIs) {
        if (row) {
            row->ResetPoolObjects();
        }
    }
}

// Gives up all rows before a pool reset. The flag isInitialized stays set, so the next showing
// does not rebuild in Initialize; SetRacerItemUIs finds fewer rows than racers and adds them
// again.
void MastersLeagueSection::ReleaseRacerItemUIs() {
    // The player's row goes back with its content in it, or the next list to take it would have a row without a
    // name, its content left in a pin of this section.
    ResetContentPanelPosition();
    // Must follow the reset above, which finds the slot through currentRacerItemUI and the two
    // lists cleared here.
    currentRacerItemUI = nullptr;
    racerItemUIs.clear();
    rowSlots.clear();
}

// Adds the rows that are missing, starting from the number already there, so a second call with
// enough rows creates none. The flag isAddingRacerItemUIs keeps SetRacerItemUIs from starting
// another run while this one is spread over frames.
Task MastersLeagueSection::AddRacerItemUIs() {
    const Ref<MastersLeagueSection> self = this;
    isAddingRacerItemUIs = true;
    ResetContentPanelPosition();
    const auto& pools = ObjectPoolController::Instance();
    // A copy, in the order as last sorted: the list may be sorted again between frames.
    const std::vector<std::shared_ptr<ZudOrivEvent::Racer>> racers = Pass()->MastersLeague().Racers();
    while (racerItemUIs.size() < racers.size()) {
        const int place = static_cast<int>(racerItemUIs.size()) + 1;
        // Starting from an empty list, places 1 to 4 are made at once, 5 to 9 after one frame, 10
        // to 14 after the next, and so on.
        if (place % ROWS_PER_FRAME == 0) {
            co_await NextFrame();
            if (!self) {
                co_return;
            }
        }
        const Ref<Node> slot = pools->GetObject(ObjectType::MastersLeagueRacerItemUI);
        slot->SetParent(contentPanel, false);
        slot->SetLocalScale(Vec2(1));
        // The slot and its row are pushed together, so the same index in both lists is the same
        // place. SlotOf, FillRacerItemUI and RefreshRacerItemUI rely on this pairing.
        rowSlots.push_back(slot);
        // The row sits below its slot, so its node can move to a pin while the slot goes on
        // holding the place in the list.
        racerItemUIs.push_back(slot->GetInChildren<RacerRow>(true));
        FillRacerItemUI(racerItemUIs.size() - 1, racers[place - 1]);
    }
    isAddingRacerItemUIs = false;
    SetFieldActive(Field::Racers);
    // Alignment compares heights, so the layout is rebuilt and given a frame before the slot's
    // position is read.
    Layout::RebuildNow(contentPanel);
    co_await NextFrame();
    if (!self) {
        co_return;
    }
    AlignCurrentRacerItemUI();
    co_await Delay(ROWS_SETTLE_MS);
}

// Refills every row from the current standings, adding rows first if there are too few. With
// `waitForAlignment` it gives the layout a frame before it places the player's row.
Task MastersLeagueSection::SetRacerItemUIs(bool waitForAlignment) {
    const Ref<MastersLeagueSection> self = this;
    MastersLeague& league = Pass()->MastersLeague();
    const size_t count = league.GetRacers().second.size();
    ResetContentPanelPosition();
    if (racerItemUIs.size() < count) {
        // A run already under way is joined, not doubled: two runs would both append to the same
        // lists.
        if (!isAddingRacerItemUIs) {
            AddRacerItemUIs();
        }
        // Waits for the number of rows only, so it can go on before AddRacerItemUIs has finished
        // its own alignment and settling.
        co_await WaitUntil([self, count] { return !self || self->racerItemUIs.size() >= count; });
        if (!self) {
            co_return;
        }
        // Repeated because a scroll or the new rows may have pinned the player's content during
        // the wait. It has to be back in its slot before currentRacerItemUI is cleared, after
        // which that slot could no longer be found.
        ResetContentPanelPosition();
    }
    const auto& racers = league.Racers();
    currentRacerItemUI = nullptr;
    for (size_t index = 0; index < racerItemUIs.size(); ++index) {
        // Rows beyond the standings get a null racer, which hides their slots. With 15 rows and 12
        // racers, indexes 12 to 14 are switched off and kept for later.
        FillRacerItemUI(index, index < racers.size() ? racers[index] : nullptr);
    }
    Layout::RebuildNow(contentPanel);
    if (waitForAlignment) {
        co_await NextFrame();
        if (!self) {
            co_return;
        }
    }
    AlignCurrentRacerItemUI();
}

// Binds the row at `index` to a racer, or to none. The place shown counts from 1 while gifts are
// looked up from 0, so index 0 shows place 1 and takes GetGift(0). For the player's row it also
// sets currentRacerItemUI, which the pinning works from.
void MastersLeagueSection::FillRacerItemUI(size_t index, const std::shared_ptr<ZudOrivEvent::Racer>& racer) {
    const int place = static_cast<int>(index) + 1;
    const bool isPlayer = racer && racer->isCurrentPlayer;
    const Ref<MastersLeagueSection> self = this;
    racerItemUIs[index]->SetRacer(
        place, racer, Pass()->MastersLeague().GetGift(place - 1),
        [self, isPlayer] {
            if (self) {
                // Remembers whose gift details were asked for, and for the player the rank at that
                // moment, so that CloseGiftDetailsOfAnotherPlace can tell when it has changed.
                // Other rows store -1, which is not compared.
                self->giftDetailsPanelState = {isPlayer, isPlayer ? Pass()->MastersLeague().GetPlayerRank() : -1};
            }
        },
        racersScrollRect->node);
    // A bot that has not scored yet waits off the list; the player is always on it.
    rowSlots[index]->SetActive(racer && (racer->score > 0 || isPlayer));
    if (isPlayer) {
        currentRacerItemUI = racerItemUIs[index];
        if (const Ref<CustomButton> button = currentRacerItemUI->Button()) {
            // The row stays tappable while pinned, and a tap then brings the list to its real
            // place.
            button->SetOnClick(this, [this] { SnapToCurrentRacerItemUI(); });
        }
    }
}

// Updates one racer's score and visibility without reordering the rows; a change of places needs
// SetRacerItemUIs. The racer is matched by object identity, so a different object with the same
// data matches no row.
void MastersLeagueSection::RefreshRacerItemUI(const std::shared_ptr<ZudOrivEvent::Racer>& racer) {
    for (size_t index = 0; index < racerItemUIs.size(); ++index) {
        if (racerItemUIs[index]->Racer() == racer) {
            racerItemUIs[index]->SetScoreText();
            rowSlots[index]->SetActive(racer->score > 0 || racer->isCurrentPlayer);
        }
    }
}

// Gives null when the row is not in the list, which is how callers learn that there is no player's
// row to move.
Ref<Node> MastersLeagueSection::SlotOf(const Ref<RacerRow>& row) const {
    const auto found = std::ranges::find(racerItemUIs, row);
    return found == racerItemUIs.end() ? nullptr : rowSlots[found - racerItemUIs.begin()];
}

// Keeps the player's row in sight. With the top pin at height 900 and the bottom one at 200, a
// slot at 950 sends the content to the top pin, one at 150 to the bottom pin, and one at 500 keeps
// it in the list.
void MastersLeagueSection::AlignCurrentRacerItemUI() {
    const Ref<Node> slot = SlotOf(currentRacerItemUI);
    if (!node->IsActiveInHierarchy() || !slot || !slot->IsActiveSelf()) {
        return;
    }
    // The slot is measured, not the content: once pinned, the content has the pin's height and
    // would never seem to come back into range.
    const float height = slot->Position().y;
    Ref<Node> holder = slot;
    if (height > topRacerItemUI->Position().y) {
        holder = topRacerItemUI;
    } else if (height < bottomRacerItemUI->Position().y) {
        holder = bottomRacerItemUI;
    }
    const Ref<Node> content = currentRacerItemUI->node;
    // This runs on every scroll event, so the content is moved only when its holder really
    // changes.
    if (content->Parent() != holder) {
        content->SetParent(holder, false);
        content->SetLocalPosition(Vec2(0));
    }
}

// Scrolls the list to the player's slot. The list is disabled for the move so that dragging does
// not compete with it, and the local `list` lets it be enabled again without touching the section.
Task MastersLeagueSection::SnapToCurrentRacerItemUI() {
    const Ref<Node> slot = SlotOf(currentRacerItemUI);
    if (!slot) {
        co_return;
    }
    const Ref<ScrollView> list = racersScrollRect;
    // The move below is registered on the list's content, so this ends an earlier one still
    // running.
    Tween::KillTarget(list->Content());
    list->StopMovement();
    list->SetEnabled(false);
    const Vec2 target = ::Extensions::CalculateFocusedScrollPosition(list, slot);
    co_await Tween::Value(this, list->NormalizedPosition(), target, SNAP_SECONDS,
                          [this, list](Vec2 position) {
                              // A slot near either end can ask for a position beyond the list, so
                              // both coordinates are held within 0 to 1. The row is aligned at
                              // each step, so it leaves its pin as its slot comes into view.
                              list->SetNormalizedPosition(glm::clamp(position, Vec2(0), Vec2(1)));
                              AlignCurrentRacerItemUI();
                          })
        .SetTarget(list->Content())
        .Await(Lifetime());
    if (list) {
        list->SetEnabled(true);
    }
}

// Undoes what AlignCurrentRacerItemUI did, and does nothing if there is no player's row or it is
// already in its slot. Call it while currentRacerItemUI and both lists still describe the old
// rows.
void MastersLeagueSection::ResetContentPanelPosition() {
    const Ref<Node> slot = SlotOf(currentRacerItemUI);
    if (slot && currentRacerItemUI->node->Parent() != slot) {
        currentRacerItemUI->node->SetParent(slot, false);
        currentRacerItemUI->node->SetLocalPosition(Vec2(0));
    }
}

// Closes the player's open gift details once the rank they were opened for has changed. Opened at
// rank 3 and now at rank 2, they would show the wrong place's gift. Details opened from another
// racer's row are left alone.
void MastersLeagueSection::CloseGiftDetailsOfAnotherPlace() {
    const auto [isPlayersRow, place] = giftDetailsPanelState;
    const Ref<GameUIController> screens = GameManager::Instance()->gameUIController;
    if (isPlayersRow && place != Pass()->MastersLeague().GetPlayerRank() && screens &&
        screens->IsGiftDetailsPanelActive()) {
        // Cleared so that the same change of rank does not close details opened later from
        // elsewhere.
        giftDetailsPanelState = {false, 0};
        screens->ResetGiftDetailsPanel();
    }
}

void MastersLeagueRewardsField::Describe(Fields& fields) {
    fields("canvasGroup", canvasGroup);
    fields("avatarParent", avatarParent);
    fields.Required("giftChest", giftChest);
    fields.Required("giftPackage", giftPackage);
}

// Draws the reward once per template. `useGreatReward` picks the league's great reward, otherwise
// the gift comes from GetGift(). The cache compares the template only, not the flags, so one field
// should be given the same flags on each call, as the callers here do.
void MastersLeagueRewardsField::Initialize(bool interactable, bool useGreatReward) {
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    if (!pass || (cachedTemplateID && cachedTemplateID == pass->TemplateID())) {
        return;
    }
    cachedTemplateID = pass->TemplateID();
    const std::shared_ptr<Gifts::Gift> gift =
        useGreatReward ? pass->MastersLeague().GreatReward() : pass->MastersLeague().GetGift();
    if (!gift) {
        return;
    }
    // A gift without collection info counts as unpacked, which hides both the chest and the
    // package below.
    const auto source = gift && gift->collectionInfo ? gift->collectionInfo->source : Gifts::CollectionSource::Unpacked;
    if (avatarParent) {
        const bool hasAvatar = gift && !gift->avatars.empty();
        avatarParent->SetActive(hasAvatar);
        if (hasAvatar) {
            if (const auto image = avatarParent->GetInChildren<UserAvatarImage>()) {
                image->Initialize(gift->avatars.front()->id);
            }
        }
    }
    // At most one of the two is visible, and only the visible one is initialized.
    giftChest->node->SetActive(source == Gifts::CollectionSource::Chest);
    giftPackage->node->SetActive(source == Gifts::CollectionSource::Box);
    if (source == Gifts::CollectionSource::Chest) {
        giftChest->Initialize(*gift->collectionInfo, Gifts::LockType::Default, Gifts::GiftBundleObjectState::Close,
                              gift, {}, interactable);
    } else if (source == Gifts::CollectionSource::Box) {
        giftPackage->Initialize(*gift->collectionInfo, Gifts::GiftBundleObjectState::Close, gift, {}, interactable);
    }
}

namespace {

/// From the reference's left edge and above its bottom border, as wide as a share of its height and as tall as it is
/// between its borders, centred.
Sprite CutPortrait(const Sprite& reference) {
    const Sprite::Data& source = reference.Details();
    // Without a texture or a positive size there is nothing to cut, and uvAt would divide by zero,
    // so the reference is returned whole.
    if (!source.texture || source.size.x <= 0 || source.size.y <= 0) {
        return reference;
    }
    const SpriteBorder& border = source.border;
    // If the share were 0.5, a 400 by 600 source with borders of 50 above and below would give a
    // cut of 300 by 500. The width never exceeds the source's, and the height is at least 1 even
    // if the borders take up everything.
    const Vec2 size(std::min(source.size.x, source.size.y * MastersLeagueBackgroundImage::CUT_WIDTH_SHARE),
                    std::max(1.0f, source.size.y - border.bottom - border.top));
    // Maps a point in the source to its place within the source's own uv range, so a sprite that
    // covers only part of its texture works too. With u from 0.5 to 1 and a width of 200, x = 100
    // gives 0.75.
    const auto uvAt = [&source](Vec2 point) {
        return source.uvMin + (source.uvMax - source.uvMin) * point / source.size;
    };
    Sprite::Data cut = source;
    cut.name = source.name + "/portrait";
    cut.uvMin = uvAt({0, border.bottom});
    cut.uvMax = uvAt({size.x, border.bottom + size.y});
    cut.size = size;
    cut.pivot = Vec2(0.5f);
    // The borders were left out of the cut, so the new sprite has none to keep unstretched.
    cut.border = {};
    return Sprite(std::move(cut));
}

} // namespace

void MastersLeagueBackgroundImage::Describe(Fields& fields) {
    fields.Required("image", image);
    fields.Required("referenceBackground", referenceBackground);
    fields.Required("assetID", assetID);
}

// Sets the picture on the first enabling only. A sprite the pass already holds under assetID is
// preferred; otherwise the portrait is cut from the reference.
void MastersLeagueBackgroundImage::OnEnable() {
    if (std::exchange(isInitialized, true)) {
        return;
    }
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    const std::shared_ptr<StylizedSprite> styled = pass ? pass->GetStylizedSprite(assetID) : nullptr;
    Sprite picture = styled ? styled->sprite : Sprite();
    if (!picture) {
        picture = CutPortrait(referenceBackground);
        // The cut is stored with the pass so that a later lookup of this assetID finds it. An
        // entry without a sprite is filled in place, a missing entry is added, and with no pass
        // the cut serves this image alone.
        if (styled) {
            styled->sprite = picture;
        } else if (pass) {
            auto made = std::make_shared<StylizedSprite>();
            made->assetID = assetID;
            made->sprite = picture;
            pass->AddStylizedAssetAsset(made);
        }
    }
    image->SetPreserveAspect(false);
    image->SetSprite(picture);
}

// Fades the field in or out. The group is held locally, and nothing of the field itself is touched
// after an await, because its owner may be gone by then.
Task MastersLeagueRewardsField::SetActive(bool isActive) {
    const Ref<CanvasGroup> group = canvasGroup;
    if (!group) {
        co_return;
    }
    Tween::KillTarget(group);
    // Touch is switched at once, not at the end of the fade, so a field on its way out no longer
    // reacts.
    group->SetInteractable(isActive);
    group->SetBlocksRaycasts(isActive);
    if (isActive) {
        group->node->SetActive(true);
        co_await Tween::Fade(group, 1, FIELDS_FADE_SECONDS).From(0).Await(group->Lifetime());
        co_return;
    }
    co_await Tween::Fade(group, 0, FIELDS_FADE_SECONDS).From(1).Await(group->Lifetime());
    // Hidden only at alpha 0, so a fade that ended early does not switch off a field that is still
    // visible.
    if (group && group->Alpha() == 0) {
        group->node->SetActive(false);
    }
}

void MastersLeagueContainer::Describe(Fields& fields) {
    fields.Required("descriptionText", descriptionText);
    fields.Required("lockObject", lockObject);
    fields.Operation("OnClick", [this] { OnClick(); });
}

// Unlocked when the last stage is completed or the league has left Passive. With 31 stages the
// last index is 30. With `useLastShownScore` the completed stage counts only once the shown score
// equals the collected keys, so the entry does not open ahead of what the player has seen.
bool MastersLeagueContainer::IsUnlocked(bool useLastShownScore) const {
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    const bool lastStageDone = pass->StageIndex() == pass->StageCount() - 1 &&
                               IStageBasedAdditions::IsStageCompleted(*pass, pass->StageIndex());
    return (lastStageDone && (!useLastShownScore || pass->LastShownScore() == pass->CollectedKeyCount())) ||
           pass->MastersLeague().State() != MastersLeagueState::Passive;
}

// Restores both alphas first, because an unlock animation stopped halfway leaves them partly
// faded.
void MastersLeagueContainer::Initialize() {
    Tween::KillTarget(lockObject);
    Tween::KillTarget(descriptionText);
    lockObject->SetAlpha(1);
    descriptionText->SetAlpha(1);
    // Asks by the shown score, so the lock is still drawn here when the last keys have yet to be
    // shown, and UnlockMastersLeagueContainer can fade it.
    const bool unlocked = IsUnlocked(true);
    descriptionText->node->SetActive(!unlocked);
    lockObject->node->SetActive(!unlocked);
    // The stages are numbered from 0: the last one is one less than their count.
    descriptionText->SetText(Strings::Replace(Phrases::Get("MastersLeague/Container/Warning/CompletePreviousStages"),
                                              "*", std::to_string(Pass()->StageCount() - 1)));
}

// Fades the lock and its text out, decides again whether the entry is open, and brings back
// whatever should still be seen. Input is off until the coroutine ends.
Task MastersLeagueContainer::UnlockMastersLeagueContainer() {
    const Ref<MastersLeagueContainer> self = this;
    const ScopedInputOff inputOff;
    Tween::KillTarget(lockObject);
    Tween::KillTarget(descriptionText);
    Tween::Fade(lockObject, 0, LOCK_FADE_SECONDS);
    co_await Tween::Fade(descriptionText, 0, DESCRIPTION_FADE_SECONDS).Await(Lifetime());
    if (!self) {
        co_return;
    }
    // Asks by the real score this time, so a shown score that lags behind does not keep the lock.
    const bool unlocked = IsUnlocked(false);
    Tween::KillTarget(lockObject);
    // Full alpha is restored even if the lock is about to be hidden, so that it is visible
    // whenever its node is switched on again.
    lockObject->SetAlpha(1);
    lockObject->node->SetActive(!unlocked);
    descriptionText->node->SetActive(!unlocked);
    co_await Tween::Fade(descriptionText, 1, DESCRIPTION_FADE_SECONDS).Await(Lifetime());
}

// Leads to whatever the league's state calls for. While locked it only warns: with the text about
// the earlier stages if the event is active, otherwise that it is too late to join.
void MastersLeagueContainer::OnClick() {
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    if (!IsUnlocked(false)) {
        WarningMessageText::Warning(pass->eventState == InGameEventState::Active
                                        ? descriptionText->GetText()
                                        : Phrases::Get("MastersLeague/FullScreenPanel/LateToJoin"));
        return;
    }
    // From here on the entry is unlocked. A league past Passive opens its section; a Passive one
    // has yet to be joined, so the tutorial, the invitation or the late warning is chosen, in that
    // order.
    if (pass->MastersLeague().State() != MastersLeagueState::Passive) {
        if (const auto screen = pass->ZudOrivUIController()->ZudOrivFullScreenPanel()) {
            screen->SetSectionActive(ZudOrivFullScreenPanel::Section::MastersLeague, false);
        }
    } else if (pass->IsMastersLeagueTutorialActive()) {
        // The tutorial leads on from the menu's bar.
        if (const Ref<Panel> screen = pass->ZudOrivFullScreenPanel()) {
            screen->Close();
        }
    } else if (pass->IsRemainingTimeLongEnoughToStartMastersLeague()) {
        // The invitation first, and the pass screen after it, unless the league's tutorial is to follow instead.
        if (!pass->IsReadyToActivateMastersLeagueTutorial()) {
            CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(pass->ZudOrivFullScreenPanel()), false,
                                                  true);
        }
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(pass->MastersLeaguePanel()), true, true);
    } else {
        WarningMessageText::Warning(Phrases::Get("MastersLeague/FullScreenPanel/LateToJoin"));
    }
}

void MastersLeagueField::Describe(Fields& fields) {
    MenuBarField::Describe(fields);
    fields.Required("joinField", joinField);
    fields.Required("infoField", infoField);
    fields.Required("raceField", raceField);
    fields.Required("rankText", rankText);
    fields.Required("tokenCountText", tokenCountText);
}

// Listens only while enabled, so a change of the league's state redraws the field at once.
void MastersLeagueField::OnEnable() {
    if (const Ref<InGameEvents::ZudOriv> pass = Pass()) {
        pass->MastersLeague().OnMastersLeagueStateChanged.Subscribe(
            this, [this](MastersLeagueState) { InitializeStylizedComponents(); });
    }
}

void MastersLeagueField::OnDisable() {
    if (const Ref<InGameEvents::ZudOriv> pass = Pass()) {
        pass->MastersLeague().OnMastersLeagueStateChanged.Unsubscribe(this);
    }
}

// All three fields are switched off first and then exactly one on: the race if the league is
// interactable, joining if there is time to start, and the info otherwise.
void MastersLeagueField::InitializeStylizedComponents() {
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    MenuBarField::InitializeStylizedComponents();
    joinField->SetActive(false);
    infoField->SetActive(false);
    raceField->SetActive(false);
    if (pass->IsMastersLeagueInteractable()) {
        raceField->SetActive(true);
    } else if (pass->IsRemainingTimeLongEnoughToStartMastersLeague()) {
        joinField->SetActive(true);
    } else {
        infoField->SetActive(true);
    }
}

void MastersLeagueField::SetTitleText() {
    if (titleText) {
        titleText->SetText(Phrases::Get("MastersLeague/Title"));
    }
}

// Counts from the number on display, not from the last target. If a count from 10 to 20 is stopped
// at 14 and the new target is 25, it goes on from 14 to 25. Text that is not a number counts as 0.
void MastersLeagueField::SetTokenCount(int target, bool withAnimation) {
    Tween::KillTarget(tokenCountText);
    if (!withAnimation) {
        tokenCountText->SetText(std::to_string(target));
        return;
    }
    const int shown = Numbers::TryParseInt(tokenCountText->GetText()).value_or(0);
    Tween::IntValue(tokenCountText, shown, target, COUNT_SECONDS,
                    [text = tokenCountText](int value) { text->SetText(std::to_string(value)); });
}

// Writes the rank as given, so the caller passes the number to be read, counted from 1. The pop
// plays only when a different rank was shown before: the first call and a repeated rank just set
// the text.
void MastersLeagueField::SetRank(int rank) {
    rankText->SetText(Phrases::Get("Rank") + " " + std::to_string(rank));
    if (shownRank && *shownRank != rank) {
        Tween::KillTarget(rankText->node);
        rankText->SetAlpha(0);
        rankText->node->SetLocalScale(0.5f);
        Tween::Fade(rankText, 1, COUNT_SECONDS);
        Tween::Scale(rankText->node, 1, COUNT_SECONDS).SetEase(Ease::OutBack);
    }
    shownRank = rank;
}

} // namespace ZudOrivScreens

void MastersLeaguePanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields("rewardText", rewardText);
    fields.Required("rewardsField", rewardsField);
    fields.Operation("Join", [this] { OnClickActionButton(); });
}

void MastersLeaguePanel::Awake() {
    FindEvent<ZudOriv>();
}

// The invitation makes sense only while the event is active, so the panel closes itself on any
// other state.
void MastersLeaguePanel::OnEnable() {
    InGameEventPanel::OnEnable();
    if (inGameEvent) {
        inGameEvent->InGameEventStateChanged.Subscribe(this, [this](InGameEventState state) {
            if (state != InGameEventState::Active) {
                Close();
            }
        });
    }
}

void MastersLeaguePanel::OnDisable() {
    InGameEventPanel::OnDisable();
    if (inGameEvent) {
        inGameEvent->InGameEventStateChanged.Unsubscribe(this);
    }
}

// Asks only that the event is not Passive. Leaving Active while the panel is open is handled by
// the subscription in OnEnable.
bool MastersLeaguePanel::Displayable() {
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    return pass && pass->eventState != InGameEventState::Passive;
}

Task MastersLeaguePanel::Open(Action callback) {
    if (rewardText) {
        rewardText->SetText(Phrases::Get("MastersLeague/Panel/Description"));
    }
    // Filled before the base class opens the panel, so it does not appear with an empty reward.
    rewardsField.Initialize(true, true);
    co_await InGameEventPanel::Open(std::move(callback));
}

void MastersLeaguePanel::OnClickActionButton() {
    const Ref<MastersLeaguePanel> self = this;
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    // The coroutine lambda captures nothing and takes both references as parameters. Parameters
    // are copied into the coroutine's frame, whereas captures would belong to the temporary lambda
    // and be gone after this statement, before the await resumes.
    [](Ref<MastersLeaguePanel> panel, Ref<InGameEvents::ZudOriv> pass) -> Task {
        co_await pass->ActivateMastersLeague(true);
        if (const auto controller = pass->ZudOrivUIController()) {
            controller->SetEventButtonProgressionOnPanelClose();
        }
        // Activation is awaited, and the panel may have gone in the meantime; the event button's
        // progress is brought up to date either way.
        if (panel) {
            panel->Close();
        }
    }(self, pass);
}

void MastersLeagueInfoPanel::Describe(Fields& fields) {
    InfoPanel::Describe(fields);
    fields.Required("avatarImage", avatarImage);
}

// Shows the first avatar of the great reward, or hides the picture if the reward is missing or has
// none.
Task MastersLeagueInfoPanel::Open(Action callback) {
    const auto reward = Pass()->MastersLeague().GreatReward();
    const bool hasAvatar = reward && !reward->avatars.empty();
    avatarImage->SetActive(hasAvatar);
    if (hasAvatar) {
        if (const auto image = avatarImage->GetInChildren<UserAvatarImage>()) {
            image->Initialize(reward->avatars.front()->id);
        }
    }
    co_await InfoPanel::Open(std::move(callback));
}

void MastersLeagueCompletePanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("descriptionText", descriptionText);
    fields.Required("placeText", placeText);
    fields.Required("actionButtonText", actionButtonText);
    fields.Required("rewardsFieldObject", rewardsFieldObject);
    fields.Required("rewardsField", rewardsField);
    fields.Required("noRewardsField", noRewardsField);
    fields.Operation("Claim", [this] { OnClickActionButton(); });
}

void MastersLeagueCompletePanel::Awake() {
    FindEvent<ZudOriv>();
}

// Only a Finished league has a result to show. Settle sets the state to Passive, so a settled
// result is not displayed again.
bool MastersLeagueCompletePanel::Displayable() {
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    return pass && pass->eventState != InGameEventState::Passive &&
           pass->MastersLeague().State() == MastersLeagueState::Finished;
}

// Null means that the player has won nothing, and OnClickActionButton then settles without a
// presentation.
std::shared_ptr<Gifts::Gift> MastersLeagueCompletePanel::Reward() const {
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    return pass ? pass->MastersLeague().GetGift() : nullptr;
}

// Works out the final place and fills in the texts and the reward before the panel opens. The
// cached score is dropped first, then the racers are fetched, and only then is the rank read.
Task MastersLeagueCompletePanel::Open(Action callback) {
    MastersLeague& league = Pass()->MastersLeague();
    // The last win counts in full, though the bar may not have shown it yet.
    league.cachedPlayerScore.reset();
    league.GetRacers();
    const int place = league.GetPlayerRank();
    const bool rewarded = RewardExist();
    std::string description = Phrases::Get("MastersLeague/Loser");
    // The rank counts from 0: with a reward, 0 is the winner, and 1 to 14 read as places 2 to 15,
    // so rank 4 prints 5. Anything else keeps the phrase set above.
    if (rewarded && place == 0) {
        description = Phrases::Get("MastersLeague/Winner");
    } else if (rewarded && place <= LAST_NAMED_PLACE) {
        description = Strings::Replace(Phrases::Get("MastersLeague/OtherWinner"), "*", std::to_string(place + 1));
    }
    descriptionText->SetText(description);
    placeText->SetText(std::to_string(place + 1));
    actionButtonText->SetText(Phrases::Get(rewarded ? "Claim" : "Continue"));
    rewardsFieldObject->SetActive(rewarded);
    noRewardsField->SetActive(!rewarded);
    if (rewarded) {
        // Not interactable, and showing the player's own gift instead of the great reward that the
        // invitation displays.
        rewardsField.Initialize(false, false);
    }
    co_await InGameEventPanel::Open(std::move(callback));
}

// Ends the league for the player. The state has to change before the save, or the stored data
// would still say Finished.
void MastersLeagueCompletePanel::Settle() {
    const Ref<InGameEvents::ZudOriv> pass = Pass();
    if (const auto controller = pass->ZudOrivUIController()) {
        controller->SetEventButtonState(false);
    }
    pass->MastersLeague().SetState(MastersLeagueState::Passive);
    // Stored in the frame that grants the reward: a game closed as it flies must not show the result, and its
    // reward, again.
    InGameEventSystem::Instance()->SaveEventDatas();
}

void MastersLeagueCompletePanel::OnClickActionButton() {
    const std::shared_ptr<Gifts::Gift> reward = Reward();
    // With nothing to present the league is settled at once. With a reward that is left to
    // CollectReward, which settles only when the player collects.
    if (!reward) {
        Settle();
        Close();
        return;
    }
    // The interrupt ends this panel's own command, which closes it; the reward comes next, before whatever the menu
    // queued behind the panel.
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create([self = Ref(this), reward] { return self->CollectReward(reward); },
                                      "MastersLeagueReward"),
        true, true);
}

Task MastersLeagueCompletePanel::CollectReward(std::shared_ptr<Gifts::Gift> reward) {
    const Ref<MastersLeagueCompletePanel> self = this;
    const auto gifts = GiftSystem::Instance();
    // Passed to the presentation as its click handler, so settling and claiming wait for the
    // player's tap. Holding `reward` by value keeps the gift alive until then, and `self` is
    // tested because the panel may be gone.
    const auto onCollect = [self, reward] {
        if (!self) {
            return;
        }
        self->Settle();
        std::vector<ZubZorphAPI::AvatarService::Claim> claims;
        for (const auto& avatar : reward->avatars) {
            claims.push_back({avatar->id, CurrencyChangeSource::MastersLeague, 0});
        }
        // Avatars are claimed from their own service, in one request for all of them; a reward
        // without avatars sends none.
        if (!claims.empty()) {
            ZubZorphServices::AvatarService().ClaimAvatar(std::move(claims));
        }
    };
    const PackedGiftOptions options{.onClick = onCollect, .moveDuration = 1};
    // The presentation follows the gift's packaging, with the same fallback to unpacked as in
    // MastersLeagueRewardsField::Initialize. All three ways get onCollect, so the league is
    // settled whichever is taken.
    switch (reward->collectionInfo ? reward->collectionInfo->source : Gifts::CollectionSource::Unpacked) {
    case Gifts::CollectionSource::Box:
        co_await gifts->packedGiftsUIController->CollectGiftPackage(reward, AnyNode(rewardsField.giftPackage),
                                                                    CurrencyChangeSource::MastersLeague, options);
        break;
    case Gifts::CollectionSource::Chest:
        co_await gifts->packedGiftsUIController->CollectGiftChest(reward, AnyNode(rewardsField.giftChest),
                                                                  CurrencyChangeSource::MastersLeague, options);
        break;
    default:
        // A reward that is neither is still the player's: it is shown as loose items.
        co_await gifts->nonPackedGiftsUIController->CollectGifts(reward, CurrencyChangeSource::MastersLeague,
                                                                 {.onClick = onCollect});
        break;
    }
}
