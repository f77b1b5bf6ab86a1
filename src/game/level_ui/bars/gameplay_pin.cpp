/*
 * Shows at most one event's pin as a level starts. Initialize hides the old pins and asks the
 * events in turn until one agrees; the bar then slides in, stays two seconds and slides out. Awake
 * has to run before that, because it stores the position that both slides rely on.
 */
#include "game/level_ui/bars/gameplay_pin.h"

#include "engine/animation/tween.h"
#include "game/event_face/events.h"
#include "game/event_face/in_game_event_catalog.h"
#include "game/event_face/interfaces.h"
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
        // Lowers the resting place by the height of the safe area's top inset.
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
    std::vector<const InGameEventCatalog::Entry*> entries;
    // Kept alive here: the sorted list points into it.
    const std::vector<InGameEventCatalog::Entry> catalog = InGameEventCatalog::Entries();
    for (const InGameEventCatalog::Entry& entry : catalog) {
        // Entries with a value of zero or less take no part.
        if (entry.gameplayPin > 0) {
            entries.push_back(&entry);
        }
    }
    // Lowest value first; equal values keep the order of the catalog.
    std::ranges::stable_sort(entries, {}, &InGameEventCatalog::Entry::gameplayPin);
    for (const InGameEventCatalog::Entry* entry : entries) {
        const auto event = Events::Find(entry->Type()).As<Interfaces::IGameplayPin>();
        // The search stops at the first event that shows its pin, so later ones aren't asked.
        if (event && event->TryToShowGameplayPin()) {
            return true;
        }
    }
    return false;
}

Task GameplayPin::Show() {
    const CancellationToken inGame = GameManager::Instance()->InGameToken();
    node->SetActive(true);
    // Ends a slide still under way, which would otherwise fight the new one over the position.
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
    // Both ways of hiding end here, so the next slide starts from the same place.
    node->SetAnchoredPosition(originalPosition);
    node->SetActive(false);
}
