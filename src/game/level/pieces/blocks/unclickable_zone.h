#pragma once

#include "engine/core/fields.h"
#include "engine/render/renderer.h"

/// The drawn outline of a part of the field that takes no taps. It lies over the pieces.
class UnclickableZone : public Component {
public:
    void Describe(Fields& fields) override { fields.Required("spriteShapeRenderer", spriteShapeRenderer); }

protected:
    void Start() override;

private:
    Ref<Renderer> spriteShapeRenderer;
};
