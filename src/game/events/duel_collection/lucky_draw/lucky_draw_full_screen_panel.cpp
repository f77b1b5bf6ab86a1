/*
 * Plays the draw on the table. A click picks a place, the odds pick the gift, and that gift is
 * moved under the picked card before the cards rise and turn. A won gift is cached in the event at
 * once and then flies to the row of collected gifts; the thief stops the run until the player
 * continues or leaves. The state kept in the controller decides which buttons show and whether a
 * click counts. The waits of a draw hang on the token of opening, which closing the panel renews,
 * so that no animation goes on with a table already cleared.
 */
#include "game/events/duel_collection/lucky_draw/lucky_draw_full_screen_panel.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/gold/gold_indicator.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_panels.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_step_indicator.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/collections.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/extensions/tweens.h"
#include "game/foundation/signals.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/store/store_types.h"

REGISTER_TYPE(InGameEvents::LuckDrawEvent::LuckyDrawCard);
REGISTER_TYPE(InGameEvents::LuckDrawEvent::LuckyDrawFullScreenPanel);

namespace InGameEvents::LuckDrawEvent {

using Gifts::ConsumableItem;
using State = LuckyDrawUIController::LuckyDrawState;

namespace {

constexpr float RISE_SECONDS = 0.5f;
constexpr float RETURN_SECONDS = 0.35f;
// One half of a turn: the card narrows, changes its face, and widens again, 0.3 seconds in all.
constexpr float TURN_HALF_SECONDS = 0.15f;
constexpr int ROW_TEMPLATE = 3;
constexpr int CARD_TEMPLATE = 2;
constexpr float ROW_ITEM_SIZE = 175;
constexpr float CARD_GIFT_SIZE = 350;
constexpr float MASK_ALPHA = 0.75f;
// The thief's chance in percent, two steps after the last failed one.
constexpr float THIEF_AFTER_CONTINUE = 12.5f;
constexpr float THIEF_AFTER_GRAND_PRIZE = 30;
// Compared by "greater than" with a step counted from 0, so the raised chance starts at index 6,
// the seventh step.
constexpr int GRAND_PRIZE_FROM_STEP = 5;

// The amount is left out, so that two wins of one kind share an object in the row.
bool IsSameKind(const ConsumableItem& one, const ConsumableItem& other) {
    return one.giftType == other.giftType && one.amountType == other.amountType;
}

// Each holder gets an item of its own: the row raises amounts in place, which must not reach the
// pack's items or the cached gift.
std::shared_ptr<ConsumableItem> CopyOf(const ConsumableItem& item) {
    return std::make_shared<ConsumableItem>(item.giftType, item.amountType, item.amount);
}

std::string TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

void PushInSubFlow(Ref<Panel> panel) {
    CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(std::move(panel)), true, true);
}

} // namespace

void LuckyDrawCard::Describe(Fields& fields) {
    fields.Required("canvasGroup", canvasGroup);
    fields.Required("cardBackImage", cardBackImage);
    fields.Required("innerImage", innerImage);
    fields.Required("shineEffect", shineEffect);
}

void LuckyDrawCard::SetCardBack(const Sprite& sprite) {
    cardBackImage->SetSprite(sprite);
}

// The inner image is the face of a card without a gift, so it stays hidden while a currency object
// is attached, whatever is asked.
void LuckyDrawCard::SetInnerImageState(bool isActive) {
    innerImage->SetActive(isActive && !currencyObject);
}

void LuckyDrawCard::SetShineEffectState(bool isActive) {
    Tween::KillTarget(shineEffect);
    if (isActive) {
        Tween::Fade(shineEffect, 1, 0.25f);
    } else {
        shineEffect->SetAlpha(0);
    }
}

// The flag changes at once and the fade follows, so code that asks IsDisabled does not depend on
// the animation. A disabled card is the one that held the thief when the run was continued.
void LuckyDrawCard::SetCanvasGroupState(bool isActive) {
    disabled = !isActive;
    Tween::KillTarget(canvasGroup);
    Tween::Fade(canvasGroup, isActive ? 1 : 0, isActive ? 0.5f : 0.15f);
}

// Needs a real object, which it places in the card's middle and sizes for a card instead of the
// row.
void LuckyDrawCard::SetCurrencyObject(Ref<CurrencyObject> object) {
    currencyObject = std::move(object);
    currencyObject->node->SetParent(node, false);
    currencyObject->node->SetLocalPosition(Vec2(0));
    currencyObject->node->SetSize(Vec2(CARD_GIFT_SIZE));
}

void LuckyDrawCard::SetCurrencyObjectState(bool isActive) {
    if (currencyObject) {
        // Hidden by its scale only: hiding the object would send it back to its pool.
        currencyObject->node->SetLocalScale(Vec2(isActive ? 1.0f : 0.0f));
    }
}

void LuckyDrawFullScreenPanel::CardTemplate::Describe(Fields& fields) {
    fields.Required("stepLimit", stepLimit);
    fields.Required("staticCardSprites", staticCardSprites);
    fields.Required("cardBackSprite", cardBackSprite);
    fields.Required("stepSprite", stepSprite);
    fields("color", color);
}

