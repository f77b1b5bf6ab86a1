/*
 * Flies small icons onto menu buttons to show what a level earned. AnimateEventIcons starts the
 * flights of the events one after another, adds those of the golden streak and the bonus trophy,
 * and waits for them all. Each source fills a Flight and hands it to SetIconAnimation, which takes
 * an icon from GetMiniIcon, awaits its Jump and lets PutAway retire it. The flights share
 * inGameEventMiniIcons, a pool that an icon leaves on take-off and rejoins once its trail has
 * faded, so overlapping flights never share one.
 */
#include "game/menu/flow/menu_mini_icon_animator.h"

#include "engine/particles/particle_system.h"
#include "engine/platform/device.h"
#include "engine/services/haptics.h"
#include "engine/text/text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/daily/win_streaks/win_streak_button.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/event_face/events.h"
#include "game/event_face/menu_event_faces.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/extensions/tweens.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_buttons.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"

REGISTER_TYPE(MenuMiniIconAnimator);

using namespace InGameEvents;

namespace {

constexpr int MS_BETWEEN_ICONS = 200;
constexpr int MS_AFTER_EVENT_ICONS = 750;
constexpr float START_DISTANCE = 2;
constexpr float JUMP_HEIGHT = 1.5f;
constexpr float POP_IN_SECONDS = 0.35f;
constexpr float POP_IN_OVERSHOOT = 2;
constexpr float FADE_IN_SECONDS = 0.15f;
constexpr float SQUASH_SECONDS = 0.25f;
constexpr float JUMP_SECONDS = 0.25f;
constexpr float FULL_SCALE = 1.75f;
constexpr Vec2 SQUASHED{2, 1.5f};
constexpr Vec2 STRETCHED{1.5f, 2};
constexpr int ARRIVAL_PARTICLE = 1;
/// A count that a reward multiplier raised is tinted gold.
const Color MULTIPLIED_COUNT_COLOR = *Color::Parse("#FFDE69");

/// A race cannot start without the server, so its score has nowhere to go.
bool WaitsForServer(const Ref<InGameEvent>& event) {
    // Online takes both a reachable network and a synced time service. An event that is not active
    // is not held back, nor is a race that is not waiting to start.
    const bool isOnline = Device::IsNetworkReachable() && ZubZorphServices::TimeService().IsSynced();
    if (isOnline || event->eventState != InGameEventState::Active) {
        return false;
    }
    const auto race = event.As<Interfaces::IStartsThroughServer>();
    return race && race->IsWaitingToStart();
}

// An event that collects nothing gives an empty sprite, which AnimateEventIcons takes as the sign
// to skip it.
Sprite TokenIconOf(const Ref<InGameEvent>& event) {
    const auto collectable = event.As<Interfaces::ICollectable>();
    return collectable ? collectable->TokenIcon() : Sprite();
}

void SetTappable(const Ref<Node>& target, bool isTappable) {
    if (const Ref<Button> button = target->Get<Button>()) {
        button->SetInteractable(isTappable);
    }
}

} // namespace

void MenuMiniIconAnimator::Describe(Fields& fields) {
    fields.Required("iconTemplate", iconTemplate);
    fields("defaultItemCountTextMaterial", defaultItemCountTextMaterial);
    fields("itemCountTextMaterialWithRewardMultiplier", itemCountTextMaterialWithRewardMultiplier);
    fields("jumpAnimation", jumpAnimation);
}

Task MenuMiniIconAnimator::AnimateEventIcons() {
    std::vector<Task> tasks;
    for (const auto& [event, score] : Events::CachedItemsOfTheLevel(false)) {
        if (TokenIconOf(event) && !WaitsForServer(event)) {
            tasks.push_back(SetEventIconAnimation(event, score.amount, score.multiplier));
            // Spaces the take-offs, not the landings: a flight takes 0.35 + 0.25 + 0.25 = 0.85 s,
            // so icons that leave at 0, 200 and 400 ms are in the air together.
            co_await Delay(MS_BETWEEN_ICONS, Lifetime());
        }
    }
    // Taken before the two tasks below join the list, so that they alone do not bring the closing
    // pause.
    const bool hasEventIcons = !tasks.empty();
    tasks.push_back(AnimateGoldenWinStreakIcon());
    tasks.push_back(AnimateBonusLevelTrophy());
    co_await WhenAll(std::move(tasks));
    if (hasEventIcons) {
        co_await Delay(MS_AFTER_EVENT_ICONS, Lifetime());
    }
}

Task MenuMiniIconAnimator::SetEventIconAnimation(Ref<InGameEvent> event, int amount, int multiplier) {
    const Ref<Node> target = Events::ButtonOrigin(*event);
    // SetIconAnimation makes the same check, but leaving here also skips the refresh and the claim
    // image below.
    if (!target || !target->IsActiveSelf()) {
        co_return;
    }
    co_await SetIconAnimation({.target = target,
                               .sprite = TokenIconOf(event),
                               .itemCount = amount,
                               .itemCountMultiplier = multiplier,
                               .sound = event->TokenArrivalSound(),
                               .drop = event->EventType() == InGameEventType::ZudOriv ? START_DISTANCE : 0});
    // Follows the landing, so that the button's progress moves when the icon has arrived and not
    // before.
    co_await Events::RefreshButtonProgression(*event, true);
    event->SetClaimImageVisible(false);
}

