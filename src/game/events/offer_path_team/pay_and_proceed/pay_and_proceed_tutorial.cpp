#include "game/events/framework/tutorials/one_step_event_tutorial.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"

/// Its event starts as every run does; the tutorial only shows its page.
class PayAndProceedTutorial final : public OneStepEventTutorial {
public:
    InGameEvents::InGameEventType GetEventType() const override { return InGameEvents::InGameEventType::PayAndProceed; }

protected:
    Ref<Panel> TutorialPanel() const override {
        const Ref<InGameEvents::InGameEventUIController> controller = UIController();
        return controller ? Ref<Panel>(controller->EventFullScreenPanel()) : nullptr;
    }
};

REGISTER_TYPE(PayAndProceedTutorial);
