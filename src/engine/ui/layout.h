#pragma once

#include "engine/core/named_enum.h"
#include "engine/scene/component.h"

/// Indexes a `Vec2`.
enum Axis { HORIZONTAL, VERTICAL };

/// What a node asks of a layout along one axis. A negative value means that it has no opinion.
struct LayoutSize {
    float min = -1;
    float preferred = -1;
    /// Its share of the room that is left over.
    float flexible = -1;
};

/// Layouts run once in a frame in which something changed, after `LateUpdate`, and never otherwise.
namespace Layout {

/// Lays out a subtree at once, for code that reads sizes or positions right after changing it.
void RebuildNow(const AnyNode& node);
/// Says that the node's content changed: its own layout and those around it run at the end of the frame.
void MarkDirty(const AnyNode& node);
/// Runs the layouts that are marked dirty now, instead of at the end of the frame.
void RunPending();
/// What the node asks for: its `LayoutElement`'s wishes, else its group's, its text's or its image's.
LayoutSize Measure(const Node& node, Axis axis);

} // namespace Layout

/// A component that takes part in layout. Every change around it marks its node dirty.
class LayoutComponent : public Component {
public:
    /// Places or sizes what this component controls. All widths are settled before any height.
    virtual void Arrange(Axis axis) {}

protected:
    void OnEnable() override { Layout::MarkDirty(node); }
    void OnDisable() override { Layout::MarkDirty(node); }
    void OnRectChanged() override { Layout::MarkDirty(node); }

    template <class T>
    void Change(T& setting, const T& value) {
        if (std::exchange(setting, value) != value) {
            Layout::MarkDirty(node);
        }
    }
};

/// Overrides what its node asks of the layout around it.
class LayoutElement : public LayoutComponent {
public:
    void Describe(Fields& fields) override;

    LayoutSize Wish(Axis axis) const { return {min[axis], preferred[axis], flexible[axis]}; }
    bool IgnoresLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value) { Change(ignoreLayout, value); }
    float PreferredWidth() const { return preferred.x; }
    void SetPreferredWidth(float value) { Change(preferred.x, value); }
    float PreferredHeight() const { return preferred.y; }
    void SetPreferredHeight(float value) { Change(preferred.y, value); }
    void SetMinWidth(float value) { Change(min.x, value); }
    void SetMinHeight(float value) { Change(min.y, value); }
    void SetFlexibleWidth(float value) { Change(flexible.x, value); }
    void SetFlexibleHeight(float value) { Change(flexible.y, value); }

private:
    bool ignoreLayout = false;
    Vec2 min{-1};
    Vec2 preferred{-1};
    Vec2 flexible{-1};
};

/// Gives its node the preferred size of its group, text or image, on the chosen axes.
class SizeFitter : public LayoutComponent {
public:
    void Describe(Fields& fields) override;
    void Arrange(Axis axis) override;

    bool Fits(Axis axis) const { return axis == HORIZONTAL ? fitsWidth : fitsHeight; }
    void SetFits(Axis axis, bool fits) { Change(axis == HORIZONTAL ? fitsWidth : fitsHeight, fits); }

private:
    bool fitsWidth = false;
    bool fitsHeight = false;
};
