/*
 * Lends a pooled avatar to a layout and sends its node back after a delay, either on request or,
 * if asked for in Initialize, once it is hidden.
 */
#include "game/social/avatars/avatar_object.h"

#include "engine/core/fields.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/social/avatars/avatar_image.h"

REGISTER_TYPE(AvatarObject);

namespace {

constexpr float AUTO_DISABLE_SECONDS = 0.1f;

} // namespace

void AvatarObject::Describe(Fields& fields) {
    fields.Required("avatar", avatar);
}

void AvatarObject::Initialize(int id, Action onClick, bool autoDisable) {
    // It may have been handed out again before its return was due.
    returning.Cancel();
    returnsWhenHidden = autoDisable;
    avatar->Initialize(id, std::move(onClick));
}

void AvatarObject::Disable(float delay) {
    // Cleared first, so that hiding the node on its way back to the pool does not schedule a
    // second return.
    returnsWhenHidden = false;
    ObjectPoolController::ResetObjectLater(node, delay, returning.Renew());
}

void AvatarObject::OnDisable() {
    if (returnsWhenHidden) {
        Disable(AUTO_DISABLE_SECONDS);
    }
}
