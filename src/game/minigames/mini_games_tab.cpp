/*
 * Runs the mini-games page of the menu: a column of pooled cards, the current game first, above
 * which a stage bar shows the collected tokens. The cards are built the first time the tab opens,
 * and each opening also checks for a won game whose reward is waiting. A collection then runs as
 * one chain of coroutines: the token flies to the bar, the bar fills, the system's data moves on,
 * the won card goes and the next one unlocks. The front of `itemUIs` must therefore match the
 * system's current game whenever no collection is running. The menu button's badge reads the same
 * system data and is refreshed after each change made here.
 */
#include "game/minigames/mini_games_tab.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "game/economy/presentation/gift_area.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/tweens.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/scoped_input_off.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/pools/pool_object.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/minigames/mini_game_system.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/custom_slider.h"
#include "game/ui/controls/custom_toggle.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/notifications/notification_object.h"
#include "game/ui/panels/info_panel.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(MiniGames::MiniGameItemUICatalog);
REGISTER_TYPE(MiniGames::MiniGameItemUI);
REGISTER_TYPE(MiniGames::MiniGamesPanel);
REGISTER_TYPE(MiniGames::MiniGamesInfoPanel);
REGISTER_TYPE(MiniGamesMenuButton);

namespace MiniGames {

namespace {

/// Below this main level a collection leads the player straight on to the next level.
constexpr int LEAD_BACK_BELOW_LEVEL = 50;
constexpr int START_PAUSE_MS = 500;
constexpr int MOVE_ON_PAUSE_MS = 100;
constexpr int LEAD_BACK_PAUSE_MS = 750;
constexpr int UNLOCK_PARTICLE_MS = 500;
// Shared by the token's growth, its move and the gift's flight, so that they run together.
constexpr float TOKEN_FLIGHT_SECONDS = 0.5f;

// Dereferences the singleton without a test, so the cards and the page may be used only while the
// system exists.
MiniGameSystem& System() {
    return *MiniGameSystem::Instance();
}

} // namespace

void ItemUITemplate::Describe(Fields& fields) {
    fields("type", type);
    fields("frame", frame);
    fields("titleBackground", titleBackground);
    fields("titleOutline", titleOutline);
}

void MiniGameItemUICatalog::Describe(Fields& fields) {
    fields.Required("items", items);
}

// A type that is not listed falls back to the first template, so the catalog needs at least one.
const ItemUITemplate& MiniGameItemUICatalog::Get(TemplateType type) const {
    const auto found = std::ranges::find(items, type, &ItemUITemplate::type);
    return found != items.end() ? *found : items.front();
}

// --- a card ---------------------------------------------------------------------------------------------------------

void MiniGameItemUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("art", art);
    fields.Required("artMask", artMask);
    fields.Required("frame", frame);
    fields.Required("titleBackground", titleBackground);
    fields.Required("title", title);
    fields.Required("playButton", playButton);
    fields.Required("playButtonText", playButtonText);
    fields.Required("playButtonLock", playButtonLock);
    fields.Required("playButtonLockIconTop", playButtonLockIconTop);
    fields.Required("token", token);
    fields.Required("tokenRefPosition", tokenRefPosition);
    fields.Required("tokenText", tokenText);
    fields.Required("plusSign", plusSign);
    fields.Required("giftArea", giftArea);
    fields.Required("unlockDescription", unlockDescription);
    fields.Required("unlockDescriptionShadow", unlockDescriptionShadow);
    fields("unlockParticle", unlockParticle);
    fields.Required("arrowIcon", arrowIcon);
}

// Both values describe the card at rest and are read before any animation changes them.
// `RemoveWithAnimation` restores the height, and `Unlock` and `OnDisable` restore the padlock's
// place.
void MiniGameItemUI::Start() {
    cachedHeight = node->Get<LayoutElement>()->PreferredHeight();
    lockHome = playButtonLock->LocalPosition();
}

