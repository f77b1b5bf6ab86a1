/*
 * Draws the golden streak's progress as a ring with a moving head, a count text and a style for
 * the full streak. Setting the state shows the count the player last saw, and the animation then
 * carries the ring to the current one, with the text and style following when the fill ends. A
 * press opens the golden panel, with the explaining overlay on top while the streak still waits to
 * be explained.
 */
#include "game/daily/win_streaks/golden_win_streak_button.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"

REGISTER_TYPE(GoldenWinStreakButton);

namespace {

constexpr float RING_SLOPE = 0.728f;
constexpr float RING_START = 0.136f;
constexpr float RING_DELAY_SECONDS = 0.5f;
constexpr float RING_SECONDS = 0.5f;
constexpr float HEAD_TOP_DEGREES = 180;

// Null while there is no game or no menu controller, so callers must check the result.
Ref<MenuUIController> Menu() {
    const Ref<GameManager>& game = GameManager::Instance();
    return game && game->menuController ? game->menuController->menuUIController : nullptr;
}

} // namespace

void GoldenWinStreakButton::Describe(Fields& fields) {
    WinStreakButton::Describe(fields);
    fields.Required("winStreakCountBg", winStreakCountBg);
    fields.Required("winStreakCountText", winStreakCountText);
    fields.Required("filledImage", filledImage);
    fields("progressHeadTransform", progressHeadTransform);
    fields.Required("darkGreyTimerBackground", darkGreyTimerBackground);
    fields.Required("greenTimerBackground", greenTimerBackground);
    fields.Required("darkGreyTextOutline", darkGreyTextOutline);
    fields.Required("greenTextOutline", greenTextOutline);
    fields.Operation("ShowGoldenWinStreakPanel", [this] { ShowGoldenWinStreakPanel(); });
}

// A count of 0 gives 0.136, 5 gives 0.5 and 9 about 0.79, so the ring shows a piece even without
// wins and keeps a gap until the streak is full.
float GoldenWinStreakButton::RingValue(int count) {
    const float share = static_cast<float>(count) / GoldenStreak::MAX_STREAK_LEVEL;
    // The exact comparison holds because 10 divided by 10 is exactly 1 in floating point; without
    // this case a full streak would stop at 0.864.
    return share == 1 ? 1 : RING_SLOPE * share + RING_START;
}

void GoldenWinStreakButton::SetState(bool isActive) {
    WinStreakButton::SetState(isActive);
    if (!isActive) {
        return;
    }
    const Ref<GoldenStreak>& golden = WinStreakSystem::Instance()->GoldenStreak();
    // After a win the cached count is the lower one, so the old progress stays up until Animate.
    // After a loss the current count is lower and shows at once.
    const int shown = std::min(golden->CachedStreakCount(), WinStreakSystem::Instance()->StreakCount());
    SetProgressionIndicator(shown, false);
    SetCountText(shown);
    SetCountStyle(shown == GoldenStreak::MAX_STREAK_LEVEL);
}

void GoldenWinStreakButton::Animate() {
    const int count = WinStreakSystem::Instance()->StreakCount();
    // The text and style wait for the ring, so the number does not run ahead of the fill.
    SetProgressionIndicator(count, true, [this, count] {
        SetCountText();
        SetCountStyle(count == GoldenStreak::MAX_STREAK_LEVEL);
    });
}

void GoldenWinStreakButton::SetProgressionIndicator(int count, bool withAnimation, Action callback) {
    const float target = RingValue(count);
    if (!filledImage) {
        return;
    }
    // Ends a fill that is still running, which would otherwise keep writing to the same image.
    Tween::KillTarget(filledImage);
    const float fill = filledImage->FillAmount();
    // The ring is animated forwards, or in place when the target equals the fill. A lower target,
    // as after a loss, is set directly and the callback runs at once.
    if (target >= fill && withAnimation) {
        Tween::Fill(filledImage, target, RING_SECONDS)
            .SetDelay(RING_DELAY_SECONDS)
            .OnUpdate([this] { PlaceHead(filledImage->FillAmount()); })
            .OnComplete([callback] {
                if (callback) {
                    callback();
                }
            });
        return;
    }
    filledImage->SetFillAmount(target);
    PlaceHead(target);
    if (callback) {
        callback();
    }
}

void GoldenWinStreakButton::PlaceHead(float fill) {
    if (progressHeadTransform) {
        // The rotation falls by a full turn as the ring fills: a fill of 0 gives 180 degrees, 0.5
        // gives 0 and 1 gives -180.
        progressHeadTransform->SetLocalRotation(HEAD_TOP_DEGREES - 360 * fill);
    }
}

void GoldenWinStreakButton::SetCountText(std::optional<int> count) {
    const int shown = count.value_or(WinStreakSystem::Instance()->GoldenStreak()->StreakCount());
    winStreakCountText->SetText(fmt::format("{}/{}", shown, GoldenStreak::MAX_STREAK_LEVEL));
}

void GoldenWinStreakButton::SetCountStyle(bool isFull) {
    winStreakCountBg->SetSprite(isFull ? greenTimerBackground : darkGreyTimerBackground);
    winStreakCountText->SetStyle(isFull ? greenTextOutline : darkGreyTextOutline);
}

void GoldenWinStreakButton::ShowGoldenWinStreakPanel() {
    const Ref<MenuUIController> menu = Menu();
    if (!menu) {
        return;
    }
    // True while the explanation is still due, which is when the overlay has to follow the panel.
    const bool isIntroduced = WinStreakSystem::Instance()->GoldenStreak()->State() == SystemState::ReadyToInfo;
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(menu->GoldenWinStreakPanel()), !isIntroduced,
                                          true);
    if (isIntroduced) {
        // The overlay explains the streak first, and its closing makes the streak active.
        MenuCommands::ShowNow(menu->GoldenWinStreakInfoPanel());
    }
}
