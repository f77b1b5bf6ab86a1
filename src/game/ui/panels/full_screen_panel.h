#pragma once

#include "game/ui/panels/panel.h"

class CanvasGroup;

/// A panel that covers the screen. It fades in, hides at once, and never calls the callbacks of `Open` and `Close`.
class FullScreenPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    /// Puts the content back into its starting state, each time that the panel is shown.
    virtual void ResetPanel() = 0;
    virtual void SetState(bool active);

    static void FadeInOrHide(const Ref<CanvasGroup>& group, bool active);

    bool isActive = false;

protected:
    Ref<CanvasGroup> canvasGroup;
};