void MiniGameItemUI::OnDisable() {
    // The pool keeps a card taken back beyond the menu that showed it. A collection or an unlock cut short left the
    // token on the page's bar or the padlock on the page, which the next change of scene destroys: both come home.
    const Ref<PoolObject> marker = node->Get<PoolObject>();
    // A card that is merely hidden along with its page is not free and keeps its state.
    if (!marker || !marker->IsFree()) {
        return;
    }
    // The tween is stopped before the token goes home, or it would go on moving it there.
    Tween::KillTarget(token);
    ResetRewardsArea();
    // The padlock has another parent only between the moment `Unlock` lifts it off the button and
    // the end of its fall.
    if (playButtonLock->Parent() != playButton->node) {
        Tween::KillTarget(playButtonLock);
        playButtonLock->SetParent(playButton->node);
        playButtonLock->SetLocalPosition(lockHome);
        playButtonLockIconTop->SetLocalRotation(0);
    }
}

// The count and `isCurrent` give three looks. The current game at 0 has clear art and a lit
// button; the current game at 3 has masked art, a button that is off and a text asking for 3
// levels; a later game has masked art and a padlock, with no button text and no count.
void MiniGameItemUI::Initialize(const ItemUITemplate& style, std::shared_ptr<MiniGameInfo> info,
                                int requiredLevelsToPlay, bool isCurrent, bool isLastItem) {
    // A pooled card often returns with the entry it had, and then its art, title and token text
    // still hold. The gift area is filled again each time, as a collection may have emptied it.
    if (cachedMiniGameInfo != info) {
        art->SetSprite(info->referenceImage);
        title->SetPhrase(info->titleKey);
        tokenText->SetText(std::to_string(info->token));
    }
    cachedMiniGameInfo = info;
    giftArea->Reset();
    giftArea->Initialize(info->reward);
    SetTemplate(style);
    artMask->SetActive(!(isCurrent && requiredLevelsToPlay < 1));
    SetPlayButton(requiredLevelsToPlay == 0, isCurrent);
    playButtonLock->SetActive(!isCurrent);
    SetUnlockDescriptionText(isCurrent, requiredLevelsToPlay);
    SetIsLastItem(isLastItem);
}

void MiniGameItemUI::SetIsLastItem(bool isLastItem) {
    arrowIcon->SetActive(!isLastItem);
}

void MiniGameItemUI::SetTemplate(const ItemUITemplate& style) {
    frame->SetSprite(style.frame);
    titleBackground->SetSprite(style.titleBackground);
    title->SetOutlineColor(style.titleOutline);
}

void MiniGameItemUI::SetPlayButton(bool isUnlocked, bool isCurrent) {
    playButton->SetIsOnWithoutNotify(isUnlocked);
    playButtonText->SetActive(isCurrent);
    // The handler keeps the `isCurrent` it was made with, so a card that becomes the current one
    // needs this call again, which `Unlock` makes.
    playButton->SetOnClick(this, [this, isCurrent] { OnPlayButtonClick(isCurrent); });
}

void MiniGameItemUI::SetUnlockDescriptionText(bool isCurrent, int requiredLevels) {
    const bool shown = isCurrent && requiredLevels > 0;
    unlockDescription->node->SetActive(shown);
    unlockDescriptionShadow->node->SetActive(shown);
    if (shown) {
        const std::string text =
            Strings::Replace(Phrases::Get("MiniGames/BeatMoreLevels"), "*", std::to_string(requiredLevels));
        unlockDescription->SetText(text);
        unlockDescriptionShadow->SetText(text);
    }
}

void MiniGameItemUI::OnPlayButtonClick(bool isCurrent) {
    // The toggle's state is what tells an unlocked game from a locked one, so `SetPlayButton`
    // decides whether a tap starts the game.
    if (playButton->IsOn()) {
        System().Play();
        return;
    }
    // Over the card that was tapped, so that it is not read as the word of the card below.
    WarningMessageText::WarningOver(Phrases::Get("MiniGames/PassMoreLevels"), node->Position());
    // The current card has its padlock hidden even while levels are still missing, so only later
    // cards have one to animate.
    if (!isCurrent) {
        TweenFunctions::PlayLockAnimation(playButtonLock);
    }
}

