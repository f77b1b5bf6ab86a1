#pragma once

#include "engine/assets/prefab.h"
#include "engine/render/sprite.h"
#include "engine/text/text_style.h"

/// One entry of a style bundle. The components that name its id wear it.
class StylizedAsset : public Object {
public:
    void Describe(Fields& fields) override;

    std::string assetID;
};

class StylizedColor : public StylizedAsset {
public:
    void Describe(Fields& fields) override;

    Color color;
};

class StylizedMaterial : public StylizedAsset {
public:
    void Describe(Fields& fields) override;

    /// The name of a whole text style.
    std::string underlayColor;
};

class StylizedSprite : public StylizedAsset {
public:
    void Describe(Fields& fields) override;

    /// Empty until its picture has arrived, if it is a downloaded one.
    Sprite sprite;
};

class StylizedGameObject : public StylizedAsset {
public:
    void Describe(Fields& fields) override;

    Prefab gameObject;
};

enum class StylizedAssetKind { Color, Material, Sprite, GameObject };
