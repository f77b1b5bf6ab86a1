#pragma once

#include "engine/ui/pointer.h"
#include "game/ui/panels/panel.h"

class CanvasGroup;
class EventTrigger;

namespace Menu::UI {

/// Explains a feature: its groups pop in one after another, and then a tap anywhere closes it. A swipe over it moves
/// nothing: one that lives on a page of the menu would otherwise turn its page away, out of reach of the closing tap,
/// and leave the menu's mask over everything.
class InfoPanel : public Panel, public DragHandler {
public:
    void Describe(Fields& fields) override;
    void OnDrag(const PointerEvent&) override {}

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
