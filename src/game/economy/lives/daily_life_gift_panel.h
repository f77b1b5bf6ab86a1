#pragma once

#include "game/ui/panels/panel.h"

class CurrencyObject;

/// Hands out the first week's daily gift of unlimited lives, prefab economy/daily_life_gift_panel. It has no cancel
/// button: closing it turns input off, and only the claim turns it on again.
class DailyLifeGiftPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;

private:
    Task Claim();

    Ref<Node> currencyObjectReferencePosition;
    Ref<Node> innerContentTransform;
    Ref<CurrencyObject> currencyObject;
};
