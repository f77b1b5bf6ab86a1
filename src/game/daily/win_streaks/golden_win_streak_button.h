#pragma once

#include "engine/render/sprite.h"
#include "game/daily/win_streaks/win_streak_button.h"

class Image;
class Text;

/// The golden streak's ring on the menu, which opens the golden panel.
class GoldenWinStreakButton : public WinStreakButton {
public:
    void Describe(Fields& fields) override;

    void SetState(bool isActive) override;
    void Animate() override;
    void ShowGoldenWinStreakPanel();

    /// The ring's fill for a count: only a full streak closes it.
    static float RingValue(int count);

private:
    void SetProgressionIndicator(int count, bool withAnimation, Action callback = {});
    void PlaceHead(float fill);
    void SetCountText(std::optional<int> count = std::nullopt);
    void SetCountStyle(bool isFull);

    Ref<Image> winStreakCountBg;
    Ref<Text> winStreakCountText;
    Ref<Image> filledImage;
    Ref<Node> progressHeadTransform;
    Sprite darkGreyTimerBackground;
    Sprite greenTimerBackground;
    std::string darkGreyTextOutline;
    std::string greenTextOutline;
};
