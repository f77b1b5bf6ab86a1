#pragma once

#include "engine/render/camera.h"
#include "engine/render/sorting.h"

/// The root of a piece of UI, drawn in tree order. A root canvas has the screen's size in canvas units and lies over
/// its camera's view, so its nodes have world positions. A canvas inside another is an ordinary node, which can leave
/// the tree order with `SetOverrideSorting`; it may be added and destroyed at any time.
class Canvas : public SortingGroup {
public:
    Canvas() : SortingGroup(Mode::TreeOrder) {}

    void Describe(Fields& fields) override;

    bool IsRoot() const;
    /// The camera that was set, or else the main one.
    Ref<Camera> GetCamera() const { return camera ? camera : Camera::Main(); }
    void SetCamera(Ref<Camera> value);
    /// Off lets every touch through this canvas.
    bool CatchesTouches() const { return catchesTouches; }
    void SetCatchesTouches(bool value) { catchesTouches = value; }

    /// Moves the root canvases onto their cameras. The frame does it before touches, after tweens and before drawing;
    /// call it to read UI positions right after moving a camera.
    static void FollowCameras();

protected:
    void OnEnable() override;
    void Start() override { FollowCamera(); }
    void OnDisable() override;
    void OnAncestryChanged() override;
    void OnTransformChanged() override { hasMoved = true; }

private:
    /// What following a camera reads of it and of the screen.
    struct Followed {
        const Camera* camera = nullptr;
        float viewHeight = 0;
        Vec2 cameraPosition;
        Vec2 screenSize;

        bool operator==(const Followed&) const = default;
    };

    void FollowCamera();

    Ref<Camera> camera;
    /// A canvas in the world stays where it is put.
    bool inWorld = false;
    bool catchesTouches = true;
    bool isFollowing = false;
    /// While the node and those above it stay as following left them, and the camera and the screen as it read them,
    /// following again would change nothing; the frame asks four times, and mostly nothing has moved.
    Followed followed;
    bool hasMoved = true;
};
