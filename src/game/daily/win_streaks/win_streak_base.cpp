/*
 * Keeps the record of one kind of win streak and passes its changes on to the streak system and
 * the menu button. The record is made on first access, and wins are counted into it up to the
 * kind's maximum. A new state goes into the record first, then the system's active streaks are
 * updated, and saving comes last so that it covers both.
 */
#include "game/daily/win_streaks/win_streak_base.h"

#include "game/daily/win_streaks/classic_streak.h"
#include "game/daily/win_streaks/win_streak_button.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/foundation/progress/user_data_controller.h"

void WinStreakBase::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("iconSize", iconSize);
}

bool WinStreakBase::IsReadyToIntroduce() const {
    // A kind whose record has no state yet is treated like a Passive one.
    if (State() && State() != SystemState::Passive) {
        return false;
    }
    if (MinRequiredLevelIndexToIntroduce() <= 0) {
        return false;
    }
    // Both kinds are shown locked over the classic streak's range of levels.
    const Ref<ClassicStreak> classic = WinStreakSystem::Instance()->ClassicStreak();
    const int level = UserDataController::Instance()->lastSubmittedLevel;
    return classic && level >= classic->MinRequiredLevelIndexToIntroduce() && level <= classic->MinRequiredLevel();
}

void WinStreakBase::SetMenuButton(Ref<WinStreakButton> button) {
    if (menuButton) {
        return;
    }
    menuButton = std::move(button);
    if (menuButton) {
        ActivateMenuButton(false);
    }
}

void WinStreakBase::IncreaseWinStreakCount() {
    const int before = StreakCount();
    Data().streakCount = std::min(MaxStreakLevel(), before + 1);
    // Only the win that reaches the maximum counts as a completion. With a maximum of 3, going
    // from 2 to 3 adds one, while a further win at 3 changes nothing.
    if (Data().streakCount != before && Data().streakCount == MaxStreakLevel()) {
        ++Data().completionCount;
    }
}

void WinStreakBase::ActivateMenuButton(bool force) {
    if (menuButton) {
        menuButton->SetState(force || State() == SystemState::Active);
    }
}

void WinStreakBase::AnimateMenuButton() {
    if (menuButton) {
        menuButton->Animate();
    }
}

void WinStreakBase::SetState(SystemState state) {
    Data().currentState = state;
    WinStreakSystem& system = *WinStreakSystem::Instance();
    if (state == SystemState::Active) {
        system.AddActiveWinStreak(this);
    } else if (state == SystemState::Passive) {
        system.RemoveActiveWinStreak(this);
    }
    // Stored at once, with the first step that an introduction shows, so that a killed run keeps both.
    system.SaveWinStreakData();
}

int WinStreakBase::CachedStreakCount() {
    // The first read fixes the value, so later wins do not move it until SetCachedStreakCount is
    // called.
    if (!cachedStreakCount) {
        cachedStreakCount = StreakCount();
    }
    return *cachedStreakCount;
}

StreakData& WinStreakBase::Data() {
    if (!data) {
        data = StreakData(GetStreakType());
    }
    return *data;
}
