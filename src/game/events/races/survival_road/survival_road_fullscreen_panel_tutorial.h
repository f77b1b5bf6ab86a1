#pragma once

#include "engine/scene/component.h"

class AlignableMessagePanel;
class InGameEventTutorialManager;

namespace InGameEvents {
class SurvivalRoad;
class SurvivalRoadFullScreenPanel;
} // namespace InGameEvents

/// The road screen's first showing in a race: three bubbles, each lifting the part of the screen that it explains
/// (the crowd, the road, the prize), each gone on by a touch anywhere.
class SurvivalRoadFullscreenPanelTutorial : public Component {
public:
    void Describe(Fields& fields) override;

    void Activate();
    Task ExecuteTutorialProcess();

private:
    Ref<InGameEventTutorialManager> TutorialManager() const;
    Ref<InGameEvents::SurvivalRoad> SurvivalRoad();
    Ref<AlignableMessagePanel> MessagePanel();
    void CompeteWith100Players();
    void Beat7Levels();
    void ShowGrandPrize();
    void ShowMessage(const Ref<Node>& anchor, const Ref<Node>& part, const std::string& text, bool above);
    void MoveToNextStepOnInputDown();
    void CompleteCommand();

    Ref<InGameEvents::SurvivalRoad> survivalRoad;
    Ref<InGameEvents::SurvivalRoadFullScreenPanel> panel;
    int step = 0;
    Ref<AlignableMessagePanel> messagePanel;
    Ref<Node> competeWithPlayersTextPos;
    Ref<Node> beat7LevelsTextPos;
    Ref<Node> grandPrizeTextPos;
};
