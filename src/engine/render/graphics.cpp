/*
 * Draws the scene as it stands to the window or into a picture, on the current graphics context or
 * on a hidden one opened when there is none. Drawing runs in a fixed order: get the context, let
 * the shared builder build for its number of texture slots, then draw the builder's result. Each
 * build must come right before its own draw, because all of them share that builder.
 */
#include "engine/render/graphics.h"

#include "engine/assets/scene_loader.h"
#include "engine/core/per_run.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/gpu.h"

namespace {

PerRun<FrameBuilder> builder;
// Never closed: by the time statics are destroyed, the driver has taken its own state down.
Gpu* hidden = nullptr;

Gpu* OpenGpu() {
    // The current context goes first; the hidden one only stands in while there is none.
    return Gpu::Current() ? Gpu::Current() : hidden;
}

/// Lets the graphics card keep only what the scene on screen draws.
struct SceneWatch {
    SceneWatch() {
        SceneLoader::OnLoaded.Subscribe([](const std::string& name) {
            if (Gpu* gpu = OpenGpu()) {
                gpu->BeginScene(name);
            }
        });
    }
};

PerRun<SceneWatch> sceneWatch;

Color Background() {
    const Ref<Camera> camera = Camera::Main();
    return camera ? camera->Background() : Color::Black();
}

Gpu& WindowOrHiddenGpu() {
    *sceneWatch;
    if (!OpenGpu()) {
        hidden = Gpu::OpenHidden().release();
    }
    return *OpenGpu();
}

} // namespace

DrawStats Graphics::PrepareFrame() {
    // The slot limit is a constant here, since asking a context for its own would need an open
    // one.
    return builder->Build(Camera::View(), DrawCall::MAX_TEXTURES);
}

DrawStats Graphics::DrawFrame(glm::ivec2 windowSize, const Rect& viewport) {
    Gpu& gpu = WindowOrHiddenGpu();
    const DrawStats stats = builder->Build(Camera::View(), gpu.TextureSlots());
    gpu.Draw(builder->Result(), Camera::View(), Background(), windowSize, viewport);
    return stats;
}

Picture Graphics::Capture(int height) {
    // A height of zero or less gives scale 1. Both sides share the scale, which keeps the screen's
    // proportions.
    const float scale = height > 0 ? height / Screen::Height() : 1;
    Gpu& gpu = WindowOrHiddenGpu();
    builder->Build(Camera::View(), gpu.TextureSlots());
    return gpu.DrawToPicture(builder->Result(), Camera::View(), Background(), glm::round(Screen::Size() * scale));
}

Picture Graphics::CaptureTree(const Node& root, const Rect& view, glm::ivec2 size) {
    Gpu& gpu = WindowOrHiddenGpu();
    builder->Build(view, gpu.TextureSlots(), &root);
    return gpu.DrawToPicture(builder->Result(), view, Color::Clear(), size, false);
}

void Graphics::CapturePng(const std::filesystem::path& file, int height) {
    Capture(height).SavePng(file);
}
