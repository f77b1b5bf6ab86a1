#pragma once

#include "engine/render/renderer.h"

/// The base of effects that reshape the image or text on their node while they are enabled.
class CustomizeBaseMeshEffect : public Component, public MeshModifier {
protected:
    void OnEnable() override { Apply(this); }
    void OnDisable() override { Apply(nullptr); }

private:
    void Apply(Ref<MeshModifier> modifier) {
        if (const Ref<Renderer> graphic = node->Get<Renderer>()) {
            graphic->SetMeshModifier(std::move(modifier));
        }
    }
};
