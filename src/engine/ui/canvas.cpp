/*
 * Keeps a root canvas that is not in the world as large as the screen and centred on its camera.
 * `FollowCameras` runs in two phases of the frame and goes through the enabled canvases;
 * `FollowCamera` does its work only if the node has moved or the camera's or screen's values
 * differ from the last ones.
 */
#include "engine/ui/canvas.h"

#include "engine/assets/shorthand.h"
#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "engine/core/per_run.h"

REGISTER_TYPE(Canvas);
REGISTER_SHORTHAND("sortingLayer", Canvas, "sortingLayer");
REGISTER_SHORTHAND("sortingOrder", Canvas, "sortingOrder");

namespace {

PerRun<std::vector<Ref<Canvas>>> enabledCanvases;

const FrameHook afterTweensHook(Phase::Animation, Canvas::FollowCameras);
const FrameHook beforeDrawingHook(Phase::Destroy, Canvas::FollowCameras);

} // namespace

void Canvas::Describe(Fields& fields) {
    SortingGroup::Describe(fields);
    fields("camera", camera);
    fields("inWorld", inWorld);
    fields("catchesTouches", catchesTouches);
}

bool Canvas::IsRoot() const {
    return !node->Parent() || !node->Parent()->GetInParent<Canvas>();
}

void Canvas::SetCamera(Ref<Camera> value) {
    camera = std::move(value);
    FollowCamera();
}

void Canvas::OnEnable() {
    enabledCanvases->emplace_back(this);
    // What moved while it was off went unheard.
    hasMoved = true;
    WatchTransform();
    OnAncestryChanged();
}

void Canvas::OnDisable() {
    std::erase(*enabledCanvases, this);
}

void Canvas::OnAncestryChanged() {
    const bool wasFollowing = std::exchange(isFollowing, !inWorld && IsRoot());
    // Takes back the scale that following had set, or the canvas would stay at that size under its
    // new parent.
    if (wasFollowing && !isFollowing) {
        node->SetLocalScale(1);
    }
    FollowCamera();
}

void Canvas::FollowCameras() {
    // By index, as a change of size runs hooks.
    for (std::size_t index = 0; index < enabledCanvases->size(); ++index) {
        (*enabledCanvases)[index]->FollowCamera();
    }
}

void Canvas::FollowCamera() {
    if (!isFollowing) {
        // Makes sure that the node is set anew once following starts.
        hasMoved = true;
        return;
    }
    const Ref<Camera> followedCamera = GetCamera();
    const float viewHeight = 2 * (followedCamera ? followedCamera->OrthographicSize() : Camera::DEFAULT_SIZE);
    const Followed reading{followedCamera.Get(), viewHeight,
                           followedCamera ? followedCamera->node->Position() : Vec2(0), Screen::Size()};
    if (!hasMoved && reading == followed) {
        return;
    }
    const Node* parent = node->ParentPointer();
    const Vec2 parentScale = parent ? parent->WorldScale() : Vec2(1);
    // A parent scaled to zero would mean dividing by zero, so the former scale stays.
    if (parentScale.x != 0 && parentScale.y != 0) {
        // One unit becomes one pixel: with a view 10 high, a screen of 1000 and a parent scale of
        // 2 this gives 0.005, and 1000 units cover the 10.
        node->SetLocalScale(viewHeight / Screen::Height() / parentScale);
    }
    node->SetSize(Screen::Size());
    followed = reading;
    // Read again: a camera might hang below this node.
    followed.cameraPosition = followedCamera ? followedCamera->node->Position() : Vec2(0);
    node->SetPosition(followed.cameraPosition);
    // Read, so that the next change of this node or of one above it comes as `OnTransformChanged`.
    node->LocalToWorld();
    hasMoved = false;
}