void LuckyDrawFullScreenPanel::Describe(Fields& fields) {
    InGameEventFullScreenPanel::Describe(fields);
    fields.Required("luckyDrawStepIndicator", luckyDrawStepIndicator);
    fields.Required("collectedGiftsLayout", collectedGiftsLayout);
    fields.Required("collectedObjectPositionReferenceLayout", collectedObjectPositionReferenceLayout);
    fields("emptyRowHint", emptyRowHint);
    fields.Required("grandPrizeTransform", grandPrizeTransform);
    fields.Required("grandPrizeCanvas", grandPrizeCanvas);
    fields.Required("leaveButton", leaveButton);
    fields.Required("continueButton", continueButton);
    fields.Required("failPanelButtonsParent", failPanelButtonsParent);
    fields.Required("continueText", continueText);
    fields.Required("continueCostText", continueCostText);
    fields.Required("continueCostHolder", continueCostHolder);
    fields.Required("cardFrontSprite", cardFrontSprite);
    fields.Required("staticCards", staticCards);
    fields.Required("activeCards", activeCards);
    fields.Required("activeCardShadows", activeCardShadows);
    fields.Required("cardTemplates", cardTemplates);
    fields.Required("staticCardsCanvas", staticCardsCanvas);
    fields.Required("collectableGiftsCanvas", collectableGiftsCanvas);
    fields.Required("stepIndicatorCanvas", stepIndicatorCanvas);
    fields.Required("collectButtonCanvas", collectButtonCanvas);
    fields.Required("goldIndicator", goldIndicator);
    fields.Required("mask", mask);
    fields.Required("tutorialBubble", tutorialBubble);
    fields.Required("tutorialBubbleText", tutorialBubbleText);
    fields.Required("tutorialArrow", tutorialArrow);
    // These names are what the layout's buttons call. Collecting is bound unforced, so a press
    // asks for confirmation unless the grand prize has been won.
    fields.OperationWith<int>("Click", [this](int index) { Click(index); });
    fields.Operation("TryToCollectGifts", [this] { TryToCollectGifts(false); });
    fields.Operation("TryToContinueWithGold", [this] { TryToContinueWithGold(); });
    fields.Operation("LeaveWithOutGifts", [this] { LeaveWithOutGifts(); });
}

void LuckyDrawFullScreenPanel::Awake() {
    FindEvent<LuckyDraw>();
}

// May be null; callers check it, apart from the panels they reach through it.
Ref<LuckyDrawUIController> LuckyDrawFullScreenPanel::Controller() const {
    return Draw()->LuckyDrawUIController();
}

void LuckyDrawFullScreenPanel::Initialize(Ref<MenuController> menu) {
    menuController = std::move(menu);
    FindEvent<LuckyDraw>();
    if (Extensions::IsLongDevice()) {
        const float offset = Extensions::GetSafeAreaTopOffset();
        // The offset is taken from the present position, so a second call would shift both nodes
        // twice.
        for (const Ref<Node>& moved : {goldIndicator->node, luckyDrawStepIndicator->node}) {
            moved->SetAnchoredPosition(moved->AnchoredPosition() - Vec2(0, offset));
        }
    }
    actionButton->SetOnClick(this, [this] { TryToCollectGifts(false); });
    cancelButton->SetOnClick(this, [this] { Close(); });
}

Task LuckyDrawFullScreenPanel::Open(Action callback) {
    if (inGameEvent->eventIndex == 0) {
        inGameEvent->SetIsReadyToActivation(false);
    }
    CommonSignals::OnInGameEventEngaged(inGameEvent->EventType(), InGameEventEngagementType::Attend);
    co_await InGameEventFullScreenPanel::Open(std::move(callback));
}

// Becoming active counts as one opening of the period and makes true the number that
// KeepUnplayedEntry stored ahead. From then on EnterCost asks gold for the next entry.
void LuckyDrawFullScreenPanel::SetState(bool active) {
    if (active) {
        Draw()->IncreaseRestartCountInPeriod(1);
        SetProgression();
        SetTemplate();
        SetMaskState(false);
    }
    InGameEventFullScreenPanel::SetState(active);
}

// Rebuilds the row from the gifts already cached when the panel opens. These objects go to a list
// of their own, which FindInRow does not search, so a gift drawn later gets its own object beside
// them.
void LuckyDrawFullScreenPanel::SetProgression() {
    EventLogger::AddDuplicateCurrencyObjectErrorKey("LD1");
    for (const auto& item : Draw()->cachedGift->CurrencyObjectItems()) {
        const Ref<CurrencyObject> object = CurrencyObjectController::Instance()->GetCurrencyObject(
            ROW_TEMPLATE, item, {.parent = collectedGiftsLayout, .rectSize = 250, .isCollected = false});
        object->node->SetLocalScale(Vec2(1));
        object->node->SetSize(Vec2(ROW_ITEM_SIZE));
        restoredCurrencyObjects.push_back(object);
    }
    if (emptyRowHint) {
        emptyRowHint->SetActive(!Draw()->HasCachedItems());
    }
    // With gifts in hand the collect button shows from the start; without them the table just
    // waits for a click.
    ChangeState(static_cast<int>(Draw()->HasCachedItems() ? State::ReadyToCollect : State::Empty));
    luckyDrawStepIndicator->Initialize(Draw()->step);
}

// Puts the table at rest: the static pictures show, and the cards that will move wait over them at
// scale 0, enabled and face down.
void LuckyDrawFullScreenPanel::ResetPanel() {
    grandPrizeCollected = false;
    // The resting places are read once, before the loop below first scales the cards to 0. A later
    // reading could take a card in the middle of its flight, and MoveTargetCard needs these values
    // to bring the cards home.
    if (cardTransformDatas.empty()) {
        for (const Ref<LuckyDrawCard>& card : activeCards) {
            cardTransformDatas.push_back(
                {card->node->LocalPosition(), card->node->LocalScale(), card->node->LocalRotation()});
        }
    }
    for (std::size_t i = 0; i < activeCards.size(); ++i) {
        const Ref<LuckyDrawCard>& card = activeCards[i];
        card->node->SetLocalScale(Vec2(0));
        card->node->SetLocalPosition(cardTransformDatas[i].localPosition);
        card->node->SetLocalRotation(cardTransformDatas[i].eulerAngle);
        card->SetInnerImageState(false);
        card->SetCardBack(cardBackSprite);
        card->SetShineEffectState(false);
        card->SetCanvasGroupState(true);
    }
    for (const Ref<Image>& card : staticCards) {
        card->node->SetActive(true);
    }
    for (const Ref<Node>& shadow : activeCardShadows) {
        shadow->SetActive(false);
    }
}

