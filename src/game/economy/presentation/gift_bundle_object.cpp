/*
 * Animates the large chest or box of a gift: Dress sets the pictures and the closed pose, Focus
 * brings the object from a tile to its resting place, and Open plays the opening. The tasks of
 * Focus and Open end when the next step may start, so a caller can await them in turn. Their waits
 * are tied to the object's lifetime.
 */
#include "game/economy/presentation/gift_bundle_object.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/ui/image.h"
#include "game/economy/presentation/gift_system.h"
#include "game/foundation/audio/sound_and_music.h"

using namespace Gifts;

REGISTER_TYPE(GiftChestObject);
REGISTER_TYPE(GiftPackageObject);

namespace {

constexpr char CLOSED_STATE[] = "Closed";
constexpr int CHEST_SOUND_MILLISECONDS = 700;
constexpr int CHEST_BURST_AFTER_SOUND_MILLISECONDS = 200;
constexpr int BOX_BURST_MILLISECONDS = 550;

} // namespace

void GiftBundleObject::Describe(Fields& fields) {
    fields.Required("parentTransform", parentTransform);
    fields.Required("giftSpawnPosition", giftSpawnPosition);
    fields.Required("innerShineEffect", innerShineEffect);
    fields.Required("animator", animator);
}

// Starts on top of the reference, scaled to its width but never enlarged: a reference 150 wide and
// an object 300 wide give 0.5, while one 600 wide gives 1. Heights are not compared.
Task GiftBundleObject::Focus(Ref<Node> reference, float duration) {
    parentTransform->SetPosition(reference->Position());
    parentTransform->SetLocalScale(std::min(1.0f, reference->Size().x / parentTransform->Size().x));
    co_await NextFrame(Lifetime());
    // Not awaited, but it has the same duration as the scaling below, so waiting for that covers
    // both.
    Tween::LocalMove(parentTransform, Vec2(0), duration).SetEase(Ease::OutBack);
    co_await Tween::Scale(parentTransform, 1, duration).SetEase(Ease::Linear).Await(Lifetime());
}

void GiftChestObject::Describe(Fields& fields) {
    GiftBundleObject::Describe(fields);
    images.Describe(fields);
}

void GiftChestObject::Dress(const CollectionInfo& info) {
    SetAssets(info.chestMaterial, info.chestColor, ChestTexture::None, info.chestLock, std::nullopt);
}

// Texture and state are ignored: a chest starts out closed whatever is passed.
void GiftChestObject::SetAssets(ChestMaterial material, ChestColor color, ChestTexture, LockType lockType,
                                std::optional<GiftBundleObjectState>) {
    images.Dress(material, color, lockType);
    animator->Play(CLOSED_STATE);
}

// Ends 900 milliseconds after the trigger, 200 after the sound. These delays have to match the
// animation, as nothing here asks the animator how far it is.
Task GiftChestObject::Open() {
    animator->SetTrigger("Animate");
    co_await Delay(CHEST_SOUND_MILLISECONDS, Lifetime());
    PlaySound(SoundEffectType::OpenGiftChest);
    co_await Delay(CHEST_BURST_AFTER_SOUND_MILLISECONDS, Lifetime());
}

void GiftPackageObject::Describe(Fields& fields) {
    GiftBundleObject::Describe(fields);
    fields.Required("coverImage", coverImage);
    fields.Required("bodyImage", bodyImage);
    fields.Required("bodyBackImage", bodyBackImage);
}

void GiftPackageObject::Dress(const CollectionInfo& info) {
    SetAssets(info.boxType, GiftBundleObjectState::Close);
}

void GiftPackageObject::SetAssets(BoxType type, GiftBundleObjectState) {
    const PackageAsset& box = GiftSystem::Instance()->GetAsset(type);
    coverImage->SetSprite(box.coverSprite);
    bodyImage->SetSprite(box.bodySprite);
    bodyBackImage->SetSprite(box.bodyBackSprite);
    animator->Play(CLOSED_STATE);
}

// Unlike the chest, the box plays its sound at the very end, after 550 milliseconds.
Task GiftPackageObject::Open() {
    animator->SetTrigger("Open");
    co_await Delay(BOX_BURST_MILLISECONDS, Lifetime());
    PlaySound(SoundEffectType::OpenGiftBox);
}
