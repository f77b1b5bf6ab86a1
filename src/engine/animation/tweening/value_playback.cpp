/*
 * Moves up to four channels at once: ReadStart settles both ends, taking a start that was not
 * given from the getter, and Show then writes the value for a progress through the setter.
 */
#include "engine/animation/tweening/value_playback.h"

void ValuePlayback::StartFrom(Channels value) {
    start = value;
    set(value);
}

void ValuePlayback::Reverse() {
    const Channels present = get();
    const Channels given = std::exchange(end, present);
    // Relative by 3 from a present 5, this plays 8 to 5; the flag is cleared so that ReadStart
    // does not add again.
    StartFrom(std::exchange(isRelative, false) ? present + given : given);
}

float ValuePlayback::ReadStart() {
    if (!start) {
        start = get();
    }
    if (isRelative) {
        end += *start;
    } else if (isShortestTurn) {
        start->x = end.x - DeltaAngle(start->x, end.x);
    }
    return glm::distance(*start, end);
}

void ValuePlayback::Show(float progress, int loop) {
    const Channels change = end - *start;
    Channels value = progress == 1 ? end : *start + change * progress;
    if (loopType == LoopType::Incremental) {
        value += change * static_cast<float>(loop);
    }
    set(detour ? value + Pack(detour(progress)) : value);
}