int LuckyDrawFullScreenPanel::CurrentState() const {
    const Ref<LuckyDrawUIController> controller = Controller();
    return controller ? static_cast<int>(controller->luckyDrawState) : 0;
}

// Stores the state and sets the buttons to match. Closing is possible in the resting states but
// not while cards play or after a fail, where the player has to continue or leave.
void LuckyDrawFullScreenPanel::ChangeState(int value) {
    const auto state = static_cast<State>(value);
    if (const Ref<LuckyDrawUIController> controller = Controller()) {
        controller->luckyDrawState = state;
    }
    // The tutorial hides the close button while it points at the strip, which this brings back once the cards rest.
    const bool canClose = state == State::Passive || state == State::Empty || state == State::ReadyToCollect;
    SetCancelButtonState(canClose, canClose);
    actionButton->node->SetActive(state == State::ReadyToCollect);
    failPanelButtonsParent->SetActive(state == State::Failed);
    // The fail panel opens beside the table's own buttons. When continuing is free the leave
    // button is hidden, so the run is not given up by mistake for nothing.
    if (state == State::Failed) {
        if (const Ref<LuckyDrawUIController> controller = Controller()) {
            PushInSubFlow(controller->LuckyDrawFailPanel());
        }
        const int cost = Draw()->ContinueCost();
        SetContinueCostText(cost);
        continueButton->node->SetActive(true);
        leaveButton->node->SetActive(cost > 0);
    }
}

void LuckyDrawFullScreenPanel::SetContinueCostText(int cost) {
    continueCostHolder->SetActive(cost > 0);
    continueCostText->node->SetActive(cost > 0);
    continueCostText->SetText(std::to_string(cost));
    continueText->SetPhrase(cost > 0 ? "Hud/Continue" : "InGameEvents/ContinueForFree");
}

// Takes a click while the cards rest and ignores it otherwise. The index says which card is
// turned, not what it holds; SetCardGifts decides that afterwards.
void LuckyDrawFullScreenPanel::Click(int cardIndex) {
    const auto state = static_cast<State>(CurrentState());
    if (state != State::Empty && state != State::ReadyToCollect) {
        return;
    }
    selectedCardIndex = std::clamp(cardIndex, 0, static_cast<int>(activeCards.size()) - 1);
    // Set before the draw starts, so that a second click during it is turned away above.
    ChangeState(static_cast<int>(State::Playing));
    // Linked to both the panel's closing and its lifetime; either one ends the waits of this draw.
    ShowCards(CancellationSource::LinkedTo({opening.Token(), Lifetime()}).Token());
    PlaySound(SoundEffectType::ButtonClick);
    // Taken out before it runs, so it is called once and may set a new callback itself.
    if (const Action callback = std::exchange(CardClickCallback, {})) {
        callback();
    }
}

// One draw from click to result: the gifts are dealt and the cards rise and turn. The thief then
// leaves the run in the Failed state. A gift is collected, followed by the grand prize on the last
// step or by the cards' return on the others.
Task LuckyDrawFullScreenPanel::ShowCards(CancellationToken opening) {
    SetCardShadowState(true);
    SetCardGifts();
    activeCards[selectedCardIndex]->SetShineEffectState(true);
    co_await CardsMoveAnimation(true, RISE_SECONDS, opening);
    opening.ThrowIfCancelled();
    CardsTurnAnimation(true, 0);
    // The turn takes 300 milliseconds, and the open cards are left to be seen for 500 more.
    co_await Delay(300 + 500, opening);
    const Ref<LuckyDraw> draw = Draw();
    if (selectedGiftList[selectedCardIndex].IsEmpty()) {
        draw->SetFailState(true);
        ChangeState(static_cast<int>(State::Failed));
        co_return;
    }
    // Steps count from 0, so with 8 packs the draw at step 7 is the last.
    const bool isLast = draw->step >= draw->StepCount() - 1;
    // The gift is cached now, but the step moves on in HideCards, after the flight. If the panel
    // closes in between, EndTheDraw adds the step, so the same pack is not played again.
    isStepOwed = !isLast;
    // Started without waiting for it: the card's gift is cached straight away, and the grand prize
    // below joins it before the flight ends. Closing in mid-flight then loses neither.
    const Task collection = CollectSelectedGift(opening);
    if (isLast) {
        const std::shared_ptr<Gifts::Gift> prize = draw->GetGrandPrize();
        prize->ResetMergedLists();
        draw->CacheGift(prize->AllItems());
    }
    co_await collection;
    opening.ThrowIfCancelled();
    if (isLast) {
        co_await AnimateGrandPrize(opening);
    } else {
        co_await HideCards(opening);
    }
}

// Turns the cards back, gathers them, and deals them to their places again. It serves both a won
// card, which moves the run one step on, and a paid or free continue, which repeats the step.
Task LuckyDrawFullScreenPanel::HideCards(CancellationToken opening) {
    // Read before the first wait, while a continued run still has the Failed state; the end of
    // this method changes it.
    const bool failedNow = static_cast<State>(CurrentState()) == State::Failed;
    if (!failedNow) {
        ++Draw()->step;
        isStepOwed = false;
        luckyDrawStepIndicator->IncreaseStep(0.5f);
    }
    activeCards[selectedCardIndex]->SetShineEffectState(false);
    CardsTurnAnimation(false, 0);
    co_await Delay(TURN_HALF_SECONDS * 1000, opening);
    // Half-way through the turn the cards are at their narrowest, so a change to the next look is
    // hardly seen.
    SetTemplate();
    for (const Ref<LuckyDrawCard>& card : activeCards) {
        Tween::Scale(card->node, 0.55f, 0.2f).SetDelay(0.15f);
        Tween::LocalMove(card->node, {0, 200}, RETURN_SECONDS).OnComplete([card, failedNow] {
            // The thief's card sits out until the next win: a continue leaves it disabled, and the
            // following won step brings it back here, while the cards are gathered.
            if (card && card->IsDisabled() && !failedNow) {
                card->SetCanvasGroupState(true);
            }
        });
    }
    co_await Delay(RETURN_SECONDS * 1000, opening);
    co_await CardsMoveAnimation(false, RETURN_SECONDS, opening);
    opening.ThrowIfCancelled();
    // Done once the cards are home and face down, so that no gift vanishes in view.
    ResetCardGifts();
    ChangeState(static_cast<int>(State::ReadyToCollect));
    if (const Action callback = std::exchange(CollectGiftCallback, {})) {
        callback();
    }
    SetCardShadowState(false);
}

