#pragma once

#include "engine/scene/binding.h"
#include "engine/scene/component.h"

class ScrollView;

/// What the two components share that hide the rows of a long list while they are out of view. The list's layout is
/// off meanwhile, so that hiding a row moves no other.
class RowOcclusion : public Component {
protected:
    /// Takes the scroll view on this node and those of its rows that pass the test. False when there is no view.
    bool CollectRows(bool (*isWanted)(const Node& row));
    void SetLayoutEnabled(bool enabled);
    /// Once the layout has had time to place the rows.
    void ScrollSoon();
    /// The bounds are heights in the scroll view's space, and count as inside.
    void ShowRowsBetween(float bottom, float top);
    virtual void OnScroll() = 0;

    Ref<ScrollView> scrollRect;
    std::vector<Ref<Node>> items;
};

/// For any vertical list, from `Enable` on.
class ScrollRectOcclusion : public RowOcclusion {
public:
    /// Takes the rows that are active now, where they are now.
    void Enable();
    /// Rows that are hidden stay so.
    void Disable();

private:
    void OnScroll() override;

    bool isOccluding = false;
};

/// For the store's list, from `Init` on. It leaves alone the tiles that cannot be bought.
class StorePanelScrollRectOcclusion : public RowOcclusion {
public:
    void Describe(Fields& fields) override;

    void Init();
    void EnableGridComponents();
    void DisableGridComponents();
    void Reset() { initialized = false; }

protected:
    void OnEnable() override { onEnableCallback(); }
    void Start() override;
    /// A tile that changes its size while the layout is off would overlap the next one: then the list is laid
    /// out again, whole.
    void LateUpdate() override;

private:
    void OnScroll() override;
    bool HasRowResized() const;
    void ShowAllRows();

    float disableMarginTop = 0;
    float disableMarginBottom = 0;
    Binding onEnableCallback;
    bool initialized = false;
    bool hasDisabledGridComponents = false;
    /// The rows' sizes when the layout was turned off.
    std::vector<Vec2> disabledSizes;
};
