#pragma once

#include "game/ui/panels/panel.h"

class CanvasGroup;
class EventTrigger;

namespace Menu::UI {

/// Explains a feature: its groups pop in one after another, and then a tap anywhere closes it.
class InfoPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;
    /// Plays the groups in, or closes the panel.
    Task SetInfoPanelState(bool isActive);

protected:
    void Start() override;
    virtual void SetUITexts() {}

    Ref<EventTrigger> eventTrigger;
    /// In the order in which they appear.
    std::vector<Ref<CanvasGroup>> innerCanvasGroups;

private:
    CancellationSource entrance;
};

} // namespace Menu::UI
