/*
 * Draws the album and its panels, and runs the claiming of a stage's chest. The controller's
 * ShowPanel picks the panel that fits the event's state; the album panel then builds one page of
 * pooled tiles at a time. Score and last shown score drive the page: pictures between the two are
 * uncovered one after another, and building the page moves the last shown score up. Claiming runs
 * as a command that marks the stage, moves to the next one and opens the album again.
 * LastShownStageIndex and LastCreatedStageIndex keep a page from being built twice.
 */
#include "game/events/duel_collection/first_try_collection/first_try_collection_screens.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/render/screen.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/economy/presentation/packed_gifts_ui_controller.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/signals.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/custom_slider.h"
#include "game/ui/messages/alignable_message_panel.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(InGameEvents::FirstTryCollectionUIController);
REGISTER_TYPE(InGameEvents::FirstTryCollectionEvent::FirstTryCollectionFullScreenPanel);
REGISTER_TYPE(InGameEvents::FirstTryCollectionEvent::FirstTryCollectionPanel);
REGISTER_TYPE(InGameEvents::FirstTryCollectionEvent::FirstTryCollectionInfoPanel);
REGISTER_TYPE(InGameEvents::FirstTryCollectionEvent::FirstTryCollectionItemInfoPanel);
REGISTER_TYPE(InGameEvents::FirstTryCollectionEvent::CollectionItemUI);
REGISTER_TYPE(InGameEvents::FirstTryCollectionEvent::StageButton);
REGISTER_TYPE(InGameEvents::FirstTryCollectionEvent::FirstTryCollectionPin);

