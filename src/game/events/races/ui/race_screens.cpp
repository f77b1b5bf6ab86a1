/*
 * Gives the race screens their common behaviour, from connection warnings and racers' names to
 * prizes, badges and sliding bars. The functions keep no state between calls: they work on what
 * the caller hands in or on what the game's singletons hold. A tap on a race leads either to its
 * controller's panel or to a warning that also asks for the server's time.
 */
#include "game/events/races/ui/race_screens.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/platform/device.h"
#include "engine/text/text.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/time_service.h"
#include "game/social/names/chosen_nickname.h"
#include "game/ui/catalogs/layout_item_catalog.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"

namespace InGameEvents::RaceScreens {

namespace {

constexpr float SLIDE_SECONDS = 0.25f;
constexpr float SLIDE_IN_DELAY = 0.05f;
constexpr float SLIDE_OVERSHOOT = 1.3f;

} // namespace

bool IsNameChosen() {
    return ChosenNickname::IsChosen();
}

// Null when there is no game manager or no menu controller, so callers must test the result.
Ref<MenuUIController> Menu() {
    const Ref<MenuController> menu = GameManager::Instance() ? GameManager::Instance()->menuController : nullptr;
    return menu ? menu->menuUIController : nullptr;
}

void WarnOfConnection(const std::string& phrase) {
    WarningMessageText::Warning(Phrases::Get(phrase));
    // The result is not used: the call is made for the request itself.
    ZubZorphServices::TimeService().GetSystemTime();
}

void SetRowNameStyle(Text& name, bool hasPassLook, Color color) {
    TextStyle style = TextStyle::Named(Menu::UI::LayoutItemCatalog::GetMainTextOutlineMaterial(hasPassLook));
    style.letterSpacing = Menu::UI::LayoutItemCatalog::GetMainTextCharacterSpacing(hasPassLook);
    name.SetStyle(style);
    name.SetColor(color);
}

// The racer's own flag is enough. Failing that, only the current player can qualify, through an
// active pass whose golden name is available.
bool ShowsGoldenName(const RacerSystem::BotRacer& racer) {
    if (racer.hasZudOriv) {
        return true;
    }
    const auto pass = InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>();
    return racer.isCurrentPlayer && pass && pass->eventState == InGameEventState::Active &&
           pass->IsGoldenNameAvailable();
}

// Without a gift the parent is hidden and nothing else is touched. A box gift shows the box and
// hides the chest, a chest gift does the reverse, and another source leaves both as they were.
void ShowPackedReward(const std::shared_ptr<Gifts::Gift>& gift, const Ref<Node>& rewardParent,
                      const Ref<Gifts::UI::GiftChestUI>& chest, const Ref<CustomButton>& box, Action onBoxTapped,
                      Action onChestTapped) {
    if (rewardParent) {
        rewardParent->SetActive(gift != nullptr);
    }
    if (!gift) {
        return;
    }
    switch (gift->Source()) {
    case Gifts::CollectionSource::Box:
        if (box) {
            // Old listeners go first, so a reused row does not answer with the previous gift's
            // action. With no new action the box is still shown.
            box->RemoveAllListeners();
            if (onBoxTapped) {
                box->SetOnClick(box.Get(), std::move(onBoxTapped));
            }
            box->node->SetActive(true);
        }
        if (chest) {
            chest->node->SetActive(false);
        }
        break;
    case Gifts::CollectionSource::Chest:
        if (chest) {
            chest->node->SetActive(true);
            chest->Initialize(gift->collectionInfo.value_or(Gifts::CollectionInfo()), Gifts::LockType::Default,
                              Gifts::GiftBundleObjectState::Close, gift, std::move(onChestTapped));
        }
        if (box) {
            box->node->SetActive(false);
        }
        break;
    default:
        break;
    }
}

void SlideBar(const Ref<Node>& bar, bool display, float height) {
    // A slide under way is stopped first, so a hide overtaken by a show does not switch the bar
    // off at its end.
    Tween::KillTarget(bar);
    if (display) {
        // With a height of 300 the bar is put at -300 before it becomes active, then rises to 0,
        // so it does not flash at its old position.
        bar->SetAnchoredPosition({0, -height});
        bar->SetActive(true);
    }
    const Tween slide = Tween::AnchorPosY(bar, display ? 0 : -height, SLIDE_SECONDS)
                            .SetEase(Ease::OutBack, SLIDE_OVERSHOOT)
                            .SetDelay(display ? SLIDE_IN_DELAY : 0)
                            .Unscaled();
    if (!display) {
        // The bar stays active until it has slid out, and may have been destroyed by then.
        slide.OnComplete([bar] {
            if (bar) {
                bar->SetActive(false);
            }
        });
    }
}

void OpenFromEventButton(const Ref<InGameEvent>& race) {
    if (!race) {
        return;
    }
    // A race ready to be introduced opens offline; otherwise both a network and a synced clock are
    // needed.
    if (race->IsReadyToIntroduce() || (Device::IsNetworkReachable() && ZubZorphServices::TimeService().IsSynced())) {
        if (const Ref<InGameEventUIController> controller = race->GetUIController()) {
            controller->ShowPanel();
        }
    } else {
        WarnOfConnection();
    }
}

// Returns false, leaving the badge alone, unless the event is active or completed. A race that is
// over passes a count of 1 with a reward waiting and 0 without; one still going follows
// isReadyToActivation.
bool SetRaceBadge(InGameEventUIController& controller, const InGameEvent& race, bool isOver, bool hasReward,
                  bool isMoveShown) {
    if (race.eventState != InGameEventState::Active && race.eventState != InGameEventState::Completed) {
        return false;
    }
    if (isOver) {
        controller.SetNotificationObjectState(isMoveShown, hasReward ? 1 : 0);
    } else {
        controller.SetNotificationObjectState(race.isReadyToActivation, 0);
    }
    return true;
}

void QueueStep(std::string name, Action step) {
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create(MenuCommands::Instant(std::move(step)), std::move(name)), false, true);
}

void CloseGiftDetailsOfAnotherPlace(GiftDetailsState& state, int playerPlace) {
    // The values are copied, so they survive the reset of state below. Details opened on the
    // player's row at place 4 are closed once the player stands at 3; those of another racer's row
    // stay open.
    const auto [isPlayersRow, place] = state;
    const Ref<GameUIController> screens = GameManager::Instance()->gameUIController;
    if (isPlayersRow && place != playerPlace && screens && screens->IsGiftDetailsPanelActive()) {
        state = {false, -1};
        screens->ResetGiftDetailsPanel();
    }
}

} // namespace InGameEvents::RaceScreens
