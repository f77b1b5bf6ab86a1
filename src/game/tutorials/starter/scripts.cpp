/*
 * Maps each step of the starter scripts to a piece to highlight, a message and sometimes a
 * particle. Present only sets a step up: the manager moves the script on when the piece pops, the
 * merge is done or the goals are tapped. The piece indices rely on boosters coming first among the
 * active units, the newest in front, so a change to a level's pieces or to the order of steps can
 * make an index name another piece.
 */
#include "game/tutorials/starter/scripts.h"

#include "engine/assets/phrases.h"
#include "game/foundation/constants.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/pieces/unit_identity.h"
#include "game/services/analytics/event_logger.h"
#include "game/tutorials/starter/tutorial_manager.h"
#include "game/ui/controls/input_handler.h"

namespace StarterTutorial {

void BubblePopTutorial::Present(Step shown) {
    switch (shown) {
    case Step::PopBubbles:
        FocusOnHighlightedUnit(0, GetLocalizedMessage("Tutorials/Starter/PopBubbles/Step1"));
        InputHandler::Instance()->EnableInputDown([](Vec2) { EventLogger::LogFirstInput(); }, true, false, this);
        break;
    case Step::FocusOnObjectives:
        // This step begins once the group of the first step has popped, so the pop is reported
        // here, and only while the start flow is still at the stage before it.
        if (QZPlayerPrefs::GetInt(PlayerprefKeys::startFlowStep) == Constants::START_FLOW_STEP_BEFORE_FIRST_POP) {
            EventLogger::LogFirstBubblePop();
        }
        FocusOnObjectives(GetLocalizedMessage("Tutorials/Starter/PopBubbles/Step2"));
        break;
    case Step::CreateHorizontalRocket:
        FocusOnHighlightedUnit(0, GetLocalizedMessage("Tutorials/Starter/PopBubbles/Step3"));
        break;
    case Step::PopHorizontalRocket:
        // Index 0 is now the rocket made in the step before, as the newest booster comes first.
        FocusOnHighlightedUnit(0, GetLocalizedMessage("Tutorials/Starter/PopBubbles/Step4"));
        tutorialManager->ShowParticle(0, "horizontal_rocket_tutorial_particle");
        break;
    }
}

void CrossRocketTutorial::Present(Step shown) {
    switch (shown) {
    case Step::CreateHorizontalRocket:
        // The placed rocket holds index 0, so 1 is the first piece after it. Once the new rocket
        // exists the two rockets hold 0 and 1, and the next step has to use 2.
        FocusOnHighlightedUnit(1, GetLocalizedMessage("Tutorials/Starter/PopBubbles/Step3"));
        break;
    case Step::PopBubbles:
        FocusOnHighlightedUnit(2, GetLocalizedMessage("Tutorials/Starter/CreateCrossRocket/Step2"));
        break;
    case Step::WaitForMergingBoosters:
        WaitForMergingBoosters(0, BoosterType::CrossRocket);
        break;
    case Step::PopCrossRocket:
        FocusOnHighlightedUnit(0, GetLocalizedMessage("Tutorials/Starter/CreateCrossRocket/Step3"));
        tutorialManager->ShowParticle(0, "cross_rocket_tutorial_particle");
        break;
    }
}

void CrossRocketTutorialV2::Present(Step shown) {
    switch (shown) {
    case Step::PopBubbles:
        // Both rockets are there from the start, so the group to pop is at index 2 at once.
        FocusOnHighlightedUnit(2, GetLocalizedMessage("Tutorials/Starter/CreateCrossRocket/Step2"));
        break;
    case Step::WaitForMergingBoosters:
        WaitForMergingBoosters(0, BoosterType::CrossRocket);
        break;
    case Step::PopCrossRocket:
        FocusOnHighlightedUnit(0, GetLocalizedMessage("Tutorials/Starter/CreateCrossRocket/Step3"));
        tutorialManager->ShowParticle(0, "cross_rocket_tutorial_particle");
        break;
    }
}

void BombTutorial::Present(Step shown) {
    switch (shown) {
    case Step::PopBubbles:
        // The two cross rockets hold 0 and 1. After the merge the bomb is the newest booster and
        // is found at 0.
        FocusOnHighlightedUnit(2, GetLocalizedMessage("Tutorials/Starter/CreateBomb/Step1"));
        break;
    case Step::WaitForMergingBoosters:
        WaitForMergingBoosters(0, BoosterType::Bomb);
        break;
    case Step::PopBomb:
        FocusOnHighlightedUnit(0, GetLocalizedMessage("Tutorials/Starter/CreateBomb/Step2"));
        tutorialManager->ShowParticle(0, "bomb_tutorial_particle");
        break;
    }
}

void HiveTutorial::Present(Step shown) {
    if (shown == Step::PopBubbles) {
        // Taken from Phrases directly, so the wording does not change with the new tutorial
        // layout.
        FocusOnHighlightedUnit(0, Phrases::Get("TutorialText/TapToBubblesForDropObject"));
    }
}

} // namespace StarterTutorial