Task MenuMiniIconAnimator::AnimateGoldenWinStreakIcon() {
    if (!WinStreakSystem::Instance()->IsStreakActive()) {
        co_return;
    }
    const auto streak = WinStreakSystem::Instance()->PrimaryWinStreak();
    // With a streak of 5 and a cached count of 3, the icon shows x2.
    const int unseenWins = WinStreakSystem::Instance()->StreakCount() - streak->CachedStreakCount();
    if (streak->GetStreakType() == StreakType::Golden && unseenWins > 0) {
        co_await SetIconAnimation({.target = streak->MenuButton() ? streak->MenuButton()->node : nullptr,
                                   .sprite = streak->GetMainIcon(),
                                   .itemCount = unseenWins});
        streak->AnimateMenuButton();
        // Stored after the flight, so that the next visit does not fly the same wins again.
        streak->SetCachedStreakCount(streak->StreakCount());
    }
}

// Hands on the task of SetIconAnimation, or an empty one while bonus mode is off. The item count
// stays at 1, so no number shows.
Task MenuMiniIconAnimator::AnimateBonusLevelTrophy() {
    if (!UserDataController::Instance()->IsBonusModeActive()) {
        return {};
    }
    const Ref<MenuUIController> menu = GameManager::Instance()->menuController->menuUIController;
    return SetIconAnimation({.target = menu->GetMenuButton(MenuTabType::Leaderboard)->node,
                             .sprite = UserDataController::Instance()->bonusLevelsScoreIcon});
}

Task MenuMiniIconAnimator::SetIconAnimation(Flight flight) {
    // A streak that the menu gave no button shows no icon.
    if (!flight.target || !flight.target->IsActiveSelf()) {
        co_return;
    }
    // The button stays off until the last line turns it on again; an early return added in between
    // would leave it dead.
    SetTappable(flight.target, false);
    const Ref<Node> icon = GetMiniIcon(flight);
    const Vec2 destination = flight.target->Position();
    // The icon appears on the side of the target that faces x = 0. For a target at (3, 4) it
    // starts at (1, 4), or at (1, 2) with a drop of 2.
    icon->SetPosition(destination + Vec2(destination.x > 0 ? -START_DISTANCE : START_DISTANCE, -flight.drop));
    co_await Jump(icon, destination);

    Extensions::Punch(flight.target, true, ARRIVAL_PARTICLE, Lifetime());
    Service<Haptics>().Impact(HapticImpact::Light);
    // Not awaited: the button takes taps again at once, while the trail is still fading.
    PutAway(icon);
    PlaySound(flight.sound);
    SetTappable(flight.target, true);
}

Ref<Node> MenuMiniIconAnimator::GetMiniIcon(const Flight& flight) {
    // The pool grows when no icon is free, so it ends up as large as the most icons ever out at
    // once.
    if (inGameEventMiniIcons.empty()) {
        inGameEventMiniIcons.push_back(Instantiate(iconTemplate, node));
    }
    // The icon that has waited longest flies first; a landed one goes to the end of the line.
    const Ref<Node> icon = inGameEventMiniIcons.front();
    inGameEventMiniIcons.erase(inGameEventMiniIcons.begin());
    icon->SetActive(true);
    icon->Get<Image>()->SetSprite(flight.sprite);
    const Ref<Text> count = icon->GetInChildren<Text>();
    // A single item shows no number, and 3 show as x3. The multiplier changes the style and
    // colour, not the number.
    count->SetText(flight.itemCount < 2 ? "" : fmt::format("x{}", flight.itemCount));
    const bool isMultiplied = flight.itemCountMultiplier > 1;
    count->SetStyle(isMultiplied ? itemCountTextMaterialWithRewardMultiplier : defaultItemCountTextMaterial);
    count->SetColor(isMultiplied ? MULTIPLIED_COUNT_COLOR : Color::White());
    return icon;
}

Task MenuMiniIconAnimator::Jump(Ref<Node> icon, Vec2 destination) {
    // Runs beside the pop-in and is over before it, at 0.15 of 0.35 s.
    Tween::Fade(icon->Get<Image>(), 1, FADE_IN_SECONDS).From(0.0f);
    co_await Tween::Scale(icon, FULL_SCALE, POP_IN_SECONDS)
        .From(Vec2(0))
        .SetEase(Ease::OutBack, POP_IN_OVERSHOOT)
        .Await(Lifetime());
    co_await Tween::Scale(icon, SQUASHED, SQUASH_SECONDS).Await(Lifetime());

    Tween::Scale(icon, STRETCHED, JUMP_SECONDS).SetEase(Ease::OutCubic);
    icon->GetInChildren<ParticleSystem>()->Play();
    // The midpoint, raised by the jump height: from (1, 4) to (3, 4) the icon passes through (2,
    // 5.5).
    const Vec2 apex = (icon->Position() + destination) / 2.0f + Vec2(0, JUMP_HEIGHT);
    co_await Tween::Path(icon, {apex, destination}, JUMP_SECONDS, PathType::CatmullRom)
        .SetEase(jumpAnimation)
        .Await(Lifetime());
}

Task MenuMiniIconAnimator::PutAway(Ref<Node> icon) {
    const Ref<ParticleSystem> trail = icon->GetInChildren<ParticleSystem>();
    trail->Stop();
    // Must come before the scale is set, or a stretch that is still running could make the icon
    // visible again.
    Tween::KillTarget(icon);
    icon->SetLocalScale(0);
    // Free again once the last of its stardust has faded.
    co_await UnscaledDelay(trail->Settings().life.max * 1000.0, Lifetime());
    // The node stays active until here because its trail is a child and would vanish with it.
    icon->SetActive(false);
    inGameEventMiniIcons.push_back(icon);
}
