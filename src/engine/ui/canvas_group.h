#pragma once

#include "engine/render/draw_list.h"

/// Fades a subtree as a whole, disables its controls, or lets touches through it.
class CanvasGroup : public DrawModifier {
public:
    void Describe(Fields& fields) override;
    void Modify(DrawState& state) override;

    /// It has no say in touches: a transparent group still blocks.
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = Clamp01(value); }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoresParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    /// Whether the groups on and above a node let it be used.
    static bool AllowsInteraction(const Node& node);

private:
    void RefreshControls();

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};
