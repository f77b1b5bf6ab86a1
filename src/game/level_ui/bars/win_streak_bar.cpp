/*
 * Picks the indicator that matches the running win streak, feeds it the counts and slides the bar
 * in from below. Initialize, Move and CacheManually each ask Indicator again, so they follow the
 * streak system as it is at that moment. Without a match the counts go nowhere.
 */
#include "game/level_ui/bars/win_streak_bar.h"

#include "game/daily/win_streaks/win_streak_indicator.h"

REGISTER_TYPE(WinStreakBar);

namespace {

constexpr float PROGRESS_DELAY_SECONDS = 0.5f;

} // namespace

void WinStreakBar::Describe(Fields& fields) {
    SlidingBar::Describe(fields);
    fields("winStreakIndicators", winStreakIndicators);
}

Ref<WinStreakIndicator> WinStreakBar::Indicator() const {
    if (!WinStreakSystem::Instance()->IsStreakActive()) {
        return nullptr;
    }
    for (const Ref<WinStreakBase>& streak : WinStreakSystem::Instance()->ActiveWinStreaks()) {
        // The first active streak decides. If its type has no indicator the result is empty, even
        // when a later streak would have one.
        if (streak->State() == SystemState::Active) {
            const auto found =
                std::ranges::find(winStreakIndicators, streak->GetStreakType(), &WinStreakIndicator::type);
            return found == winStreakIndicators.end() ? nullptr : *found;
        }
    }
    return nullptr;
}

void WinStreakBar::Initialize(int initialCount, int targetCount) {
    if (const Ref<WinStreakIndicator> indicator = Indicator()) {
        indicator->Initialize(initialCount, targetCount, PROGRESS_DELAY_SECONDS, true);
    }
}

void WinStreakBar::Move(bool display) {
    if (display) {
        const Ref<WinStreakIndicator> shown = Indicator();
        // At most one indicator stays on; with none to show, all are turned off.
        for (const Ref<WinStreakIndicator>& indicator : winStreakIndicators) {
            indicator->node->SetActive(indicator == shown);
        }
        Root()->SetActive(true);
    }
    // Turned off only after the slide out, so that the exit stays visible.
    Slide(display, BELOW_SCREEN).OnComplete([this, display] { Root()->SetActive(display); });
}

void WinStreakBar::Reset() {
    Park(BELOW_SCREEN);
    Root()->SetActive(false);
}

void WinStreakBar::CacheManually() {
    if (const Ref<WinStreakIndicator> indicator = Indicator()) {
        indicator->cachedCount = WinStreakSystem::Instance()->StreakCount();
    }
}
