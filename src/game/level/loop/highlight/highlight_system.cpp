/*
 * Picks the pieces to highlight and draws the highlight with pooled masks, a light and an optional
 * shadow. The GetHighlightedUnits overloads store their answer through Remember, and
 * IsHighlightedObject reads that list later. The ShowHighlightUnits overloads clear the previous
 * highlight, place masks on the pieces and then tween a light, whose completion either hides
 * everything or starts the next pulse. The shadow has to be switched on before the masks are
 * placed, because each mask is set up according to isShadowMaskActive. The idle time before a hint
 * is also worked out here and written to InputManager.
 */
#include "game/level/loop/highlight/highlight_system.h"

#include "engine/animation/tween.h"
#include "engine/core/fields.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "game/economy/inventory/inventory_item_type.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/highlight/highlight_mask.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/colored/bubble.h"
#include "game/level/pieces/power_ups/power_up.h"
#include "game/level_ui/bars/main_bottom_bar.h"
#include "game/level_ui/bars/main_top_bar.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/startup/remote/remote_data_controller.h"

namespace {

// Used when the remote string is malformed or has no pair for the player yet;
// InputManager::autoHighlightTime starts at the same 5.
constexpr int DEFAULT_HINT_SECONDS = 5;
constexpr float HINT_FADE_SECONDS = 1;
constexpr float SHADOW_FADE_SECONDS = 0.15f;
constexpr int SHADOW_SORTING_ORDER = -100;
constexpr float FLASH_EXTRA_ALPHA = 0.1f;
constexpr float AREA_EXTRA_ALPHA = 0.2f;
constexpr float AREA_LIGHT_SCALE = 30;

/// What lies behind the top bar cannot be tapped, and must not keep the board from being shuffled.
bool IsInReach(const Unit& unit) {
    return unit.IsVisible() && unit.IsUnlocked() && !UnitsController::Instance()->CheckUnitIsBehindTopBar(unit);
}

Ref<Booster> FindBestBooster(const HighlightSystem::Units& units) {
    // Pairs compare by booster type first and by radius only within the same type, so a higher
    // type with a small radius beats a lower type with a large one. On a full tie the strict
    // comparison keeps the booster found first.
    const auto strength = [](const Booster& booster) { return std::pair(booster.boosterType, booster.GetRadius()); };
    Ref<Booster> best;
    for (const Ref<Unit>& unit : units) {
        const Ref<Booster> booster = unit.As<Booster>();
        if (booster && IsInReach(*booster) && (!best || strength(*booster) > strength(*best))) {
            best = booster;
        }
    }
    return best;
}

HighlightSystem::Units FindLargestGroup(const HighlightSystem::Units& units) {
    HighlightSystem::Units largest;
    // Members of a group already found are skipped, so a group of 8 that comes back whole costs
    // one FindGroup search instead of 8.
    OrderedSet<Ref<Bubble>> covered;
    for (const Ref<Unit>& unit : units) {
        const Ref<Bubble> bubble = unit.As<Bubble>();
        if (!bubble || covered.contains(bubble) || !IsInReach(*bubble)) {
            continue;
        }
        const std::vector<Ref<Bubble>> group = bubble->FindGroup().bubbles;
        covered.InsertAll(group);
        // Groups of one count too, so a result of size 1 means that no two bubbles in reach go
        // together. Of equally large groups the first one found stays.
        if (group.size() > largest.size()) {
            largest.assign(group.begin(), group.end());
        }
    }
    return largest;
}

bool CanTarget(const PowerUp& powerUp, const Unit& unit) {
    const bool isOnTargetLayer = powerUp.GetTargetLayer().Contains(unit.node->Layer());
    if (powerUp.GetPowerUpType() == InventoryItemType::Shuffle) {
        // A shuffle takes unlocked pieces with a dynamic body on its target layer. For other
        // power-ups the layer matters only while the piece is unlocked: a locked piece that is
        // targetable qualifies on whatever layer it lies.
        const Ref<Body>& body = unit.GetRigidbody();
        return isOnTargetLayer && unit.IsUnlocked() && body && body->Type() == BodyType::Dynamic;
    }
    return unit.IsTargetable() && (isOnTargetLayer || !unit.IsUnlocked());
}

void FadeBars(bool isFaded) {
    const Ref<GameUIController>& hud = GameManager::Instance()->gameUIController;
    hud->mainBottomBar->FadeBar(isFaded);
    hud->mainTopBar->FadeBar(isFaded);
}

} // namespace

