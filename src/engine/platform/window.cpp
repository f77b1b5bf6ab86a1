/*
 * Opens the desktop window and drives the game from it. Run repeats one round: take the waiting
 * SDL events, step the game by the time gone, draw, and sleep off the rest of the frame. Events
 * become queued input in screen coordinates, or set the two flags that pause the game. A quit from
 * the window or a signal goes through FrameLoop, which Run asks before each frame.
 */
#include "engine/platform/window.h"

#include "engine/core/frame_loop.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/render/gpu.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"

#include <chrono>
#include <csignal>
#include <thread>

#include <SDL.h>

namespace {

using SteadyClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<float>;

constexpr float SHARE_OF_DESKTOP_HEIGHT = 0.9f;
constexpr int FALLBACK_DESKTOP_HEIGHT = 900;
constexpr glm::ivec2 SMALLEST_SIZE{180, 320};
constexpr int DEFAULT_FRAME_RATE = 60;
/// How often a paused game looks for a signal to quit.
constexpr int PAUSED_POLL_MILLISECONDS = 100;
/// Losing the focus this soon after a link was opened is leaving for that link.
constexpr Seconds LINK_HANDOVER_TIME(5);

// Written by the signal handler, which may do little more than set such a flag, and acted on in
// HandleEvents.
volatile std::sig_atomic_t wasToldToQuit = 0;

// Rounds down to whole steps of the shape: 900 * 0.9 / 16 is 50.6, so 50 steps, a window of 450 x
// 800.
glm::ivec2 SizeForDesktop() {
    SDL_Rect desktop{};
    const int desktopHeight = SDL_GetDisplayUsableBounds(0, &desktop) == 0 ? desktop.h : FALLBACK_DESKTOP_HEIGHT;
    // Whole multiples of 9 x 16 leave no bars.
    constexpr glm::ivec2 SHAPE{9, 16};
    return glm::max(SHAPE * static_cast<int>(desktopHeight * SHARE_OF_DESKTOP_HEIGHT / SHAPE.y), SMALLEST_SIZE);
}

/// Where the screen goes on a surface: as large as fits, in the middle.
Rect Letterbox(Vec2 surface) {
    // The smaller scale is the one at which both sides fit; the bars take up what the other side
    // leaves.
    const Vec2 scales = surface / Screen::Size();
    const Vec2 size = glm::round(Screen::Size() * std::min(scales.x, scales.y));
    const Vec2 corner = glm::floor((surface - size) / 2.0f);
    return {corner, corner + size};
}

// Back and Developer act once per press, so the repeats of a held key are dropped; the other keys
// repeat. A plain v gives nothing here, as typed text comes with SDL_TEXTINPUT.
std::optional<KeyCode> KeyCodeOf(const SDL_KeyboardEvent& event) {
    switch (event.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return event.repeat ? std::nullopt : std::optional(KeyCode::Back);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Enter;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_F12:
        return event.repeat ? std::nullopt : std::optional(KeyCode::Developer);
    case SDLK_v:
        return event.keysym.mod & KMOD_CTRL ? std::optional(KeyCode::Paste) : std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

struct Window::State {
    Vec2 Size() const {
        glm::ivec2 size;
        SDL_GetWindowSize(gpu->SdlWindow(), &size.x, &size.y);
        return glm::max(size, 1);
    }

    // SDL counts y down from the top, the screen up from the bottom, and the half aims at the
    // pixel's middle: in a window 800 high, y = 0 becomes 799.5 and y = 799 becomes 0.5. A point
    // on the bars comes out below 0 or beyond Screen::Size().
    Vec2 ToScreen(int x, int y) const {
        const Rect viewport = Letterbox(Size());
        return (Vec2(x + 0.5f, Size().y - y - 0.5f) - viewport.min) / viewport.Size() * Screen::Size();
    }

    void HandleEvents() {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT) {
                FrameLoop::RequestQuit();
            } else if (event.type == SDL_WINDOWEVENT) {
                HandleWindowEvent(event.window);
            } else {
                HandleInput(event);
            }
        }
        if (wasToldToQuit) {
            FrameLoop::RequestQuit();
        }
    }

    void HandleWindowEvent(const SDL_WindowEvent& event) {
        switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Screen::FitTo(Size());
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            isMinimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            isMinimised = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Taking the time out leaves one opened link to account for one loss of focus. Lost 2
            // seconds after the link opened, the game pauses; after 6 it runs on.
            isAwayForLink = SteadyClock::now() - std::exchange(linkOpenedAt, {}) < LINK_HANDOVER_TIME;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            isAwayForLink = false;
            break;
        }
    }

