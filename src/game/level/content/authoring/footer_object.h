#pragma once

#include "engine/render/sprite_renderer.h"
#include "game/ui/catalogs/map.h"

namespace LevelEditor {

/// Shows the footer while a level is authored. In play the HUD shows it.
class FooterObject : public Component {
public:
    void SetFooter(EnvironmentType environment);
    void Clear();

private:
    /// Empty while nothing is shown.
    std::optional<EnvironmentType> environmentType;
    Ref<Node> footer;
};

} // namespace LevelEditor