void HighlightSystem::Describe(Fields& fields) {
    fields.Required("shadowMask", shadowMask);
    fields.Required("defaultLightRenderer", defaultLightRenderer);
    fields.Required("boosterLightRenderer", boosterLightRenderer);
    fields("isActive", isActive);
    fields("highlightAlpha", highlightAlpha);
}

void HighlightSystem::Awake() {
    // The signal is static, so a caller such as InputManager::Hold can ask for a booster's area
    // without going through an instance.
    HighlightBoosterArea.Subscribe(this, [this](Ref<Booster> booster, bool duringPop, float fade, float delay) {
        ShowHighlightUnits(booster, duringPop, fade, delay);
    });
    CommonSignals::OnRemoteDataReceived.Subscribe(this, &HighlightSystem::UpdateAutoHighlightTime);
    // The interval depends on the number of levels played, so it is worked out again after a win.
    // A lost level leaves it as it was.
    LevelSignals::OnLevelFinished.Subscribe(this, [this](bool isWon) {
        if (isWon) {
            UpdateAutoHighlightTime();
        }
    });
}

HighlightSystem::Units HighlightSystem::Remember(Units units) {
    // While isActive is off, both the stored list and the answer are empty, so IsHighlightedObject
    // then finds no piece either.
    unitsToHighlight = isActive ? std::move(units) : Units();
    return unitsToHighlight;
}

HighlightSystem::Units HighlightSystem::GetHighlightedUnits() {
    const Ref<UnitsController>& controller = UnitsController::Instance();
    // A booster in reach wins over a group of any size. It is a trigger piece, so
    // ShowHighlightUnits shows it although it is alone.
    if (const Ref<Booster> booster = FindBestBooster(controller->allActiveUnits)) {
        return Remember({booster});
    }
    const Units group = FindLargestGroup(controller->allActiveUnits);
    // No group of two or more means no bubble move is left. The isActive test keeps a switched-off
    // highlighter from shuffling the board. The answer below is still the group found before the
    // shuffle.
    if (isActive && group.size() <= 1) {
        controller->AutoShuffle();
    }
    return Remember(group);
}

HighlightSystem::Units HighlightSystem::GetHighlightedUnits(const Ref<Unit>& unit) {
    const Ref<Bubble> bubble = unit.As<Bubble>();
    if (!bubble) {
        return Remember(unit ? Units{unit} : Units());
    }
    const std::vector<Ref<Bubble>> group = bubble->FindGroup().bubbles;
    // A bubble without partners cannot be popped by a tap, so it gives an empty answer, whereas
    // any other piece is returned alone.
    return Remember(group.size() > 1 ? Units(group.begin(), group.end()) : Units());
}

HighlightSystem::Units HighlightSystem::GetHighlightedUnits(const PowerUp& powerUp) {
    // This is a copy, so the filter below leaves the controller's own list of active pieces alone.
    Units targets = UnitsController::Instance()->allActiveUnits;
    std::erase_if(targets, [&](const Ref<Unit>& unit) { return !CanTarget(powerUp, *unit); });
    return Remember(targets);
}

HighlightSystem::Units HighlightSystem::GetHighlightedUnits(Booster& booster) {
    // The check has to come first, because the answer is read from the booster's own target list.
    booster.CheckTargets(false);
    return Remember(booster.targets.ToVector());
}

bool HighlightSystem::IsHighlightedObject(const Ref<Unit>& unit) const {
    return std::ranges::find(unitsToHighlight, unit) != unitsToHighlight.end();
}

void HighlightSystem::ShowHighlightUnits(const Units& units, bool useLight, bool withShadow, float shadowMaskOpacity,
                                         bool forceMode) {
    // Clearing comes before the size test, so calling this with an empty list removes whatever
    // highlight was up. It also keeps masks from piling up over those of an earlier call.
    HideHighlightUnits();
    const bool isWorthShowing = units.size() > 1 || (units.size() == 1 && units.front().Is<TriggerUnit>());
    if (!isWorthShowing && !forceMode) {
        return;
    }
    // This must precede SetHighlightMask: HighlightUnit reads isShadowMaskActive to choose the
    // mask's layer and to treat locked pieces.
    if (withShadow) {
        SetShadowMask(true, shadowMaskOpacity);
        FadeBars(true);
    }
    SetHighlightMask(units);
    // The light takes 1 second up and 1 second back, and then the whole highlight goes, the shadow
    // included. Without the light nothing here ends it, and the caller has to hide it.
    if (useLight) {
        PulseLight(HINT_FADE_SECONDS, [this] { HideHighlightUnits(); });
    }
}

