/*
 * Draws the jigsaw's menu button and its panel from one JigsawPuzzle event, which holds the
 * progress that both show. The button subtracts the pieces still cached in the event system, so
 * that its bar can fill up to the real count. The panel draws the pieces seen before, animates the
 * newer ones and then marks them as seen. Claims go through the pictures in order, one chest at a
 * time, and closing the panel disables the event once its run is over and no gift is waiting.
 * Initialize has to find the event before the panel can open.
 */
#include "game/events/duel_collection/jigsaw_puzzle/jigsaw_puzzle_ui_controller.h"

#include "engine/assets/phrases.h"
#include "engine/services/haptics.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/packed_gifts_ui_controller.h"
#include "game/events/duel_collection/jigsaw_puzzle/jigsaw_puzzle.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/services/analytics/event_logger.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/custom_slider.h"

REGISTER_TYPE(InGameEvents::JigsawPuzzleEvent::JigsawPuzzleUIController);
REGISTER_TYPE(InGameEvents::JigsawPuzzleEvent::JigsawPuzzlePanel);

namespace InGameEvents::JigsawPuzzleEvent {

namespace {

constexpr int PIECES = JigsawPuzzle::PIECE_COUNT_EACH_PUZZLE;
constexpr float BAR_SECONDS = 0.5f;
constexpr float POP_SECONDS = 0.5f;
constexpr float PART_SECONDS = 0.5f;
constexpr int PIECE_SOUND_DELAY_MS = 300;
// In milliseconds, unlike the tween times: the flash delay goes to Delay as it is, while the piece
// sound's is divided by 1000 for DelayedCall.
constexpr int FLASH_DELAY_MS = 1000;
constexpr float FLASH_SECONDS = 1;
constexpr float FLASH_ALPHA = 0.3f;
// Two yoyo loops are one fade up and one back down, so the highlight ends at the alpha of 0 it
// started from.
constexpr int FLASH_LOOPS = 2;
constexpr float SHINE_DEGREES_A_SECOND = -100;
constexpr float MASK_SECONDS = 0.3f;
constexpr float MASK_ALPHA = 0.7f;
constexpr float CHEST_FLIGHT_SECONDS = 1;

/// The chest of each gift in its order: bronze and blue, silver and pink, gold and purple.
Gifts::CollectionInfo ChestLook(int giftIndex) {
    using Gifts::ChestColor;
    using Gifts::ChestMaterial;
    constexpr std::array LOOKS{std::pair{ChestMaterial::Bronze, ChestColor::Blue},
                               std::pair{ChestMaterial::Silver, ChestColor::Pink},
                               std::pair{ChestMaterial::Gold, ChestColor::Purple}};
    // An index outside 0 to 2 gets the default chest instead of reading past the table. The test
    // against 0 matters because callers pass plain signed indexes.
    const auto [material, color] = giftIndex >= 0 && giftIndex < std::ssize(LOOKS)
                                       ? LOOKS[giftIndex]
                                       : std::pair{ChestMaterial::Default, ChestColor::Default};
    return {.source = Gifts::CollectionSource::Chest, .chestMaterial = material, .chestColor = color};
}

bool Contains(const std::vector<int>& pieces, int piece) {
    return std::ranges::find(pieces, piece) != pieces.end();
}

} // namespace

void JigsawPuzzleUIController::OnEnable() {
    AttachTo<JigsawPuzzle>();
}

// Needs inGameEvent to hold a JigsawPuzzle, since the result is dereferenced at once; OnEnable
// attaches it.
JigsawPuzzle& JigsawPuzzleUIController::Event() const {
    return *inGameEvent.As<JigsawPuzzle>();
}

// With 5 pieces in the picture and 2 of them still cached, current is 3 out of 9; withTarget adds
// a target of 5, so the bar fills from 3 to 5.
MenuButton::Progression JigsawPuzzleUIController::ButtonProgression(bool withTarget) const {
    const JigsawPuzzle& event = Event();
    int shown = event.CurrentPuzzleIndex();
    // A whole picture whose claim look is off gives way to the next one. The last picture has no
    // successor: with three pictures, index 2 gives min(3, 2) and stays at 2.
    if (!event.claimImageOnEventButtonVisible && event.IsPuzzleCompleted(shown)) {
        shown = std::min(shown + 1, event.TotalPuzzleCount() - 1);
    }
    const int pieces = event.GetPuzzlePieceCount(shown);
    const int pending = InGameEventSystem::Instance()->GetCachedInGameEventItemCount(inGameEvent);
    // More pieces can be pending than the shown picture holds, as when they finished one picture
    // and ran on into the next: 2 in the picture and 4 pending give 0, not -2.
    MenuButton::Progression progression{.current = std::max(0, pieces - pending),
                                        .max = PIECES,
                                        .stageIndex = 0,
                                        .showClaim = event.claimImageOnEventButtonVisible,
                                        .duration = BAR_SECONDS};
    if (withTarget) {
        progression.target = pieces;
    }
    return progression;
}

void JigsawPuzzleUIController::InitializeEventButton() {
    eventButton->CheckLockObjectState();
    MenuButton::Progression progression = ButtonProgression(false);
    // The callback may run after the controller is gone, so it keeps a Ref, tests it and otherwise
    // returns an empty Task.
    progression.callback = [controller = Ref<JigsawPuzzleUIController>(this)] {
        return controller ? controller->CheckNotificationObjectState() : Task();
    };
    SetEventButtonProgressionFillAmount(std::move(progression));
    // While the claim look is on, it stands for one of the waiting chests.
    const JigsawPuzzle& event = Event();
    const int claimable = event.ClaimableGiftCount();
    // With 2 gifts to claim, the badge says 1 while the claim look is on and 2 while it is off. A
    // completed run keeps its badge even at 0.
    const int others = event.claimImageOnEventButtonVisible ? std::max(0, claimable - 1) : claimable;
    SetNotificationObjectState(event.eventState == InGameEventState::Completed || others > 0, others);
}

// The flag is ignored: the bar is given a target either way. The badge is updated only after the
// fill has been awaited.
Task JigsawPuzzleUIController::SetEventButtonProgression(bool) {
    co_await SetEventButtonProgressionFillAmount(ButtonProgression(true));
    co_await CheckNotificationObjectState();
}

// In states other than Active and Completed the badge stays as it was. An active event shows it
// for a waiting gift or for isReadyToActivation, so it can be on with a count of 0.
Task JigsawPuzzleUIController::CheckNotificationObjectState() {
    const JigsawPuzzle& event = Event();
    if (event.eventState == InGameEventState::Active) {
        const int claimable = event.ClaimableGiftCount();
        SetNotificationObjectState(claimable >= 1 || event.isReadyToActivation, claimable);
    } else if (event.eventState == InGameEventState::Completed) {
        SetNotificationObjectState(true, 0);
    }
    co_return;
}

void JigsawPuzzleUIController::ShowPanel() {
    MenuCommands::ShowNow(JigsawPuzzlePanel());
}

// The panel is made at the first call and starts at scale 0, so fetching it does not flash it on
// screen at full size. Later calls return the same panel and leave its scale alone.
Ref<JigsawPuzzlePanel> JigsawPuzzleUIController::JigsawPuzzlePanel() {
    if (!panel) {
        EventPanel()->node->SetLocalScale(0);
    }
    return panel.As<JigsawPuzzleEvent::JigsawPuzzlePanel>();
}

void JigsawPuzzlePanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("puzzleParts", puzzleParts);
    fields.Required("highlightSprite", highlightSprite);
    fields.Required("puzzleBackground", puzzleBackground);
    fields.Required("puzzleForeground", puzzleForeground);
    fields.Required("progressBar", progressBar);
    fields.Required("chestImages", chestImages);
    fields.Required("shineEffects", shineEffects);
    fields.Required("nextButton", nextButton);
    fields.Required("previousButton", previousButton);
    fields.Required("pinImages", pinImages);
    fields.Required("activePinSprite", activePinSprite);
    fields.Required("passivePinSprite", passivePinSprite);
    fields.Required("descriptionText", descriptionText);
    fields.Required("collectButtonText", collectButtonText);
    fields.Required("puzzlePartsParentObject", puzzlePartsParentObject);
    fields.Operation("CollectEventGifts", [this] { CollectEventGifts(); });
    fields.Operation("ShowNextImage", [this] { ChangeImage(true); });
    fields.Operation("ShowPreviousImage", [this] { ChangeImage(false); });
}

