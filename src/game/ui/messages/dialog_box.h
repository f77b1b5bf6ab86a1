#pragma once

#include "engine/animation/tween.h"
#include "engine/assets/prefab.h"

class Text;

/// The speech box of tutorials: a character beside a bubble whose text types itself out. A touch shows it whole.
class DialogBox : public Component {
public:
    enum class Position { Below, Above };

    void Describe(Fields& fields) override;

    /// Ends when the whole message shows, or the box is hidden. The margin is in canvas units.
    Task Display(std::string message, AnyNode targetRect, Position position, float margin = 0,
                 bool immediateShow = false);
    void DisplayImmediately(std::string_view message);
    /// Tells the player that a touch goes on, once the box waits for one.
    void ShowTapHint();
    void Hide();
    void Align(const AnyNode& targetRect, Position position, float margin);
    /// Puts this character beside the bubble, or else the box's own.
    void Initialize(const Prefab& character);

private:
    void SetTapHintActive(bool isActive);
    void StopListening();
    void StopTyping();

    Ref<Node> box;
    Ref<Node> speechBubble;
    Ref<Text> dialogText;
    Ref<Node> mainCharacterParent;
    Ref<Node> tapHint;
    Prefab mainCharacterFallbackObject;

    Ref<Node> mainCharacterObject;
    /// Counts the messages begun and cut short, so that a waiting `Display` can tell that its turn is over.
    int turn = 0;
    Tween animation;
    bool isListening = false;
};