namespace InGameEvents {

namespace {

namespace Track = IStageBasedAdditions;

// The share of its full scale at which a newly found tile starts its pop.
constexpr float MISSING_SCALE = 0.5f;
// The gap between the start of a tile's pop and the moment it counts as initialised, which is what
// FocusOnSpecificItem waits for.
constexpr int INITIALISED_AFTER_MILLISECONDS = 60;
constexpr float PUNCH_SCALE = 2;
constexpr float TALL_SCREEN_RATIO = 0.56f;
constexpr float CHEST_FLIGHT_SECONDS = 1;
constexpr float BAR_SECONDS = 0.5f;
constexpr const char* MISSING_NAME = "...";

// Puts the value in place of the first star of the phrase; later stars stay.
std::string Starred(std::string_view key, std::string_view value) {
    return Extensions::ReplaceFirst(Phrases::Get(key), "*", value);
}

// Tiles keep no reference to the event, so they look it up through here.
Ref<FirstTryCollection> TheAlbum() {
    return InGameEventSystem::Instance()->GetInGameEvent<FirstTryCollection>();
}

} // namespace

namespace FirstTryCollectionEvent {

// Tiles.

void CollectionItemUI::Describe(Fields& fields) {
    fields.Required("avatar", avatar);
    fields.Required("nameText", nameText);
    fields.Required("newBadge", newBadge);
    fields.Required("missingSprite", missingSprite);
    fields.Required("itemInfoButton", itemInfoButton);
}

bool CollectionItemUI::IsBadgeShown() const {
    return newBadge->IsActiveSelf();
}

// A locked tile and an id that the catalog does not hold give the same result, the missing sprite.
// Name() and ShowItem() follow the same rule.
Sprite CollectionItemUI::Picture() const {
    const CollectionItem* item = isUnlocked ? TheAlbum()->GetItem(itemData.id) : nullptr;
    return item ? item->icon : missingSprite;
}

std::string CollectionItemUI::Name() const {
    const CollectionItem* item = isUnlocked ? TheAlbum()->GetItem(itemData.id) : nullptr;
    return item ? item->name : MISSING_NAME;
}

// Tiles come from a pool and may carry traces of their last use. A leftover initialised flag would
// end the wait in FocusOnSpecificItem at once, and a running tween would go on changing the scale
// after it is set to 1 here.
void CollectionItemUI::ResetItem() {
    isInitialized.reset();
    newBadge->SetActive(false);
    Tween::KillTarget(node);
    node->SetLocalScale(1);
}

void CollectionItemUI::SetBadgeState(bool isActive) {
    if (newBadge->IsActiveSelf() != isActive) {
        newBadge->SetActive(isActive);
    }
}

void CollectionItemUI::ShowItem(const CollectionItem* item) {
    const bool found = isUnlocked && item;
    avatar->SetSprite(found ? item->icon : missingSprite);
    nameText->SetText(found ? item->name : MISSING_NAME);
}

// Sets a tile up in one of two ways. With no delay it shows its final look at once. With a delay
// it poses as missing, waits, then pops open. CreateCollectionItemUIs does not await it, so the
// tiles of a page run side by side, and their growing delays make them open in turn.
Task CollectionItemUI::Initialize(ItemData data, bool unlocked, Ref<Node> reference, float unlockDelay,
                                  Action onClick) {
    itemData = std::move(data);
    isUnlocked = unlocked;
    referenceArea = std::move(reference);
    const CollectionItem* item = TheAlbum()->GetItem(itemData.id);
    // The tap looks at isUnlocked when it happens: a found picture goes to the caller's action, a
    // missing one explains how to find it.
    itemInfoButton->SetOnClick(this, [this, onClick = std::move(onClick)] {
        if (isUnlocked) {
            onClick();
        } else {
            ShowTooltip();
        }
    });
    if (unlockDelay > 0) {
        avatar->SetSprite(missingSprite);
        nameText->SetText(MISSING_NAME);
        newBadge->SetActive(false);
        // Read before the wait as the scale to return to. CreateCollectionItemUIs has set it to 1,
        // so the pop runs from 0.5 to 1.
        const Vec2 full = node->LocalScale();
        co_await Delay(static_cast<int>(unlockDelay * 1000), Lifetime());
        node->SetLocalScale(full * MISSING_SCALE);
        Tween::Scale(node, full, UNLOCK_SECONDS).SetEase(Ease::OutBack);
        ShowItem(item);
        co_await Delay(INITIALISED_AFTER_MILLISECONDS, Lifetime());
        // Set while the pop is still running, so that the scroll moves to the tile as it opens and
        // not after the effect.
        isInitialized = true;
        co_await NextFrame(Lifetime());
        // The particle becomes a child of the tile and moves with it when the page scrolls.
        const Ref<Node> punch = ObjectPoolController::Instance()->GetObject(ObjectType::UIPunchParticle);
        punch->SetParent(node, false);
        punch->SetPosition(node->Position());
        punch->SetLocalScale(PUNCH_SCALE);
    }
    ShowItem(item);
    // A picture uncovered just now gets its badge whatever its data says; one found earlier keeps
    // the badge until it has been seen.
    newBadge->SetActive(unlockDelay > 0 || itemData.cachedNewBadgeState);
    isInitialized = true;
}

// Reached by tapping a locked tile, which has no info panel to open.
void CollectionItemUI::ShowTooltip() {
    using Bubble = AlignableMessagePanel;
    const Ref<Bubble> bubble = ObjectPoolController::Instance()->GetObject<Bubble>(ObjectType::AlignableMessagePanel);
    bubble->Show(avatar, Phrases::Get("InGameEvents/FirstTryCollection/CatCollection/HowToUnlockItems"),
                 Bubble::Position::AutoVertical, referenceArea, referenceArea, Bubble::CloseOption::Input, std::nullopt,
                 true, Bubble::TemplateType::Gold);
}

// Tabs.

void StageButton::Looks::Describe(Fields& fields) {
    fields.Required("activeSprite", activeSprite);
    fields.Required("passiveSprite", passiveSprite);
}

void StageButton::Describe(Fields& fields) {
    fields.Required("buttonImage", buttonImage);
    fields.Required("text", text);
    fields.Required("leftAssets", leftAssets);
    fields.Required("middleAssets", middleAssets);
    fields.Required("rightAssets", rightAssets);
    fields.Required("fullAssets", fullAssets);
}

// Indices count from 0 and labels from 1, so the tab with index 0 reads as stage 1.
void StageButton::Initialize(int index, Ref<FirstTryCollectionFullScreenPanel> album) {
    stageIndex = index;
    text->SetText(Starred("InGameEvents/Stage", std::to_string(index + 1)));
    if (const auto button = node->Get<CustomButton>()) {
        button->SetOnClick(this, [album, index] { album->ChangeTab(index); });
    }
}

// The single tab is tested first because its index is 0 too, and it would otherwise get the left
// end's look. With three stages, indices 0, 1 and 2 take the left, middle and right looks. The
// last tab is found through count, so a change in the number of stages needs a new call for each
// tab.
void StageButton::SetLook(int count, bool isShown) {
    const Looks& looks = count == 1                ? fullAssets
                         : stageIndex == 0         ? leftAssets
                         : stageIndex == count - 1 ? rightAssets
                                                   : middleAssets;
    // The tab whose page is on display takes the passive sprite, the others the active one.
    buttonImage->SetSprite(isShown ? looks.passiveSprite : looks.activeSprite);
}

// The album.

void FirstTryCollectionFullScreenPanel::Describe(Fields& fields) {
    InGameEventFullScreenPanel::Describe(fields);
    fields.Required("itemUIsLayoutParent", itemUIsLayoutParent);
    fields.Required("completePreviousStageText", completePreviousStageText);
    fields.Required("infoButton", infoButton);
    fields.Required("scrollRect", scrollRect);
    fields.Required("itemsArea", itemsArea);
    fields.Required("progressionBarParent", progressionBarParent);
    fields.Required("slider", slider);
    fields.Required("sliderProgress", sliderProgress);
    fields.Required("chest", chest);
    fields.Required("stageButtonsLayout", stageButtonsLayout);
    fields.Required("descriptionText", descriptionText);
    fields.Required("stageButtons", stageButtons);
    fields.Required("stageLines", stageLines);
    fields.Required("animator", animator);
}

void FirstTryCollectionFullScreenPanel::Awake() {
    FindEvent<FirstTryCollection>();
}

void FirstTryCollectionFullScreenPanel::OnEnable() {
    Album().InGameEventStateChanged.Subscribe(this, &FirstTryCollectionFullScreenPanel::OnEventStateChanged);
}

// Undoes OnEnable's subscription. The event is tested first, as there is nothing to leave when the
// panel has none.
void FirstTryCollectionFullScreenPanel::OnDisable() {
    if (inGameEvent) {
        inGameEvent->InGameEventStateChanged.Unsubscribe(this, &FirstTryCollectionFullScreenPanel::OnEventStateChanged);
    }
}

// Keeps the info button in step when the event ends while the album is open; SetButtons applies
// the same rule on opening.
void FirstTryCollectionFullScreenPanel::OnEventStateChanged(InGameEventState state) {
    infoButton->node->SetActive(state == InGameEventState::Active);
}

void FirstTryCollectionFullScreenPanel::Initialize(Ref<MenuController> menu) {
    // Made hidden, so it is initialised before it wakes.
    FindEvent<FirstTryCollection>();
    menuController = menu;
    InGameEventFullScreenPanel::Initialize(menu);
}

// Prepares the album each time it is shown. The gain has to be worked out before ChangeTab,
// because building the page sets the last shown score to the present one and the difference would
// then be 0.
Task FirstTryCollectionFullScreenPanel::Open(Action callback) {
    FirstTryCollection& album = Album();
    // When the event is over and a chest is still waiting, the cancel button is hidden, which
    // leaves the action button, labelled for claiming, as the way on.
    cancelButton->node->SetActive(!(album.eventState == InGameEventState::Completed && album.ClaimableGiftCount() > 0));
    if (const int gained = album.CollectionData().eventScore - Track::LastShownScore(album); gained > 0) {
        // Back on when the last found picture is uncovered.
        CommonSignals::SetInputState(false);
        // One unit more than the number of pictures gained. With a score of 5 and 3 last shown,
        // two tiles open after 1 and 2 units, and the second pop lasts one unit itself, so input
        // returns at 3.
        Tween::DelayedCall(this, (gained + 1) * CollectionItemUI::UNLOCK_SECONDS,
                           [] { CommonSignals::SetInputState(true); });
    }
    InGameEventFullScreenPanel::Open(std::move(callback));
    SetButtons();
    ChangeTab(album.CurrentStageIndex());
    if (album.ClaimableGiftCount() > 0 || album.AllItemsCollected()) {
        animator->SetTrigger("Happy");
    }
    // The page gets a frame to settle before the menu's mask is lifted.
    co_await NextFrame(Lifetime());
    if (menuController) {
        menuController->menuUIController->SetMaskState(false);
    }
}

// Decides the label and the action of the main button together. Claiming goes before being over: a
// finished event with a waiting chest still says Claim, and offers Continue only once no chest is
// left.
void FirstTryCollectionFullScreenPanel::SetButtons() {
    FirstTryCollection& album = Album();
    const bool isReadyToClaim = album.ClaimableGiftCount() > 0;
    const bool isOver = album.eventState != InGameEventState::Active || album.AllItemsCollected();
    actionButton->Label()->SetText(Phrases::Get(isReadyToClaim ? "Claim" : isOver ? "Continue" : "Find"));
    infoButton->node->SetActive(album.eventState == InGameEventState::Active);
    // The album gives way to the info panel and comes back when that closes.
    infoButton->SetOnClick(this, [this] {
        MenuCommands::ShowNext(this);
        if (const auto controller = Album().FirstTryCollectionUIController()) {
            MenuCommands::ShowNow(controller->InfoPanel());
        }
    });
    // Both flags are copied into the callback, so the button does what its label said when it was
    // set, even if the event's state changes in between. A new call is needed to refresh the two.
    actionButton->SetOnClick(this, [this, isReadyToClaim, isOver] {
        if (isReadyToClaim) {
            ClaimReward();
        } else if (isOver) {
            Close();
        } else {
            Close();
            menuController->menuUIController->InvokePlayButton();
        }
    });
    cancelButton->SetOnClick(this, [this] { Close(); });
    InitializeStageButtons();
}

// Fits the row of tabs to the number of stages. Missing tabs and lines are cloned from the first
// of each list, so both lists need a first entry to copy. Clones are kept for later openings, and
// surplus ones are hidden, not destroyed.
void FirstTryCollectionFullScreenPanel::InitializeStageButtons() {
    const int count = Album().StageCount();
    for (int i = 0; i < count; ++i) {
        if (i >= static_cast<int>(stageButtons.size())) {
            stageButtons.push_back(Instantiate<StageButton>(stageButtons.front()->node, stageButtonsLayout));
        }
        stageButtons[i]->node->SetActive(true);
        stageButtons[i]->Initialize(i, this);
        // Lines stand between tabs, so there is one fewer: three stages need two lines.
        if (i < count - 1) {
            if (i >= static_cast<int>(stageLines.size())) {
                stageLines.push_back(Instantiate(stageLines.front(), stageButtonsLayout));
            }
            stageLines[i]->SetActive(true);
        }
    }
    // Tabs and lines alternate.
    int order = 0;
    for (int i = 0; i < count; ++i) {
        stageButtons[i]->node->SetSiblingIndex(order++);
        if (i < count - 1) {
            stageLines[i]->SetSiblingIndex(order++);
        }
    }
    for (size_t i = count; i < stageButtons.size(); ++i) {
        stageButtons[i]->node->SetActive(false);
    }
    // With no stages, count - 1 would be -1, which turns into a huge unsigned index. The loop
    // would then not run at all and the lines would stay visible; the floor of 0 hides them.
    for (size_t i = std::max(0, count - 1); i < stageLines.size(); ++i) {
        stageLines[i]->SetActive(false);
    }
}

// Shows the page of one stage. Tapping the tab already on display does nothing unless there is a
// new picture to show. An empty LastShownStageIndex equals no stage, so resetting it forces the
// page to be drawn again.
Task FirstTryCollectionFullScreenPanel::ChangeTab(int stageIndex) {
    FirstTryCollection& album = Album();
    const bool isNew = album.NewCollectionItemExists();
    if (LastShownStageIndex == stageIndex && !isNew) {
        co_return;
    }
    LastShownStageIndex = stageIndex;
    SetItemsArea(stageIndex);
    CheckStageButtons(stageIndex);
    // A stage not yet reached gets no tiles, since SetItemsArea has hidden their area and shows
    // the hint about the previous stage instead.
    if (stageIndex <= album.CurrentStageIndex() || isNew) {
        CreateCollectionItemUIs(stageIndex);
        SetProgressBar(stageIndex);
    }
    // The layout has to place the tiles before the height of the content can be read.
    co_await NextFrame(Lifetime());
    const Vec2 area = itemsArea->Size();
    const float content = itemUIsLayoutParent->Size().y;
    const bool tall = Screen::Aspect() < TALL_SCREEN_RATIO;
    // On tall screens a short page shrinks the scroll view to its content. With an area 900 high,
    // content of 600 gives 600 and content of 1200 gives 900. On other screens the view keeps the
    // full 900 in both cases.
    scrollRect->node->SetSize(Vec2(area.x, tall && content < area.y ? content : area.y));
}

void FirstTryCollectionFullScreenPanel::SetItemsArea(int stageIndex) {
    const bool reached = Album().CurrentStageIndex() >= stageIndex;
    itemsArea->SetActive(reached);
    completePreviousStageText->SetActive(!reached);
}

void FirstTryCollectionFullScreenPanel::CheckStageButtons(int displayingStageIndex) {
    const int count = Album().StageCount();
    for (const Ref<StageButton>& tab : stageButtons) {
        // Hidden tabs are surplus ones from an album with more stages and have no valid place in
        // the row.
        if (tab->node->IsActiveSelf()) {
            tab->SetLook(count, tab->StageIndex() == displayingStageIndex);
        }
    }
}

// Returns the tiles to the pool. The list is cleared as well, because the pool may deal the same
// tiles out again for another use. A tile that is already gone is skipped.
void FirstTryCollectionFullScreenPanel::ReleaseTiles() {
    for (const Ref<CollectionItemUI>& tile : collectionItemUIs) {
        if (tile) {
            ObjectPoolController::Instance()->ResetObject(tile);
        }
    }
    collectionItemUIs.clear();
}

// Builds the tiles of one page and decides which of them open before the player's eyes. An index
// out of range, or a page that is already built with nothing new on it, leaves the present tiles
// alone.
void FirstTryCollectionFullScreenPanel::CreateCollectionItemUIs(int stageIndex) {
    FirstTryCollection& album = Album();
    if (stageIndex < 0 || stageIndex >= album.StageCount()) {
        return;
    }
    const bool isNew = album.NewCollectionItemExists();
    if (LastCreatedStageIndex == stageIndex && !isNew) {
        return;
    }
    ReleaseTiles();
    const FirstTryCollectionStageInfo* stage = album.GetStageData(stageIndex);
    if (!stage) {
        return;
    }
    const int score = album.CollectionData().eventScore;
    const int lastShown = Track::LastShownScore(album);
    // Position counts pictures over the whole album, as the score does. If the first stage
    // requires 4, the second stage's tiles start at position 4.
    int position = stageIndex > 0 ? Track::GetCumulativeRequiredScore(album, stageIndex - 1) : 0;
    int newlyFound = 0;
    Ref<CollectionItemUI> focus;
    for (int k = 0; k < static_cast<int>(stage->itemsData.size()); ++k, ++position) {
        const auto tile = ObjectPoolController::Instance()->GetObject<CollectionItemUI>(
            ObjectType::FirstTryCollectionCollectionItemUI);
        tile->ResetItem();
        tile->node->SetParent(itemUIsLayoutParent, false);
        tile->node->SetLocalScale(1);
        // A score of 7 covers positions 0 to 6. If 5 was the last shown score, positions 5 and 6
        // are the new ones, and anything below 5 is shown as found without a pop.
        const bool unlocked = position < score;
        float delay = 0;
        if (unlocked && position >= lastShown) {
            // The scroll goes to the first new tile, the one that opens first.
            focus = focus ? focus : tile;
            // Marked before the tile is handed its data.
            album.SetNewBadgeState(stageIndex, k, true);
            // newlyFound goes up after use, so the new tiles wait 1, 2, 3 units and so on. Open
            // counts on this spacing when it turns input back on.
            delay = CollectionItemUI::UNLOCK_SECONDS + CollectionItemUI::UNLOCK_SECONDS * newlyFound++;
        }
        tile->Initialize(stage->itemsData[k], unlocked, itemsArea, delay,
                         [this, tile = Ref<CollectionItemUI>(tile)] { OnTileClicked(tile); });
        collectionItemUIs.push_back(tile);
    }
    if (focus) {
        FocusOnSpecificItem(focus);
    }
    // Nothing was gained since the last showing, so no tile is going to open and the scroll needs
    // another target.
    if (score - lastShown < 1) {
        FocusOnNewestItem();
    }
    LastCreatedStageIndex = stageIndex;
    // The score now counts as shown, so building the page again does not replay the pops.
    Track::SetLastShownScore(album, score);
}

// The bar and the chest belong to the present stage while its chest is unclaimed. Other pages get
// a line of text in their place.
void FirstTryCollectionFullScreenPanel::SetProgressBar(int stageIndex) {
    FirstTryCollection& album = Album();
    const FirstTryCollectionStageInfo* stage = album.GetStageData(stageIndex);
    const bool shown = stage && stageIndex == album.CurrentStageIndex() && !stage->isGiftCollected;
    progressionBarParent->SetActive(shown);
    if (!shown) {
        descriptionText->node->SetActive(true);
        descriptionText->SetText(Phrases::Get(album.AllItemsCollected()
                                                  ? "InGameEvents/FirstTryCollection/CatCollection/AllStagesCompleted"
                                                  : "InGameEvents/FirstTryCollection/CatCollection/StageCompleted"));
        return;
    }
    descriptionText->node->SetActive(false);
    const float ratio = Track::GetStageCompleteRatio(album, stageIndex, album.CollectionData().eventScore);
    Tween::SliderValue(slider, ratio, BAR_SECONDS);
    // FoundInCurrentStage counts for the present stage, which matches stageIndex here because
    // other pages have already returned. Three pictures out of eight read as 3/8.
    sliderProgress->SetText(std::to_string(album.FoundInCurrentStage()) + "/" +
                            std::to_string(Track::GetRequiredScore(album, stageIndex)));
    // A gift without collection info falls back to a default one, so the chest can still be drawn.
    chest->Initialize(stage->gift->collectionInfo.value_or(Gifts::CollectionInfo()), Gifts::LockType::Cat,
                      Gifts::GiftBundleObjectState::Close, stage->gift);
}

// A tile that opens late is not initialised until its pop has begun, so the scroll waits for it.
// The tile can vanish during the wait; that also ends the wait, and the second test then skips the
// scroll.
Task FirstTryCollectionFullScreenPanel::FocusOnSpecificItem(Ref<CollectionItemUI> tile) {
    co_await WaitUntil([tile] { return !tile || tile->IsInitialized(); }, Lifetime());
    if (tile) {
        Extensions::FocusOnItem(scrollRect, tile);
    }
}

// Goes to the first locked tile, the next one to be found. On a full page it takes the first tile
// with a new badge, and failing that the first tile. With tiles 0 to 2 found out of five, it
// scrolls to tile 3.
void FirstTryCollectionFullScreenPanel::FocusOnNewestItem() {
    if (collectionItemUIs.empty()) {
        return;
    }
    auto found = std::ranges::find_if(collectionItemUIs, [](const auto& tile) { return !tile->IsUnlocked(); });
    if (found == collectionItemUIs.end()) {
        found =
            std::ranges::find_if(collectionItemUIs, [](const auto& tile) { return tile->Item().cachedNewBadgeState; });
    }
    FocusOnSpecificItem(found == collectionItemUIs.end() ? collectionItemUIs.front() : *found);
}

// Opens the info panel of a found picture and marks the picture as seen. Without a controller no
// panel can open, so it returns before the badge is touched.
void FirstTryCollectionFullScreenPanel::OnTileClicked(const Ref<CollectionItemUI>& tile) {
    const auto controller = Album().FirstTryCollectionUIController();
    const FirstTryCollectionEvent::CollectionItem* item = Album().GetItem(tile->Item().id);
    if (!controller) {
        return;
    }
    tile->SetBadgeState(false);
    // Seen: the tiles of this page show it as found, not as new.
    const auto at = std::ranges::find(collectionItemUIs, tile);
    if (LastCreatedStageIndex && at != collectionItemUIs.end()) {
        // Tiles are added in the order of the stage's items, so a tile's place in the list is also
        // its item's index.
        Album().SetNewBadgeState(*LastCreatedStageIndex, static_cast<int>(at - collectionItemUIs.begin()), false);
    }
    const auto info = controller->EventItemInfoPanel();
    // Taken from the tile now and copied into the callback, which then does not depend on the
    // tile; the pool may have given it another picture by the time it runs.
    const Sprite picture = tile->Picture();
    const std::string name = tile->Name();
    const std::string descriptionKey = item ? item->descriptionKey : "";
    CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(info,
                                                                        [info, picture, name, descriptionKey] {
                                                                            info->SetItemInfo(picture, name,
                                                                                              descriptionKey);
                                                                            return Task();
                                                                        }),
                                         true, true);
}

// The claim runs as a command in the main flow, and Claim has to complete that command itself at
// its end.
void FirstTryCollectionFullScreenPanel::ClaimReward() {
    CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create([this] { return Claim(); }, "AlbumChest"), true,
                                          true);
}

