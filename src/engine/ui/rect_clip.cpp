/*
 * Registers both clips and adds the image's stencil to the rectangular cut.
 */
#include "engine/ui/rect_clip.h"

#include "engine/core/fields.h"
#include "engine/ui/image.h"

REGISTER_TYPE(RectClip);
REGISTER_TYPE(ImageMask);

void ImageMask::Modify(DrawState& state) {
    RectClip::Modify(state);
    // Without an image, only the rectangle clips.
    if (const Ref<Image> shape = node->Get<Image>()) {
        state.stencil = shape.Get();
    }
}
