/*
 * Keeps the enabled cameras in the order they were enabled, and converts points between screen and
 * world through the view of the last one.
 */
#include "engine/render/camera.h"

#include "engine/core/fields.h"
#include "engine/core/per_run.h"

REGISTER_TYPE(Camera);

namespace {

PerRun<std::vector<Ref<Camera>>> enabledCameras;

} // namespace

void Camera::Describe(Fields& fields) {
    fields("orthographicSize", orthographicSize);
    fields("background", background);
}

Ref<Camera> Camera::Main() {
    return enabledCameras->empty() ? nullptr : enabledCameras->back();
}

// The height is fixed by the camera and the width follows the screen's shape: size 10 at an aspect
// of 0.5 shows 10 x 20.
Rect Camera::View() {
    const Ref<Camera> camera = Main();
    const float height = 2 * (camera ? camera->orthographicSize : DEFAULT_SIZE);
    return Rect::FromCenter(camera ? camera->node->Position() : Vec2(0), {height * Screen::Aspect(), height});
}

Vec2 Camera::ScreenToWorld(Vec2 screenPoint) {
    const Rect view = View();
    return view.min + screenPoint / Screen::Size() * view.Size();
}

Vec2 Camera::WorldToScreen(Vec2 worldPoint) {
    const Rect view = View();
    return (worldPoint - view.min) / view.Size() * Screen::Size();
}

void Camera::OnEnable() {
    enabledCameras->push_back(this);
}

void Camera::OnDisable() {
    // Removes it wherever it stands, so the camera enabled before it takes over if it was the
    // last.
    std::erase(*enabledCameras, this);
}