Task FirstTryCollectionFullScreenPanel::Claim() {
    const Ref<FirstTryCollection> album = inGameEvent.As<FirstTryCollection>();
    const FirstTryCollectionStageInfo* stage = album->CurrentStageInfo();
    // A shared copy keeps the gift alive while it is collected, even though the stage index moves
    // on in the middle of it.
    const auto gift = stage ? stage->gift : nullptr;
    // The tap that opens the chest grants it, and in that frame the stage is marked and saved: a restart grants it
    // once.
    const Action onClaimed = [album] {
        // The mark has to come before the index moves, or it would land on the next stage and that
        // stage's chest would count as collected.
        if (auto* current = album->GetStageData(album->CurrentStageIndex())) {
            current->isGiftCollected = true;
        }
        album->IncreaseStageIndex();
    };
    if (gift) {
        const auto& gifts = GiftSystem::Instance();
        PackedGiftOptions options{.onClick = onClaimed,
                                  .activateReferenceImage = true,
                                  .activateGameUIEventSystem = true,
                                  .autoCollect = false,
                                  .moveDuration = CHEST_FLIGHT_SECONDS,
                                  .ignoreMultipliers = true,
                                  .collect = true,
                                  .muteIndicator = true};
        switch (gift->Source()) {
        case Gifts::CollectionSource::Box:
            co_await gifts->packedGiftsUIController->CollectGiftPackage(
                gift, chest, CurrencyChangeSource::FirstTryCollection, std::move(options));
            break;
        case Gifts::CollectionSource::Chest:
            co_await gifts->packedGiftsUIController->CollectGiftChest(
                gift, chest, CurrencyChangeSource::FirstTryCollection, std::move(options));
            break;
        default:
            // Loose items, which remote data can send, go through the screen of loose rewards.
            gifts->nonPackedGiftsUIController->Initialize();
            co_await gifts->nonPackedGiftsUIController->CollectGifts(gift, CurrencyChangeSource::FirstTryCollection,
                                                                     {.onClick = onClaimed});
            break;
        }
    }
    // Refreshed after the index has moved on, so the event button shows the next stage's numbers.
    if (const auto controller = album->FirstTryCollectionUIController()) {
        controller->SetEventButtonProgression(false);
    }
    // Ends the command pushed by ClaimReward before the album is shown again or the event is
    // disabled.
    CommandManager::CompleteCurrentCommand();
    if (album->eventState == InGameEventState::Active) {
        // Back on the next page.
        LastShownStageIndex.reset();
        MenuCommands::ShowNow(this);
    } else if (album->eventState == InGameEventState::Completed) {
        album->DisableEvent(true);
    }
}