// Turns a later card into the current one. `style` is taken by value, so the coroutine holds its
// own copy across the waits. The padlock opens in 0.3 s and then falls for 1.5 s without being
// awaited, so the task ends about 0.8 s after it began, while the fall is still going on.
Task MiniGameItemUI::Unlock(ItemUITemplate style, int requiredLevelsToPlay, Ref<Node> tempParent) {
    co_await Tween::LocalRotate(playButtonLockIconTop, 60, 0.3f).Await(Lifetime());
    const Ref<Node> lock = playButtonLock;
    // On the page's node the padlock falls free of the button it belongs to; the completion
    // callback puts it back, hidden and closed, for the card's next use.
    lock->SetParent(tempParent);
    Tween::MoveY(lock, lock->Position().y - 0.5f, 1.5f).SetEase(Ease::InCubic).OnComplete(this, [this, lock] {
        lock->SetActive(false);
        lock->SetParent(playButton->node);
        lock->SetLocalPosition(lockHome);
        playButtonLockIconTop->SetLocalRotation(0);
    });
    co_await Delay(UNLOCK_PARTICLE_MS, Lifetime());
    if (unlockParticle) {
        unlockParticle->Play();
    }
    // `requiredLevelsToPlay` may still be above 0 here: the card then becomes the current one, but
    // keeps its mask and shows how many levels are missing.
    SetPlayButton(requiredLevelsToPlay == 0, true);
    SetTemplate(style);
    artMask->SetActive(requiredLevelsToPlay > 0);
    SetUnlockDescriptionText(true, requiredLevelsToPlay);
}

// Shrinking the preferred height lets the cards below close the gap smoothly.
Task MiniGameItemUI::RemoveWithAnimation() {
    const Ref<LayoutElement> element = node->Get<LayoutElement>();
    co_await Tween::Value(this, cachedHeight, 0, 0.5f, [element](float height) { element->SetPreferredHeight(height); })
        .SetEase(Ease::InBack)
        .Await(Lifetime());
    ObjectPoolController::Instance()->ResetObject(node);
    // Whoever takes this card from the pool next needs its full height, and its token back from
    // the page's bar.
    element->SetPreferredHeight(cachedHeight);
    ResetRewardsArea();
}

// The token becomes a child of the target, so moving it to local zero lands it there. It is left
// at scale 0 under the target until `ResetRewardsArea` brings it back.
Task MiniGameItemUI::PlayRewardsAnimation(Ref<Node> targetToken) {
    plusSign->SetActive(false);
    token->SetParent(targetToken);
    Tween::Scale(token, 1.35f, TOKEN_FLIGHT_SECONDS).SetEase(Ease::InSine);
    Tween flight = Tween::LocalMove(token, {0, 0}, TOKEN_FLIGHT_SECONDS).SetEase(Ease::InSine);
    co_await giftArea->CollectAndMoveToTargetObject(CurrencyChangeSource::MiniGameReward, TOKEN_FLIGHT_SECONDS);
    // The flight began before the gift's collection, so this waits only for what is left of it
    // before the token shrinks away.
    co_await flight.Await(Lifetime());
    co_await Tween::Scale(token, 0, 0.15f).SetEase(Ease::Linear).Await(Lifetime());
    Extensions::Punch(targetToken, true);
}

void MiniGameItemUI::ResetRewardsArea() {
    token->SetParent(tokenRefPosition);
    token->SetLocalPosition({0, 0});
    token->SetLocalScale(1);
    plusSign->SetActive(true);
}

// --- the page -------------------------------------------------------------------------------------------------------

void MiniGamesPanel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("menuUIController", menuUIController);
    fields.Required("itemUICatalog", itemUICatalog);
    fields.Required("infoButton", infoButton);
    fields.Required("contentArea", contentArea);
    fields.Required("layoutParent", layoutParent);
    fields.Required("unlockMoreText", unlockMoreText);
    fields("notificationTypeToPush", notificationTypeToPush);
    fields.Required("progressBar", progressBar);
    fields.Required("progressBarText", progressBarText);
    fields.Required("giftArea", giftArea);
    fields.Required("tokenIcon", tokenIcon);
    fields.Required("miniGamesInfoPanel", miniGamesInfoPanel);
}

void MiniGamesPanel::Start() {
    infoButton->SetOnClick(this, [this] { OpenInfoPanel(); });
    // The subscription reports only changes, so a page that starts with its tab already open has
    // to handle that itself.
    if (menuUIController->activeTabType == MenuTabType::MiniGames) {
        OnMenuTabChanged(MenuTabType::MiniGames);
    }
}

void MiniGamesPanel::OnEnable() {
    menuUIController->OnChangeTab.Subscribe(this, &MiniGamesPanel::OnMenuTabChanged);
}

void MiniGamesPanel::OnDisable() {
    menuUIController->OnChangeTab.Unsubscribe(this, &MiniGamesPanel::OnMenuTabChanged);
}

