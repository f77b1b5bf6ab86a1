#pragma once

#include "game/level_ui/styles/stylized_panel.h"

/// The message of a tutorial in a level, with an arrow that the tutorial manager points.
class TutorialPanel : public StylizedPanel {
public:
    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;
    /// Always completes its command.
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    void SetText(std::string_view message);
    /// Shows the words that ask for a touch, once touches count.
    void ActivateTapToContinueText(float afterSeconds);

    Ref<Node> arrowRect;

protected:
    void Awake() override;

private:
    Ref<Text> messageText;
    Ref<Text> tapToContinueText;
};