void JigsawPuzzlePanel::Awake() {
    FindEvent<JigsawPuzzle>();
}

// SetCurrentImageIndex returns early when the index has not changed. Without this reset, opening
// the panel again on the same picture would not draw the pieces found in the meantime.
void JigsawPuzzlePanel::OnDisable() {
    currentImageIndex = -1;
}

JigsawPuzzle& JigsawPuzzlePanel::Event() const {
    return *inGameEvent.As<JigsawPuzzle>();
}

bool JigsawPuzzlePanel::ReadyToCollect() const {
    return Event().ClaimableGiftCount() > 0;
}

void JigsawPuzzlePanel::Initialize(Ref<MenuController> menu) {
    // It may be opened before it has ever been shown, and so woken.
    FindEvent<JigsawPuzzle>();
    menuController = menu;
    cancelButton->SetOnClick(this, [this] { Close(); });
    for (int gift = 0; gift < std::ssize(chestImages); ++gift) {
        DressChest(gift);
    }
}

void JigsawPuzzlePanel::DressChest(int giftIndex) {
    // A tap on a chest shows what it holds, below it.
    chestImages[giftIndex]->Initialize(ChestLook(giftIndex), Gifts::LockType::Default,
                                       Gifts::GiftBundleObjectState::Close, JigsawPuzzle::GetGift(giftIndex));
}