void MiniGamesPanel::OpenInfoPanel() {
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(miniGamesInfoPanel), true, true);
}

void MiniGamesPanel::OnMenuTabChanged(MenuTabType type) {
    if (type != MenuTabType::MiniGames) {
        return;
    }
    // The cards must exist first, because a collection starts with the front one. The collection
    // is not awaited and runs on after this returns.
    if (!initialized) {
        Initialize();
    }
    TryToUpdatePanel();
}

void MiniGamesPanel::Initialize() {
    contentArea->SetActive(true);
    InitializeUIItems(layoutItemLimit);
    SetProgressBar();
    initialized = true;
}

// With the current game at 4 and a limit of 5, the cards show positions 4 to 8 and only 8 is
// marked as the last. The limit is kept because `UnlockNextItemUI` works out the position of a new
// last card from it.
void MiniGamesPanel::InitializeUIItems(int limit) {
    layoutItemLimit = limit;
    const int first = System().GameIndex();
    const Ref<MiniGameItemUI> current = GetItemUI();
    current->Initialize(itemUICatalog->Get(TemplateType::Gold), System().Catalog().GetMiniGameInfo(first),
                        System().RequiredLevelCountForCurrentGame(), true, false);
    itemUIs.push_back(current);
    for (int position = first + 1; position < first + limit; ++position) {
        itemUIs.push_back(InstantiateNextGame(position, position == first + limit - 1));
    }
    // New cards join the same column, so the text is moved below them again.
    unlockMoreText->SetAsLastSibling();
}

Ref<MiniGameItemUI> MiniGamesPanel::GetItemUI() {
    const Ref<MiniGameItemUI> card =
        ObjectPoolController::Instance()->GetObject<MiniGameItemUI>(ObjectType::MiniGameItemUI);
    card->node->SetParent(layoutParent, false);
    card->node->SetLocalScale(1);
    return card;
}

Ref<MiniGameItemUI> MiniGamesPanel::InstantiateNextGame(int position, bool isLastItem) {
    const Ref<MiniGameItemUI> card = GetItemUI();
    // A count of -1 stands for "not current": it differs from 0, so the button stays off, and it
    // is not positive, so no level count shows.
    card->Initialize(itemUICatalog->Get(TemplateType::Purple), System().Catalog().GetMiniGameInfo(position), -1, false,
                     isLastItem);
    return card;
}

// Draws the score shown last, not the current one, so points just won stay unseen until
// `AnimateBar` runs. A score of 4 out of 10 gives 0.4; without the casts, integer division would
// give 0.
void MiniGamesPanel::SetProgressBar() {
    const StageData& stage = System().Stage();
    progressBar->SetValue(static_cast<float>(stage.lastShownScore) / static_cast<float>(stage.targetScore));
    progressBarText->SetText(std::to_string(stage.lastShownScore) + "/" + std::to_string(stage.targetScore));
    giftArea->Reset();
    giftArea->Initialize(stage.reward);
}

Task MiniGamesPanel::TryToUpdatePanel() {
    // Opening the tab again during a collection must not start a second one, which would take the
    // reward and the front card twice.
    if (!System().IsReadyToCollectReward() || isCollecting) {
        co_return;
    }
    isCollecting = true;
    // Read before the first wait, so the whole sequence keeps to one decision.
    const bool leadBack = UserDataController::Instance()->lastSubmittedLevel < LEAD_BACK_BELOW_LEVEL;
    // Lives in the coroutine's frame, so it holds through every wait until the sequence ends.
    ScopedInputOff inputOff;
    co_await Delay(START_PAUSE_MS, Lifetime());
    co_await itemUIs.front()->PlayRewardsAnimation(tokenIcon);
    co_await AnimateBar();
    const StageData& stage = System().Stage();
    // At 7 of 10 the reward is collected at once, and `AnimateBar` has already left the bar right.
    // At 10 of 10 the stage gift opens first, collecting is left to its click callback, and the
    // bar and gift are then drawn anew from the stage data.
    if (stage.currentScore < stage.targetScore) {
        CollectReward();
    } else {
        PackedGiftOptions options{.onClick = [this] { CollectReward(); }, .moveDuration = 1, .ignoreMultipliers = true};
        co_await giftArea->CollectGift(CurrencyChangeSource::MiniGameStageReward, options);
        SetProgressBar();
        Tween::Scale(giftArea->node, 1, 0.25f).From(0).OnComplete(this, [this] { Extensions::Punch(giftArea->node); });
    }
    co_await Delay(MOVE_ON_PAUSE_MS, Lifetime());
    // Has to come after `CollectReward`, because it reads the new current game's position and
    // level count from the system.
    co_await UnlockNextItemUI(leadBack);
    if (leadBack) {
        // `UnlockNextItemUI` has waited for the unlock in this case, so the level panel does not
        // open over it.
        co_await Delay(LEAD_BACK_PAUSE_MS, Lifetime());
        menuUIController->ShowLevelDetailsPanel();
    }
    isCollecting = false;
}

