#pragma once

#include "game/ui/panels/panel.h"

/// Asks for a newer version. Nothing closes it. The prefab startup/force_update_panel.
class ForceUpdatePanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;

private:
    Ref<Node> targetPanel;
};
