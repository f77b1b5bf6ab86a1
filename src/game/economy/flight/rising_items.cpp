/*
 * Places one currency object for each item on arcs, hides it by a zero scale and lets it rise and
 * fade when its turn comes.
 */
#include "game/economy/flight/rising_items.h"

#include "engine/animation/tween.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/presentation/gift_system.h"
#include "game/foundation/extensions/paths.h"

namespace Gifts {

void ShowRisingItems(const GiftItems& items, int templateIndex, const RisingItems& how) {
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        const auto item = std::dynamic_pointer_cast<IGameItem>(items[i]);
        if (!item) {
            continue;
        }
        const auto shown = CurrencyObjectController::Instance()->GetCurrencyObject(templateIndex, item);
        // Uses the full count and the original index, so a skipped item leaves a gap on the arc
        // and in the timing.
        shown->node->SetPosition(Extensions::GetPositionOnMultipleArcs(
            how.centre, how.radius, how.offsetBetweenArcs, how.arcOfCircle, how.maxObjectCountOnArc, count, i, true));
        shown->node->SetLocalScale(0);
        // At the default interval the item at index 3 appears after 0.3 seconds. The captures are
        // copies because the call runs after this function has returned.
        Tween::DelayedCall(shown, how.interval * static_cast<float>(i), [shown, how] {
            shown->node->SetLocalScale(how.scale);
            GiftSystem::Instance()->MoveUpCurrencyObjectAndFadeOut(shown, how.rise, how.fadeSeconds);
        });
    }
}

} // namespace Gifts