Task MiniGamesPanel::AnimateBar() {
    const StageData& stage = System().Stage();
    // Copied so that the number tween, which is not awaited, keeps the target it started with.
    const int target = stage.targetScore;
    Tween::IntValue(this, stage.lastShownScore, stage.currentScore, 0.25f, [this, target](int shown) {
        progressBarText->SetText(std::to_string(shown) + "/" + std::to_string(target));
    }).SetEase(Ease::Linear);
    // A score of 12 out of 10 fills the slider only to 1, while the text counts on to "12/10".
    co_await Tween::SliderValue(progressBar, std::min(1.0f, static_cast<float>(stage.currentScore) / target), 0.5f)
        .SetEase(Ease::Linear)
        .Await(Lifetime());
}

void MiniGamesPanel::CollectReward() {
    System().CollectCurrentGameReward();
    System().UpdateData();
    // Pushed last, so that the badge is judged by the updated data.
    Badges::PushNotification(this);
}

// Drops the won card, makes the second one current and adds a new one at the end, so the number of
// cards stays the same. The page needs at least two cards, as the second is used right after the
// first has gone.
Task MiniGamesPanel::UnlockNextItemUI(bool waitForUnlock) {
    // A copy of the reference, since erasing the front entry would leave a reference into the
    // vector dangling.
    const Ref<MiniGameItemUI> won = itemUIs.front();
    itemUIs.erase(itemUIs.begin());
    co_await won->RemoveWithAnimation();
    Task unlock = itemUIs.front()->Unlock(itemUICatalog->Get(TemplateType::Gold),
                                          System().RequiredLevelCountForCurrentGame(), node);
    // With 5 cards and the current game moved from 4 to 5, the new last position is 5 + 5 - 1 = 9,
    // right after the 8 that closed the column before.
    itemUIs.push_back(InstantiateNextGame(System().GameIndex() + layoutItemLimit - 1, true));
    // The card that was last now has one below it.
    itemUIs[itemUIs.size() - 2]->SetIsLastItem(false);
    unlockMoreText->SetAsLastSibling();
    if (waitForUnlock) {
        co_await std::move(unlock);
    }
}

} // namespace MiniGames

// Lights the badge while the current game is unlocked but not yet seen in the tab, or while a
// reward waits. With no system, no loaded data or no game, it leaves the badge as it is.
void MiniGamesMenuButton::HandleNotification() {
    const Ref<MiniGames::MiniGameSystem>& system = MiniGames::MiniGameSystem::Instance();
    if (!notificationObject || !system || !system->IsInitialized()) {
        return;
    }
    const MiniGames::MiniGame* game = system->CurrentGame();
    if (!game) {
        return;
    }
    const bool unseen = system->RequiredLevelCountForCurrentGame() == 0 && !game->seenAsUnlockedInTab;
    const bool isActive = unseen || system->IsReadyToCollectReward();
    // The icon is touched only when its state changes, and `isNotificationIconActive` remembers
    // the last state for this test and for `OnTabOpened`.
    if (isActive != isNotificationIconActive) {
        notificationObject->SetState(isActive, NotificationTemplateType::Green);
        isNotificationIconActive = isActive;
    }
}

// Opening the tab marks the current game as seen, but only if the badge was lit. The flag is set
// before the push so that the new check finds it; a reward still waiting keeps the badge on.
void MiniGamesMenuButton::OnTabOpened() {
    if (!isNotificationIconActive) {
        return;
    }
    if (MiniGames::MiniGame* game = MiniGames::MiniGameSystem::Instance()->CurrentGame()) {
        game->seenAsUnlockedInTab = true;
    }
    Badges::PushNotification(this);
}
