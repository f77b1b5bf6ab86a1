#pragma once

#include "engine/scene/component.h"

/// Slides in as a level starts, to remind the player of an event's bonus. The events make their pins below it.
class GameplayPin : public Component {
public:
    /// Shows the pin of the first event, by the catalog's `gameplayPin`, that has one.
    void Initialize();
    Task Hide(bool withAnimation);

protected:
    void Awake() override;

private:
    bool TryToActivatePin();
    Task Show();

    Vec2 originalPosition{0};
};
