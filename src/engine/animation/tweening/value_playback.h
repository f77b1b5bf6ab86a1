#pragma once

#include "engine/animation/tweening/playback.h"

/// Moves a number, a point or a colour from its start to its end.
class ValuePlayback final : public Playback {
public:
    /// Any of the three. What a value does not use stays 0.
    using Channels = glm::vec4;

    static Channels Pack(float value) { return {value, 0, 0, 0}; }
    static Channels Pack(Vec2 value) { return {value, 0, 0}; }
    static Channels Pack(Color value) { return {value.r, value.g, value.b, value.a}; }

    ValuePlayback(std::function<Channels()> get, std::function<void(Channels)> set, Channels end, float seconds)
        : Playback(seconds), get(std::move(get)), set(std::move(set)), end(end) {}

    void StartFrom(Channels value);
    /// Plays from the end value to the present one.
    void Reverse();

    /// Added to the straight way at each progress, for jumps, punches and shakes.
    std::function<Vec2(float)> detour;
    bool isShortestTurn = false;
    /// One number given as a start stands for both axes.
    bool isPoint = false;

private:
    float ReadStart() override;
    void Show(float progress, int loop) override;

    std::function<Channels()> get;
    std::function<void(Channels)> set;
    std::optional<Channels> start;
    Channels end;
};
