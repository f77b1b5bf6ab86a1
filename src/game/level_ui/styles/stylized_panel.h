#pragma once

#include "game/level/content/level_rank.h"
#include "game/ui/panels/panel.h"

/// A panel that wears the look of the level's rank. The prefab level_ui/ranked_popup has a frame and a title that do.
class StylizedPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    /// Styles every `StylizedComponent` of the panel. Subclasses call it first.
    void Initialize(Ref<MenuController> menuController = nullptr) override;
    /// Styles the panel for any rank, until it is next initialized.
    void ShowRank(LevelRank rank);

protected:
    /// Hides the way on, and grows it in after a delay.
    static void RevealLater(const AnyNode& target, float seconds);

    LevelRank levelRank = LevelRank::Normal;

private:
    /// Goes by the level that was just completed.
    bool initializeAfterLevelComplete = false;
};