// The event may go once it has ended or its stages are complete, but an unclaimed chest holds it
// back, so that closing the album does not lose the reward.
bool FirstTryCollectionFullScreenPanel::CanDisableOnClose() const {
    const FirstTryCollection& album = Album();
    return (album.eventState == InGameEventState::Completed || Track::AreAllStagesCompleted(album)) &&
           album.ClaimableGiftCount() == 0;
}

// Closing counts as having seen the page: badges go from the tiles and from the album's data.
// Disabling the event comes last, as the steps before it still use the event.
void FirstTryCollectionFullScreenPanel::Close(Action callback, bool ignoreCommand) {
    InGameEventFullScreenPanel::Close(std::move(callback), ignoreCommand);
    for (const Ref<CollectionItemUI>& tile : collectionItemUIs) {
        tile->SetBadgeState(false);
    }
    FirstTryCollection& album = Album();
    album.ResetNewBadgeStates();
    if (CanDisableOnClose()) {
        album.DisableEvent(true);
    }
}

// The entry panel.

void FirstTryCollectionPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("description", description);
    fields.Required("actionButtonText", actionButtonText);
}

void FirstTryCollectionPanel::Awake() {
    FindEvent<FirstTryCollection>();
}

void FirstTryCollectionPanel::Initialize(Ref<MenuController> menu) {
    FindEvent<FirstTryCollection>();
    menuController = menu;
    cancelButton->SetOnClick(this, [this] { ClosePanel(); });
}

