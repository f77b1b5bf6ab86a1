/*
 * Dresses a pooled reward icon in the running pass's style and sends it back to the pool, on
 * request or soon after it is hidden. Both ways go through one cancellation source, so setting the
 * object up again calls off a return that is still pending.
 */
#include "game/events/season_pass/environments/environment_item_builder_object.h"

#include "engine/core/fields.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level_ui/styles/stylized_component.h"

REGISTER_TYPE(EnvironmentItemBuilderObject);

namespace {

constexpr float AUTO_DISABLE_SECONDS = 0.1f;

} // namespace

void EnvironmentItemBuilderObject::Describe(Fields& fields) {
    fields.Required("icon", icon);
    fields("defaultBuilderIcon", defaultBuilderIcon);
    fields("premiumBuilderIcon", premiumBuilderIcon);
}

void EnvironmentItemBuilderObject::Initialize(std::shared_ptr<Gifts::EnvironmentItemBuilder> itemBuilder,
                                              bool disableItself) {
    // Otherwise a return left from the previous use could take the icon away while it is shown
    // again.
    returning.Cancel();
    // No builder at all counts as a default one.
    const bool isDefault = !itemBuilder || itemBuilder->type == Gifts::EnvironmentItemBuilder::Type::Default;
    const std::string& look = isDefault ? defaultBuilderIcon : premiumBuilderIcon;
    const auto events = InGameEvents::InGameEventSystem::Instance();
    if (const auto pass = events ? events->GetInGameEvent<InGameEvents::ZudOriv>() : nullptr) {
        icon->Initialize(pass->GetAsset(StylizedAssetKind::Sprite, look));
    }
    autoDisable = disableItself;
}

void EnvironmentItemBuilderObject::Disable(float delay) {
    ObjectPoolController::ResetObjectLater(node, delay, returning.Renew());
}

void EnvironmentItemBuilderObject::OnDisable() {
    // The flag is cleared as it is read, so each Initialize allows one automatic return at most.
    if (std::exchange(autoDisable, false)) {
        Disable(AUTO_DISABLE_SECONDS);
    }
}
