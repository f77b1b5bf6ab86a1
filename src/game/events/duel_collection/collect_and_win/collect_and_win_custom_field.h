#pragma once

#include "engine/render/sprite.h"
#include "game/events/framework/level/in_game_event_custom_field.h"

namespace InGameEvents {
class CollectAndWin;
}

/// Collect-and-win's page: the gathered pieces, the stage's progress and its gift. Its parts are set in its prefab,
/// and it fills none of them.
class CollectAndWinCustomField : public InGameEventCustomField {
public:
    /// The gift as a page shows it: packed or not, its picture, its amount's text and its count.
    struct GiftGraphics {
        void Describe(Fields& fields);

        bool isPacked = false;
        Sprite sprite;
        std::string amountText;
        int count = 0;
    };

    void Describe(Fields& fields) override;
    /// Empty when the field is bound to another kind of event.
    Ref<InGameEvents::CollectAndWin> CollectAndWin();

private:
    Ref<Image> giftImage;
    Ref<Image> chestImage;
    Ref<Image> collectedObjectImage;
    Ref<Text> countText;
    Ref<Text> progressRateText;
    GiftGraphics giftGraphics;
};
