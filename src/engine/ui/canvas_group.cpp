#include "engine/ui/canvas_group.h"

#include "engine/core/fields.h"
#include "engine/ui/selectable.h"

REGISTER_TYPE(CanvasGroup);

void CanvasGroup::Describe(Fields& fields) {
    DrawModifier::Describe(fields);
    fields("alpha", alpha);
    fields("interactable", interactable);
    fields("blocksRaycasts", blocksRaycasts);
    fields("ignoreParentGroups", ignoreParentGroups);
}

void CanvasGroup::Modify(DrawState& state) {
    state.alpha = ignoreParentGroups ? alpha : state.alpha * alpha;
}

void CanvasGroup::SetInteractable(bool value) {
    if (std::exchange(interactable, value) != value) {
        RefreshControls();
    }
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (std::exchange(ignoreParentGroups, value) != value) {
        RefreshControls();
    }
}

void CanvasGroup::RefreshControls() {
    for (const Ref<Selectable>& control : node->GetAllInChildren<Selectable>()) {
        control->RefreshState();
    }
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    const Ref<CanvasGroup> group = node.Get<CanvasGroup>();
    if (group && group->IsEnabled() && (!group->interactable || group->ignoreParentGroups)) {
        return group->interactable;
    }
    return !node.ParentPointer() || AllowsInteraction(*node.ParentPointer());
}