Task JigsawPuzzlePanel::Open(Action callback) {
    InGameEventPanel::Open(std::move(callback));
    SetUIObjects();
    // Later runs drop the activation flag as soon as the panel opens; the first run, with
    // eventIndex 0, keeps it until Close.
    if (inGameEvent->eventIndex != 0) {
        inGameEvent->SetIsReadyToActivation(false);
    }
    co_return;
}

// The order matters. The bar and the collect button compare the last seen gifts with the present
// ones, and SetCurrentImageIndex ends by marking pieces as seen, so it has to come after both.
void JigsawPuzzlePanel::SetUIObjects() {
    const JigsawPuzzle& event = Event();
    // At least 1, so that an event without pictures does not divide by zero.
    const float total = static_cast<float>(std::max(1, event.TotalPuzzleCount()));
    // The bar starts at what the player saw last and moves to what is deserved now. With three
    // pictures, one gift claimed and one newly earned, it goes from 1/3 to 2/3.
    const float seen = static_cast<float>(event.LastSeenClaimableGiftCount() + event.CollectedGiftCount()) / total;
    Tween::KillTarget(progressBar);
    progressBar->SetValue(seen);
    Tween::SliderValue(progressBar, static_cast<float>(event.DeservedGiftCount()) / total, BAR_SECONDS)
        .SetEase(Ease::Linear);
    CheckCollectButtonState();
    SetCurrentImageIndex(event.CurrentPuzzleIndex());
    // Drawing the picture may already have started a shine for it. That does no harm, because
    // SetShineEffectState stops the old turn before it starts another.
    for (int gift = 0; gift < std::ssize(shineEffects); ++gift) {
        SetShineEffectState(gift, event.IsPuzzleCompleted(gift) && !event.IsPuzzleGiftCollected(gift));
    }
    SetDescriptionAndCollectButtonText();
    // Hidden while a completed run still owes its gifts, and shown again for the next run.
    cancelButton->node->SetActive(event.eventState != InGameEventState::Completed);
}

