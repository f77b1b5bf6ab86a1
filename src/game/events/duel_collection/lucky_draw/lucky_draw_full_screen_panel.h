#pragma once

#include "game/events/duel_collection/lucky_draw/lucky_draw.h"
#include "game/events/framework/ui/in_game_event_panel.h"

class Canvas;
class CurrencyObject;
class GoldIndicator;
class Image;
class LayoutElement;
class Text;

namespace InGameEvents::LuckDrawEvent {

class LuckyDrawStepIndicator;

/// One of the four cards that move, turn and carry a gift.
class LuckyDrawCard : public Component {
public:
    void Describe(Fields& fields) override;

    void SetCardBack(const Sprite& sprite);
    /// The thief's picture, on a face-up card without a gift.
    void SetInnerImageState(bool isActive);
    void SetShineEffectState(bool isActive);
    void SetCanvasGroupState(bool isActive);
    void SetCurrencyObject(Ref<CurrencyObject> object);
    Ref<CurrencyObject> GetCurrencyObject() const { return currencyObject; }
    void ResetCurrencyObject() { currencyObject = nullptr; }
    void SetCurrencyObjectState(bool isActive);
    bool IsDisabled() const { return disabled; }

    Ref<Image> cardBackImage;

private:
    Ref<CanvasGroup> canvasGroup;
    Ref<Node> innerImage;
    Ref<Image> shineEffect;
    Ref<CurrencyObject> currencyObject;
    bool disabled = false;
};

/// The table of four face-down cards on which a run is played.
class LuckyDrawFullScreenPanel : public InGameEventFullScreenPanel {
public:
    /// The card looks of the steps below `stepLimit`.
    struct CardTemplate {
        void Describe(Fields& fields);

        int stepLimit = 0;
        std::vector<Sprite> staticCardSprites;
        Sprite cardBackSprite;
        Sprite stepSprite;
        Color color;
    };

    /// A card's resting place in the deck.
    struct CardTransformData {
        Vec2 localPosition;
        Vec2 localScale;
        float eulerAngle = 0;
    };

    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menu = nullptr) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    bool CanDisableOnClose() const override { return false; }
    void SetState(bool active) override;
    void ResetPanel() override;

    void Click(int cardIndex);
    void TryToCollectGifts(bool force);
    void TryToContinueWithGold();
    void LeaveWithOutGifts();
    void ShowConfirmationPanel();

    /// The background and number colour of a step's item on the strip.
    std::pair<Sprite, Color> GetStepItemUIProperties(int stepIndex) const;
    void SetMaskState(bool isActive);
    void SetCollectableGiftsCanvasState(bool isActive);
    void SetStaticCardsCanvasState(bool isActive);
    void SetStepIndicatorCanvasState(bool isActive);
    void SetGoldIndicatorState(bool isActive);
    void FadeCachedObjects(bool isActive);
    void HighlightCollectButton(bool isActive);

    /// The thief's chance at the present step.
    float GetEmptyGiftChanceCoefficient(bool disabledCardExists, const LuckyDrawGiftPack& pack) const;
    /// Scales the gifts so that all chances add up to 100, and draws one. `roll` is from 1 to 100.
    static int SelectLuckyDrawGift(std::vector<LuckyDrawGift>& candidates, float roll);

    bool grandPrizeCollected = false;
    int selectedCardIndex = 0;
    std::vector<LuckyDrawGift> selectedGiftList;
    /// One-shot hooks for the tutorial.
    Action CardClickCallback;
    Action CollectGiftCallback;

    // What the tutorial shows over the table.
    Ref<LuckyDrawStepIndicator> StepIndicator() const { return luckyDrawStepIndicator; }
    Ref<Node> GrandPrizeTransform() const { return grandPrizeTransform; }
    Ref<Node> tutorialBubble;
    Ref<Text> tutorialBubbleText;
    Ref<Node> tutorialArrow;

protected:
    void Awake() override;

private:
    Ref<LuckyDraw> Draw() const { return inGameEvent.As<LuckyDraw>(); }
    Ref<LuckyDrawUIController> Controller() const;
    void ChangeState(int state);
    int CurrentState() const;
    void SetContinueCostText(int cost);
    void SetProgression();
    Task ShowCards(CancellationToken opening);
    Task HideCards(CancellationToken opening);
    /// Ends the draw under way with the table's closing, and settles the step that its won card has earned.
    void EndTheDraw();
    void SetCardGifts();
    void ResetCardGifts();
    void SetCardShadowState(bool isActive);
    void SetTemplate();
    const CardTemplate& TemplateFor(int step) const;
    void RefreshCurrentTemplate();
    Task CardsMoveAnimation(bool rising, float duration, CancellationToken opening);
    Task MoveTargetCard(int index, bool rising, float duration, float delay, CancellationToken opening);
    float CardsTurnAnimation(bool showCardFront, float delay);
    Task CollectSelectedGift(CancellationToken opening);
    Task AddCurrencyObjectInToGiftsPanel(std::shared_ptr<Gifts::ConsumableItem> item);
    Vec2 GetActiveCurrencyObjectPosition(const Gifts::ConsumableItem& item) const;
    Ref<CurrencyObject> FindInRow(const Gifts::ConsumableItem& item) const;
    void ClearCollectedGiftsLayoutElements();
    Task AnimateGrandPrize(CancellationToken opening);
    void ResetGrandPrize();
    void LogGameplayDetails(bool collectGift) const;
    void LogContinue() const;
    std::optional<int> TryToGetDisabledCardIndex() const;

    Ref<MenuController> menuController;
    /// Cancelled when the table closes: a draw belongs to the opening in which its card was picked, as the cards
    /// and their gifts are put away with the closing.
    CancellationSource opening;
    /// A won card's gift is cached, and the step it moves the run on to is still to come.
    bool isStepOwed = false;
    Ref<LuckyDrawStepIndicator> luckyDrawStepIndicator;
    Ref<Node> collectedGiftsLayout;
    Ref<LayoutElement> collectedObjectPositionReferenceLayout;
    /// Says what the row is for while it holds nothing.
    Ref<Node> emptyRowHint;
    std::vector<Ref<CurrencyObject>> collectedCurrencyObjects;
    std::vector<Ref<CurrencyObject>> restoredCurrencyObjects;
    Ref<Node> grandPrizeTransform;
    Ref<Canvas> grandPrizeCanvas;
    Ref<CustomButton> leaveButton;
    Ref<CustomButton> continueButton;
    Ref<Node> failPanelButtonsParent;
    Ref<Text> continueText;
    Ref<Text> continueCostText;
    Ref<Node> continueCostHolder;
    Sprite cardFrontSprite;
    Sprite cardBackSprite;
    std::vector<Ref<Image>> staticCards;
    std::vector<Ref<LuckyDrawCard>> activeCards;
    std::vector<Ref<Node>> activeCardShadows;
    std::vector<CardTemplate> cardTemplates;
    std::vector<CardTransformData> cardTransformDatas;
    const CardTemplate* currentCardTemplate = nullptr;
    Ref<Canvas> staticCardsCanvas;
    Ref<Canvas> collectableGiftsCanvas;
    Ref<Canvas> stepIndicatorCanvas;
    Ref<Canvas> collectButtonCanvas;
    Ref<GoldIndicator> goldIndicator;
    Ref<Image> mask;
};

} // namespace InGameEvents::LuckDrawEvent
