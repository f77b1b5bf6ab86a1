/*
 * Scrolls the wave strips from one shared phase, which advances by frame time and a speed factor
 * that a surge raises for a while.
 */
#include "game/level/pieces/visuals/water_2d.h"

#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "game/level/pieces/water/water_system_ball_cleaner.h"

namespace {

constexpr float SURGE_SPEED = 10;
constexpr float SURGE_SECONDS = 1.5f;

} // namespace

REGISTER_TYPE(Water2D);

void Water2D::Wave::Describe(Fields& fields) {
    fields.Required("strip", strip);
    fields("length", length);
    fields("speed", speed);
}

void Water2D::Describe(Fields& fields) {
    fields("waves", waves);
    fields.Required("bubblesParticle", bubblesParticle);
    fields.Required("cleaner", cleaner);
}

void Water2D::Update() {
    value += Time::Delta() * waveSpeed;
    for (const Wave& wave : waves) {
        // Wrapping keeps the offset within one tile. At phase 3.5, speed 0.5 and length 4, 1.75
        // wraps to 0.75 and the strip stands at 3.
        wave.strip->SetLocalPosition({Repeat(value * wave.speed, 1) * wave.length, wave.strip->LocalPosition().y});
    }
}

void Water2D::Reset() {
    waveTween.Kill();
    bubblesParticle->Clear();
    waveSpeed = 1;
    value = 0;
    cleaner->Initialize();
}

void Water2D::MakeWave() {
    // A new surge replaces one that is still slowing down, so the two don't both write the speed.
    waveTween.Kill();
    waveSpeed = SURGE_SPEED;
    const auto slowDown = [this](float speed) { waveSpeed = speed; };
    waveTween = Tween::Value(this, SURGE_SPEED, 1.0f, SURGE_SECONDS, slowDown).SetEase(Ease::Linear);
}
