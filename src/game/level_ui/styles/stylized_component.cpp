/*
 * Puts the look from a style asset onto the images, texts and decoration slots of a level screen.
 * The asset arrives through Initialize, called from outside or, for a component that styles
 * itself, by its own initializer each time it is enabled. An override casts the asset to the kinds
 * it can use and passes the value on; a failed cast, which a null asset also gives, leaves the
 * element as it was.
 */
#include "game/level_ui/styles/stylized_component.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/level_ui/styles/stylized_asset_bundle.h"

REGISTER_TYPE(StylizedImage);
REGISTER_TYPE(StylizedImageRecolor);
REGISTER_TYPE(StylizedTextFace);
REGISTER_TYPE(StylizedTextUnderlay);
REGISTER_TYPE(StylizedGameObjectSpawner);

void StylizedComponent::Describe(Fields& fields) {
    fields.Required("assetID", assetID);
    fields("selfInitialize", selfInitialize);
    fields("selfInitializer", selfInitializer);
}

void StylizedComponent::SelfInitialize() {
    // The initializer is an optional field, so a missing one shows up here, at the first enable,
    // and not on loading.
    if (!selfInitializer) {
        throw std::logic_error(DebugName() + " is to style itself, but has no initializer");
    }
    selfInitializer->Initialize(*this);
}

void StylizedComponent::OnEnable() {
    if (selfInitialize) {
        SelfInitialize();
    }
}

void StylizedImage::Initialize(const StylizedAsset* asset) {
    if (const auto* picture = dynamic_cast<const StylizedSprite*>(asset)) {
        Target()->SetSprite(picture->sprite);
    }
}

void StylizedImageRecolor::Initialize(const StylizedAsset* asset) {
    if (const auto* tint = dynamic_cast<const StylizedColor*>(asset)) {
        Target()->SetColor(tint->color);
    }
}

void StylizedTextFace::Initialize(const StylizedAsset* asset) {
    if (const auto* tint = dynamic_cast<const StylizedColor*>(asset)) {
        Target()->SetColor(tint->color);
    }
}

void StylizedTextUnderlay::Initialize(const StylizedAsset* asset) {
    if (const auto* material = dynamic_cast<const StylizedMaterial*>(asset)) {
        // A material is tried first; the plain colour counts only when the asset is no material,
        // although the declared kind is Material.
        Target()->SetStyle(material->underlayColor);
    } else if (const auto* tint = dynamic_cast<const StylizedColor*>(asset)) {
        Target()->SetUnderlayColor(tint->color);
    }
}

void StylizedGameObjectSpawner::Describe(Fields& fields) {
    StylizedComponent::Describe(fields);
    fields("parentTransform", parentTransform);
}

void StylizedGameObjectSpawner::Initialize(const StylizedAsset* asset) {
    const auto* decoration = dynamic_cast<const StylizedGameObject*>(asset);
    // Styling again with the same prefab keeps the present instance, and so does an asset of
    // another kind.
    if (!decoration || decoration->gameObject == spawnedTemplate) {
        return;
    }
    // The old decoration goes before its reference is overwritten; otherwise it would stay in the
    // scene beside the new one.
    Destroy(spawnedObject);
    spawnedTemplate = decoration->gameObject;
    spawnedObject = Instantiate(spawnedTemplate, parentTransform ? parentTransform : node);
}