void JigsawPuzzlePanel::CheckCollectButtonState() {
    const JigsawPuzzle& event = Event();
    // Only a changed number of gifts makes the button pop in: it vanishes, waits half a second,
    // grows for half a second and then starts to bounce. Otherwise only the texts are refreshed.
    if (event.ClaimableGiftCount() != event.LastSeenClaimableGiftCount()) {
        const Ref<Node> button = actionButton->node;
        Tween::KillTarget(button);
        button->SetLocalScale(0);
        Tween::Scale(button, 1, POP_SECONDS).SetEase(Ease::OutBack).SetDelay(POP_SECONDS).OnComplete(this, [this] {
            actionButton->StartBounceAnimation();
        });
    }
    SetDescriptionAndCollectButtonText();
}

void JigsawPuzzlePanel::SetDescriptionAndCollectButtonText() {
    const JigsawPuzzle& event = Event();
    std::string key = "InGameEvents/JigsawPuzzle/InfoDescription/1";
    // Tested first, so it wins over the claim text. Deserved gifts include claimed ones: with all
    // three pictures whole the description stays the same from the first claim to the last, and
    // only the button changes from Claim to Continue.
    if (event.DeservedGiftCount() == event.TotalPuzzleCount()) {
        key = "InGameEvents/JigsawPuzzle/CongratsDescription/3";
    } else if (ReadyToCollect()) {
        key = "InGameEvents/JigsawPuzzle/CongratsDescription/1_2";
    } else if (event.IsPuzzleCompleted(0)) {
        key = "InGameEvents/JigsawPuzzle/InfoDescription/2_3";
    }
    descriptionText->SetText(Phrases::Get(key));
    collectButtonText->SetText(Phrases::Get(ReadyToCollect() ? "Claim" : "Continue"));
}

void JigsawPuzzlePanel::SetCurrentImageIndex(int index) {
    const JigsawPuzzle& event = Event();
    // After the last claim CollectEventGifts passes the number of claimed gifts, which is one past
    // the end: 3 becomes 2. With no pictures at all this gives -1, which equals the initial index,
    // and nothing is drawn.
    const int shown = std::min(index, event.TotalPuzzleCount() - 1);
    if (shown == currentImageIndex) {
        return;
    }
    currentImageIndex = shown;
    const PuzzleData* puzzle = event.Puzzle(shown);
    const std::string picture = event.GetSprite(shown).Name();
    for (int part = 0; part < std::ssize(puzzleParts); ++part) {
        // The parts of a picture are its sprites of the same name, numbered from the top left.
        if (const Sprite piece = Sprite::Find(fmt::format("{}_{}", picture, part))) {
            puzzleParts[part]->Get<Image>()->SetSprite(piece);
        }
        // Only pieces seen earlier are switched on here; ShowPuzzleParts then adds the new ones
        // with their animation. A null puzzle hides every part.
        puzzleParts[part]->SetActive(puzzle && Contains(puzzle->lastSeenPieces, part));
    }
    ShowPuzzleParts();
    nextButton->node->SetActive(shown < event.TotalPuzzleCount() - 1);
    previousButton->node->SetActive(shown > 0);
    for (int pin = 0; pin < std::ssize(pinImages); ++pin) {
        pinImages[pin]->SetSprite(pin == shown ? activePinSprite : passivePinSprite);
    }
    puzzleForeground->SetSprite(event.GetSprite(shown));
    puzzleBackground->SetSprite(event.GetSprite(shown));
}

