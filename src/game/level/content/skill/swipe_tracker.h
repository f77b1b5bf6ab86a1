#pragma once

#include "engine/scene/component.h"

class Unit;

namespace Gameplay {

/// Reports players who drag a piece instead of tapping it, during their first levels.
class SwipeTracker : public Component {
public:
    /// Switches the tracker on or off by the number of completed levels.
    void SetActive(int levelIndex);

private:
    struct Press {
        Ref<Unit> unit;
        Vec2 position;
        float seconds = 0;
    };

    void Update() override;
    void OnAnyUnitTouched(Ref<Unit> unit);
    void OnLevelFinished(bool);
    void CheckIfSwipeValid(const Press& released) const;

    std::optional<Press> press;
};

} // namespace Gameplay