std::optional<int> LuckyDrawFullScreenPanel::TryToGetDisabledCardIndex() const {
    for (std::size_t i = 0; i < activeCards.size(); ++i) {
        if (activeCards[i]->IsDisabled()) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// After a fail at step 3 and a continue, step 3 is free of the thief because its card is disabled,
// step 4 has chance 0, and step 5 has 12.5. From step 6 the chance is 30 if the grand prize was
// collected in this period, else the pack's own. A last failed step of 0 counts as no fail, so
// there the disabled card alone gives the protection.
float LuckyDrawFullScreenPanel::GetEmptyGiftChanceCoefficient(bool disabledCardExists,
                                                              const LuckyDrawGiftPack& pack) const {
    const LuckyDraw& draw = *Draw();
    const int step = draw.step;
    const int lastFailed = draw.lastFailedStep;
    if (lastFailed >= 1) {
        if (step - lastFailed == 1 || disabledCardExists) {
            return 0;
        }
        if (step - lastFailed == 2) {
            return THIEF_AFTER_CONTINUE;
        }
    } else if (disabledCardExists) {
        return 0;
    }
    if (draw.grandPrizeCollected && step > GRAND_PRIZE_FROM_STEP) {
        return THIEF_AFTER_GRAND_PRIZE;
    }
    return pack.emptyGiftChanceCoefficient;
}

// Scales the gifts to fill what the thief leaves of 100, then walks the candidates from the
// smallest chance up until the running sum reaches the roll. With the thief at 10 and gifts at 20,
// 30 and 40 the sums are 10, 30, 60 and 100, so a roll of 35 picks the gift of 30. Returns an
// index into candidates, which must not be empty.
int LuckyDrawFullScreenPanel::SelectLuckyDrawGift(std::vector<LuckyDrawGift>& candidates, float roll) {
    float empty = 0;
    float weights = 0;
    for (const LuckyDrawGift& gift : candidates) {
        if (gift.IsEmpty()) {
            empty = empty == 0 ? gift.chanceCoefficient : empty;
        } else {
            weights += gift.chanceCoefficient;
        }
    }
    // Weights of 40, 40 and 40 beside a thief of 25 are multiplied by 75 / 120 and become 25 each.
    // The candidates themselves are changed, so the log afterwards shows true percentages. Sums
    // that already fit within 0.001 are left alone, and weights of 0 would divide by zero.
    if (std::abs(weights - (100 - empty)) > 0.001f && weights > 0) {
        for (LuckyDrawGift& gift : candidates) {
            if (!gift.IsEmpty()) {
                gift.chanceCoefficient *= (100 - empty) / weights;
            }
        }
    }
    std::vector<int> order(candidates.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](int i) { return candidates[i].chanceCoefficient; });
    float sum = 0;
    for (const int i : order) {
        sum += candidates[i].chanceCoefficient;
        // A chance of 0 is passed over, so a thief that is ruled out is not picked even though it
        // sorts first.
        if (candidates[i].chanceCoefficient != 0 && sum >= roll) {
            return i;
        }
    }
    // Reached when rounding leaves the sum just under the roll; the largest chance then wins.
    return order.back();
}

// Keeps two lists: selectedGiftList says what lies on which card, shuffled for show, while
// candidates is what the odds run over. The winner is chosen from the second, found in the first,
// and swapped to the picked card.
void LuckyDrawFullScreenPanel::SetCardGifts() {
    const LuckyDrawGiftPack& pack = Draw()->GetCurrentGiftPack();
    selectedGiftList = pack.gifts;
    Extensions::ShuffleWithoutSeed(selectedGiftList);
    std::vector<LuckyDrawGift> candidates = pack.gifts;
    // A pack of three gifts gets the thief as the fourth card. A pack of another size is played as
    // it stands, without one added here.
    if (candidates.size() == LuckyDraw::TABLE_CARDS - 1) {
        const std::optional<int> disabled = TryToGetDisabledCardIndex();
        const LuckyDrawGift thief{.chanceCoefficient =
                                      disabled ? 0 : GetEmptyGiftChanceCoefficient(disabled.has_value(), pack)};
        // While a card is disabled, the thief goes to that unseen card with chance 0, so the three
        // visible cards all hold gifts.
        const int at = disabled ? *disabled : Random::Range(0, LuckyDraw::TABLE_CARDS);
        selectedGiftList.insert(selectedGiftList.begin() + at, thief);
        candidates.push_back(thief);
    }
    const float roll = Random::Range(1.0f, 100.0f);
    Log::Info("Random Value: {}", roll);
    const LuckyDrawGift& winner = candidates[SelectLuckyDrawGift(candidates, roll)];
    // Looks for the winner by kind and amount, because the shuffle changed the places and the
    // scaling changed the chances in candidates.
    const auto holds = [&winner](const LuckyDrawGift& gift) {
        if (winner.IsEmpty() || gift.IsEmpty()) {
            return winner.IsEmpty() && gift.IsEmpty();
        }
        return IsSameKind(*gift.consumableItem, *winner.consumableItem) &&
               gift.consumableItem->amount == winner.consumableItem->amount;
    };
    const auto found = std::ranges::find_if(selectedGiftList, holds);
    if (found != selectedGiftList.end()) {
        Extensions::Swap(selectedGiftList, static_cast<int>(found - selectedGiftList.begin()), selectedCardIndex);
    }
    std::vector<std::string> texts;
    for (const LuckyDrawGift& candidate : candidates) {
        texts.push_back(candidate.ToString());
    }
    Log::Info("Step: {} -> {}", Draw()->step + 1, fmt::join(texts, ", "));
    EventLogger::AddDuplicateCurrencyObjectErrorKey("LD2");
    // After the swap, so that each card gets its final gift. The objects start hidden and appear
    // in the turn; the thief's card gets none and shows its inner image instead.
    for (std::size_t k = 0; k < activeCards.size() && k < selectedGiftList.size(); ++k) {
        if (const auto& item = selectedGiftList[k].consumableItem) {
            activeCards[k]->SetCurrencyObject(CurrencyObjectController::Instance()->GetCurrencyObject(
                CARD_TEMPLATE, CopyOf(*item), {.parent = activeCards[k]->node, .isCollected = false}));
            activeCards[k]->SetCurrencyObjectState(false);
        }
    }
}

// Returns the gifts of the cards that were not won. The won card has normally given up its object
// at the end of its flight.
void LuckyDrawFullScreenPanel::ResetCardGifts() {
    for (const Ref<LuckyDrawCard>& card : activeCards) {
        if (const Ref<CurrencyObject> object = card->GetCurrencyObject()) {
            // A flight that the closing cut short leaves its pulse behind.
            Tween::KillTarget(object->node);
            object->node->SetActive(false);
        }
        card->ResetCurrencyObject();
    }
}

// A disabled card cannot be seen, so it gets no shadow even when the shadows are switched on.
void LuckyDrawFullScreenPanel::SetCardShadowState(bool isActive) {
    for (std::size_t i = 0; i < activeCardShadows.size() && i < activeCards.size(); ++i) {
        activeCardShadows[i]->SetActive(isActive && !activeCards[i]->IsDisabled());
    }
}

// Takes the first look whose limit lies above the step, so the templates must be in rising order.
// With limits 3, 6 and 9, step 2 uses the first, step 3 the second, and step 9 or later the last.
// The list must not be empty.
const LuckyDrawFullScreenPanel::CardTemplate& LuckyDrawFullScreenPanel::TemplateFor(int step) const {
    for (const CardTemplate& look : cardTemplates) {
        if (step < look.stepLimit) {
            return look;
        }
    }
    return cardTemplates.back();
}

void LuckyDrawFullScreenPanel::SetTemplate() {
    const CardTemplate& look = TemplateFor(Draw()->step);
    // Compares addresses, which holds as long as cardTemplates is not changed after loading. An
    // unchanged look is not applied again.
    if (&look != currentCardTemplate) {
        currentCardTemplate = &look;
        RefreshCurrentTemplate();
    }
}

void LuckyDrawFullScreenPanel::RefreshCurrentTemplate() {
    cardBackSprite = currentCardTemplate->cardBackSprite;
    for (const Ref<LuckyDrawCard>& card : activeCards) {
        card->SetCardBack(cardBackSprite);
    }
    for (std::size_t k = 0; k < staticCards.size() && k < currentCardTemplate->staticCardSprites.size(); ++k) {
        staticCards[k]->SetSprite(currentCardTemplate->staticCardSprites[k]);
    }
}

std::pair<Sprite, Color> LuckyDrawFullScreenPanel::GetStepItemUIProperties(int stepIndex) const {
    const CardTemplate& look = TemplateFor(stepIndex);
    return {look.stepSprite, look.color};
}

// The cards start 0.1 seconds apart. Rising, they spread out from the picked one: with card 1
// picked, the delays are 0.1, 0, 0.1 and 0.2. Returning, they go from left to right by index: 0,
// 0.1, 0.2 and 0.3. It ends when the last card has arrived.
Task LuckyDrawFullScreenPanel::CardsMoveAnimation(bool rising, float duration, CancellationToken opening) {
    std::vector<Task> moves;
    for (int i = 0; i < std::ssize(activeCards); ++i) {
        const float delay = 0.1f * static_cast<float>(rising ? std::abs(i - selectedCardIndex) : i);
        moves.push_back(MoveTargetCard(i, rising, duration, delay, opening));
    }
    co_await WhenAll(std::move(moves));
}

// Moves one card up to the middle or home to its stored place. The picked card goes higher and
// larger than the others, to 200 and 0.55 against 100 and 0.45.
Task LuckyDrawFullScreenPanel::MoveTargetCard(int index, bool rising, float duration, float delay,
                                              CancellationToken opening) {
    const Ref<LuckyDrawCard> card = activeCards[index];
    co_await Delay(delay * 1000, opening);
    if (!card) {
        co_return;
    }
    const CardTransformData& rest = cardTransformDatas[index];
    // The static picture gives way to the moving card at the moment this card starts, so there is
    // no gap and no double. A disabled card has no static picture showing to replace.
    if (rising && !card->IsDisabled()) {
        card->node->SetLocalScale(rest.localScale);
        staticCards[index]->node->SetActive(false);
    }
    PlaySound(SoundEffectType::GameComboMovedToTarget);
    const bool isClicked = index == selectedCardIndex;
    const Ease ease = rising ? Ease::OutQuad : Ease::InSine;
    const Vec2 position =
        rising ? Vec2(card->node->LocalPosition().x, isClicked ? 200.0f : 100.0f) : rest.localPosition;
    const Vec2 scale = rising ? Vec2(isClicked ? 0.55f : 0.45f) : rest.localScale;
    Tween::LocalMove(card->node, position, duration).SetEase(ease);
    Tween::Scale(card->node, scale, duration).SetEase(ease);
    // Move, scale and rotation share one duration, so waiting for the rotation covers the other
    // two.
    co_await Tween::LocalRotate(card->node, rising ? 0 : rest.eulerAngle, duration).SetEase(ease).Await(opening);
    // An enabled card hands its place back to the static picture. A disabled one does not, so its
    // place on the table stays empty until a won step enables it.
    if (!rising && card && !card->IsDisabled()) {
        card->node->SetLocalScale(Vec2(0));
        staticCards[index]->node->SetActive(true);
    }
}

// Starts the turn and returns at once with the seconds it will take, delay included: 0.3 without a
// delay.
float LuckyDrawFullScreenPanel::CardsTurnAnimation(bool showCardFront, float delay) {
    for (const Ref<LuckyDrawCard>& card : activeCards) {
        // The width to return to is read before narrowing starts, so the cards must not be
        // changing their scale when this is called.
        const float scaleX = card->node->LocalScale().x;
        const Ref<LuckyDrawFullScreenPanel> self(this);
        Tween::ScaleX(card->node, 0.1f, TURN_HALF_SECONDS)
            .SetDelay(delay)
            .SetEase(Ease::InCubic)
            .OnComplete([self, card, showCardFront] {
                if (!self || !card) {
                    return;
                }
                // The sprite is read when the card is at its narrowest, not when the turn starts,
                // so it follows a back changed meanwhile.
                card->cardBackImage->SetSprite(showCardFront ? self->cardFrontSprite : self->cardBackSprite);
                card->SetCurrencyObjectState(showCardFront);
                card->SetInnerImageState(showCardFront);
            });
        Tween::ScaleX(card->node, scaleX, TURN_HALF_SECONDS).SetDelay(delay + TURN_HALF_SECONDS).SetEase(Ease::OutQuad);
    }
    return delay + 2 * TURN_HALF_SECONDS;
}

Ref<CurrencyObject> LuckyDrawFullScreenPanel::FindInRow(const ConsumableItem& item) const {
    for (const Ref<CurrencyObject>& object : collectedCurrencyObjects) {
        const auto held = object ? std::dynamic_pointer_cast<ConsumableItem>(object->Item()) : nullptr;
        if (held && IsSameKind(*held, item)) {
            return object;
        }
    }
    return nullptr;
}

// The end of a flight: the object of the same kind if the row has one, else the gap opened for a
// new one, else the row itself, as for the very first gift.
Vec2 LuckyDrawFullScreenPanel::GetActiveCurrencyObjectPosition(const ConsumableItem& item) const {
    if (const Ref<CurrencyObject> held = FindInRow(item)) {
        return held->node->Position();
    }
    const Ref<Node> gap = collectedObjectPositionReferenceLayout->node;
    return gap->IsActiveSelf() ? gap->Position() : collectedGiftsLayout->Position();
}

// Caches the won gift, makes room in the row, flies the card's object there and merges it into the
// row. Needs a picked card that holds a gift; the thief is turned away in ShowCards.
Task LuckyDrawFullScreenPanel::CollectSelectedGift(CancellationToken opening) {
    PlaySound(SoundEffectType::Wheel_2);
    const Ref<LuckyDrawCard> card = activeCards[selectedCardIndex];
    const Ref<CurrencyObject> object = card->GetCurrencyObject();
    const auto item = std::dynamic_pointer_cast<ConsumableItem>(object->Item());
    // Cached before the animation, so that closing the panel or the game during the flight does
    // not lose the gift.
    Draw()->CacheGift({CopyOf(*item)});
    if (emptyRowHint) {
        emptyRowHint->SetActive(false);
    }
    const Ref<Node> gap = collectedObjectPositionReferenceLayout->node;
    // The first gift needs no gap and flies to the row itself. A kind already in the row needs
    // none either, since its amount will grow; a new kind opens a gap as wide as a row item.
    if (collectedCurrencyObjects.empty() && restoredCurrencyObjects.empty()) {
        gap->SetActive(false);
    } else if (!FindInRow(*item)) {
        gap->SetParent(collectedGiftsLayout, false);
        gap->SetActive(true);
        const Ref<LayoutElement> element = collectedObjectPositionReferenceLayout;
        element->SetPreferredWidth(0);
        Tween::Value(element, 0.0f, ROW_ITEM_SIZE, 0.25f, [element](float width) {
            element->SetPreferredWidth(width);
        }).SetDelay(0.25f);
    }
    co_await NextFrame(opening);
    if (!object) {
        co_return;
    }
    object->node->SetParent(collectableGiftsCanvas->node, true);
    const Vec2 scale = object->node->LocalScale();
    // The pulse has no end of its own. It is stopped below when the flight is over, or in
    // ResetCardGifts when closing cancels the wait.
    Tween::Scale(object->node, scale * 1.5f, 0.25f).SetEase(Ease::InSine).SetLoops(Tween::ENDLESS, LoopType::Yoyo);
    co_await Tween::Move(object->node, GetActiveCurrencyObjectPosition(*item), 0.5f)
        .SetEase(Ease::InSine)
        .Await(opening);
    AddCurrencyObjectInToGiftsPanel(item);
    // The card lets go first: once hidden, the object returns to its pool, and ResetCardGifts must
    // not touch it again through the card.
    if (card) {
        card->ResetCurrencyObject();
    }
    if (object) {
        Tween::KillTarget(object->node);
        object->node->SetActive(false);
    }
}

// A kind already in the row has its amount raised, so 100 and then 50 show as one object of 150. A
// new kind gets its own object, with a copied item because later wins are added to it.
Task LuckyDrawFullScreenPanel::AddCurrencyObjectInToGiftsPanel(std::shared_ptr<ConsumableItem> item) {
    if (const Ref<CurrencyObject> held = FindInRow(*item)) {
        const auto heldItem = std::dynamic_pointer_cast<ConsumableItem>(held->Item());
        heldItem->amount += item->amount;
        held->UpdateAmountText();
        co_await Extensions::Punch(held->node, true);
        co_return;
    }
    EventLogger::AddDuplicateCurrencyObjectErrorKey("LD3");
    // The gap closes as the new object takes its place with the same width, so the rest of the row
    // does not jump.
    collectedObjectPositionReferenceLayout->node->SetActive(false);
    const Ref<CurrencyObject> object =
        CurrencyObjectController::Instance()->GetCurrencyObject(ROW_TEMPLATE, CopyOf(*item),
                                                                {.parent = collectedGiftsLayout,
                                                                 .localPosition = Vec2(0.25f),
                                                                 .localScale = 0,
                                                                 .rectSize = 250,
                                                                 .isCollected = false});
    object->node->GetOrAdd<LayoutElement>()->SetPreferredWidth(ROW_ITEM_SIZE);
    collectedCurrencyObjects.push_back(object);
    co_await NextFrame(Lifetime());
    if (object) {
        object->node->SetSize(Vec2(ROW_ITEM_SIZE));
        co_await Extensions::Punch(object->node, true);
    }
}

// Both lists are emptied before their objects are hidden, so nothing in the panel still points at
// an object that is back in its pool.
void LuckyDrawFullScreenPanel::ClearCollectedGiftsLayoutElements() {
    for (const Ref<CurrencyObject>& object : std::exchange(collectedCurrencyObjects, {})) {
        if (object) {
            // The layout element was added for this row; it is removed before the object goes back
            // to the pool, so that it does not carry the row's width elsewhere.
            if (const Ref<LayoutElement> element = object->node->Get<LayoutElement>()) {
                DestroyComponentImmediate(element);
            }
            object->node->SetActive(false);
        }
    }
    for (const Ref<CurrencyObject>& object : std::exchange(restoredCurrencyObjects, {})) {
        if (object) {
            object->node->SetActive(false);
        }
    }
}

// Shows the grand prize, which ShowCards has cached already. The event's flag is stored with its
// record and raises the thief's chance for the rest of the period; the panel's flag lets the gifts
// be collected without confirmation.
Task LuckyDrawFullScreenPanel::AnimateGrandPrize(CancellationToken opening) {
    Draw()->grandPrizeCollected = true;
    grandPrizeCollected = true;
    SetMaskState(true);
    grandPrizeCanvas->SetOverrideSorting(true);
    Tween::Scale(grandPrizeTransform, 2, 1);
    SetCollectableGiftsCanvasState(true);
    const Vec2 from = grandPrizeTransform->Position();
    // Half-way to the centre and 1 to the right, which bends the path: from (2, 4) the prize
    // passes (2, 2) on its way to (0, 0).
    const Vec2 middle = from / 2.0f + Vec2(1, 0);
    co_await Tween::Move(grandPrizeTransform, middle, 0.5f).SetEase(Ease::InSine).Await(opening);
    co_await Tween::Move(grandPrizeTransform, Vec2(0), 0.5f).SetEase(Ease::InSine).Await(opening);
    // Shown directly because the state is still Playing, which keeps further clicks on the cards
    // out.
    actionButton->node->SetActive(true);
    HighlightCollectButton(true);
}

void LuckyDrawFullScreenPanel::ResetGrandPrize() {
    grandPrizeCollected = false;
    grandPrizeCanvas->SetOverrideSorting(false);
    // Stopped before the transform is set back, or a running move would carry the prize away
    // again.
    Tween::KillTarget(grandPrizeTransform);
    grandPrizeTransform->SetLocalScale(Vec2(1));
    grandPrizeTransform->SetLocalPosition(Vec2(0));
}

// Pays for the fail and plays the same step again with the thief's card taken out. Without enough
// gold the store opens and the fail stays as it is, so the player can try again.
void LuckyDrawFullScreenPanel::TryToContinueWithGold() {
    const Ref<LuckyDraw> draw = Draw();
    const int cost = draw->ContinueCost();
    if (!CurrencySystem::Instance()->TryToSpendGold(cost, CurrencyChangeSource::LuckyDrawContinue)) {
        menuController->menuUIController->ShowStorePanel(true, InAppStore::StoreOpeningSource::LuckyDrawPanel);
        return;
    }
    if (cost > 0) {
        LogContinue();
    }
    const Ref<LuckyDrawCard> thief = activeCards[selectedCardIndex];
    // Disabled before the cards go back: MoveTargetCard then leaves its place empty, and the next
    // deal puts the thief there with chance 0.
    thief->SetCanvasGroupState(false);
    activeCardShadows[selectedCardIndex]->SetActive(false);
    continueButton->node->SetActive(false);
    leaveButton->node->SetActive(false);
    // Begun while the state is still Failed, which tells HideCards not to move the step on.
    HideCards(CancellationSource::LinkedTo({opening.Token(), Lifetime()}).Token());
    if (const Ref<LuckyDrawUIController> controller = Controller()) {
        controller->LuckyDrawFailPanel()->Close();
    }
    // Clears the mark in the saved record, so that a kill from here on no longer costs the gifts.
    // The step has not moved, so it is noted as the last failed one.
    draw->SetFailState(false);
}

// Gives the run up. The report comes first because the reset clears the step, and the reset comes
// before Close, which disables a completed period only when no gifts are cached.
void LuckyDrawFullScreenPanel::LeaveWithOutGifts() {
    LogGameplayDetails(false);
    const Ref<LuckyDraw> draw = Draw();
    draw->ResetProgression();
    draw->SetFailState(false);
    continueButton->node->SetActive(false);
    leaveButton->node->SetActive(false);
    if (const Ref<LuckyDrawUIController> controller = Controller()) {
        controller->LuckyDrawFailPanel()->Close();
    }
    Close();
}

void LuckyDrawFullScreenPanel::ShowConfirmationPanel() {
    if (const Ref<LuckyDrawUIController> controller = Controller()) {
        PushInSubFlow(controller->LuckyDrawConfirmationPanel());
    }
}

// Asks for confirmation unless forced or the grand prize is won. After that, cached gifts go on to
// the rewards panel and the run is not reset here.
void LuckyDrawFullScreenPanel::TryToCollectGifts(bool force) {
    if (!force && !grandPrizeCollected) {
        ShowConfirmationPanel();
        return;
    }
    const Ref<LuckyDrawUIController> controller = Controller();
    // With the grand prize won, no confirmation was asked for, so there is no such panel to close.
    if (!grandPrizeCollected && controller) {
        controller->LuckyDrawConfirmationPanel()->Close();
    }
    SetCollectableGiftsCanvasState(false);
    HighlightCollectButton(false);
    LogGameplayDetails(true);
    ResetGrandPrize();
    const Ref<LuckyDraw> draw = Draw();
    if (draw->HasCachedItems() && controller) {
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(controller->LuckyDrawRewardsPanel()), true,
                                              true);
        return;
    }
    // A run that met the thief on its first card and was continued can be collected with nothing
    // cached; it simply ends.
    draw->ResetProgression();
    draw->SetFailState(false);
    Close();
}