// Reveals what was found since the last look. With 4 and 0 seen and 4, 0 and 7 collected, only
// part 7 grows in. A picture without data has nothing to reveal or to mark as seen.
void JigsawPuzzlePanel::ShowPuzzleParts() {
    JigsawPuzzle& event = Event();
    const PuzzleData* puzzle = event.Puzzle(currentImageIndex);
    if (!puzzle) {
        return;
    }
    for (const int piece : puzzle->collectedPieces) {
        // The index is checked against the panel's parts first, because it is used to index them
        // below.
        if (piece >= std::ssize(puzzleParts) || Contains(puzzle->lastSeenPieces, piece)) {
            continue;
        }
        const Ref<Node> part = puzzleParts[piece];
        part->SetActive(true);
        // A part that is already growing is left to finish rather than thrown back to scale 0.
        if (!Tween::IsTweening(part)) {
            part->SetLocalScale(0);
            Tween::Scale(part, 1, PART_SECONDS);
        }
    }
    // No piece is listed twice, so a longer list is enough to tell that something is new. A whole
    // picture gets the flash; otherwise one delayed sound serves however many pieces were added.
    if (puzzle->collectedPieces.size() > puzzle->lastSeenPieces.size()) {
        if (event.IsPuzzleCompleted(currentImageIndex)) {
            PlayPuzzleCompletedAnimation();
        } else {
            Tween::DelayedCall(this, PIECE_SOUND_DELAY_MS / 1000.0f, [] {
                PlaySound(SoundEffectType::PuzzlePieceDisplay);
            }).Unscaled();
        }
    }
    // Has to stay last: the loop and the size test above read lastSeenPieces, and would find
    // nothing new once it has caught up.
    event.RefreshLastSeenParts(currentImageIndex);
}

// The caller does not await this, so it runs beside the rest of the panel. The shine starts at
// once, the flash a second later, and the two fades take a second each. Both waits are tied to the
// panel's Lifetime.
Task JigsawPuzzlePanel::PlayPuzzleCompletedAnimation() {
    const int shown = currentImageIndex;
    SetShineEffectState(shown, !Event().IsPuzzleGiftCollected(shown));
    Tween::KillTarget(highlightSprite);
    highlightSprite->SetAlpha(0);
    co_await Delay(FLASH_DELAY_MS, Lifetime());
    highlightSprite->node->SetActive(true);
    PlaySound(SoundEffectType::PinBall_Prize);
    co_await Tween::Fade(highlightSprite, FLASH_ALPHA, FLASH_SECONDS)
        .SetLoops(FLASH_LOOPS, LoopType::Yoyo)
        .Await(Lifetime());
    highlightSprite->node->SetActive(false);
    CheckCollectButtonState();
}

void JigsawPuzzlePanel::SetShineEffectState(int giftIndex, bool isActive) {
    // Callers also pass picture and gift indexes, which may go beyond the shines that the panel
    // has.
    if (giftIndex < 0 || giftIndex >= std::ssize(shineEffects)) {
        return;
    }
    const Ref<Node> shine = shineEffects[giftIndex];
    Tween::KillTarget(shine);
    // The turn is relative to where the node stands, so it starts from 0 each time. Each loop adds
    // another -100 degrees to the last, which keeps the speed even instead of jumping back every
    // second.
    shine->SetLocalRotation(0);
    shine->SetActive(isActive);
    if (isActive) {
        Tween::LocalRotate(shine, SHINE_DEGREES_A_SECOND, 1, RotateMode::Beyond360)
            .SetEase(Ease::Linear)
            .SetRelative()
            .SetLoops(-1, LoopType::Incremental);
    }
}

void JigsawPuzzlePanel::ChangeImage(bool next) {
    const int target = currentImageIndex + (next ? 1 : -1);
    if (target >= 0 && target < Event().TotalPuzzleCount()) {
        SetCurrentImageIndex(target);
    }
}

