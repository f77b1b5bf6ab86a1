/*
 * Rearranges the free bubbles so that equal colours lie together, counted outwards from the
 * finger. ShuffleBubbles first fixes every start and destination in flights, then the animation is
 * built from their number and handed to Fire. ShowFlights places each bubble from the elapsed time
 * alone, and OnAnimationComplete puts those still in play on their destinations, even if the whirl
 * was cut short.
 */
#include "game/level/pieces/power_ups/shuffle.h"

#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/constants.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/unit.h"

namespace {

constexpr float SPINNER_SECONDS = 0.25f;
constexpr Vec2 SPINNER_HIDDEN{0, -20};
constexpr float GLOW_SECONDS = 0.2f;
constexpr float WHIRL_HALF_WIDTH = 3.25f;
constexpr float WHIRL_DEGREES = 540;
constexpr float WHIRL_SECONDS = 0.525f;
/// Between one bubble and the next, on the way in. On the way out it is twice that.
constexpr float STAGGER_SECONDS = 0.0015f;
constexpr float HOP_SECONDS = 0.15f;
constexpr float REST_SECONDS = 0.1f;
/// The colourful gust stops emitting this long before the last bubble lands; its opening puff plays in any case.
constexpr float GUST_STOPS_BEFORE_END_SECONDS = 0.5f;
constexpr float GUST_SHORTEST_SECONDS = 0.001f;

Vec2 ViewCenter() {
    return GameManager::Instance()->cameraController->node->Position();
}

bool IsFreeBubble(const Ref<Unit>& unit) {
    // Locked, hidden and kinematic bubbles keep their places, as do all other pieces, and so do
    // bubbles without a body.
    const Ref<Body>& body = unit->GetRigidbody();
    return unit->unitType == UnitType::Bubble && unit->IsVisible() && body && !body->IsKinematic() &&
           unit->IsUnlocked();
}

float LeavesWhirlAt(size_t index) {
    // Bubble 0 leaves after 0.25 s; bubble 100 after 2 * 100 * 0.0015 + 0.15 + 0.1 = 0.55 s,
    // having arrived at 0.3 s. Since the stagger doubles, none leaves before it has arrived and
    // rested.
    return 2 * static_cast<float>(index) * STAGGER_SECONDS + HOP_SECONDS + REST_SECONDS;
}

} // namespace

REGISTER_TYPE(Shuffle);

void Shuffle::Describe(Fields& fields) {
    PowerUp::Describe(fields);
    fields.Required("windSpinner", windSpinner);
    fields.Required("spinnerGlow", spinnerGlow);
    fields.Required("colorfulParticles", colorfulParticles);
}

int Shuffle::PackCost() const {
    return Constants::EXTRA_SHUFFLE_COST;
}

void Shuffle::CastRay() {
    if (PointedTarget(targetLayer)) {
        // Has to run before PlayShuffleAnimation, which takes its length from the flights planned
        // here.
        ShuffleBubbles(PointerPosition());
        Fire(PlayShuffleAnimation());
    }
}

void Shuffle::ShuffleBubbles(Vec2 referencePosition) {
    // A reference, so the sort below works on the controller's own list, not on a copy.
    std::vector<Ref<Unit>>& units = UnitsController::Instance()->allActiveUnits;
    UnitsController::SortByDistance(units, referencePosition);
    std::vector<Ref<Unit>> byDistance;
    std::ranges::copy_if(units, std::back_inserter(byDistance), IsFreeBubble);
    std::vector<Ref<Unit>> byColor = byDistance;
    // The bubble at place i by colour gets the position at place i by distance. If A, B, C lie
    // outwards with colours 2, 1, 2, the order by colour is B, A, C: B moves to A's place, A to
    // B's, and C stays. Being stable, the sort keeps equal colours in order of distance.
    std::ranges::stable_sort(byColor, {}, [](const Ref<Unit>& bubble) { return bubble->GetUnitIdentity().color; });

    const auto anyOffset = [] { return Random::Range(-WHIRL_HALF_WIDTH, WHIRL_HALF_WIDTH); };
    flights.clear();
    for (size_t index = 0; index < byColor.size(); ++index) {
        const Ref<Unit>& bubble = byColor[index];
        flights.push_back({.bubble = bubble,
                           .inPlay = bubble->WhileActive(),
                           .from = bubble->node->Position(),
                           .seat = {anyOffset(), anyOffset()},
                           .to = byDistance[index]->node->Position()});
    }
}

