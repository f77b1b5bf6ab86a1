/*
 * Draws the strip that shows a duel's state with one action button, and holds the part of
 * ZorphDuel that creates, parents and hides that strip. The strip reads the duel afresh when it is
 * enabled, when the event changes state and when a duel finishes, then rewrites its texts, button
 * handler and state objects. Styles can only switch objects on, so a refresh relies on all of them
 * having been hidden before. The button either enters a duel through the entry panel or pushes the
 * panels and the claim that follow a finished one.
 */
#include "game/events/duel_collection/zorph_duel/zorph_duel_bar.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/duel_collection/zorph_duel/zorph_duel_panel.h"
#include "game/events/duel_collection/zorph_duel/zorph_duel_ui_controller.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/rects.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/level_ui/server_time.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/shop/store/store_types.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(InGameEvents::ZorphDuelEvent::ZorphDuelBar);

namespace InGameEvents {

namespace ZorphDuelEvent {

namespace {

constexpr float FADE_SECONDS = 0.5f;
constexpr float MOVE_SECONDS = 0.25f;
constexpr float MOVE_DELAY = 0.05f;
constexpr float MOVE_OVERSHOOT = 1.3f;

// Null when there is no game manager, so callers test the result before they reach for a panel.
Ref<MenuController> Menu() {
    return GameManager::Instance() ? GameManager::Instance()->menuController : nullptr;
}

} // namespace

void ZorphDuelBar::ZorphDuelBarStyle::Describe(Fields& fields) {
    fields.Required("duelState", duelState);
    fields.Required("objectsToActivate", objectsToActivate);
}

void ZorphDuelBar::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("fieldsCanvasGroup", fieldsCanvasGroup);
    fields.Required("infoFieldDescription", infoFieldDescription);
    fields.Required("actionButtonText", actionButtonText);
    fields.Required("actionButtonCostText", actionButtonCostText);
    fields("actionButtonCostIcon", actionButtonCostIcon);
    fields.Required("rewardAmountText", rewardAmountText);
    fields.Required("actionButtonObjectsRect", actionButtonObjectsRect);
    fields.Required("cupImageObject", cupImageObject);
    fields.Required("playerItemUI", playerItemUI);
    fields.Required("loseBadge", loseBadge);
    fields.Required("zorphDuelBarStyles", zorphDuelBarStyles);
    fields.Required("rewardItemTransforms", rewardItemTransforms);
}

void ZorphDuelBar::Awake() {
    // OnEnable dereferences the event, so it has to be found here first.
    FindEvent<ZorphDuel>();
    CheckResolution();
    HideAllStyles();
}

// Grows the strip by the bottom offset and parks it one full height below its anchor, from where
// Move slides it up. With a fixed height of 200 and an offset of 34 it becomes 234 high and waits
// at y -234. The offset is added to the current size, so a second call would make the strip grow
// again.
void ZorphDuelBar::CheckResolution() {
    const Ref<Node> root = Root();
    const Vec2 size = root->SizeDelta();
    root->SetSizeDelta({size.x, size.y + Extensions::GetSafeAreaBottomOffset()});
    root->SetAnchoredPosition({root->AnchoredPosition().x, -root->Size().y});
}

void ZorphDuelBar::OnEnable() {
    inGameEvent->InGameEventStateChanged.Subscribe(this, &ZorphDuelBar::OnEventStateChanged);
    Duel()->OnDuelUpdated.Subscribe(this, &ZorphDuelBar::OnDuelUpdated);
    CheckFields();
}

void ZorphDuelBar::OnDisable() {
    // Restores full alpha after stopping the tween, so that a strip hidden in the middle of Refade
    // is not left half transparent.
    Tween::KillTarget(fieldsCanvasGroup);
    fieldsCanvasGroup->SetAlpha(1);
    // OnEnable only switches on the objects of the current state, so those of the state shown
    // until now have to go off here.
    HideAllStyles();
    inGameEvent->InGameEventStateChanged.Unsubscribe(this);
    Duel()->OnDuelUpdated.Unsubscribe(this);
}

void ZorphDuelBar::HideAllStyles() {
    for (const ZorphDuelBarStyle& style : zorphDuelBarStyles) {
        for (const Ref<Node>& object : style.objectsToActivate) {
            object->SetActive(false);
        }
    }
}

void ZorphDuelBar::CheckFields() {
    SetInfoFields();
    TryToSetRewardItems();
}

// Applies each style whose state matches, and several may. Nothing is switched off, so objects of
// another state stay on unless HideAllStyles ran before.
void ZorphDuelBar::ActivateObjectsAccordingly() {
    for (const ZorphDuelBarStyle& style : zorphDuelBarStyles) {
        if (style.duelState == Duel()->duelState) {
            for (const Ref<Node>& object : style.objectsToActivate) {
                object->SetActive(true);
            }
        }
    }
}

// Writes button texts and handlers for Finished and ReadyToStart only. In Searching and Active
// those from the last pass remain, while the styles, the reward amount and the loser's badge are
// still refreshed.
void ZorphDuelBar::SetInfoFields() {
    const Ref<ZorphDuel> duel = Duel();
    ActivateObjectsAccordingly();
    userFailed = false;
    rewardAmountText->SetText(RewardGoldText(*duel->Reward()));
    if (duel->duelState == DuelState::Finished) {
        actionButtonCostText->node->SetActive(false);
        actionButton->SetOnClick(this, [this] { TryToClaimZorphDuelRewards(); });
        if (duel->IsReadyToClaimDuelReward()) {
            actionButtonText->SetPhrase("InGameEvents/Claim");
            infoFieldDescription->SetPhrase("InGameEvents/ZorphDuel/Bomb/YouWonOnBar");
        } else {
            // Kept until the end of the method, where it decides on the player item, the badge and
            // the cup.
            userFailed = true;
            infoFieldDescription->SetPhrase("InGameEvents/ZorphDuel/Bomb/YouLostOnBar");
            actionButtonText->SetPhrase("Hud/Continue");
        }
        if (userFailed) {
            // A copy, so that marking it as the current player leaves the duel's own record alone.
            // The mark makes the name and avatar come from local data.
            Racer player = duel->currentPlayer;
            player.SetCurrentPlayer(true);
            playerItemUI->SetRacer(player);
        }
    } else if (duel->duelState == DuelState::ReadyToStart) {
        actionButton->SetOnClick(this, [this] {
            // True means only that the entry has begun. When time is unknown, gold is short or
            // there is no controller, the level details panel is not pushed.
            if (TryToEnterDuel()) {
                if (const Ref<MenuController> menu = Menu()) {
                    CommandManager::PushCommandInMainFlow(
                        Commands::PanelCommand::Create(menu->menuUIController->LevelDetailsPanel()), false, false);
                }
            }
        });
        actionButtonCostText->SetText(duel->EnterCost() == 0 ? Phrases::Get("Free")
                                                             : std::to_string(duel->EnterCost()));
        // A coin beside "Free" reads as a price.
        if (actionButtonCostIcon) {
            actionButtonCostIcon->SetActive(duel->EnterCost() > 0);
        }
        actionButtonText->SetPhrase("InGameEvents/ZorphDuel/Start");
        infoFieldDescription->SetPhrase("InGameEvents/ZorphDuel/Bomb/JoinOnBar");
    }
    // Outside the styles, so that the next duel's look does not keep the lost one's player and badge.
    playerItemUI->node->SetActive(userFailed);
    loseBadge->SetActive(userFailed);
    // Win and loss share the Finished styles, so a loss has to take the cup away after they were
    // applied.
    if (userFailed) {
        cupImageObject->SetActive(false);
    }
    // Comes last because the texts and cost objects changed above alter the space that the
    // button's contents need.
    Layout::RebuildNow(actionButtonObjectsRect);
}

// Only a won duel fills the slots. Repeated refreshes do not stack items, because FillRewardSlots
// passes over a slot that already has a child.
void ZorphDuelBar::TryToSetRewardItems() {
    const Ref<ZorphDuel> duel = Duel();
    if (duel->duelState == DuelState::Finished && duel->IsReadyToClaimDuelReward()) {
        FillRewardSlots(*duel->Reward(), rewardItemTransforms, 1, 100);
    }
}

void ZorphDuelBar::OnEventStateChanged(InGameEventState) {
    if (Duel()->zorphDuelUIController()) {
        HideAllStyles();
        CheckFields();
    }
}

// Only the end of a duel redraws the strip from here; scores, racer details and the other duel
// states are ignored.
void ZorphDuelBar::OnDuelUpdated(ZorphDuel::DuelUpdatedInfoType type) {
    if (type == ZorphDuel::DuelUpdatedInfoType::DuelState && Duel()->zorphDuelUIController() &&
        Duel()->duelState == DuelState::Finished) {
        Refade();
    }
}

// Swaps the contents while the group is fully transparent: half a second out, the rewrite, half a
// second in. The strip may be destroyed during the first fade, so it is tested before its members
// are used.
Task ZorphDuelBar::Refade() {
    const Ref<ZorphDuelBar> self(this);
    co_await Tween::Fade(fieldsCanvasGroup, 0, FADE_SECONDS).Await(Lifetime());
    if (!self) {
        co_return;
    }
    HideAllStyles();
    CheckFields();
    Tween::Fade(fieldsCanvasGroup, 1, FADE_SECONDS);
}

void ZorphDuelBar::Move(bool display) {
    const Ref<Node> root = Root();
    // An older slide would fight over the same position, and an older hide would switch the strip
    // off at its end.
    Tween::KillTarget(root);
    const float height = root->Size().y;
    if (display) {
        root->SetAnchoredPosition({root->AnchoredPosition().x, -height});
        root->SetActive(true);
    }
    // With a height of 200, showing runs from -200 to 0 and hiding from the present position to
    // -200. Unscaled time keeps the slide going when the game's time scale is changed.
    Tween::AnchorPosY(root, display ? 0 : -height, MOVE_SECONDS)
        .SetEase(Ease::OutBack, MOVE_OVERSHOOT)
        .SetDelay(display ? MOVE_DELAY : 0)
        .Unscaled()
        .OnComplete([root, display] {
            if (!display && root) {
                root->SetActive(false);
            }
        });
}

bool ZorphDuelBar::TryToEnterDuel() {
    const Ref<ZorphDuel> duel = Duel();
    const Ref<MenuController> menu = Menu();
    if (!IsServerTimeKnown()) {
        WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
        // This attempt ends, but the time service is asked again, so that a later tap may pass the
        // check.
        ZubZorphServices::TimeService().GetSystemTime();
        return false;
    }
    if (CurrencySystem::Instance()->GetGoldCount() < duel->EnterCost()) {
        if (menu) {
            menu->menuUIController->ShowStorePanel(true, InAppStore::StoreOpeningSource::ZorphDuel);
        }
        return false;
    }
    const Ref<ZorphDuelUIController> controller = duel->zorphDuelUIController();
    if (!controller) {
        return false;
    }
    // The panel's own button would write "Panel"; this path goes round that button, so the source
    // is set here.
    duel->DuelActivationSource = "Bar";
    controller->ShowPanel();
    // Not awaited: the search runs on in the panel after this method has returned true.
    controller->ZorphDuelPanel()->TryToEnterDuel();
    return true;
}

void ZorphDuelBar::TryToClaimZorphDuelRewards() {
    const Ref<ZorphDuel> duel = Duel();
    const Ref<MenuController> menu = Menu();
    const Ref<ZorphDuelUIController> controller = duel->zorphDuelUIController();
    if (!menu || !controller) {
        return;
    }
    // Only the last push carries the interrupt flag: the duel panel after a loss, the claim after
    // a win. A loss needs no command of its own, since the panel starts the duel over when it
    // opens.
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(menu->menuUIController->LevelDetailsPanel()),
                                          false, true);
    const bool isWon = duel->IsReadyToClaimDuelReward();
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(controller->ZorphDuelPanel()), !isWon, true);
    if (isWon) {
        CommandManager::PushCommandInMainFlow(
            Commands::BaseCommand::Create(
                [controller] { return controller ? controller->ClaimZorphDuelReward() : Task(); },
                "ClaimZorphDuelReward"),
            true, true);
    }
}

} // namespace ZorphDuelEvent