// Adds one condition to the common rule: a chest waiting to be claimed keeps the event alive.
bool FirstTryCollectionPanel::CanDisableOnClose() const {
    return InGameEventPanel::CanDisableOnClose() && !inGameEvent.As<FirstTryCollection>()->IsReadyToClaimReward();
}

// The texts are set before the panel opens, so it never appears with those of an earlier state.
// The notification mark goes once the opening has finished, as the player has then seen the event.
Task FirstTryCollectionPanel::Open(Action callback) {
    inGameEvent->SetIsReadyToActivation(false);
    SetUI(inGameEvent->eventState);
    co_await InGameEventPanel::Open(std::move(callback));
    if (const auto controller = inGameEvent->GetUIController()) {
        controller->SetNotificationObjectState(false);
    }
}

// Covers the completed and active states; in another state the texts and the button's action stay
// as they were.
void FirstTryCollectionPanel::SetUI(InGameEventState state) {
    if (state == InGameEventState::Completed) {
        const std::string text = Phrases::Get("InGameEvents/FirstTryCollection/CatCollection/EventFinished");
        // Falls back to plain English when the phrase comes back empty.
        description->SetText(text.empty() ? "Event has finished!" : text);
        actionButtonText->SetText(Phrases::Get("Continue"));
        actionButton->SetOnClick(this, [this] { ClosePanel(); });
    } else if (state == InGameEventState::Active) {
        description->SetText(Phrases::Get("InGameEvents/FirstTryCollection/CatCollection/IntroDescription"));
        actionButtonText->SetText(Phrases::Get("Play"));
        actionButton->SetOnClick(this, [this] {
            // Calls Close and not ClosePanel, which could lead to the album instead of the level.
            Close();
            if (menuController) {
                menuController->menuUIController->InvokePlayButton();
            }
        });
    }
}

