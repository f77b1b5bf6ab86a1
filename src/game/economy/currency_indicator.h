#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Canvas;
class CustomButton;
class Image;
class Text;

/// The base of the counters of gold and lives.
class CurrencyIndicator : public Component {
public:
    void Describe(Fields& fields) override;

    /// Where flying rewards land.
    virtual Ref<Node> Origin() const;
    void SetText(std::string_view value);
    void SetIcon(const Sprite& sprite);
    /// Lifts the counter above the mask that dims the screen.
    void HighlightIndicator(bool isActive);

    /// Runs on a tap in place of the usual action, until the counter is disabled.
    void SetOnClickCustomAction(Action action) { customAction = std::move(action); }
    void ClearOnClickCustomAction() { customAction = {}; }

protected:
    void OnEnable() override;
    void OnDisable() override { ClearOnClickCustomAction(); }

    /// The usual action of a tap. It is not run while the command queue is busy.
    virtual void OnClickAction() = 0;

    Ref<Text> text;
    Ref<Image> icon;

private:
    void OnClick();

    Ref<CustomButton> button;
    Ref<Canvas> canvas;
    Action customAction;
};
