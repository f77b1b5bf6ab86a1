#include "game/level_ui/bars/gameplay_pin.h"

#include "engine/animation/tween.h"
#include "game/events/duel_collection/first_try_collection/first_try_collection.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/streak_race/streak_race.h"
#include "game/events/races/strike_cup/strike_cup.h"
#include "game/foundation/extensions/rects.h"
#include "game/level/loop/game_manager.h"

REGISTER_TYPE(GameplayPin);

using namespace InGameEvents;

namespace {

constexpr float SLIDE_SECONDS = 0.5f;
constexpr int STAY_MILLISECONDS = 2000;

} // namespace

void GameplayPin::Awake() {
    originalPosition = node->AnchoredPosition();
    if (Extensions::IsLongDevice()) {
        originalPosition.y -= Extensions::GetSafeAreaTopOffset();
    }
    node->SetAnchoredPosition(originalPosition);
}

void GameplayPin::Initialize() {
    for (const Ref<Node>& pin : node->Children()) {
        pin->SetActive(false);
    }
    if (TryToActivatePin()) {
        Show();
    }
}

bool GameplayPin::TryToActivatePin() {
    const auto& events = InGameEventSystem::Instance();
    if (const auto race = events->GetInGameEvent<StreakRace>(); race && race->Pin()) {
        race->Pin()->node->SetActive(true);
        race->Pin()->Initialize(race->CurrentMultiplier());
        return true;
    }
    if (const auto cup = events->GetInGameEvent<StrikeCup>(); cup && cup->Pin()) {
        cup->Pin()->node->SetActive(true);
        cup->Pin()->Initialize();
        return true;
    }
    if (const auto collection = events->GetInGameEvent<FirstTryCollection>(); collection && collection->Pin()) {
        collection->Pin()->SetActive(true);
        return true;
    }
    return false;
}

Task GameplayPin::Show() {
    const CancellationToken inGame = GameManager::Instance()->InGameToken();
    node->SetActive(true);
    Tween::KillTarget(node);
    node->SetAnchoredPosition(originalPosition);
    co_await Tween::AnchorPosX(node, 0, SLIDE_SECONDS).SetEase(Ease::OutBack);
    co_await Delay(STAY_MILLISECONDS, inGame);
    Hide(true);
}

Task GameplayPin::Hide(bool withAnimation) {
    Tween::KillTarget(node);
    if (withAnimation) {
        co_await Tween::AnchorPosX(node, originalPosition.x, SLIDE_SECONDS).SetEase(Ease::InBack).Await(Lifetime());
    }
    node->SetAnchoredPosition(originalPosition);
    node->SetActive(false);
}
