/*
 * Opens like any other panel, then pops its groups in one by one while the closing tap is switched
 * off. Opening and the tap both go through SetInfoPanelState, which renews the entrance token on
 * every run. Only a run whose token still holds after the wait turns the tap on again.
 */
#include "game/ui/panels/info_panel.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"

REGISTER_TYPE(Menu::UI::InfoPanel);

namespace Menu::UI {

namespace {

constexpr float GROUP_INTERVAL_SECONDS = 0.25f;
constexpr float GROUP_GROW_SECONDS = 0.5f;
constexpr float GROUP_OVERSHOOT = 1.25f;

} // namespace

void InfoPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("eventTrigger", eventTrigger);
    fields("innerCanvasGroups", innerCanvasGroups);
}

void InfoPanel::Start() {
    SetUITexts();
    eventTrigger->onClick.Subscribe(this, [this] { SetInfoPanelState(false); });
}

Task InfoPanel::Open(Action callback) {
    Panel::Open(std::move(callback));
    SetInfoPanelState(true);
    co_return;
}

Task InfoPanel::SetInfoPanelState(bool isActive) {
    // Closing renews the token as well, so an entrance still waiting below cannot switch the tap
    // on for a closed panel.
    const CancellationToken superseded = entrance.Renew();
    eventTrigger->SetEnabled(false);
    if (!isActive) {
        Close();
        co_return;
    }

    std::vector<Task> pops;
    for (const Ref<CanvasGroup>& group : innerCanvasGroups) {
        Tween::KillTarget(group->node);
        group->node->SetLocalScale(0);
        if (group->node->IsActiveInHierarchy()) {
            // Counts only the shown groups, so a hidden one leaves no gap: the first starts after
            // 0.25 s, the second after 0.5 s.
            pops.push_back(Tween::Scale(group, 1, GROUP_GROW_SECONDS)
                               .SetEase(Ease::OutBack, GROUP_OVERSHOOT)
                               .SetDelay(static_cast<float>(pops.size() + 1) * GROUP_INTERVAL_SECONDS)
                               .Await());
        }
    }
    co_await WhenAll(std::move(pops));
    if (eventTrigger && !superseded.IsCancelled()) {
        eventTrigger->SetEnabled(true);
    }
}

} // namespace Menu::UI
