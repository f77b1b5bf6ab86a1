#pragma once

#include "engine/animation/tween.h"
#include "engine/render/sprite.h"

class Text;

/// The tooltip: a message with a pin that points at a target. It closes at the next touch or after a time. Take one
/// from the pool (`AlignableMessagePanel`), or put the prefab ui/tooltip into a screen.
class AlignableMessagePanel : public Component {
public:
    /// The automatic ones choose the side towards the centre of the reference panel; without one, below or right.
    enum class Position { AutoVertical, AutoHorizontal, Above, Below, Right, Left };
    enum class CloseOption { Input, Time };
    NAMED_MEMBER_ENUM(TemplateType, Gold, Blue);

    struct PanelTemplate {
        void Describe(Fields& fields);

        TemplateType templateType = TemplateType::Gold;
        Sprite background;
        Sprite pinUp;
        Sprite pinSide;
        Sprite pinDown;
        Color textColor;
    };

    /// How far the pin is from the panel's end, when the target is near an edge of the screen.
    static constexpr float MARGIN_X = 102;
    static constexpr float MARGIN_Y = 102.6f;

    void Describe(Fields& fields) override;

    /// Showing it again for the same target closes it.
    void Show(const AnyNode& target, std::string_view message, Position position = Position::AutoVertical,
              const AnyNode& referencePanel = nullptr, const AnyNode& parent = nullptr,
              CloseOption closeOption = CloseOption::Input, std::optional<float> displayTime = std::nullopt,
              bool pinActive = true, TemplateType templateType = TemplateType::Gold);
    virtual void Hide(bool withAnimation = false);
    void ResetPanel(bool withAnimation = false, bool disableInputHandler = true);
    /// Whether the bubble is showing: a pooled tooltip goes back to its pool, a placed one only hides its bubble.
    bool IsPanelActive() const { return node->IsActiveSelf() && panel->IsActiveSelf(); }
    bool IsPoolObject() const;

    /// Places and shows the panel. False when it closed instead, as the target was the one shown.
    bool AlignPanel(const AnyNode& target, Position position, const AnyNode& referencePanel = nullptr,
                    CloseOption closeOption = CloseOption::Input, bool pinActive = true);
    void SetTemplate(TemplateType templateType);
    void SetMessageText(std::string_view text);
    void SetState(bool isActive, bool withAnimation);
    void DisablePanel();

protected:
    Ref<Node> panel;
    Ref<Text> messageText;
    /// The target that it is showing for.
    Ref<Node> cachedTransform;

private:
    void CloseAtNextTouch();
    void PlaceBeside(const Node& target, Position side, bool pinActive);
    float PinOffset(Position side) const;
    void SetPinState(Position side);
    void LocatePin(Position side, float anchor, float pinPosition);
    void SetTextPreferredWidth();

    Ref<Image> bgImage;
    /// The pins for a panel below, beside and above its target.
    Ref<Image> pinUp;
    Ref<Image> pinSide;
    Ref<Image> pinDown;
    std::vector<PanelTemplate> templates;
    Tween resetTween;
};