// The draw is ended first, so that its waits do not go on with a row and cards that are being
// cleared.
void LuckyDrawFullScreenPanel::Close(Action callback, bool ignoreCommand) {
    EndTheDraw();
    ClearCollectedGiftsLayoutElements();
    ResetCardGifts();
    InGameEventFullScreenPanel::Close(std::move(callback), ignoreCommand);
    const Ref<LuckyDraw> draw = Draw();
    // Leaving the table uses the entry up even if no card was drawn, so the next start gives
    // nothing back.
    draw->ForgetUnplayedEntry();
    // Finishes a period whose time ran out while the table was open. With gifts still cached it is
    // left as it is, so that they can be collected first.
    if (!draw->HasCachedItems() && draw->eventState == InGameEventState::Completed) {
        draw->DisableEvent(true);
    }
}

// Cancels the waits of the present draw and settles its step. A card won at step 2 whose flight is
// cut short leaves the run at step 3, as if HideCards had been reached.
void LuckyDrawFullScreenPanel::EndTheDraw() {
    opening.Renew();
    if (std::exchange(isStepOwed, false)) {
        ++Draw()->step;
    }
}

void LuckyDrawFullScreenPanel::SetMaskState(bool isActive) {
    // Stops an earlier fade-out, whose end would otherwise switch off a mask that has just been
    // shown.
    Tween::KillTarget(mask);
    if (isActive) {
        mask->node->SetActive(true);
        Tween::Fade(mask, MASK_ALPHA, 0.25f);
        return;
    }
    const Ref<Image> image = mask;
    Tween::Fade(mask, 0, 0.25f).OnComplete([image] {
        if (image) {
            image->node->SetActive(false);
        }
    });
}

