#pragma once

#include "engine/render/screen.h"
#include "engine/scene/component.h"

/// An upright orthographic view, centred on its node.
class Camera : public Component {
public:
    static constexpr float DEFAULT_SIZE = 10.24f;

    void Describe(Fields& fields) override;

    /// The camera that was enabled last and still is; empty when there is none.
    static Ref<Camera> Main();
    /// What the screen shows of the world: the main camera's view, or without one the default view of the origin.
    static Rect View();
    static Vec2 ScreenToWorld(Vec2 screenPoint);
    static Vec2 WorldToScreen(Vec2 worldPoint);

    /// Half the height of the view.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { orthographicSize = size; }
    Color Background() const { return background; }
    void SetBackground(Color color) { background = color; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize = DEFAULT_SIZE;
    Color background = Color::Black();
};
