/*
 * Drives the strike cup's screens: the entry panel, the page with its prize, the badge of the
 * coming win, and the controller that chooses what a tap on the button opens. The controller reads
 * the cup's race state and either introduces the cup, shows the entry panel, hands over the life
 * that starts it, or shows the page. The life's tap activates the cup, and only an active cup
 * leads on to the page. The page draws its gift as a chest or a box and collects it by the same
 * source. The badge looks the cup up through the event system and redraws only when the try count
 * changes.
 */
#include "game/events/races/strike_cup/strike_cup_screens.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/text/text_style.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/economy/presentation/gift_system.h"
#include "game/events/races/ladder/ladder_racer_item_ui.h"
#include "game/level/content/level_manager.h"
#include "game/menu/flow/menu_commands.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(InGameEvents::StrikeCupPanel);
REGISTER_TYPE(InGameEvents::StrikeCupFullScreenPanel);
REGISTER_TYPE(InGameEvents::StrikeCupPin);
REGISTER_TYPE(InGameEvents::StrikeCupUIController);
REGISTER_TYPE(InGameEvents::StrikeCupEventButton);

namespace InGameEvents {

void StrikeCupEventButton::Describe(Fields& fields) {
    LadderRaceEventButton::Describe(fields);
    fields.Operation("TryOpenStrikeCupPanel", [this] { TryOpenStrikeCupPanel(); });
}

namespace {

constexpr std::array TRY_PHRASES{"InGameEvents/StrikeCup/FirstTry", "InGameEvents/StrikeCup/SecondTry",
                                 "InGameEvents/StrikeCup/ThirdTry"};

// Null when there is no event system or it holds no strike cup, so callers test the result before
// use.
Ref<StrikeCup> Cup() {
    return InGameEventSystem::Instance() ? InGameEventSystem::Instance()->GetInGameEvent<StrikeCup>() : nullptr;
}

} // namespace

// The handler is set once the base panel's opening has been awaited; it replaces a plain close
// with one that may lead back to the page.
Task StrikeCupPanel::Open(Action callback) {
    co_await LadderRaceEntryPanel::Open(std::move(callback));
    // Closing the entry panel of a running cup goes back to its page. The page takes the entry panel's place at the
    // head of the queue and closes it; closed first, the queue would move on to the pop-ups waiting behind it.
    cancelButton->SetOnClick(this, [this] {
        const LadderRaceState state = Race().RaceState();
        const Ref<InGameEventUIController> controller = Race().GetUIController();
        if (controller && (state == StrikeCupState::Active || state == StrikeCupState::Finished)) {
            controller->ShowPanel();
        }
        // Showing the page may already have closed this panel, so Close runs only while the panel
        // is still up. In the other states nothing was shown, and this is what closes it.
        if (Root()->IsActiveSelf()) {
            Close();
        }
    });
}

// Opens the entry panel from the page. When the cup is running, that panel's cancel button leads
// back here through ShowPanel. Without a strike cup controller the tap does nothing.
void StrikeCupFullScreenPanel::OnInfoButtonClicked() {
    if (const Ref<StrikeCupUIController> controller = inGameEvent->GetUIController().As<StrikeCupUIController>()) {
        MenuCommands::ShowNow(controller->StrikeCupPanel());
    }
}

void StrikeCupFullScreenPanel::Describe(Fields& fields) {
    LadderRaceFullScreenPanel::Describe(fields);
    fields.Required("giftParentObject", giftParentObject);
    fields.Required("chestUI", chestUI);
    fields.Required("packageTopImage", packageTopImage);
    fields.Required("packageBottomImage", packageBottomImage);
}

void StrikeCupFullScreenPanel::SetPrizeImage(const std::shared_ptr<Gifts::Gift>& gift) {
    // Without a gift the whole area is hidden and its chest and box images stay as they were.
    giftParentObject->SetActive(gift != nullptr);
    if (!gift) {
        return;
    }
    // A gift without collection info gets a default one, and whatever is not a chest is drawn as a
    // box, loose gifts included.
    const Gifts::CollectionInfo look = gift->collectionInfo.value_or(Gifts::CollectionInfo());
    const bool isChest = look.source == Gifts::CollectionSource::Chest;
    // All three nodes are set on each call, so a page that showed a chest before can show a box
    // now, and the other way round.
    chestUI->node->SetActive(isChest);
    packageTopImage->node->SetActive(!isChest);
    packageBottomImage->node->SetActive(!isChest);
    if (isChest) {
        chestUI->Initialize(look, Gifts::LockType::Default, Gifts::GiftBundleObjectState::Close, gift);
        return;
    }
    const Gifts::PackageAsset& box = GiftSystem::Instance()->GetAsset(look.boxType);
    packageTopImage->SetSprite(box.coverSprite);
    packageBottomImage->SetSprite(box.bodySprite);
}

// Picks the opening that suits the gift's source and passes on the callback as the tap's action in
// each case. The page closes only after the chosen screen's task has ended.
Task StrikeCupFullScreenPanel::CollectGift(std::shared_ptr<Gifts::Gift> gift, Action end) {
    const Ref<StrikeCupFullScreenPanel> self = this;
    const Ref<GiftSystem> gifts = GiftSystem::Instance();
    const PackedGiftOptions packed{.onClick = end, .moveDuration = 1};
    switch (gift->Source()) {
    case Gifts::CollectionSource::Box:
        co_await gifts->packedGiftsUIController->CollectGiftPackage(gift, giftParentObject, Source(), packed);
        break;
    case Gifts::CollectionSource::Chest:
        co_await gifts->packedGiftsUIController->CollectGiftChest(gift, giftParentObject, Source(), packed);
        break;
    default:
        // Remote data may send a loose gift: it is granted on the loose-gift screen, whose tap ends the cup as well.
        co_await gifts->nonPackedGiftsUIController->CollectGifts(gift, Source(), {.onClick = end});
        break;
    }
    // The page may have been destroyed or hidden during the wait, so the held reference is tested
    // before the page is touched.
    if (self && self->node->IsActiveInHierarchy()) {
        self->Close();
    }
}

Tween StrikeCupFullScreenPanel::ScrollToCurrentRacerItemUI() {
    // The content moves by as much as the row's middle lies from the list's middle.
    const Ref<Node> list = scrollView->Viewport();
    const Ref<Node> slot = currentRacerItemUI->node;
    const Vec2 row = list->InverseTransformPoint(slot->TransformPoint(slot->LocalRect().Center()));
    // The row is measured in the viewport's space. With the viewport's middle at 0, the row at
    // -300 and the content at 500, the target is 500 + 0 + 300 = 800, which lifts the row to the
    // middle. The sum holds only while the content's parent shares the viewport's scale and axes.
    const Vec2 target = contentPanel->LocalPosition() + list->LocalRect().Center() - row;
    const Ref<StrikeCupFullScreenPanel> self = this;
    // Rows near either end cannot reach the middle: the position is clamped on each update, so the
    // list stops at its end instead of showing empty space. The player's row is aligned after the
    // clamp, when the content's place for this update is settled.
    return Tween::LocalMove(contentPanel, target, SNAP_SECONDS).OnUpdate([self] {
        if (self) {
            const Ref<ScrollView>& view = self->scrollView;
            view->SetVerticalNormalizedPosition(std::clamp(view->VerticalNormalizedPosition(), 0.0f, 1.0f));
            self->AlignCurrentRacerItemUI();
        }
    });
}

void StrikeCupPin::Describe(Fields& fields) {
    fields("icon", icon);
    fields.Required("descriptionText", descriptionText);
    fields.Required("multiplierBadge", multiplierBadge);
    fields.Required("multiplierText", multiplierText);
    fields.Required("badgeSprites", badgeSprites);
    fields.Required("multiplierTextOutlineMaterials", multiplierTextOutlineMaterials);
}

void StrikeCupPin::Initialize() {
    if (const Ref<StrikeCup> cup = Cup()) {
        SetBadge(cup->TryCount());
    }
}

// The cache starts at -1, so the first call draws even for try 0. Without a cup nothing is cached,
// and a later call with the same count can still draw.
void StrikeCupPin::SetBadge(int tryCount) {
    const Ref<StrikeCup> cup = Cup();
    if (!cup || tryCount == cachedTryCount) {
        return;
    }
    cachedTryCount = tryCount;
    if (!badgeSprites.empty()) {
        // A count past the last sprite keeps the last one: with two sprites, tries 0, 1 and 4 take
        // sprites 0, 1 and 1.
        multiplierBadge->SetSprite(badgeSprites[std::min<size_t>(tryCount, badgeSprites.size() - 1)]);
    }
    // The cup gives the final score of a single point, and the level's own reward multiplier is
    // divided out so that only the cup's factor shows. A final score of 10 under a multiplier of 2
    // reads X5. The lower bound of 1 prevents a division by zero.
    const int factor = cup->GetFinalScore(1) / std::max(1, LevelManager::Instance()->RewardMultiplier());
    multiplierText->SetText("X" + std::to_string(factor));
    if (!multiplierTextOutlineMaterials.empty()) {
        const std::string& material =
            multiplierTextOutlineMaterials[std::min<size_t>(tryCount, multiplierTextOutlineMaterials.size() - 1)];
        multiplierText->SetOutlineColor(TextStyle::Named(material).outlineColor);
    }
    // Tries 0, 1 and 2 take the three phrases in order, and later tries repeat the third.
    descriptionText->SetPhrase(TRY_PHRASES[std::min<size_t>(tryCount, TRY_PHRASES.size() - 1)]);
}

Ref<StrikeCupPanel> StrikeCupUIController::StrikeCupPanel() {
    // Inside the class the method's name hides the panel type of the same name, so the cast has to
    // spell out the namespace. The page's getter below does the same.
    return EventPanel().As<InGameEvents::StrikeCupPanel>();
}

Ref<StrikeCupFullScreenPanel> StrikeCupUIController::StrikeCupFullScreenPanel() {
    return EventFullScreenPanel().As<InGameEvents::StrikeCupFullScreenPanel>();
}

// The order of the cases matters: an introduction comes before the state is looked at, and a cup
// that is ready to start gets the life only if its first score is not 0. The notification mark is
// cleared whichever case is taken, but not when there is no cup.
void StrikeCupUIController::ShowPanel() {
    const Ref<StrikeCup> cup = GetStrikeCup();
    if (!cup) {
        return;
    }
    if (cup->IsReadyToIntroduce()) {
        if (const Ref<Panel> entry = Introduce()) {
            MenuCommands::ShowNow(entry);
        }
    } else if (cup->RaceState() == StrikeCupState::Passive ||
               (cup->RaceState() == StrikeCupState::ReadyToStart && cup->FirstScore() == 0)) {
        MenuCommands::ShowNow(StrikeCupPanel());
    } else if (cup->RaceState() == StrikeCupState::ReadyToStart) {
        CollectLifeGift();
    } else {
        MenuCommands::ShowNow(StrikeCupFullScreenPanel());
    }
    SetNotificationObjectState(false);
}

void StrikeCupUIController::CollectLifeGift() {
    const Ref<StrikeCupUIController> self = this;
    // The collection runs as a command of the main flow, perhaps later than this call, so it holds
    // a reference and ends at once with an empty task if the controller has gone by then.
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create([self] { return self ? self->CollectLife() : Task(); }, "StrikeCupLifeGift"),
        true, true);
}

Task StrikeCupUIController::CollectLife() {
    const Ref<StrikeCup> cup = GetStrikeCup();
    const Ref<StrikeCupUIController> self = this;
    const Ref<NonPackedGiftsUIController> gifts = GiftSystem::Instance()->nonPackedGiftsUIController;
    gifts->Initialize(Phrases::Get("InGameEvents/StrikeCup/StartMessage"));
    // The tap is what activates the cup; until then its state stays as it was.
    co_await gifts->CollectGifts(cup->LifeGift(), CurrencyChangeSource::StrikeCup, {.onClick = [cup] {
                                     if (cup) {
                                         cup->ActivateCup();
                                     }
                                 }});
    // Both objects may have gone during the wait, and ActivateCup may have left the state
    // unchanged. The page opens only if the cup really became active.
    if (self && cup && cup->RaceState() == StrikeCupState::Active) {
        MenuCommands::ShowNow(self->StrikeCupFullScreenPanel());
    }
}

} // namespace InGameEvents