// Once a picture has been found, leaving this panel leads on to the album: ShowPanel picks it
// because the score is not 0. With a score of 0, or without a controller, the panel just closes.
void FirstTryCollectionPanel::ClosePanel() {
    const auto album = inGameEvent.As<FirstTryCollection>();
    const auto controller = album->FirstTryCollectionUIController();
    if (album->CollectionData().eventScore != 0 && controller) {
        controller->ShowPanel();
        return;
    }
    Close();
}

void FirstTryCollectionPin::Describe(Fields& fields) {
    fields.Required("icon", icon);
    fields.Required("descriptionText", descriptionText);
}

// The picture's own panel.

void FirstTryCollectionItemInfoPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("itemImage", itemImage);
    fields.Required("itemNameText", itemNameText);
    fields.Required("itemDescriptionText", itemDescriptionText);
}

void FirstTryCollectionItemInfoPanel::Initialize(Ref<MenuController> menu) {
    Panel::Initialize(menu);
    cancelButton->SetOnClick(this, [this] { Close(); });
}

// The name is shown as given, while the description arrives as a phrase key and is looked up here.
void FirstTryCollectionItemInfoPanel::SetItemInfo(Sprite itemSprite, std::string_view itemName,
                                                  std::string_view itemDescriptionKey) {
    itemImage->SetSprite(itemSprite);
    itemNameText->SetText(itemName);
    itemDescriptionText->SetText(itemDescriptionKey.empty() ? "" : Phrases::Get(itemDescriptionKey));
}

} // namespace FirstTryCollectionEvent

