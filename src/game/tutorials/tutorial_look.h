#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

class GameUIController;
class Node;

/// What the tutorials have in common on screen.
namespace TutorialLook {

const Ref<GameUIController>& Hud();
/// The phrase, with its words in square brackets in red.
std::string StressedPhrase(std::string_view key);
/// The hand taps there until it is stopped, over every mask.
void PointAt(Vec2 position, float handDegrees = 0);
/// The same at the middle of the node, with the hand beside what the node shows.
void PointAt(const Ref<Node>& target, float handDegrees = 0);

} // namespace TutorialLook