Tween Shuffle::PlayShuffleAnimation() {
    // Killed first, because its end hides the spinner and shows the bottom bar; here that happens
    // before the spinner is shown and before Fire hides the bar.
    leaving.Kill();
    windSpinner->SetPosition(ViewCenter() + SPINNER_HIDDEN);
    windSpinner->SetActive(true);
    spinnerGlow->SetAlpha(0);

    // With 101 bubbles this is 0.55 + 0.15 + 0.1 = 0.8 s. An empty list is treated like a single
    // bubble, since size() - 1 would wrap round.
    const float seconds = LeavesWhirlAt(flights.empty() ? 0 : flights.size() - 1) + HOP_SECONDS + REST_SECONDS;
    const auto show = [this](float elapsed) { ShowFlights(elapsed); };
    return Tween::Sequence(this)
        .Append(Tween::Move(windSpinner, ViewCenter(), SPINNER_SECONDS).SetEase(Ease::OutBack))
        .AppendCallback([this, seconds] { StartWhirl(seconds); })
        .Append(Tween::Value(this, 0.0f, seconds, seconds, show).SetEase(Ease::Linear))
        .Join(Tween::Fade(spinnerGlow, 1, GLOW_SECONDS));
}

void Shuffle::StartWhirl(float seconds) {
    // A whirl of 0.8 s gives a gust of 0.3 s. A single bubble's 0.5 s would leave nothing, so the
    // shortest duration steps in.
    colorfulParticles->Settings().duration = std::max(seconds - GUST_STOPS_BEFORE_END_SECONDS, GUST_SHORTEST_SECONDS);
    colorfulParticles->Play();
    PlaySound(SoundEffectType::Shuffle);
}

void Shuffle::ShowFlights(float elapsed) {
    // The turn reaches 270 degrees halfway, at 0.2625 s, and stays at 540 after 0.525 s.
    const float turn = WHIRL_DEGREES * Clamp01(elapsed / WHIRL_SECONDS);
    for (size_t index = 0; index < flights.size(); ++index) {
        const Flight& flight = flights[index];
        // A bubble that has left play is no longer moved; the others keep their index and so their
        // timing.
        if (flight.inPlay.IsCancelled()) {
            continue;
        }
        // For bubble 100, drawnIn is 0.5 at 0.225 s and dealt is 0.5 at 0.625 s. By then drawnIn
        // is 1, so the second Lerp starts from the whirling seat and the path has no jump.
        const float drawnIn = Clamp01((elapsed - static_cast<float>(index) * STAGGER_SECONDS) / HOP_SECONDS);
        const float dealt = Clamp01((elapsed - LeavesWhirlAt(index)) / HOP_SECONDS);
        const Vec2 whirling = Lerp(flight.from, ViewCenter() + Rotated(flight.seat, turn), drawnIn);
        flight.bubble->node->SetPosition(Lerp(whirling, flight.to, dealt));
    }
}

void Shuffle::OnAnimationComplete() {
    // After a full run the bubbles are already there; after an early kill this takes them out of
    // the whirl.
    for (const Flight& flight : std::exchange(flights, {})) {
        if (!flight.inPlay.IsCancelled()) {
            flight.bubble->node->SetPosition(flight.to);
        }
    }
    colorfulParticles->Stop();
    // In real time, like the rise: another power-up may stop the board before the spinner is out of view.
    leaving =
        Tween::Sequence(this)
            .Append(Tween::Move(windSpinner, ViewCenter() + SPINNER_HIDDEN, SPINNER_SECONDS).SetEase(Ease::InBack))
            .Join(Tween::Fade(spinnerGlow, 0, GLOW_SECONDS))
            .Unscaled()
            .OnKill([this] {
                windSpinner->SetActive(false);
                // The bar returns only when the spinner is gone, or when a new shuffle cuts its
                // exit short.
                ShowMainBottomBar();
            });
}