// Lifts one part of the table above the mask to make it stand out. The gifts, static cards and
// step indicator share the one mask, so switching one of them off fades it for the others too.
void LuckyDrawFullScreenPanel::SetCollectableGiftsCanvasState(bool isActive) {
    collectableGiftsCanvas->SetOverrideSorting(isActive);
    SetMaskState(isActive);
}

void LuckyDrawFullScreenPanel::SetStaticCardsCanvasState(bool isActive) {
    staticCardsCanvas->SetOverrideSorting(isActive);
    SetMaskState(isActive);
}

void LuckyDrawFullScreenPanel::SetStepIndicatorCanvasState(bool isActive) {
    stepIndicatorCanvas->SetOverrideSorting(isActive);
    SetMaskState(isActive);
}

void LuckyDrawFullScreenPanel::HighlightCollectButton(bool isActive) {
    collectButtonCanvas->SetOverrideSorting(isActive);
}

// While shown, a click on the indicator opens the store with this panel as its source; hiding it
// removes that action again.
void LuckyDrawFullScreenPanel::SetGoldIndicatorState(bool isActive) {
    goldIndicator->node->SetActive(isActive);
    if (isActive) {
        const Ref<MenuController> menu = menuController;
        goldIndicator->SetOnClickCustomAction(
            [menu] { menu->menuUIController->ShowStorePanel(true, InAppStore::StoreOpeningSource::LuckyDrawPanel); });
    } else {
        goldIndicator->ClearOnClickCustomAction();
    }
}

