#pragma once

#include "engine/scene/component.h"
#include "game/minigames/match3/pieces.h"

#include <string>
#include <vector>

namespace MiniGames::Match3 {

/// Points a player who stops tapping at the best move: the strongest booster, else the largest group.
class TutorialManager : public Component {
public:
    void Describe(Fields& fields) override;
    // NOT BUILT YET: the scripted opening of the first levels' board, which the level's own tutorial asks for here.
    void CheckTutorial() {}
    bool IsActive() const { return isActive; }
    /// Which pieces may be tapped while a guided step runs.
    bool CheckIfUnitIsHighlighted(const Ref<Unit>& unit) const;
    /// "IntroB" lets only the first lit piece through; "IntroC" and any other variation let any lit piece through.
    static bool IsTapAllowed(const std::string& variation, const std::vector<Ref<Unit>>& highlighted,
                             const Ref<Unit>& unit);
    void ShowHighlightUnits();
    void HideHighlightUnits();
    const std::vector<Ref<HighlightMask>>& ActiveMasks() const { return activeHighlightMasks; }

    std::vector<Ref<Unit>> highlightedUnits;

private:
    Ref<Node> light;
    std::vector<Ref<HighlightMask>> activeHighlightMasks;
    bool isActive = false;
};

} // namespace MiniGames::Match3
