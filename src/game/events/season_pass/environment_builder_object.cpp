/*
 * Shows a pooled reward picture and sends it back to the pool after it is hidden, if asked to.
 * Initialize arms the return, OnDisable starts it, and the next Initialize calls off one still
 * pending.
 */
#include "game/events/season_pass/environment_builder_object.h"

#include "engine/core/fields.h"
#include "engine/ui/image.h"
#include "game/level/loop/pools/object_pool_controller.h"

REGISTER_TYPE(EnvironmentBuilderObject);

namespace {

constexpr float AUTO_DISABLE_SECONDS = 0.1f;

} // namespace

void EnvironmentBuilderObject::Describe(Fields& fields) {
    fields.Required("icon", icon);
    fields("premiumBadge", premiumBadge);
}

void EnvironmentBuilderObject::Initialize(std::shared_ptr<Gifts::EnvironmentItemBuilder> item, bool autoDisable) {
    // Without this, a return started by the last hiding could take the object away from its new
    // use.
    returning.Cancel();
    returnsWhenHidden = autoDisable;
    icon->SetEnabled(true);
    if (premiumBadge) {
        premiumBadge->SetActive(item && item->type == Gifts::EnvironmentItemBuilder::Type::Premium);
    }
}

void EnvironmentBuilderObject::OnDisable() {
    if (returnsWhenHidden) {
        // Disarmed at once, so each Initialize leads to one return at most, however often the node
        // is hidden.
        returnsWhenHidden = false;
        ObjectPoolController::ResetObjectLater(node, AUTO_DISABLE_SECONDS, returning.Renew());
    }
}
