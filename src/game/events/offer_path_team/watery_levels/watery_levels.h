#pragma once

#include "game/event_face/in_game_event.h"
#include "game/event_face/menu_event_faces.h"
#include "game/ui/panels/panel.h"

namespace InGameEvents {

class WateryLevelsUIController;

/// What a run keeps: the levels won, and those whose win the panel has shown.
struct WateryLevelsData {
    void Describe(Fields& fields);

    int levelIndex = 0;
    int lastCompletedLevelIndex = 0;
};

/// Five levels in which the player fills the water instead of collecting goals. One run plays one of two sets of
/// level scenes, and the next run the other.
class WateryLevels : public InGameEvent, public Interfaces::IPlaysOwnLevels {
public:
    static constexpr int LEVEL_COUNT = 5;

    bool IsReadyToInteract() const override { return levelIndex > LEVEL_COUNT - 1; }
    void Initialize(const InGameEventData& record) override;
    void IncreaseEventScore(int value) override;
    InGameEventData GetEventData() const override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsReadyToShow() override;

    /// The set of scenes that this run plays: 0 or 1.
    int GetEventIndex() const { return eventIndex % 2; }
    /// The number of the next level's scene. The sets share scene 5.
    int GetLevelIndexForTargetScene() const { return levelIndex + GetEventIndex() * 4 + 1; }
    void IncreaseLastCompletedLevelIndex(int value);

    Ref<WateryLevelsUIController> WateryLevelsUIController() const;
    /// The panel, or null outside the menu.
    Ref<Panel> WateryLevelsPanel() const;

    /// The watery level scene of `GetLevelIndexForTargetScene`.
    std::string NextLevelScene() const override;
    Ref<Panel> LevelsPanel() const override { return WateryLevelsPanel(); }

    /// Levels won in this run.
    int levelIndex = 0;
    int lastCompletedLevelIndex = 0;
    /// A win waits to be shown on the panel.
    bool showEventPanel = false;
};

} // namespace InGameEvents