void HighlightSystem::ShowHighlightUnits(Ref<Bubble> bubble, float fadeDuration) {
    HideHighlightUnits();
    if (bubble && bubble->IsActiveAndEnabled()) {
        SetHighlightMask(GetHighlightedUnits(bubble));
        // Each pulse ends by calling this method again, so the group is searched afresh and
        // follows changes on the board. The chain stops when HideHighlightUnits kills the tween,
        // or when the bubble is no longer active at a restart.
        PulseLight(fadeDuration, [this, bubble, fadeDuration] { ShowHighlightUnits(bubble, fadeDuration); });
    }
}

void HighlightSystem::ShowHighlightUnits(Ref<Booster> booster, bool duringPop, float fadeDuration, float delay) {
    if (!duringPop) {
        PulseBoosterArea(booster, fadeDuration);
        return;
    }
    // The token is taken now, not when the delay ends. A booster that left play in the meantime is
    // not flashed, even if the pool has already handed it out again. The call is tied to this
    // system and not to a light, so HideHighlightUnits does not drop it.
    Tween::DelayedCall(this, delay, [this, booster, fadeDuration, inPlay = booster->WhileActive()] {
        if (!inPlay.IsCancelled()) {
            FlashBoosterArea(booster, fadeDuration);
        }
    }).Unscaled();
}

void HighlightSystem::PulseLight(float fadeDuration, Action onComplete) {
    // The callers have just run HideHighlightUnits, which left the light at alpha 0; the fade
    // relies on that as its start, and the second loop brings it back there.
    defaultLightRenderer->node->SetActive(true);
    Tween::Fade(defaultLightRenderer, highlightAlpha, fadeDuration)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(std::move(onComplete));
}

void HighlightSystem::FlashBoosterArea(const Ref<Booster>& booster, float fadeDuration) {
    HideHighlightUnits();
    defaultLightRenderer->node->SetActive(true);
    SetHighlightMask(GetHighlightedUnits(*booster));
    // Fades one way only and then cuts off. With the default highlightAlpha of 0.3 the peak is
    // 0.4.
    Tween::Fade(defaultLightRenderer, highlightAlpha + FLASH_EXTRA_ALPHA, fadeDuration).OnComplete([this] {
        HideHighlightUnits();
    });
}

void HighlightSystem::PulseBoosterArea(const Ref<Booster>& booster, float fadeDuration) {
    // Hiding first means that a booster found gone at a restart ends the pulse with nothing left
    // on screen.
    HideHighlightUnits();
    if (!booster || !booster->IsActiveAndEnabled()) {
        return;
    }
    SetHighlightMask(GetHighlightedUnits(*booster));

    // The light grows from the booster and goes where it goes.
    const Ref<Node>& light = boosterLightRenderer->node;
    light->SetParent(booster->node, false);
    light->SetLocalPosition({});
    light->SetActive(true);
    boosterLightRenderer->SetAlpha(highlightAlpha + AREA_EXTRA_ALPHA);
    // The scale starts from 0, where HideHighlightUnits left it, and reaches 30. Completion starts
    // the next pulse with targets checked again.
    Tween::Scale(light, AREA_LIGHT_SCALE, fadeDuration).SetEase(Ease::InSine).OnComplete([this, booster, fadeDuration] {
        PulseBoosterArea(booster, fadeDuration);
    });
    // The fade fills the last third of the growth, so both end together: with 1.25 seconds it
    // starts at about 0.83 and runs for about 0.42.
    Tween::Fade(boosterLightRenderer, 0, fadeDuration / 3).SetDelay(fadeDuration * 2 / 3).SetEase(Ease::InSine);
}

void HighlightSystem::SetHighlightMask(const Units& units) {
    for (const Ref<Unit>& unit : units) {
        HighlightUnit(unit);
    }
}

