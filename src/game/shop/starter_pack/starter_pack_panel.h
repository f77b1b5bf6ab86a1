#pragma once

#include "game/ui/panels/panel.h"

class BundleItemUI;
class Text;

/// The starter pack's pop-up: the bundle, its saving and the time left.
class StarterPackPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    bool Displayable() override;
    Task Open(Action callback = {}) override;

    int ImpressionCount();
    void SetImpressionCount(int value);

private:
    Ref<BundleItemUI> starterPackItemUI;
    Ref<Node> timerObject;
    Ref<Text> timerText;
    Ref<Node> discountBadge;
    int impressionCount = 0;
};

/// Puts the starter pack's countdown on its store tile while the pack runs.
class StarterPackStoreTimer : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;

private:
    Ref<Text> timerText;
    Ref<Node> timerObject;
};
