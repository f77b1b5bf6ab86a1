#pragma once

#include "engine/animation/tween.h"

class Image;
class Text;

/// A short line that pops up, floats upwards and fades: `WarningMessageText::Warning(text)` from anywhere.
class WarningMessageText : public Component {
public:
    static inline Signal<std::string> Warning;
    /// The message, the label's local position and the seconds.
    static inline Signal<std::string, Vec2, float> WarningWithPositionAndDuration;
    /// The message over a point of the world, such as the place whose tap it answers.
    static inline Signal<std::string, Vec2> WarningOver;

    void Describe(Fields& fields) override;

    /// Where the label first stood, for as long as the message takes to read.
    void ShowMessage(const std::string& message);
    void ShowMessage(const std::string& message, Vec2 position, float duration);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Text> messageText;
    /// Drawn behind the line, grown to fit it, so that it reads on any screen.
    Ref<Image> backing;
    std::optional<float> backingAlpha;
    std::optional<Vec2> messageTextCachedPosition;
    Tween sequence;
};