// Without a gift to claim, the button closes the panel when the run is completed or all gifts are
// claimed, and otherwise leads on to play. With one, an active event pays a single gift for each
// tap, while a completed one goes on until none is left.
Task JigsawPuzzlePanel::CollectEventGifts() {
    JigsawPuzzle& event = Event();
    const Ref<JigsawPuzzle> self = inGameEvent.As<JigsawPuzzle>();
    // Read once before the first claim, so the choice between one gift and all of them holds for
    // the whole call even if the state changes during the waits.
    const bool isCompleted = event.eventState == InGameEventState::Completed;
    if (!ReadyToCollect()) {
        if (isCompleted || event.CollectedGiftCount() == event.TotalPuzzleCount()) {
            Close();
        } else {
            menuController->menuUIController->InvokePlayButton();
        }
        co_return;
    }
    const Ref<MenuUIController> menu = menuController->menuUIController;
    while (true) {
        // The way out for a completed run: with 2 gifts waiting, two passes pay them and the third
        // ends here.
        if (!self || !ReadyToCollect()) {
            Service<Haptics>().Impact(HapticImpact::Medium);
            co_return;
        }
        // Gifts are claimed in picture order, so the number claimed is also the index of the next:
        // after one claim it is 1, the second picture. The loop moves on only because onClick
        // below marks this gift as claimed.
        const int giftIndex = event.CollectedGiftCount();
        SetCurrentImageIndex(giftIndex);
        SetShineEffectState(giftIndex, false);
        const std::shared_ptr<Gifts::Gift> gift = JigsawPuzzle::GetGift(giftIndex);
        gift->collectionInfo = ChestLook(giftIndex);
        // Null when the panel has fewer chests than there are gifts.
        const Ref<Node> chest = giftIndex < std::ssize(chestImages) ? chestImages[giftIndex]->node : nullptr;
        PackedGiftOptions options{
            // Marked as claimed in the frame in which its gold is granted, so that a restart never pays it twice.
            .onClick =
                [self, giftIndex] {
                    if (self) {
                        self->CollectPuzzleGift(giftIndex);
                    }
                },
            .activateReferenceImage = true,
            .activateGameUIEventSystem = true,
            // The chest opens by itself, so that a run that ends with several pictures pays them with one tap.
            .autoCollect = true,
            .moveDuration = CHEST_FLIGHT_SECONDS,
            .ignoreMultipliers = true,
            .collect = true,
            .muteIndicator = true};
        // The pieces and the mask make way for the chest's flight; both come back below, after the
        // animation.
        puzzlePartsParentObject->SetActive(false);
        Tween::Fade(menu->GetPopUpMask(), 0, MASK_SECONDS);
        co_await GiftSystem::Instance()->packedGiftsUIController->CollectGiftChest(
            gift, chest, CurrencyChangeSource::JigsawPuzzle, std::move(options));
        // The animation flag is waited for separately, so that the panel is not restored while the
        // chest is still playing.
        co_await WaitWhile([] { return GiftSystem::Instance()->packedGiftsUIController->isAnimationPlaying; },
                           Lifetime());
        // The count has grown by now, so this turns to the next picture, or stays on the last one
        // when all gifts are claimed.
        SetCurrentImageIndex(event.CollectedGiftCount());
        SetDescriptionAndCollectButtonText();
        puzzlePartsParentObject->SetActive(true);
        Tween::Fade(menu->GetPopUpMask(), MASK_ALPHA, MASK_SECONDS);
        actionButton->DisableBounceTween();
        EventLogger::LogInGameEventPlay(event.EventType(), event.StartDateString(), event.startDateTime);
        event.InteractWithInGameEvent();
        if (!isCompleted) {
            Service<Haptics>().Impact(HapticImpact::Medium);
            co_return;
        }
    }
}

void JigsawPuzzlePanel::Close(Action callback, bool ignoreCommand) {
    JigsawPuzzle& event = Event();
    // The counterpart of the test in Open, which clears this flag for later runs.
    if (event.eventIndex == 0) {
        event.SetIsReadyToActivation(false);
    }
    if (const Ref<InGameEventUIController> controller = event.GetUIController()) {
        controller->SetEventButtonProgression(false);
    }
    InGameEventPanel::Close(std::move(callback), ignoreCommand);
    // A gift that is still waiting, such as one whose picture the time ran out on, keeps the event.
    const bool allCollected = event.CollectedGiftCount() == event.TotalPuzzleCount();
    // Three claimed gifts out of three end the event even while it is active; a completed run with
    // one gift waiting stays. Disabling comes last, after the button and the base class have
    // finished with the event.
    if ((event.eventState == InGameEventState::Completed || allCollected) && event.ClaimableGiftCount() == 0) {
        event.DisableEvent(true);
    }
}

} // namespace InGameEvents::JigsawPuzzleEvent
