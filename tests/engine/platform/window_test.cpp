/*
 * Opens a real window on a virtual display and works it with xdotool from a coroutine that the
 * frame loop carries on. For each of two window sizes the coroutine opens a list, drags it and
 * closes it, waiting after each input for the scene to answer. It is started before Window::Run
 * and ends by closing the window, which lets Run return so that the test can check the finished
 * rounds and the order of the pause and quit events.
 */
#include "engine/platform/window.h"

#include "engine/assets/assets.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/frame_loop.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "support/virtual_display.h"

#include <gmock/gmock.h>

namespace {

/// A hand on the mouse of a real window.
class Hand : public Object {
public:
    Task UseAndClose() {
        co_await DelayFrames(5);
        window = VirtualDisplay::Xdotool("search --name WindowTest");
        try {
            for (const Vec2 size : {Vec2(360, 640), Vec2(900, 480)}) {
                co_await Resize(size);
                co_await OpenScrollAndCloseList();
                ++rounds;
            }
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        // Stands after the catch, so that a step that fails still closes the window and Run does
        // not wait for ever.
        VirtualDisplay::CloseWindow(std::stoul(window));
    }

    int rounds = 0;

private:
    static Task Expect(std::string what, std::function<bool()> condition) {
        constexpr double PATIENCE_MILLISECONDS = 30'000;
        if (!co_await WithTimeout(WaitUntil(condition), PATIENCE_MILLISECONDS)) {
            throw std::runtime_error("Never happened: " + what);
        }
    }

    Task Resize(Vec2 size) {
        windowSize = size;
        VirtualDisplay::Xdotool(
            fmt::format("windowmove {0} 0 0 windowsize --sync {0} {1} {2}", window, size.x, size.y));
        co_await DelayFrames(10);
    }

    /// Both sizes are at least as wide as the screen's shape, so that bars can only be at the sides.
    Task Mouse(Vec2 world, std::string button) {
        // The picture is scaled by height and centred. A point a tenth of the screen's height
        // above the middle lies 48 pixels up in a window of 900 by 480, at y = 240 - 48 = 192,
        // since the display counts y downwards.
        const Vec2 fromCenter =
            (Camera::WorldToScreen(world) - Screen::Size() / 2.0f) * (windowSize.y / Screen::Height());
        VirtualDisplay::Xdotool(fmt::format("mousemove {:.0f} {:.0f} {}", windowSize.x / 2 + fromCenter.x,
                                            windowSize.y / 2 - fromCenter.y, button));
        co_await DelayFrames(4);
    }

    Task OpenScrollAndCloseList() {
        const Ref<Node> popUp = Scene::Find("Hud/Prizes");
        co_await Mouse(Scene::Find("OpenPrizes")->Position(), "click 1");
        co_await Expect("the list opens", [popUp] { return popUp->IsActiveSelf(); });

        const Ref<Node> content = popUp->Find("Content");
        // The second round would otherwise find the list still scrolled by the first, and the wait
        // for y > 250 could pass without a drag.
        content->SetAnchoredPosition({0, 0});
        co_await Mouse({0, -3}, "mousedown 1");
        co_await Mouse({0, -1}, "");
        co_await Mouse({0, 2}, "");
        co_await Expect("the list follows", [content] { return content->AnchoredPosition().y > 250; });
        co_await Mouse({0, 2}, "mouseup 1");

        co_await Mouse(popUp->Find("Close")->Position(), "click 1");
        co_await Expect("the list closes", [popUp] { return !popUp->IsActiveSelf(); });
    }

    std::string window;
    Vec2 windowSize;
};

TEST(Window, AnswersTheMouseAtAnySizeAndPausesBeforeItQuits) {
    const VirtualDisplay display;
    Window window("WindowTest");
    Assets::AddRoot(Paths::TestAssets());
    SceneLoader::Load("Showcase");
    std::string ending;
    FrameLoop::OnPause.Subscribe([&](bool paused) { ending += paused ? "pause " : "resume "; });
    FrameLoop::OnQuit.Subscribe([&] { ending += "quit"; });

    const auto hand = std::make_shared<Hand>();
    hand->UseAndClose();
    window.Run();

    EXPECT_EQ(hand->rounds, 2);
    EXPECT_EQ(ending, "pause quit");
}

} // namespace