// The controller.

using namespace FirstTryCollectionEvent;

void FirstTryCollectionUIController::Describe(Fields& fields) {
    InGameEventUIController::Describe(fields);
    fields.Required("infoPanelTemplate", infoPanelTemplate);
    fields.Required("itemInfoPanelTemplate", itemInfoPanelTemplate);
}

Ref<FirstTryCollectionFullScreenPanel> FirstTryCollectionUIController::FullScreenPanel() {
    return EventFullScreenPanel().As<FirstTryCollectionFullScreenPanel>();
}

Ref<FirstTryCollectionPanel> FirstTryCollectionUIController::IntroPanel() {
    return EventPanel().As<FirstTryCollectionPanel>();
}

// Made on first request and kept, so later calls return the same panel. EventItemInfoPanel works
// the same way. Both need menuController to be set, since the new panel is placed under the menu's
// panels.
Ref<FirstTryCollectionInfoPanel> FirstTryCollectionUIController::InfoPanel() {
    if (!infoPanel) {
        infoPanel = CreatePanel(infoPanelTemplate, menuController->menuUIController->panelsTransform)
                        .As<FirstTryCollectionInfoPanel>();
    }
    return infoPanel;
}

Ref<FirstTryCollectionItemInfoPanel> FirstTryCollectionUIController::EventItemInfoPanel() {
    if (!eventItemInfoPanel) {
        eventItemInfoPanel = CreatePanel(itemInfoPanelTemplate, menuController->menuUIController->panelsTransform)
                                 .As<FirstTryCollectionItemInfoPanel>();
    }
    return eventItemInfoPanel;
}

