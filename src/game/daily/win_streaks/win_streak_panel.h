#pragma once

#include "game/daily/win_streaks/streak_data.h"
#include "game/ui/panels/info_panel.h"

class Image;
class Text;

/// Explains one kind of win streak. Closing it makes a newly introduced streak active.
class WinStreakPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    virtual StreakType GetStreakType() const = 0;

protected:
    Ref<Text> descriptionText;
};

/// The three steps of the classic streak, with a flag on the one reached.
class ClassicWinStreakPanel : public WinStreakPanel {
public:
    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;
    StreakType GetStreakType() const override { return StreakType::Classic; }

private:
    Ref<Node> flag;
    /// One for each count, 1 to 3.
    std::vector<Ref<Node>> flagPositions;
};

/// The golden streak's bar of ten wins, and the way into a level.
class GoldenWinStreakPanel : public WinStreakPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    StreakType GetStreakType() const override { return StreakType::Golden; }
    /// The overlay shows first, and this panel returns after it.
    void ShowInfoPanel();

private:
    void SetUI();

    Ref<MenuController> menuController;
    Ref<CustomButton> infoButton;
    Ref<Text> winStreakCountText;
    Ref<Image> filledImage;
    Ref<Node> pieceLayout;
};

/// A tap-anywhere explanation of the golden streak, with an example bar.
class WinStreakInfoPanel : public Menu::UI::InfoPanel {
public:
    void Describe(Fields& fields) override;

    void Close(Action callback = {}, bool ignoreCommand = false) override;

protected:
    void SetUITexts() override;

private:
    Ref<Text> beatLevels;
    Ref<Text> winStreakCountText;
    Ref<Image> filledImage;
};
