/*
 * Chooses a picture by the kind of a gift item, places it as the setup says and later returns it
 * to its pool. Make sends consumables and event items to the currency object controller, avatars
 * through TakeFromPool, and the rest to the season's builder pictures.
 */
#include "game/economy/flight/reward_pictures.h"

#include "game/event_face/season.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/social/avatars/avatar_object.h"

using namespace Gifts;

namespace RewardPictures {

namespace {

// Initialize must take autoDisable as its last parameter, after the arguments given here.
template <class Picture, class... Arguments>
Ref<Node> MakeFromPool(ObjectType type, const CurrencyObjectSetup& setup, const Arguments&... arguments) {
    const Ref<Node> node = TakeFromPool(type, setup);
    if (node) {
        node->Get<Picture>()->Initialize(arguments..., setup.autoDisable);
    }
    return node;
}

} // namespace

Ref<Node> TakeFromPool(ObjectType type, const CurrencyObjectSetup& setup) {
    const auto& pools = ObjectPoolController::Instance();
    // Checked before an object is requested, so a pool without a prefab yields null.
    if (!pools->GetObjectPool(type).prefab) {
        return nullptr;
    }
    const Ref<Node> node = pools->GetObject(type);
    // The parent is used as given; the fallback to the flying canvas exists only in
    // GetCurrencyObject.
    node->SetParent(setup.parent, false);
    node->SetSize(Vec2(setup.rectSize));
    node->SetLocalPosition(setup.localPosition);
    node->SetLocalScale(setup.localScale);
    return node;
}

Ref<Node> Make(const std::shared_ptr<IGiftItem>& item, int templateIndex, const CurrencyObjectSetup& setup) {
    if (item->As<ConsumableItem>() || item->As<InGameEventItem>()) {
        return CurrencyObjectController::Instance()->GetCurrencyObject(templateIndex, item, setup)->node;
    }
    if (const auto* avatar = item->As<CollectableAvatar>()) {
        return MakeFromPool<AvatarObject>(ObjectType::AvatarObject, setup, avatar->id, Action());
    }
    return InGameEvents::Season::MakeBuilderPicture(item, setup);
}

void GiveBack(std::vector<Ref<Node>>& pictures) {
    // The list is emptied before the first object is given back, so code that runs meanwhile finds
    // no stale pictures in it.
    for (const Ref<Node>& picture : std::exchange(pictures, {})) {
        if (const auto currencyObject = picture ? picture->Get<CurrencyObject>() : nullptr) {
            currencyObject->Disable();
        } else {
            ObjectPoolController::Instance()->ResetObject(picture);
        }
    }
}

} // namespace RewardPictures