void HighlightSystem::HighlightUnit(const Ref<Unit>& unit) {
    Ref<Unit> ownerOfOverlays = unit;
    for (const HighlightableGraphics& part : unit->highlightableGraphics) {
        const auto mask = ObjectPoolController::Instance()->GetObject<HighlightMask>(ObjectType::HighlightMask);
        mask->CheckLayerForMasking(isShadowMaskActive);
        // The unit is passed with the first part only. A piece of three parts gets three masks,
        // which receive the unit, null and null.
        mask->SetTarget(part, std::exchange(ownerOfOverlays, nullptr));
        activeHighlightMasks.push_back(mask);
    }
    if (isShadowMaskActive && !unit->IsUnlocked()) {
        unit->HighlightStateObjects(true);
    }
}

void HighlightSystem::HideHighlightUnits(bool hideShadowMask) {
    for (const Ref<SpriteRenderer>& light : {defaultLightRenderer, boosterLightRenderer}) {
        // Fades run on the renderer and scaling on its node, so both need killing. A survivor
        // would run its completion and bring the pulse back.
        Tween::KillTarget(light);
        Tween::KillTarget(light->node);
        light->SetAlpha(0);
        light->node->SetActive(false);
    }
    // Takes the light off the booster's node before that node goes back to its pool, and sets the
    // scale from which PulseBoosterArea grows.
    boosterLightRenderer->node->SetParent(GameManager::Instance()->cameraController->node, false);
    boosterLightRenderer->node->SetLocalScale(0);

    // The list is emptied before the masks are reset, so whatever a reset sets off can change
    // activeHighlightMasks without disturbing this loop. Masks that no longer exist are skipped.
    for (const Ref<HighlightMask>& mask : std::exchange(activeHighlightMasks, {})) {
        if (mask) {
            mask->Reset();
        }
    }
    // The bars are faded back only if a shadow was up. Passing false lets the shadow stay while
    // the masks are replaced.
    if (hideShadowMask && isShadowMaskActive) {
        SetShadowMask(false);
        FadeBars(false);
    }
}

void HighlightSystem::SetShadowMask(bool active, float opacity) {
    isShadowMaskActive = active;
    Tween::KillTarget(shadowMask);
    shadowMask->node->SetActive(active);
    // Each call puts the order back to -100, so an order set through SetShadowMaskSortingOrder
    // lasts until the next switch and has to be set after this one.
    SetShadowMaskSortingOrder(SHADOW_SORTING_ORDER);
    if (active) {
        // Switching on fades in from transparent; switching off happens at once. The kill above
        // keeps an older fade from pulling at the alpha.
        Tween::Fade(shadowMask, opacity, SHADOW_FADE_SECONDS).From(0.0f);
    }
}

void HighlightSystem::SetShadowMaskSortingOrder(int order) {
    shadowMask->SetSortingOrder(order);
}

void HighlightSystem::UpdateAutoHighlightTime() {
    InputManager::Instance()->autoHighlightTime =
        static_cast<float>(GetAutoHighlightInterval(RemoteDataController::Instance()->autoHighlightLevelsAndIntervals,
                                                    UserDataController::Instance()->TotalPlayedLevelsCount()));
}

int HighlightSystem::GetAutoHighlightInterval(std::string_view levelsAndIntervals, int playedLevels) {
    const std::vector<std::string> elements = Strings::Split(levelsAndIntervals, ',');
    if (elements.empty() || elements.size() % 2 != 0) {
        QZDebugger::LogError("String element format is not correct");
        return DEFAULT_HINT_SECONDS;
    }
    // Pairs are read from the last to the first, so the levels must be in rising order. With
    // "1,7,20,4", 25 played levels give 4 seconds, 5 levels skip the pair of 20 and give 7, and 0
    // levels fall through to the default of 5. The even size checked above makes the unsigned
    // counter land exactly on 0.
    for (size_t end = elements.size(); end > 0; end -= 2) {
        const std::optional<int> level = Numbers::TryParseInt(elements[end - 2]);
        const std::optional<int> interval = Numbers::TryParseInt(elements[end - 1]);
        if (!level || !interval) {
            // A pair that cannot be read is logged and passed over, and the search goes on with
            // the pair before it.
            QZDebugger::LogError("Failed to parse string elements to integers.");
        } else if (*level <= playedLevels) {
            return *interval;
        }
    }
    return DEFAULT_HINT_SECONDS;
}

REGISTER_TYPE(HighlightSystem);