// Marks the gifts in the row as lost, or takes the mark off. Both lists are covered, so gifts
// restored at opening change together with those won since.
void LuckyDrawFullScreenPanel::FadeCachedObjects(bool isActive) {
    for (const auto* row : {&collectedCurrencyObjects, &restoredCurrencyObjects}) {
        for (const Ref<CurrencyObject>& object : *row) {
            if (object) {
                object->SetCancelSymbolState(isActive);
                object->FadeColors(isActive, 0.5f);
            }
        }
    }
}

// Reads the step and the opening's count from the event, so it has to run before the run is reset.
// With no avatar won yet, a second opening that is collected gives ":avatar2_True".
void LuckyDrawFullScreenPanel::LogGameplayDetails(bool collectGift) const {
    const LuckyDraw& draw = *Draw();
    EventLogger::LogInGameEventCustom(draw.ReportedName(), draw.StartDateString(),
                                      draw.ReportSuffix() + std::to_string(draw.restartInPeriod) + "_" +
                                          TrueOrFalse(collectGift),
                                      static_cast<float>(draw.step));
    EventLogger::LogLuckyDrawCachedItems(draw.startDateTime, draw.restartInPeriod, collectGift, draw.WithAvatar(),
                                         draw.step);
}

// The cost is worked out again from failCount, so this has to run before that count changes. A
// continue at step 3 is reported as "Continue_3".
void LuckyDrawFullScreenPanel::LogContinue() const {
    const LuckyDraw& draw = *Draw();
    EventLogger::LogInGameEventCustom(draw.ReportedName(), draw.StartDateString() + draw.ReportSuffix(),
                                      "Continue_" + std::to_string(draw.step), static_cast<float>(draw.ContinueCost()));
    EventLogger::LogLuckyDrawContinue(draw.startDateTime, draw.restartInPeriod, draw.WithAvatar(), draw.step,
                                      draw.ContinueCost());
}

} // namespace InGameEvents::LuckDrawEvent