    void HandleInput(const SDL_Event& event) {
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            Input::QueueMove(ToScreen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            Input::QueueWheel(event.wheel.preciseY);
            break;
        case SDL_TEXTINPUT:
            Input::QueueText(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (const std::optional<KeyCode> key = KeyCodeOf(event.key)) {
                Input::QueueKey(*key);
            }
            break;
        }
    }

    void HandleButton(const SDL_MouseButtonEvent& event) {
        if (event.button != SDL_BUTTON_LEFT) {
            return;
        }
        const Vec2 position = ToScreen(event.x, event.y);
        // A release counts also over the bars, so that a press dragged off the screen still ends;
        // a press must begin on the screen.
        if (event.state == SDL_RELEASED) {
            Input::QueueRelease(position);
        } else if (Rect{{0, 0}, Screen::Size()}.Contains(position)) {
            Input::QueuePress(position);
        }
    }

    // Run calls this after each step, so that a link opened in it has its time before the next
    // events can report the lost focus.
    void NoteOpenedLinks() {
        const std::size_t count = Device::OpenedLinks().size();
        if (std::exchange(linksOpened, count) != count) {
            linkOpenedAt = SteadyClock::now();
        }
    }

    void Draw() const {
        // In pixels, which on a high-density display can outnumber the window units that mouse
        // events use, so the letterbox is worked out separately for each.
        glm::ivec2 pixels;
        SDL_GL_GetDrawableSize(gpu->SdlWindow(), &pixels.x, &pixels.y);
        Graphics::DrawFrame(pixels, Letterbox(pixels));
        SDL_GL_SwapWindow(gpu->SdlWindow());
    }

    std::unique_ptr<Gpu> gpu;
    bool isMinimised = false;
    bool isAwayForLink = false;
    std::size_t linksOpened = 0;
    SteadyClock::time_point linkOpenedAt;
};

void Window::ShowError(const std::string& title, const std::string& message) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool isDrawnOffScreen =
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
    if (isDrawnOffScreen || (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))) {
        return;
    }
    // Where it cannot be shown, such as on a display without fonts, standard error has said it already.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

Window::Window(const std::string& title) : state(std::make_unique<State>()) {
    for (const int number : {SIGINT, SIGTERM}) {
        std::signal(number, [](int) { wasToldToQuit = 1; });
    }
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Passed as a function, as it asks SDL for the desktop, which SDL can answer only once its
    // video is running.
    state->gpu = Gpu::OpenOnDesktop(title, SizeForDesktop);
    SDL_SetWindowMinimumSize(state->gpu->SdlWindow(), SMALLEST_SIZE.x, SMALLEST_SIZE.y);
    SDL_GL_SetSwapInterval(1);
    Screen::FitTo(state->Size());
    Device::ConnectToDesktop();
}

// Defined here, where State is complete, as the unique_ptr needs to delete it.
Window::~Window() = default;

void Window::Run() {
    auto lastFrame = SteadyClock::now();
    for (state->HandleEvents(); !FrameLoop::IsQuitRequested(); state->HandleEvents()) {
        FrameLoop::SetPaused(state->isMinimised || state->isAwayForLink);
        if (FrameLoop::IsPaused()) {
            // Given nullptr, SDL leaves the event in the queue for HandleEvents. The timeout is
            // there for signals, which need not bring an event. A paused window that still shows
            // is drawn again when something happens to it.
            if (SDL_WaitEventTimeout(nullptr, PAUSED_POLL_MILLISECONDS) && !state->isMinimised) {
                state->Draw();
            }
            // Time spent paused must not reach the next Step as one long frame.
            lastFrame = SteadyClock::now();
            continue;
        }
        const auto now = SteadyClock::now();
        FrameLoop::Step(Seconds(now - std::exchange(lastFrame, now)).count());
        state->NoteOpenedLinks();
        state->Draw();

        // Where the swap has waited for the display already, this is no wait; it is a little short so as to miss none.
        constexpr float SHARE_OF_FRAME = 0.97f;
        const int frameRate = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : DEFAULT_FRAME_RATE;
        // At 60 frames a second the target is 16.2 ms, so after 10 ms of work it sleeps 6.2. A
        // negative rest returns at once.
        std::this_thread::sleep_for(Seconds(SHARE_OF_FRAME / frameRate) - (SteadyClock::now() - now));
    }
    FrameLoop::Quit();
}