// Once emptied, LastCreatedStageIndex matches no page, so CreateCollectionItemUIs no longer takes
// its tiles as up to date. The member is tested first because there is nothing to forget before an
// album panel exists.
void FirstTryCollectionUIController::ForgetBuiltAlbum() {
    if (fullScreenPanel) {
        FullScreenPanel()->LastCreatedStageIndex.reset();
    }
}

// Chooses what a tap on the event opens. The tests run in order: an event that can be introduced
// but whose level is not reached, then a passive one, then a running tutorial, and last the normal
// case.
void FirstTryCollectionUIController::ShowPanel() {
    InGameEventUIController::ShowPanel();
    const auto album = Album();
    const int claimable = album->ClaimableGiftCount();
    SetNotificationObjectState(claimable > 0, claimable);
    Ref<Panel> chosen;
    const bool levelPassed = album->IsRequiredLevelReached();
    if (album->IsReadyToIntroduce() && !levelPassed) {
        chosen = IntroductionPanel();
    } else if (album->eventState == InGameEventState::Passive) {
        // Waiting to be introduced, or for a tutorial that other pop-ups have kept from starting: a tap starts it.
        const InGameEventActivationInfo info =
            InGameEventSystem::Instance()->IsInGameEventReadyToActivation(InGameEventType::FirstTryCollection);
        // No panel is shown in this case; the event stays passive and a later tap can try again.
        if (!info.isReady) {
            WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
            return;
        }
        // Activated before the entry panel opens, because that panel reads the state when it opens
        // and has texts for active and completed events, not for a passive one.
        InGameEventSystem::ActivateEvent(inGameEvent, info, true);
        // How it is played first, then the way in.
        MenuCommands::ShowNext(IntroPanel());
        chosen = InfoPanel();
    } else if (album->IsTutorialActiveNow()) {
        MenuCommands::ShowNext(IntroPanel());
        chosen = InfoPanel();
    } else {
        // A score of 0 leads to the entry panel, any other score to the album. The casts give both
        // branches the common type that the conditional operator needs.
        chosen = album->CollectionData().eventScore != 0 ? Ref<Panel>(FullScreenPanel()) : Ref<Panel>(IntroPanel());
    }
    MenuCommands::ShowNow(chosen);
}

// Describes the event button's bar. The start leaves out pictures that the event system still
// holds as pending: 5 found with 2 pending starts at 3, and with a target the bar runs on to 5. If
// pending is larger than found, the start is held at 0.
MenuButton::Progression FirstTryCollectionUIController::Progress(bool withTarget) const {
    const auto album = Album();
    const int pending = InGameEventSystem::Instance()->GetCachedInGameEventItemCount(inGameEvent);
    const int found = album->FoundInCurrentStage();
    MenuButton::Progression progression{
        .current = std::max(0, found - pending),
        .max = album->StageCount() > 0 ? Track::GetRequiredScore(*album, album->CurrentStageIndex()) : 0,
        .stageIndex = album->CurrentStageIndex() + 1,
        .showClaim = album->ClaimableGiftCount() > 0};
    if (withTarget) {
        progression.target = found;
    }
    progression.callback =
        [controller = Ref<FirstTryCollectionUIController>(const_cast<FirstTryCollectionUIController*>(this))] {
            // The controller may be gone when the progression ends, so the reference is tested
            // before use.
            if (controller) {
                controller->CheckNotificationObjectState();
            }
            return Task();
        };
    return progression;
}

// Sets the button without movement: no target is given, so pending pictures are left out of the
// bar.
void FirstTryCollectionUIController::InitializeEventButton() {
    const auto album = Album();
    SetEventButtonProgressionFillAmount(Progress(false));
    eventButton->CheckLockObjectState();
    const int claimable = album->ClaimableGiftCount();
    if (album->eventState == InGameEventState::Active) {
        // A visible claim image already stands for one chest, so the badge counts the rest: 1
        // claimable gives 0 and 2 give 1. The floor keeps it from going below 0 when there is
        // none.
        const int count = album->claimImageOnEventButtonVisible ? std::max(0, claimable - 1) : claimable;
        SetNotificationObjectState(album->isReadyToActivation || count > 0, count);
    } else if (album->eventState == InGameEventState::Completed) {
        // A finished event calls for attention without a number.
        SetNotificationObjectState(true, 0);
    }
}

// The argument is ignored: the bar runs to its target whichever value is passed.
Task FirstTryCollectionUIController::SetEventButtonProgression(bool) {
    return SetEventButtonProgressionFillAmount(Progress(true));
}

// Runs after the bar has finished. Unlike InitializeEventButton it counts each claimable chest,
// with no allowance for the claim image. In states other than active and completed the mark stays
// as it was.
void FirstTryCollectionUIController::CheckNotificationObjectState() {
    const auto album = Album();
    if (album->eventState == InGameEventState::Active) {
        const int claimable = album->ClaimableGiftCount();
        SetNotificationObjectState(claimable >= 1 || album->isReadyToActivation, claimable);
    } else if (album->eventState == InGameEventState::Completed) {
        SetNotificationObjectState(true, 0);
    }
}

} // namespace InGameEvents
