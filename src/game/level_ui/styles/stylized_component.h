#pragma once

#include "engine/scene/component.h"
#include "game/level_ui/styles/stylized_asset.h"

class Image;
class Text;
namespace GameUI::StylizedAssets {
class StylizedAssetInitializer;
}

/// Gives one element of a screen the style that a bundle holds under `assetID`. Without a `component`, the element is
/// that of the own node.
class StylizedComponent : public Component {
public:
    void Describe(Fields& fields) override;

    virtual StylizedAssetKind StylizedAssetType() const = 0;
    /// No asset, or one of another kind, changes nothing.
    virtual void Initialize(const StylizedAsset* asset) = 0;
    void SelfInitialize();

    std::string assetID;
    /// Styles itself whenever it is enabled, and is left alone by the panel around it.
    bool selfInitialize = false;

protected:
    void OnEnable() override;

private:
    std::shared_ptr<GameUI::StylizedAssets::StylizedAssetInitializer> selfInitializer;
};

template <class Element, StylizedAssetKind KIND>
class StylizedElement : public StylizedComponent {
public:
    void Describe(Fields& fields) override {
        StylizedComponent::Describe(fields);
        fields("component", component);
    }
    StylizedAssetKind StylizedAssetType() const override { return KIND; }

protected:
    Ref<Element> Target() const { return component ? component : node->template Get<Element>(); }

private:
    Ref<Element> component;
};

class StylizedImage : public StylizedElement<Image, StylizedAssetKind::Sprite> {
public:
    void Initialize(const StylizedAsset* asset) override;
};

class StylizedImageRecolor : public StylizedElement<Image, StylizedAssetKind::Color> {
public:
    void Initialize(const StylizedAsset* asset) override;
};

class StylizedTextFace : public StylizedElement<Text, StylizedAssetKind::Color> {
public:
    void Initialize(const StylizedAsset* asset) override;
};

/// Takes a text style, or else a colour for the underlay.
class StylizedTextUnderlay : public StylizedElement<Text, StylizedAssetKind::Material> {
public:
    void Initialize(const StylizedAsset* asset) override;
};

/// A slot for a decoration, which stays for as long as the style names the same prefab.
class StylizedGameObjectSpawner : public StylizedComponent {
public:
    void Describe(Fields& fields) override;
    StylizedAssetKind StylizedAssetType() const override { return StylizedAssetKind::GameObject; }
    void Initialize(const StylizedAsset* asset) override;

private:
    Ref<Node> parentTransform;
    Ref<Node> spawnedObject;
    Prefab spawnedTemplate;
};

/// A screen that styles its own components.
class IStylizedComponentInitializer {
public:
    virtual ~IStylizedComponentInitializer() = default;
    virtual const std::vector<Ref<StylizedComponent>>& StylizedComponents() const = 0;
    virtual void SetStylizedComponents(std::vector<Ref<StylizedComponent>> components) = 0;
    virtual void InitializeStylizedComponents() = 0;
};
