#pragma once

#include "game/events/framework/stages/stage_based.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"

namespace InGameEvents {

/// The menu button of an event that climbs a track of stages: its bar shows one stage at a time, with the claim look
/// while a stage's gift waits, and its dot counts the gifts to claim. A subclass says how many there are.
class StageTrackUIController : public InGameEventUIController {
public:
    void InitializeEventButton() override;
    /// Fills the bar with every token still on its way to the button.
    Task SetEventButtonProgression(bool withAnimation) override;
    /// When a panel closes: the stage in play, as it stands.
    void SetEventButtonProgressionOnPanelClose();
    void CheckNotificationObjectState();

protected:
    /// The gifts earned and not claimed yet.
    virtual int ClaimableGiftCount() const = 0;
    /// Whether the dot is on for something else than a gift to claim.
    virtual bool HasNewsBesidesGifts() { return false; }
    /// One stage's bar, less the tokens still on their way; `withTarget`, it moves on to take them in.
    virtual MenuButton::Progression ProgressOfStage(int stage, int pending, bool withTarget) const;

    /// Fills the bar of the stage that the button shows, less `pending` tokens, and then sees to the dot.
    Task FillButtonBar(int pending, bool withTarget);
    const IStages& StagesOfEvent() const;
};

} // namespace InGameEvents
