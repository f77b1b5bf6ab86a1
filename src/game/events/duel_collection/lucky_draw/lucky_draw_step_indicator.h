#pragma once

#include "game/events/duel_collection/lucky_draw/lucky_draw.h"

class Image;
class Text;
class UserAvatarImage;

namespace InGameEvents::LuckDrawEvent {

class LuckyDrawFullScreenPanel;

/// One numbered step of the strip.
class StepItemUI : public Component {
public:
    void Describe(Fields& fields) override;

    void SetStepIndex(int number, bool isCompleted);
    void SetCompletedBG(bool isActive);
    int StepIndex() const { return stepIndex; }
    /// White with an outline once completed, the template's colour before.
    void SetTextColor(Color color, bool isUnderlayColorActive);
    void SetBackgroundImage(const Sprite& sprite);

private:
    Ref<Image> backgroundImage;
    Ref<Node> stepIndexBackgroundImage;
    Ref<Text> stepIndexText;
    int stepIndex = 0;
};

/// The row of step numbers on the card table, with a marker over the present step. It scrolls as the run goes on.
class LuckyDrawStepIndicator : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(int index);
    void IncreaseStep(float tweenDuration);
    /// For the tutorial: runs through every step and back.
    Task MoveToLastStep();

    int stepIndex = 0;

private:
    Ref<LuckyDraw> Draw();
    Ref<LuckyDrawFullScreenPanel> Table();
    void SetStepItemUI(StepItemUI& item, int number);
    void SetIndicatorPosition(int index, bool withAnimation);
    void DecreaseStep();
    Task MarkCompleted(int number);
    void Recycle();

    Ref<LuckyDraw> luckyDraw;
    Ref<Node> indicator;
    std::vector<Ref<StepItemUI>> stepItemUIs;
    std::vector<Vec2> stepItemPositions;
    float distanceX = 0;
};

/// The grand prize, gold and an avatar while that is still to be won; crossed out when the player would give it up.
class GrandPrizeArea : public Component {
public:
    void Describe(Fields& fields) override;

    void CheckFields();
    Task AnimateImages();
    void HighlightGoldAmount();

protected:
    void OnEnable() override { CheckFields(); }

private:
    Ref<LuckyDraw> Draw();

    Ref<LuckyDraw> luckyDraw;
    Ref<UserAvatarImage> userAvatarImage;
    Ref<Text> goldAmountText;
    Ref<Node> crossIcon;
    Ref<Image> goldIcon;
};

} // namespace InGameEvents::LuckDrawEvent
