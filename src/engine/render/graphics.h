#pragma once

#include "engine/render/picture.h"

class Node;

struct DrawStats {
    int drawCalls = 0;
    /// Those in view.
    int renderers = 0;
    int triangles = 0;
};

/// Draws the scene as it stands. Call it between frames.
namespace Graphics {

/// Does all the work of drawing on a graphics card but the calls to the graphics driver, and so needs none.
DrawStats PrepareFrame();
/// Draws into the open window, whose size in pixels is given: the screen goes in `viewport`, with bars around it.
DrawStats DrawFrame(glm::ivec2 windowSize, const Rect& viewport);

/// A picture of the screen, `height` pixels high; 0 is the screen's own size. Without a window, the first call opens a
/// hidden graphics context that lasts as long as the process.
Picture Capture(int height = 0);
void CapturePng(const std::filesystem::path& file, int height = 0);
/// A picture of what lies in the tree of `root` alone, of the part `view` of the world, `size` pixels large and clear
/// where nothing is drawn. Call it between frames, or from game code, which runs between them.
Picture CaptureTree(const Node& root, const Rect& view, glm::ivec2 size);

} // namespace Graphics
