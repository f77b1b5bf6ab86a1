#pragma once

#include "engine/scene/component.h"

namespace Menu::Tutorials {

// NOT BUILT YET
/// Introduces the quests.
class QuestTutorial : public Component {
public:
    bool IsReady() { return false; }
    void Activate() {}
};

} // namespace Menu::Tutorials
