#include "driver/star_hunt/star_hunt.h"
#include "engine/assets/phrases.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/menu/flow/menu_commands.h"

using namespace InGameEvents;
namespace Stages = IStageBasedAdditions;

namespace {

/// The present stage, as filled by that score.
MenuButton::Progression ProgressAt(const StarHunt& hunt, int score) {
    return {.current = Stages::GetEventScoreForTargetStage(hunt, {}, score),
            .max = Stages::GetTotalEventScoreForCurrentStage(hunt),
            .stageIndex = Stages::CurrentStageIndex(hunt) + 1};
}

MenuButton::Progression ProgressOf(const Ref<InGameEvent>& event) {
    const StarHunt& hunt = *event.As<StarHunt>();
    return ProgressAt(hunt, Stages::CurrentScore(hunt));
}

} // namespace

class StarHuntUIController : public InGameEventUIController {
public:
    void InitializeEventButton() override {
        eventButton->CheckLockObjectState();
        SetNotificationObjectState(inGameEvent->isReadyToActivation ||
                                   inGameEvent->eventState == InGameEventState::Completed);
        // What the last level earned is still on its way to the button.
        const int earned = InGameEventSystem::Instance()->GetCachedInGameEventItemCount(inGameEvent);
        shown = ProgressAt(Hunt(), Stages::CurrentScore(Hunt()) - earned);
        SetEventButtonProgressionFillAmount(shown);
    }

    Task SetEventButtonProgression(bool withAnimation) override {
        const int before = std::exchange(shown, ProgressOf(inGameEvent)).current;
        MenuButton::Progression rise = shown;
        if (withAnimation) {
            rise.target = std::exchange(rise.current, before);
        }
        return SetEventButtonProgressionFillAmount(rise);
    }

    std::string GetTutorialMessage() const override { return Phrases::Get("StarHunt/Tutorial"); }

    std::string GetButtonMessage() const override {
        return inGameEvent->isReadyToActivation ? Phrases::Get("StarHunt/Started") : "";
    }

    void ShowPanel() override {
        if (inGameEvent->IsReadyToIntroduce()) {
            MenuCommands::ShowNow(IntroductionPanel());
            return;
        }
        inGameEvent->SetIsReadyToActivation(false);
        SetNotificationObjectState(false);
        MenuCommands::ShowNow(EventPanel());
    }

    void ShowFullScreenPanel() override { MenuCommands::ShowNow(EventFullScreenPanel()); }

protected:
    void OnEnable() override { AttachTo<StarHunt>(); }

private:
    StarHunt& Hunt() const { return *inGameEvent.As<StarHunt>(); }

    MenuButton::Progression shown;
};

class StarHuntPanel : public InGameEventPanel {
public:
    void Describe(Fields& fields) override {
        InGameEventPanel::Describe(fields);
        fields.Required("bar", bar);
    }

protected:
    void Awake() override { FindEvent<StarHunt>(); }
    void OnEnable() override { bar->SetFillAmount(nullptr, ProgressOf(inGameEvent)); }

private:
    Ref<MenuButton::ProgressionBar> bar;
};

class StarHuntPage : public InGameEventFullScreenPanel {
public:
    void Describe(Fields& fields) override {
        InGameEventFullScreenPanel::Describe(fields);
        fields.Required("bar", bar);
    }

    void ResetPanel() override { bar->SetFillAmount(nullptr, ProgressOf(inGameEvent)); }

protected:
    void Awake() override { FindEvent<StarHunt>(); }

private:
    Ref<MenuButton::ProgressionBar> bar;
};

/// The hunt's rules and its end, on the frames of events/info_panel and events/result_panel.
class StarHuntNoticePanel : public InGameEventPanel {
protected:
    void Awake() override { FindEvent<StarHunt>(); }
};

REGISTER_TYPE(StarHuntUIController);
REGISTER_TYPE(StarHuntNoticePanel);
REGISTER_TYPE(StarHuntPanel);
REGISTER_TYPE(StarHuntPage);