// Made on first use. Without a level details panel the parent is null, and ShowBar supplies one
// afterwards.
Ref<ZorphDuelEvent::ZorphDuelBar> ZorphDuel::ZorphDuelBar() {
    if (!zorphDuelBar) {
        const Ref<GameManager> game = GameManager::Instance();
        const Ref<Node> parent = game && game->gameUIController && game->gameUIController->levelDetailsPanel
                                     ? game->gameUIController->levelDetailsPanel->GetBottomLayout()
                                     : nullptr;
        zorphDuelBar = Instantiate<ZorphDuelEvent::ZorphDuelBar>(barPrefab, parent);
    }
    return zorphDuelBar;
}

void ZorphDuel::SetBarState(bool isActive) {
    if (isActive) {
        ZorphDuelBar()->Root()->SetActive(true);
    } else if (zorphDuelBar && zorphDuelBar->Root()->IsActiveSelf()) {
        // Goes through the field and not through ZorphDuelBar(), which would create a strip merely
        // to hide it.
        zorphDuelBar->Root()->SetActive(false);
    }
}

bool ZorphDuel::HasPreLevelBar() {
    return eventState == InGameEventState::Active;
}

void ZorphDuel::ShowBar(const AnyNode& parent) {
    const Ref<ZorphDuelEvent::ZorphDuelBar> bar = ZorphDuelBar();
    bar->node->SetParent(parent, false);
    // Scale is set again after the change of parent, so that the strip has the same local size
    // under each one. It must also be active before it slides.
    bar->node->SetLocalScale(Vec2(1));
    SetBarState(true);
    bar->Move(true);
}

} // namespace InGameEvents
